// The big-spender ranking (DceRankList type 4) of the scenario's "moneyRank" section:
//   "moneyRank": {"list": [{"name": "Mira Vance", "head": 1203, "guild": "Tide"}, ...]}
// The list goes out in its order; other ranking types, and this one without the section, go to the
// replies registered before.

#include "Server.h"

#include "net/PacketIds.h"

#include "common.pb.h"

namespace standin {

void registerMoneyRankReplies(Server& server) {
    server.on(ID_DceRankList, [other = server.reply(ID_DceRankList)](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceRankList&>(m);
        const auto& raw = c.server().scenario().raw;
        const auto section = raw.find("moneyRank");
        if (req.type() != 4 || section == raw.end() || !section->is_object()) {
            if (other) other(c, m);
            return;
        }
        auto& reply = c.server().make<DseRankList>(ID_DseRankList);
        reply.set_type(4);
        reply.mutable_data();
        if (section->contains("list") && (*section)["list"].is_array()) {
            int place = 0;
            for (const auto& e : (*section)["list"]) {
                if (!e.is_object()) continue;
                RankPlayer* p = reply.mutable_data()->add_list();
                p->set_name(e.value("name", std::string()));
                p->set_head(e.value("head", 0));
                p->set_guildname(e.value("guild", std::string()));
                p->set_rank(++place);
            }
        }
        c.send(reply);
    });
}

}  // namespace standin
