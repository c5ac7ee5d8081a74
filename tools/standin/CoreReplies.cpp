/*
 * Answers two basic requests of the client: the heartbeat with the server's current time, and the
 * user data with the player record parsed from the scenario's JSON.
 */
#include "Server.h"

#include "net/PacketIds.h"
#include "platform/Log.h"

#include "auth.pb.h"
#include "player.pb.h"

#include <google/protobuf/util/json_util.h>

namespace standin {

void registerCoreReplies(Server& server) {
    server.on<DceHeartbeat>(ID_DceHeartbeat, [](Connection& c, const auto&) {
        auto& reply = c.server().make<DseHeartbeat>(ID_DseHeartbeat);
        reply.set_time(static_cast<std::int32_t>(c.server().now()));
        c.send(reply);
    });
    server.on<DceUserData>(ID_DceUserData, [](Connection& c, const auto&) {
        auto& reply = c.server().make<DseUserData>(ID_DseUserData);
        google::protobuf::util::JsonParseOptions options;
        // A field the message doesn't define fails the parse, so a misspelt key shows in the log;
        // the reply is sent either way.
        options.ignore_unknown_fields = false;
        const auto status =
            google::protobuf::util::JsonStringToMessage(c.server().scenario().player.dump(), &reply, options);
        if (!status.ok()) platform::Log::writef("standin: scenario player: {}", status.ToString());
        c.send(reply);
    });
}

}  // namespace standin
