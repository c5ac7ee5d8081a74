#pragma once
// Defeat screen of plunder fights.

#include "campaign/BattleOverLostPanel.h"

class BattleOverQiangduoLostPanel : public BattleOverDefeatPanel {
public:
    static constexpr const char* LAYOUT = "panel_game_over_lost_qiangduo";
    static constexpr std::string_view NAME = "BattleOverQiangduoLostPanel";

    static void open(const BattleSystem::BattleResult& record);
    static void closePanelOnClick();
    static BattleOverQiangduoLostPanel* instance() { return s_open; }

    void closePanel() override;
    static void load();

private:
    explicit BattleOverQiangduoLostPanel(const BattleSystem::BattleResult& record);

    static BattleOverQiangduoLostPanel* s_open;
};
