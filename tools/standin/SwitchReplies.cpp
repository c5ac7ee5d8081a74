// The stand-in's feature switches: the scenario's "switches" section goes to the client as one
// DseFuncSwich right after the player record that answers the login's DceUserData, as a game
// server pushes its switch list unasked once the player is in:
//   "switches": [{"index": 21, "enable": true, "start": 1765796400, "end": 1765800010,
//                 "day": "-1", "channel": "5", "nid": "-1", "plat": "-1", "para": ""}]
// Times are the server's Unix seconds; a missing list member is "-1", a missing para "". Without
// the section nothing is sent.

#include "Server.h"

#include "net/PacketIds.h"

#include "frame.pb.h"
#include "player.pb.h"

#include <string>

namespace standin {

namespace {

std::string textOr(const nlohmann::json& j, const char* key, const char* fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

std::int32_t intOr(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

// Nothing when the scenario has no switch list.
bool switchesOf(const Scenario& scenario, DseFuncSwich& out) {
    auto it = scenario.raw.find("switches");
    if (it == scenario.raw.end() || !it->is_array()) return false;
    for (const auto& e : *it) {
        if (!e.is_object()) continue;
        out.add_index(intOr(e, "index"));
        auto enable = e.find("enable");
        out.add_enable(enable == e.end() || !enable->is_boolean() || enable->get<bool>());
        out.add_start_time(intOr(e, "start"));
        out.add_end_time(intOr(e, "end"));
        out.add_day(textOr(e, "day", "-1"));
        out.add_channel(textOr(e, "channel", "-1"));
        out.add_nid(textOr(e, "nid", "-1"));
        out.add_plat(textOr(e, "plat", "-1"));
        out.add_para(textOr(e, "para", ""));
    }
    return true;
}

}  // namespace

void registerSwitchReplies(Server& server) {
    server.on<DceUserData>(ID_DceUserData, [record = server.reply(ID_DceUserData)](Connection& c, auto& req) {
        if (record) record(c, req);
        DseFuncSwich switches;
        if (switchesOf(c.server().scenario(), switches)) c.send(switches);
    });
}

}  // namespace standin
