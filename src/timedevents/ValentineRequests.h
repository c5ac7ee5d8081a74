#pragma once
// Request builders of the Valentine gift event and the red envelopes; each shows the busy
// overlay in time-out mode 1.

namespace SocketSender {

// DceValentineDataRequest, no fields: the roses left.
void GetValentineData();
// DceValentineGiveGift: 1 the free gift, 2 and 3 the paid gifts.
void GetValentineGiveGift(int kind);
// DceBonusFlyDataRequest, no fields: the four envelopes.
void GetBonusFlyData();
// DceBonusFlyRequest: opens the envelope of that index (the event day mod 4).
void GetBonusFlyRequestGift(int day);

}  // namespace SocketSender
