/*
 * Builds the three role requests from message prototypes and passes them to send; the replies
 * arrive separately through the registered handlers.
 */
#include "login/LoginRequests.h"

#include "net/SocketSender.h"

#include "login.pb.h"

namespace SocketSender {

void getWeakCamp() { send(prototype<DceGetWeakCamp>(ID_DceGetWeakCamp)); }

void setRole(const std::string& name, int head, int camp, bool byweak) {
    DceSetRole* m = prototype<DceSetRole>(ID_DceSetRole);
    // Without a prototype nothing is sent, and the caller is not told.
    if (!m) return;
    m->set_name(name);
    m->set_head(head);
    m->set_camp(camp);
    m->set_byweak(byweak);
    send(m);
}

void CheckPlayerName(const std::string& name) {
    DceCheckPlayerName* m = prototype<DceCheckPlayerName>(ID_DceCheckPlayerName);
    if (!m) return;
    m->set_name(name);
    send(m);
}

}  // namespace SocketSender
