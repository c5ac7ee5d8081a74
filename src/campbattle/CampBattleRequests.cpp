/*
 * Builds the camp battle's messages and hands them to send; those with a field fill it in first,
 * the others go out as the prototype stands.
 */
#include "campbattle/CampBattleRequests.h"

#include "net/SocketSender.h"

#include "campbattle.pb.h"

namespace SocketSender {

void enterCampBattle() { send(prototype<::DceEnterCampBattle>(ID_DceEnterCampBattle)); }

void getCampBattleData() { send(prototype<::DceCampBattleData>(ID_DceCampBattleData)); }

void campBattleMove(int portId) {
    auto* m = prototype<::DceCampBattleMove>(ID_DceCampBattleMove);
    // Without a prototype there is nothing to fill, so no request goes out.
    if (!m) return;
    m->set_target(portId);
    send(m);
}

void buyDetect(int type) {
    auto* m = prototype<::DceCampBattleBuy>(ID_DceCampBattleBuy);
    if (!m) return;
    m->set_type(type);
    send(m);
}

void campBattleEnd() {
    send(prototype<::DceCampBattleResult>(ID_DceCampBattleResult));
    overlay(Overlay::Shown);
}

}  // namespace SocketSender
