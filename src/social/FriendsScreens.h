#pragma once
// The friends screen with its card of a friend, which is not a module of its own: the module list
// loads it with the friends screen's row.

namespace FriendsScreens {

void load();

}  // namespace FriendsScreens
