/*
 * Resets the line-up's panels and the captain list to their starting state by calling the load
 * function of each module.
 */
#include "lineup/LineupScreens.h"

#include "lineup/FormationPanel.h"
#include "lineup/LineupCaptains.h"
#include "lineup/MarinePanel.h"
#include "lineup/OtherPlayerMarinePanel.h"
#include "lineup/StaffPanel.h"

namespace LineupScreens {

void load() {
    MarinePanel::load();
    OtherPlayerMarinePanel::load();
    FormationPanel::load();
    LineupCaptains::load();
    StaffPanel::load();
}

}  // namespace LineupScreens
