#pragma once
// The captain level-up: the captain now and at the next level with its gold, and the buttons for
// one level or all levels. Checked here first: a next level, the gold and junior souls it costs,
// and the cap of the player's level. A captain the list does not hold yet shows its row at level 1
// and rank 1 with both buttons off.

#include "captains/JianZhangOptData.h"
#include "toolkit/BasePanel.h"

class JianZhangUpgradePanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_upgrade";
    static void load() { s_open = nullptr; }
    static void open(int captainId);
    static void Wind_Words(int res);
    static JianZhangUpgradePanel* instance() { return s_open; }
    void closePanel() override;
    void ResetData();
    void update();

private:
    explicit JianZhangUpgradePanel(int captainId);
    void press(bool all);

    static JianZhangUpgradePanel* s_open;
    int m_id;
    JianZhangOptData::Ptr m_record;
    const CaptainRow* m_row = nullptr;
};
