#pragma once
// Result screens of a finished fight. BattleOverWinPanel is the victory screen of campaign,
// special, pirate, transport and oil-field fights: stars, experience, gold and the drops won,
// with replay, fight-again and close buttons. The helpers in BattleOver are the frame every
// result screen shares (sound, animation, the three buttons).

#include "battle/BattleSystem.h"
#include "toolkit/BasePanel.h"

#include <string_view>

namespace BattleOver {

// Fills the battle controller's result-screen hooks; no screen open (load time, restart, tests).
void load();
// The shared frame: backdrop, the top animation ("shengli" or "shibai"), the sound and the three
// buttons. The fight-again button gets its caption and visibility.
void buildFrame(BasePanel& panel, bool win, std::string_view fightCaption, bool fightVisible);
void setText(engine::Node* group, std::string_view name, const std::string& text);

}  // namespace BattleOver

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
    void fillDrops();

    static BattleOverWinPanel* s_open;
    BattleSystem::BattleResult m_record;
};
