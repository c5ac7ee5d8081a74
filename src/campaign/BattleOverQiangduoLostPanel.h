#pragma once
// Defeat screen of plunder fights.

#include "campaign/BattleOverLostPanel.h"

class BattleOverQiangduoLostPanel : public SinglePanel<BattleOverQiangduoLostPanel, BattleOverDefeatPanel> {
public:
    static constexpr const char* LAYOUT = "panel_game_over_lost_qiangduo";
    static constexpr std::string_view NAME = "BattleOverQiangduoLostPanel";

    // Nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { openOne(record); }
    static void closePanelOnClick() { close(); }

    void closePanel() override {
        closeDefeat(instance() == this, [this] { SinglePanel::closePanel(); });
    }
    static void load();

private:
    friend SinglePanel;
    explicit BattleOverQiangduoLostPanel(const BattleSystem::BattleResult& record);
};
