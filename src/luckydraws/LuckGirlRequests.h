#pragma once
// Request builders of the lucky goddess. None shows the busy overlay: the controller does.

namespace SocketSender {

// DceLuckyGoddessData, no fields: the pool, the winners and the last free-draw time.
void DceLuckyGoddessData();
// DceLuckyGoddessForFree, no fields.
void DceLuckyGoddessForFree();
// DceLuckyGoddnessForCharge: type 0 one paid draw, 1 ten (its name and region are never set).
void DceLuckyGoddnessForCharge(int type);
// DceGoddessRewardData, no fields: the cumulative-draw points and the claimed rewards.
void DceGoddessRewardData();
// DceGoddessReward: index = the reward row's id.
void DceGoddessReward(int index);

}  // namespace SocketSender
