#pragma once
// The frame every result screen shares: backdrop, the top animation ("shengli" or "shibai"), the
// sound and the three buttons; and the table of result screens the battle controller opens by
// name. Each screen adds itself to the table from its own load().

#include "battle/BattleSystem.h"
#include "toolkit/BasePanel.h"

#include <functional>
#include <string>
#include <string_view>

namespace BattleOver {

struct Screen {
    std::function<void(const BattleSystem::BattleResult&)> open;
    std::function<void()> close;  // closes the open instance; nothing when none is open
};
// Adds or replaces the screen of that name.
void registerScreen(std::string_view name, Screen screen);

// Empties the table, loads the result screens (each registers itself) and fills the battle
// controller's result-screen hooks; no screen open (load time, restart, tests).
void load();
// The shared frame. The fight-again button gets its caption and visibility; replay closes the
// panel (its own closePanel) before replaying.
void buildFrame(BasePanel& panel, bool win, std::string_view fightCaption, bool fightVisible);
void setText(engine::Node* group, std::string_view name, const std::string& text);

}  // namespace BattleOver
