/*
 * Sends ranking requests and passes each reply to the callback stored for its type. The callbacks
 * sit in one table indexed by type; registerRankHandlers() empties it and installs the reply
 * handler, so a feature must call setRoute after that or its route is lost. Setting a type again
 * replaces its earlier route.
 */
#include "net/RankLists.h"

#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/Log.h"

#include "common.pb.h"

#include <array>

namespace RankLists {

namespace {

constexpr int kTypes = 9;

// One slot more than there are types, so types 1 to 9 index the array directly and slot 0 stays
// empty.
std::array<Route, kTypes + 1>& routes() {
    static std::array<Route, kTypes + 1> r;
    return r;
}

}  // namespace

bool setRoute(int type, Route route) {
    if (type < 1 || type > kTypes || !route) {
        platform::Log::writef("RankLists: no route for type {}", type);
        return false;
    }
    routes()[static_cast<std::size_t>(type)] = std::move(route);
    return true;
}

bool route(const DseRankList& reply) {
    platform::Log::writef("{} {}", reply.GetTypeName(), reply.ShortDebugString());
    const int type = reply.type();
    if (type < 1 || type > kTypes) return false;
    const Route& r = routes()[static_cast<std::size_t>(type)];
    if (!r) {
        platform::Log::writef("RankLists: ranking {} has no screen yet", type);
        return false;
    }
    r(reply);
    return true;
}

void registerRankHandlers() {
    routes().fill(nullptr);
    BasicWatcher::setHandler(ID_DseRankList, [](google::protobuf::Message& m) {
        if (auto* msg = dynamic_cast<DseRankList*>(&m)) route(*msg);
    });
}

}  // namespace RankLists

namespace SocketSender {

void GetRankList(int type, int camp) {
    if (auto* m = prototype<::DceRankList>(ID_DceRankList)) {
        m->set_type(type);
        m->set_camp(camp);
        send(m);
    }
}

}  // namespace SocketSender
