/*
 * Passes one load call on to the friends screen and its card.
 */
#include "social/FriendsScreens.h"

#include "social/FriendsPanel.h"
#include "social/FriendsShowBoxPanel.h"

namespace FriendsScreens {

void load() {
    FriendsPanel::load();
    FriendsShowBoxPanel::load();
}

}  // namespace FriendsScreens
