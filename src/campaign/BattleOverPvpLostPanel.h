#pragma once
// Defeat screen of arena fights, and of mail replays that the attacker won.

#include "campaign/BattleOverLostPanel.h"

class BattleOverPvpLostPanel : public BattleOverDefeatPanel {
public:
    static constexpr const char* LAYOUT = "panel_game_over_lost_pvp";
    static constexpr std::string_view NAME = "BattleOverPvpLostPanel";

    static void open(const BattleSystem::BattleResult& record);
    static void closePanelOnClick();
    static BattleOverPvpLostPanel* instance() { return s_open; }

    void closePanel() override;
    static void load();

private:
    explicit BattleOverPvpLostPanel(const BattleSystem::BattleResult& record);

    static BattleOverPvpLostPanel* s_open;
};
