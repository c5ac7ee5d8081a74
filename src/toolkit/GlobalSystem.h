#pragma once
// GlobalSystem: client-wide functions with no instances - time text, toasts and pop-ups,
// alerts, restart and exit, sprite and label helpers, the funnel step reports.

#include "toolkit/Alerts.h"
#include "frame/Funnel.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"

namespace GlobalSystem {

// Toasts and alerts back to their initial state; installs the alerts and the restart
// that the game connection calls, and the funnel's step of the first player record.
void load();

}  // namespace GlobalSystem
