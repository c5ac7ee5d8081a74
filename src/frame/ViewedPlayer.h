#pragma once
// Whether the fleet screens show another player's fleet (the line-up's other-player view) rather
// than the player's own. The line-up sets it (MarineSystem); the ships' and parts' records, below
// the line-up, answer for the viewed player while it is set.

namespace ViewedPlayer {

bool isOther();
void setOther(bool on);

}  // namespace ViewedPlayer
