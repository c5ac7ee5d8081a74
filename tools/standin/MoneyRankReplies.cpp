// The big-spender ranking (DceRankList type 4) of the scenario's "moneyRank" section:
//   "moneyRank": {"list": [{"name": "Mira Vance", "head": 1203, "guild": "Tide"}, ...]}
// The list goes out in its order; other ranking types, and this one without the section, go to the
// replies registered before.

#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"

#include "common.pb.h"

namespace standin {

void registerMoneyRankReplies(Server& server) {
    server.onSome<DceRankList>(
        ID_DceRankList,
        [](Connection& c, const auto& req) { return req.type() == 4 && sectionOf(c.server().scenario(), "moneyRank"); },
        [](Connection& c, const auto&) {
            const nlohmann::json* section = sectionOf(c.server().scenario(), "moneyRank");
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
