#pragma once
// The part card: one part's picture, name, type, ship types, values, description, grade and
// level. Opened from a part slot of the player's own line-up it also changes, takes off, upgrades
// and remoulds the part; opened anywhere else it only shows it.

#include "parts/PartsOptData.h"
#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <functional>

class PartsDetailPanel : public SinglePanel<PartsDetailPanel> {
public:
    static constexpr const char* LAYOUT = "panel_parts_detail";
    static constexpr int MODE_OWN = 0;
    static constexpr int MODE_VIEW = 1;

    // Nothing while a card is open. partSlot 1..4, lineupSlot 1..8. The back button of an own card
    // closes it and then runs closeOpener (the line-up passes its own close).
    static void open(PartsOptData::Ptr part, ShipOptData::Ptr ship, int partSlot, int lineupSlot, int mode,
                     std::function<void()> closeOpener = {});
    static void onBackBtnClicked() { close(); }
    static void UnequipSuccess();
    static void ShowWord();
    static void Wind_Words(int res);
    static void refresh();
    static void load();

    const PartsOptData::Ptr& part() const { return m_part; }
    int mode() const { return m_mode; }

private:
    friend SinglePanel;
    PartsDetailPanel(PartsOptData::Ptr part, ShipOptData::Ptr ship, int partSlot, int lineupSlot, int mode,
                     std::function<void()> closeOpener);
    void setControls();
    void fill();

    PartsOptData::Ptr m_part;
    ShipOptData::Ptr m_ship;
    int m_partSlot;
    int m_lineupSlot;
    int m_mode;
    std::function<void()> m_closeOpener;
};
