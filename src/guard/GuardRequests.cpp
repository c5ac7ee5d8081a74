/*
 * Each function fetches a message prototype by its packet id, fills in its fields if it has some
 * and hands it to send.
 */
#include "guard/GuardRequests.h"

#include "net/SocketSender.h"
#include "toolkit/LoadingFrame.h"

#include "guard.pb.h"

namespace SocketSender {

namespace {
void waitSilently() {
    LoadingFrame_SetCallback_falg(2);
    LoadingFrame_Show();
}
}  // namespace

void EnterGuard() { send(prototype<::DceEnterGuard>(ID_DceEnterGuard)); }

void GetGuardRank() { send(prototype<::DceGetGuardRank>(ID_DceGetGuardRank)); }

void resetGuard() {
    send(prototype<::DceResetGuard>(ID_DceResetGuard));
    waitSilently();
}

void buyGuard(int type) {
    // The prototype is tested before its fields are set, as a null one cannot be written to;
    // nothing is sent then.
    if (auto* m = prototype<::DceBuyGuard>(ID_DceBuyGuard)) {
        m->set_type(type);
        send(m);
    }
    waitSilently();
}

void guardStage(int endID, bool sweep) {
    if (auto* m = prototype<::DceGuardStage>(ID_DceGuardStage)) {
        m->set_endid(endID);
        m->set_sweep(sweep);
        send(m);
    }
    waitSilently();
}

}  // namespace SocketSender
