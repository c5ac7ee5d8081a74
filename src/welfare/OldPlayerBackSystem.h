#pragma once
// The returning-player gift: the server's welcome gift opens the screen (not while the tutorial
// runs); accepting asks for it behind the busy overlay with its time-out. The answer closes the
// screen with the success toast only when the gift was given; a refusal shows the failure text
// and leaves the offer open, so that it can be accepted again.

class DseUserComeBack;
class DseUserComeBackReward;

namespace OldPlayerBackSystem {

void load();
void oldPlayerData(const DseUserComeBack& msg);
void sendGetReward();
void oldPlayerReward(const DseUserComeBackReward& msg);

}  // namespace OldPlayerBackSystem
