#pragma once
// Defeat screen of campaign, special, pirate, transport and oil-field fights: the player's level,
// the gold and experience of the fight, and three shortcuts to grow stronger (parts, training,
// fleet line-up), each leaving the battle first.

#include "battle/BattleSystem.h"
#include "toolkit/BasePanel.h"

#include <functional>
#include <string_view>

class BattleOverLostPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_game_over_lost";
    static constexpr std::string_view NAME = "BattleOverLostPanel";

    // What the shortcuts run once the battle scene has been left; an empty hook is skipped.
    struct Shortcuts {
        std::function<void()> openParts;  // PartsSystem open flag, ship, fleet and parts lists
        std::function<void()> openTrain;  // dock on its training tab, ship, fleet lists and bag
        std::function<void()> openFleet;  // fleet line-up with its formation view
    };
    static Shortcuts& shortcuts();

    static void open(const BattleSystem::BattleResult& record);
    static void closePanelOnClick();
    static BattleOverLostPanel* instance() { return s_open; }

    void closePanel() override;
    static void load();

private:
    explicit BattleOverLostPanel(const BattleSystem::BattleResult& record);

    static BattleOverLostPanel* s_open;
    BattleSystem::BattleResult m_record;
};
