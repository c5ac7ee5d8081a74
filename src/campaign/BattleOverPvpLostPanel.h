#pragma once
// Defeat screen of arena fights, and of mail replays that the attacker won.

#include "campaign/BattleOverLostPanel.h"

class BattleOverPvpLostPanel : public SinglePanel<BattleOverPvpLostPanel, BattleOverDefeatPanel> {
public:
    static constexpr const char* LAYOUT = "panel_game_over_lost_pvp";
    static constexpr std::string_view NAME = "BattleOverPvpLostPanel";

    // Nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { openOne(record); }
    static void closePanelOnClick() { close(); }

    void closePanel() override {
        closeDefeat(instance() == this, [this] { SinglePanel::closePanel(); });
    }
    static void load();

private:
    friend SinglePanel;
    explicit BattleOverPvpLostPanel(const BattleSystem::BattleResult& record);
};
