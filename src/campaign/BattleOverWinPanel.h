#pragma once
// The victory screen of campaign, special, pirate, transport and oil-field fights: stars,
// experience, gold and the drops won, with replay, fight-again and close buttons.

#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "toolkit/BasePanel.h"

#include <string_view>


class BattleOverWinPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_game_over_win";
    static constexpr std::string_view NAME = "BattleOverWinPanel";

    // Opens the screen for the fight just shown; does nothing while one is open.
    static void open(const BattleSystem::BattleResult& record);
    // Closes the open screen; nothing when none is open.
    static void closePanelOnClick();
    static BattleOverWinPanel* instance() { return s_open; }
    const BattleSystem::BattleResult& record() const { return m_record; }

    void closePanel() override;
    static void load();

private:
    explicit BattleOverWinPanel(const BattleSystem::BattleResult& record);
    void fillStars();
    void fillShare();

    static BattleOverWinPanel* s_open;
    BattleSystem::BattleResult m_record;
};
