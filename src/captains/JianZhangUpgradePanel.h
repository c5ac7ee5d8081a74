#pragma once
// The captain level-up: the captain now and at the next level with its gold, and the buttons for
// one level or all levels. Checked here first: a next level, the gold and junior souls it costs,
// and the cap of the player's level. A captain the list does not hold yet shows its row at level 1
// and rank 1 with both buttons off.

#include "captains/JianZhangOptData.h"
#include "toolkit/SinglePanel.h"

class JianZhangUpgradePanel : public SinglePanel<JianZhangUpgradePanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_upgrade";
    static void open(int captainId);
    static void Wind_Words(int res);
    void ResetData();
    void update();

private:
    friend SinglePanel;
    explicit JianZhangUpgradePanel(int captainId);
    void press(bool all);

    int m_id;
    JianZhangOptData::Ptr m_record;
    const CaptainRow* m_row = nullptr;
};
