/*
 * Sends the requests of two recharge and exchange events: a builder with a field fetches the
 * message, fills it and sends it only when the fetch gave one, and both recharge builders raise
 * the overlay first.
 */
#include "timedevents/TimedEventRequests.h"

#include "net/SocketSender.h"

#include "timedevents.pb.h"

namespace SocketSender {

void GetReChargeEveryData() {
    overlay(Overlay::Mode1);
    send(prototype<DceRechargeSevenDayRequestData>(ID_DceRechargeSevenDayRequestData));
}

void GetReChargeEveryGift(int day) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<DceRechargeSevenDayRequest>(ID_DceRechargeSevenDayRequest)) {
        m->set_day(day);
        send(m);
    }
}

void getConsumeExchangeData() { send(prototype<DceConsumeExchangeData>(ID_DceConsumeExchangeData)); }

void getConsumeExchange(int id) {
    if (auto* m = prototype<DceConsumeExchange>(ID_DceConsumeExchange)) {
        m->set_id(id);
        send(m);
    }
}

}  // namespace SocketSender
