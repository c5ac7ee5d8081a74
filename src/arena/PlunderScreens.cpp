/*
 * Passes a single load call on to the five plunder panels, so that a caller need not know them
 * individually.
 */
#include "arena/PlunderScreens.h"

#include "arena/PlunderFightPanel.h"
#include "arena/PlunderOpenTen.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderPopups.h"

namespace PlunderScreens {

void load() {
    PlunderFightPanel::load();
    PlunderPanel::load();
    PlunderOpenTen::load();
    PlunderMessagePanel::load();
    PlunderDescPanel::load();
}

}  // namespace PlunderScreens
