/*
 * Builds the goddess's five requests and hands them to send; two of them carry a number, the
 * others go out empty.
 */
#include "luckydraws/LuckGirlRequests.h"

#include "net/SocketSender.h"

#include "luckydraws.pb.h"

namespace SocketSender {

void DceLuckyGoddessData() { send(prototype<::DceLuckyGoddessData>(ID_DceLuckyGoddessData)); }

void DceLuckyGoddessForFree() { send(prototype<::DceLuckyGoddessForFree>(ID_DceLuckyGoddessForFree)); }

void DceLuckyGoddnessForCharge(int type) {
    // Without a prototype there is no message to put the number in, and nothing is sent.
    if (auto* m = prototype<::DceLuckyGoddnessForCharge>(ID_DceLuckyGoddnessForCharge)) {
        m->set_type(type);
        send(m);
    }
}

void DceGoddessRewardData() { send(prototype<::DceGoddessRewardData>(ID_DceGoddessRewardData)); }

void DceGoddessReward(int index) {
    if (auto* m = prototype<::DceGoddessReward>(ID_DceGoddessReward)) {
        m->set_index(index);
        send(m);
    }
}

}  // namespace SocketSender
