#pragma once
// The part upgrade screen: raises one owned part's upgrade level with gold, one level or (a VIP
// privilege) as many as the server grants. It checks the level cap and the gold first; the
// server's result is a toast, and the new level arrives with the part's update before it.

#include "parts/PartsOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <optional>

class PartsUpgradePanel : public SinglePanel<PartsUpgradePanel> {
public:
    static constexpr const char* LAYOUT = "panel_parts_upgrade";
    static constexpr int detail = 1;
    static constexpr int parts = 2;

    // Nothing while the screen is open.
    static void open(PartsOptData::Ptr part, int origin);
    static void Wind_Words(int res);
    static void refresh();
    static void showParticle();
    static void onBackBtnClicked() { close(); }
    static void load();

    // Whether the two action buttons take touches (false, and drawn disabled, while a request
    // waits).
    bool buttonsTouchable() const;
    // The gold of the next level; 0 when the table has none.
    long long cost() const { return m_cost; }

private:
    friend SinglePanel;
    void closing() override;
    PartsUpgradePanel(PartsOptData::Ptr part, int origin);
    void fill(bool first);
    void press(bool all);
    void setButtonsTouchable(bool on);
    void back();

    PartsOptData::Ptr m_part;
    int m_origin;
    long long m_cost = 0;
    int m_levelBefore = 0;
    int m_levelNow = 0;
    bool m_all = false;
    ShipViews::WaitingButtons m_buttons;
};
