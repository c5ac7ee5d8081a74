// The cross-server merit ranking (DceCenterCampBattleRankList, answered as rank list 8) from the
// scenario's "globalMerit" section, best merit first:
//   "globalMerit": {"list": [{"name": "Hale Everett", "camp": 2, "score": 900, "level": 40, "head": 203,
//                            "power": 52000, "militaryrank": 3}, ...], "rank": 4, "score": 700}
// Without the section, twelve fleets of the three camps; "list": [] gives an empty ranking.

#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"

#include "common.pb.h"
#include "globalcampbattle.pb.h"

#include <algorithm>
#include <vector>

namespace standin {

namespace {

nlohmann::json defaultList() {
    nlohmann::json out = nlohmann::json::array();
    const char* names[] = {"Hale Everett", "Tobin Marsh", "Iris Vane", "Corin Hale"};
    // Scores fall by 100 per fleet, from 1400 (i 0, camp 1) to 300 (i 3, camp 3), so the default
    // list has no ties and is already in order.
    for (int i = 0; i < 4; ++i)
        for (int camp = 1; camp <= 3; ++camp)
            out.push_back({{"name", std::string(names[i]) + " " + std::to_string(camp)},
                           {"camp", camp},
                           {"score", 1500 - 100 * (i * 3 + camp)},
                           {"level", 50 - 2 * i},
                           {"head", camp * 100 + i + 1},
                           {"power", 70000 - 4000 * i},
                           {"militaryrank", 4 - i}});
    return out;
}

}  // namespace

void registerGlobalCampBattleRankReplies(Server& server) {
    server.on<DceCenterCampBattleRankList>(ID_DceCenterCampBattleRankList, [](Connection& c, const auto&) {
        const nlohmann::json* section = sectionOf(c.server().scenario(), "globalMerit");
        nlohmann::json list = defaultList();
        // Only an array replaces the default fleets: a section that sets just "rank" or "score"
        // still gets the twelve.
        if (section)
            if (auto l = section->find("list"); l != section->end() && l->is_array()) list = *l;
        std::vector<RankPlayer> rows;
        for (const auto& e : list) {
            // Skipped before places are given, so a malformed entry leaves no gap in the ranking.
            if (!e.is_object()) continue;
            RankPlayer p;
            p.set_name(textOr(e, "name"));
            p.set_camp(intOf(e, "camp"));
            p.set_score(intOf(e, "score"));
            p.set_level(intOf(e, "level", 1));
            p.set_head(intOf(e, "head"));
            p.set_power(intOf(e, "power"));
            p.set_militaryrank(intOf(e, "militaryrank"));
            rows.push_back(std::move(p));
        }
        // Stable, so fleets with equal scores keep the order of the scenario's list.
        std::stable_sort(rows.begin(), rows.end(), [](const RankPlayer& a, const RankPlayer& b) { return a.score() > b.score(); });
        auto& reply = c.server().make<DseRankList>(ID_DseRankList);
        reply.set_type(8);
        // The player's own rank and score come straight from the section and are not worked out
        // from the list, so a scenario has to keep them consistent with it.
        reply.set_rank(section ? intOf(*section, "rank") : 0);
        reply.set_score(section ? intOf(*section, "score") : 0);
        // Creates the list record even when there are no rows, so an empty ranking still arrives
        // with its data set.
        reply.mutable_data();
        int place = 0;
        for (RankPlayer& p : rows) {
            // Places follow the sorted order and ties do not share one: scores 900, 900, 700 get
            // 1, 2, 3. A "rank" inside a list entry is not read.
            p.set_rank(++place);
            *reply.mutable_data()->add_list() = std::move(p);
        }
        c.send(reply);
    });
}

}  // namespace standin
