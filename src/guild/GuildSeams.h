#pragma once
// What the guild screen calls of the guild shop, not built yet: GuildShopPanel.new, after the
// shop button has asked for the blueprint pieces, the bag and the shop data. The shop, when it
// lands, replaces the hook with a direct call and deletes this header. An unset hook does nothing;
// the modules' load() leave the hook as it is.

#include <functional>

namespace GuildSeams {

struct Hooks {
    std::function<void()> shopOpen;
};
Hooks& hooks();

// Calls the hook when it is set.
inline void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace GuildSeams
