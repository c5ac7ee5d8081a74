// The stand-in game server's answers of the new role: the recommended camp and the role itself.
// The scenario's optional "newRole" section: {"weakCamp": 2, "takenNames": ["Sea.Wolf"]}.
// Registered by registerAllReplies with the other features.

#include "Server.h"

#include "net/PacketIds.h"

#include "login.pb.h"
#include "player.pb.h"

#include <string>

namespace standin {

// Declared beside the other features in Server.h once the list names it.
void registerLoginReplies(Server& server);

void registerLoginReplies(Server& server) {
    server.on<DceGetWeakCamp>(ID_DceGetWeakCamp, [](Connection& c, const auto&) {
        const nlohmann::json& raw = c.server().scenario().raw;
        int camp = 2;
        if (raw.contains("newRole") && raw["newRole"].is_object()) camp = raw["newRole"].value("weakCamp", camp);
        auto& reply = c.server().make<DseGetWeakCamp>(ID_DseGetWeakCamp);
        reply.set_camp(camp);
        c.send(reply);
    });
    server.on<DceSetRole>(ID_DceSetRole, [](Connection& c, const auto& req) {
        const nlohmann::json& raw = c.server().scenario().raw;
        bool taken = req.name().empty();
        if (raw.contains("newRole") && raw["newRole"].is_object() && raw["newRole"].contains("takenNames"))
            for (const auto& n : raw["newRole"]["takenNames"])
                if (n.is_string() && n.get<std::string>() == req.name()) taken = true;
        const bool valid = req.camp() >= 1 && req.camp() <= 3 && req.head() / 100 == req.camp() &&
                           req.head() % 100 >= 1 && req.head() % 100 <= 4;
        auto& reply = c.server().make<DseSetRole>(ID_DseSetRole);
        reply.set_res(taken ? 2 : valid ? 0 : 1);
        if (!taken && valid) {
            reply.set_name(req.name());
            reply.set_head(req.head());
            reply.set_camp(req.camp());
            // Later player records carry the role, as the server's would.
            DseUserData& record = playerRecord(c.server());
            record.set_name(req.name());
            record.set_head(req.head());
            record.set_camp(req.camp());
        }
        c.send(reply);
    });
}

}  // namespace standin
