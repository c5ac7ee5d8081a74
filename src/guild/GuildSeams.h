#pragma once
// What the guild's messages, model and screens call of the guild screens not built yet: the info
// popup, the badge picker and the guild shop. Each hook is
// named after the call it stands for; the screen that lands replaces its hooks with direct calls
// and deletes them here. An unset hook does nothing (a name reads
// empty); the modules' load() leave the hooks as they are.

#include <functional>

namespace GuildSeams {

struct Hooks {
    // The guild screen's doors: GuildInfoPanel.new, GuildShopPanel.new.
    std::function<void()> infoOpen;
    std::function<void()> shopOpen;
    // GuildInfoPanel.updateUi, GuildIconPanel.changeSuccess and GuildIconPanel.new (false: pick mode,
    // for the join screen's create tab).
    std::function<void()> infoUpdateUi;
    std::function<void()> iconChangeSuccess;
    std::function<void(bool changeMode)> iconOpen;
};
Hooks& hooks();

// Calls the hook when it is set.
inline void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace GuildSeams
