#pragma once
// The ship upgrade screen: raises one owned ship's level with gold. It shows the ship, its level
// before and after the next step, the growth of its statistics and the gold of the step, and
// offers one level or as many as the server grants (a VIP privilege). The client checks the level
// cap, the table's top level and the gold first; the server's result is shown as a toast, and the
// new level arrives with the ship's update.

#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/SinglePanel.h"

#include <memory>

class ShipupgradePanel : public SinglePanel<ShipupgradePanel> {
public:
    static constexpr const char* LAYOUT = "panel_shipupgrade";
    static constexpr int detail = 1;
    static constexpr int dock = 2;

    // Nothing while the screen is open.
    static void open(ShipOptData::Ptr record, int openerKind);
    static void Wind_Words(int res);
    static void refresh();
    static void showParticle();
    static void onBackBtnClicked() { close(); }
    static void load();

    const ShipOptData::Ptr& record() const { return m_record; }
    // Whether the two action buttons take touches (false, and drawn disabled, while a request
    // waits).
    bool buttonsTouchable() const;

private:
    friend SinglePanel;
    void closing() override;
    ShipupgradePanel(ShipOptData::Ptr record, int openerKind);
    void drawFixed();
    void drawRight();
    void press(bool all);
    void setButtonsTouchable(bool on);
    void back();

    ShipOptData::Ptr m_record;
    int m_kind;
    ShipViews::WaitingButtons m_buttons;
};
