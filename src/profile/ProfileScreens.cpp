/*
 * Runs the load steps of the renaming and the ranking, in that order.
 */
#include "profile/ProfileScreens.h"

#include "profile/MainWorldRankPanel.h"
#include "profile/RenameSystem.h"

namespace ProfileScreens {

void loadRenameAndRanking() {
    RenameSystem::load();
    MainWorldRankPanel::load();
}

}  // namespace ProfileScreens
