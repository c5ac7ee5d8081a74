#pragma once
// Victory screen of arena fights, and of mail replays that the attacker lost: both fleets, the
// honour won, the places climbed in the arena ranking and what the player's place now yields.

#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "toolkit/SinglePanel.h"

#include <string_view>
#include <vector>

class BattleOverPvpWinPanel : public SinglePanel<BattleOverPvpWinPanel> {
public:
    static constexpr const char* LAYOUT = "panel_game_over_win_pvp";
    static constexpr std::string_view NAME = "BattleOverPvpWinPanel";

    // What the player's arena place yields after the fight.
    struct Reward {
        int climbed = 0;       // places won; 0 or less when the player did not climb
        int score = 0;         // the target's score after a climb, else the player's own
        long long honour = 0;  // band honour of the place, with the VIP bonus
    };
    static Reward rewardFor(const BattleOver::ArenaValue& value, const std::vector<BattleOver::ArenaBand>& bands,
                            int vipPercent);

    // Opens the screen for the fight just shown; does nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { openOne(record); }
    static void closePanelOnClick() { close(); }
    const BattleSystem::BattleResult& record() const { return m_record; }

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit BattleOverPvpWinPanel(const BattleSystem::BattleResult& record);
    void fillArena();
    void fillMailReplay();

    BattleSystem::BattleResult m_record;
};
