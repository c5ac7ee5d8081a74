/*
 * Sends the requests of the Valentine gifts and the red envelopes: the overlay goes up first, the
 * data requests go out as fetched, and the other two carry one number.
 */
#include "timedevents/ValentineRequests.h"

#include "net/SocketSender.h"

#include "timedevents.pb.h"
#include "welfare.pb.h"

namespace SocketSender {

void GetValentineData() {
    overlay(Overlay::Mode1);
    send(prototype<::DceValentineDataRequest>(ID_DceValentineDataRequest));
}

void GetValentineGiveGift(int kind) {
    overlay(Overlay::Mode1);
    // The field is set and the message sent only when prototype gives one.
    if (auto* m = prototype<::DceValentineGiveGift>(ID_DceValentineGiveGift)) {
        m->set_type(kind);
        send(m);
    }
}

void GetBonusFlyData() {
    overlay(Overlay::Mode1);
    send(prototype<::DceBonusFlyDataRequest>(ID_DceBonusFlyDataRequest));
}

void GetBonusFlyRequestGift(int day) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<::DceBonusFlyRequest>(ID_DceBonusFlyRequest)) {
        m->set_day(day);
        send(m);
    }
}

}  // namespace SocketSender
