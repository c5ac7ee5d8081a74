/*
 * Sends the cross-server battle's requests, each built from the message that prototype() gives for
 * its id.
 */
#include "globalcampbattle/GlobalCampBattleRequests.h"

#include "net/SocketSender.h"

#include "globalcampbattle.pb.h"

namespace SocketSender {

void enterGlobalCampBattle() { send(prototype<::DceEnterCenterCampBattle>(ID_DceEnterCenterCampBattle)); }

void getGlobalCampBattleData() { send(prototype<::DceCenterCampBattleData>(ID_DceCenterCampBattleData)); }

void globalCampBattleMove(int portId) {
    auto* m = prototype<::DceCenterCampBattleMove>(ID_DceCenterCampBattleMove);
    // The target can only be set on a real message, so without one nothing is sent;
    // globalBuyDetect does the same.
    if (!m) return;
    m->set_target(portId);
    send(m);
}

void globalBuyDetect(int type) {
    auto* m = prototype<::DceCenterCampBattleBuy>(ID_DceCenterCampBattleBuy);
    if (!m) return;
    m->set_type(type);
    send(m);
}

void globalCampBattleEnd() {
    // The request is handed to send before the overlay goes up.
    send(prototype<::DceCenterCampBattleResult>(ID_DceCenterCampBattleResult));
    overlay(Overlay::Shown);
}

void globalCampBattleClearCD() { send(prototype<::DceClearCenterCampBattleCD>(ID_DceClearCenterCampBattleCD)); }

void globalCampBattleRankList() { send(prototype<::DceCenterCampBattleRankList>(ID_DceCenterCampBattleRankList)); }

}  // namespace SocketSender
