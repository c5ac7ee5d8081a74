/*
 * Builds and sends two arena messages; the one with fields is filled only when prototype returns a
 * message.
 */
#include "arena/ArenaRequests.h"

#include "net/SocketSender.h"

#include "arena.pb.h"

namespace SocketSender {

void enterArena() { send(prototype<::DceEnterArena>(ID_DceEnterArena)); }

void ArenaExchange(int id, int count) {
    if (auto* m = prototype<::DceArenaExchange>(ID_DceArenaExchange)) {
        m->set_id(id);
        m->set_count(count);
        send(m);
    }
}

}  // namespace SocketSender
