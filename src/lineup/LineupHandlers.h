#pragma once

namespace LineupHandlers {
// The handlers of the line-up's replies: flagship, quick equip, saved line-up, another player's
// fleet and the formations (the fleet list and the saved line-up themselves are the ships').
void registerLineupHandlers();
}  // namespace LineupHandlers
