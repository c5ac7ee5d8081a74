/*
 * Fills the registry's shared prototypes and queues them through the transport. A builder whose
 * prototype is missing sends nothing, either by its own check or by the one in send().
 */
#include "net/SocketSender.h"

#include "net/NetServices.h"

#include "auth.pb.h"
#include "player.pb.h"
#include "social.pb.h"
#include "tutorial.pb.h"

namespace SocketSender {

void overlay(Overlay mode) {
    switch (mode) {
    case Overlay::None: return;
    case Overlay::Mode1: NetServices::LoadingFrame_SetCallback_falg(1); break;
    case Overlay::Mode2: NetServices::LoadingFrame_SetCallback_falg(2); break;
    // Leaves the switch without setting a mode, so the overlay is shown with the mode it already
    // had.
    case Overlay::Shown: break;
    }
    NetServices::LoadingFrame_Show();
}

void heartBeat() { send(prototype<DceHeartbeat>(ID_DceHeartbeat)); }

void getAutherData() { send(prototype<DceUserData>(ID_DceUserData)); }

void GetEmailList(int type) {
    if (auto* m = prototype<DceMailList>(ID_DceMailList)) {
        m->set_type(type);
        send(m);
    }
}

void checkDays() { send(prototype<DceNewDay>(ID_DceNewDay)); }

void setGuideStep(int step) {
    // Starts from an empty message, so the step is the only field that goes out.
    DceGuideStep* m = cleared<DceGuideStep>(ID_DceGuideStep);
    if (!m) return;
    m->set_guidestep(step);
    send(m);
}

}  // namespace SocketSender
