#pragma once
// The victory screen of campaign, special, pirate, transport and oil-field fights: stars,
// experience, gold and the drops won, with replay, fight-again and close buttons.

#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "toolkit/SinglePanel.h"

#include <string_view>

class BattleOverWinPanel : public SinglePanel<BattleOverWinPanel> {
public:
    static constexpr const char* LAYOUT = "panel_game_over_win";
    static constexpr std::string_view NAME = "BattleOverWinPanel";

    // Opens the screen for the fight just shown; does nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { openOne(record); }
    // Closes the open screen; nothing when none is open.
    static void closePanelOnClick() { close(); }
    const BattleSystem::BattleResult& record() const { return m_record; }

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit BattleOverWinPanel(const BattleSystem::BattleResult& record);
    void fillStars();
    void fillShare();

    BattleSystem::BattleResult m_record;
};
