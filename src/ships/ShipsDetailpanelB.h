#pragma once
// The owned-ship card: one ship the player owns on a scrolling sheet (name, quality, type, nation,
// picture, level, the server's values, description, skills, remould stages, advance bonus). Opened
// for a fleet slot it is also where the player acts on the ship: change it, train, upgrade,
// remould or advance it; opened from the dock it only shows the ship. Redraws on
// EVENT_MARINE_REFRESH while open.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>
#include <optional>

namespace LayoutLoader {
class Group;
}

class ShipsDetailpanelB : public SinglePanel<ShipsDetailpanelB> {
public:
    static constexpr int detail = 1;

    // The record, the fleet slot 1 to 8 (or none) and whether renaming is offered; nothing while
    // a card is open. Its back and close buttons close the card and then run closeOpener (the
    // line-up passes its own close), as does the back of a training opened from the card.
    static void open(ShipOptData::Ptr record, std::optional<int> slot, bool rename,
                     std::function<void()> closeOpener = {});
    static void onBackBtnClicked() { close(); }
    static void refresh();
    static void setIsFromChangePanel(bool on);
    static bool getIsFromChangePanel();
    // The choice list again for the last card's record and slot.
    static void reOpenChangePanel();
    static void load();

    void update();
    void onTap(float x, float y);
    LayoutLoader::Group* sheet() const { return m_sheet.get(); }
    const ShipOptData::Ptr& record() const;

private:
    friend SinglePanel;
    void closing() override;
    ShipsDetailpanelB();
    void initBtn();
    void initLabel();
    void remouldRule();

    std::shared_ptr<LayoutLoader::Group> m_sheet;
};
