#pragma once
// The returning-player gift: the server's welcome gift opens the screen (not while the tutorial
// runs); accepting asks for it behind the busy overlay, which its answer hides. Every answer, the
// gift given or not, closes the newest screen with the same toast; an earlier gift's screen under
// it is then the one the next answer closes (OldPlayerBackPanel::instance).

class DseUserComeBack;
class DseUserComeBackReward;

namespace OldPlayerBackSystem {

void load();
void oldPlayerData(const DseUserComeBack& msg);
void sendGetReward();
void oldPlayerReward(const DseUserComeBackReward& msg);

}  // namespace OldPlayerBackSystem
