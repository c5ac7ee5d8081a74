// The stand-in's oil-field ranking of the day (DceRankList of type 1).
//
// The scenario's optional "guardRank" section:
//   "guardRank": {"rank": 4, "score": 12, "noData": false,
//                 "players": [{"uid": "2000001700", "name": "...", "rank": 1, "score": 30, "level": 40,
//                              "head": 203, "guild": "...", "militaryrank": 3}, ...]}
// A player without a rank takes the place after the one before. "noData" sends the reply without
// its list record. Without a section twelve defenders are listed and the player is not on it;
// they are players, so their uids have 10 characters, as the client tells players from computers.

#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"

#include "common.pb.h"

#include <string>

namespace standin {

namespace {

constexpr int kGuardRanking = 1;

DseRankList makeRanking(const Scenario& sc) {
    DseRankList r;
    r.set_type(kGuardRanking);
    r.set_camp(0);
    const nlohmann::json* g = sectionOf(sc, "guardRank");
    if (!g) {
        r.set_rank(0);
        r.set_score(0);
        for (int i = 1; i <= 12; ++i) {
            RankPlayer* p = r.mutable_data()->add_list();
            p->set_uid(std::to_string(2000030000 + i * 100));
            p->set_name("Defender " + std::to_string(i));
            p->set_rank(i);
            p->set_score(40 - i);
            p->set_level(50 - i);
            p->set_head(100 + i % 3 * 100 + 1);
            p->set_guildname(i % 2 ? "Iron Tide" : "");
            p->set_militaryrank(10 + i % 5);
        }
        return r;
    }
    r.set_rank(intOf(*g, "rank"));
    r.set_score(intOf(*g, "score"));
    if (boolOf(*g, "noData")) return r;
    r.mutable_data();
    int place = 0;
    if (auto it = g->find("players"); it != g->end() && it->is_array())
        for (const auto& e : *it) {
            RankPlayer* p = r.mutable_data()->add_list();
            place = intOf(e, "rank", place + 1);
            p->set_uid(textOf(e, "uid"));
            p->set_name(textOr(e, "name"));
            p->set_rank(place);
            p->set_score(intOf(e, "score"));
            p->set_level(intOf(e, "level", 30));
            p->set_head(intOf(e, "head", 101));
            p->set_guildname(textOr(e, "guild"));
            p->set_militaryrank(intOf(e, "militaryrank"));
        }
    return r;
}

}  // namespace

void registerGuardRankReplies(Server& server) {
    server.onSome<DceRankList>(
        ID_DceRankList, [](Connection&, const auto& req) { return req.type() == kGuardRanking; },
        [](Connection& c, const auto&) {
            auto& reply = c.server().make<DseRankList>(ID_DseRankList);
            reply = makeRanking(c.server().scenario());
            c.send(reply);
        });
}

}  // namespace standin
