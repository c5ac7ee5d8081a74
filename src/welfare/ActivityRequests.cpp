/*
 * Builds the client's welfare requests and hands them to send. A request with fields takes its
 * message from prototype, fills it when there is one, and sends it; one without fields passes the
 * prototype straight on. Requests that block the screen also raise the busy overlay.
 */
#include "welfare/ActivityRequests.h"

#include "net/SocketSender.h"

#include "welfare.pb.h"

namespace SocketSender {

void ActivityData() {
    overlay(Overlay::Mode1);
    send(prototype<::DceActivityData>(ID_DceActivityData));
}

void getActivityGift(int id) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<DceActivity>(ID_DceActivity)) {
        // Only id is written here, so after getActivityGift(9, 3) a call of getActivityGift(7)
        // still carries type 3.
        m->set_id(id);
        send(m);
    }
}

void getActivityGift(int id, int type) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<DceActivity>(ID_DceActivity)) {
        m->set_id(id);
        m->set_type(type);
        send(m);
    }
}

void DceMonthSignTake(int rowId) {
    // The leading :: picks the protobuf message, because inside this namespace the plain name
    // finds this function.
    if (auto* m = prototype<::DceMonthSignTake>(ID_DceMonthSignTake)) {
        m->set_time(rowId);
        send(m);
    }
    overlay(Overlay::Mode1);
}

void misteryShopRefresh() {
    overlay(Overlay::Shown);
    send(prototype<DceMisteryShopRefresh>(ID_DceMisteryShopRefresh));
}

void getNextDay(int id) {
    overlay(Overlay::Mode1);
    if (auto* m = prototype<DceRegSecondDayGift>(ID_DceRegSecondDayGift)) {
        m->set_id(id);
        send(m);
    }
}

void GetLimitWarData() { send(prototype<DceDayLimitFightData>(ID_DceDayLimitFightData)); }

void getLimitWarGift(int goalId) {
    if (auto* m = prototype<DceGetDayLimitFight>(ID_DceGetDayLimitFight)) {
        m->set_id(goalId);
        send(m);
    }
}

void DceSevenDaysExchangeData() { send(prototype<::DceSevenDaysExchangeData>(ID_DceSevenDaysExchangeData)); }

void DceSevenDaysExchange(int rowId, int mode) {
    if (auto* m = prototype<::DceSevenDaysExchange>(ID_DceSevenDaysExchange)) {
        m->set_id(rowId);
        m->set_mode(mode);
        send(m);
    }
}

void oldplayerBackReward() {
    overlay(Overlay::Shown);
    send(prototype<DceUserComeBackReward>(ID_DceUserComeBackReward));
}

}  // namespace SocketSender
