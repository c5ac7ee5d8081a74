// The stand-in's profile: renames of the role and of owned ships, the two campaign star
// rankings, and the military rank.
//
// The scenario's optional "profile" section:
//   "profile": {"price": 200, "taken": ["Old Harlan"], "refused": ["Grog"], "answer": 7,
//               "stars": {"normal": {"count": 60},
//                         "special": {"players": [{"name": "...", "score": 30, "level": 40, "power": 9000,
//                                                  "head": 203, "guild": "...", "militaryrank": 13}]}}}
// A rename is checked as a game server would: a name that is empty, longer than 16 characters or
// refused gives 4, one that another captain ("taken", or the own) or an owned ship bears gives 1,
// an unknown ship 3. It is paid with a name card (1011 ships, 1145 the role) or else with the
// price in diamonds (2 when the player has neither). The reply comes first, then the ship's update
// or the player's record and bag with the new name. "answer" replaces every rename's verdict by
// that code (nothing changes), or with "none" leaves renames unanswered. A ranking lists
// "players", or "count" made-up fleets (none without either), with the player among them by the
// stars of his stage records (CampaignReplies.cpp), best first, and his own place and stars: a
// stage won with more stars moves both.
//
// The military rank reads the client's "MilitaryRank.txt" and the player's militaryranktype,
// militaryrankhon and gold of the record. The optional "military" section:
//   "military": {"taken": false, "refuse": ["salary", "promotion"], "replyFirst": false, "silent": false}
// "taken" says today's salary is already collected. A claim pays the rank's diamonds once a day
// (refused when taken, for a rank without salary, or when listed). A promotion goes to the
// rank's nextrank for its honour and gold (refused without a next rank, when either is short, or
// when listed); the new record goes out before the reply, or after it with "replyFirst". With
// "silent" neither a claim nor a promotion is answered.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "common.pb.h"
#include "player.pb.h"
#include "profile.pb.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kShipCard = 1011;
constexpr int kRoleCard = 1145;
constexpr std::size_t kLongest = 16;

struct Ranking {
    std::vector<RankPlayer> players;  // the others
};

struct State {
    std::optional<int> answer;  // every rename's code, as the scenario forces it
    bool silent = false;        // renames go unanswered
    int price = 200;
    std::vector<std::string> taken, refused;
    Ranking normal, special;
};

std::vector<std::string> texts(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// A made-up fleet's name, one of 288 that differ.
std::string madeUpName(int i) {
    static const char* const first[] = {"Alder", "Brisa", "Corin", "Dessa", "Edric", "Faye",  "Galen", "Hester",
                                        "Ivor",  "Jessa", "Kellan", "Lysa", "Marek", "Nell",  "Orrin", "Petra",
                                        "Quill", "Rhosyn", "Soren", "Talia", "Ulm",  "Vesna", "Wystan", "Yara"};
    static const char* const last[] = {"Ashdown", "Blackwater", "Coldharbour", "Drummond", "Ellery", "Fairweather",
                                       "Gulls",   "Holloway",   "Inchcape",    "Jarrow",   "Kestle", "Lowther"};
    const int k = i - 1;
    return std::string(first[k % 24]) + " " + last[(k / 24 + k) % 12];
}

Ranking rankingOf(const nlohmann::json* j) {
    Ranking r;
    if (!j || !j->is_object()) return r;
    if (auto list = j->find("players"); list != j->end() && list->is_array()) {
        for (const auto& e : *list) {
            if (!e.is_object()) continue;
            RankPlayer p;
            p.set_uid(std::to_string(30000 + r.players.size() + 1));
            p.set_name(textOr(e, "name"));
            p.set_score(intOf(e, "score"));
            p.set_level(intOf(e, "level", 30));
            p.set_power(intOf(e, "power", 5000));
            p.set_head(intOf(e, "head", 101));
            p.set_guildname(textOr(e, "guild"));
            p.set_militaryrank(intOf(e, "militaryrank", 1));
            r.players.push_back(std::move(p));
        }
    } else {
        // The best hold the highest military ranks of the ladder (10 to 17).
        const int n = std::min(intOf(*j, "count"), 288);
        for (int i = 1; i <= n; ++i) {
            RankPlayer p;
            p.set_uid(std::to_string(30000 + i));
            p.set_name(madeUpName(i));
            p.set_score(std::max(1, 300 - i * 2));
            p.set_level(std::max(10, 60 - i / 3));
            p.set_power(std::max(1000, 20000 - i * 100));
            p.set_head(100 * (1 + i % 3) + 1 + i % 6);
            p.set_guildname(i % 4 == 0 ? std::string() : "Iron Tide");
            p.set_militaryrank(10 + std::max(0, 7 - (i - 1) / 5));
            r.players.push_back(std::move(p));
        }
    }
    return r;
}

// The ranking as it stands: the others and the player by his stars, numbered best first.
DseRankList& standing(Connection& c, const Ranking& r, int type) {
    Server& server = c.server();
    const int stars = campaignStars(server, type == 3);
    const DseUserData* me = recordOf(server);
    RankPlayer own;
    own.set_uid(server.uid());
    own.set_score(stars);
    if (me) {
        own.set_name(me->name());
        own.set_level(me->level());
        own.set_power(me->power());
        own.set_head(me->head());
        own.set_viplevel(me->viplevel());
        own.set_camp(me->camp());
        own.set_militaryrank(me->militaryranktype());
    }
    if (server.guild().name) own.set_guildname(server.guild().name());
    std::vector<RankRow> rows;
    for (std::size_t i = 0; i < r.players.size(); ++i)
        rows.push_back({r.players[i].name(), r.players[i].score(), false, static_cast<int>(i)});
    rows = rankedWithPlayer(std::move(rows), own.name(), stars);
    auto& reply = server.make<DseRankList>(ID_DseRankList);
    reply.set_type(type);
    reply.mutable_data();
    for (const RankRow& row : rows) {
        RankPlayer* p = reply.mutable_data()->add_list();
        *p = row.own ? own : r.players[static_cast<std::size_t>(row.from)];
        p->set_rank(reply.data().list_size());
    }
    reply.set_rank(ownPlace(rows));
    reply.set_score(stars);
    return reply;
}

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* j = sectionOf(sc, "profile");
    if (!j) return s;
    s.price = intOf(*j, "price", s.price);
    if (auto a = j->find("answer"); a != j->end()) {
        if (a->is_number_integer()) s.answer = a->get<int>();
        else s.silent = a->is_string() && a->get<std::string>() == "none";
    }
    s.taken = texts(*j, "taken");
    s.refused = texts(*j, "refused");
    if (auto stars = j->find("stars"); stars != j->end() && stars->is_object()) {
        auto part = [&](const char* key) -> const nlohmann::json* {
            auto it = stars->find(key);
            return it != stars->end() ? &*it : nullptr;
        };
        s.normal = rankingOf(part("normal"));
        s.special = rankingOf(part("special"));
    }
    return s;
}

struct Store : LazyState<State, makeState> {};

bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// 0 when the card or the diamonds were taken, else 2.
int pay(Server& server, int card, int price) {
    if (held(server, card) > 0) {
        give(server, card, -1);
        return 0;
    }
    return payDiamonds(recordOf(server), price) ? 0 : 2;
}

struct Rank {
    int index = 0, id = 0, next = 0;
    long long honour = 0, gold = 0, diamond = 0;
};

std::vector<Rank> ladder() {
    std::vector<Rank> out;
    using LibraryManager::intAt;
    using LibraryManager::wholeAt;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "MilitaryRank.txt").rows)
        out.push_back({intAt(f, 1), intAt(f, 2), intAt(f, 3), wholeAt(f, 8), wholeAt(f, 9), wholeAt(f, 10)});
    return out;
}

const Rank* rankOf(const std::vector<Rank>& l, int id) {
    for (const Rank& r : l)
        if (r.id == id) return &r;
    return nullptr;
}

struct Military {
    std::vector<Rank> ladder;
    bool taken = false;
    bool refuseSalary = false, refusePromotion = false, replyFirst = false, silent = false;
};

Military makeMilitary(const Scenario& sc) {
    Military m;
    m.ladder = ladder();
    const nlohmann::json* j = sectionOf(sc, "military");
    if (!j) return m;
    m.taken = boolOf(*j, "taken");
    m.replyFirst = boolOf(*j, "replyFirst");
    m.silent = boolOf(*j, "silent");
    const std::vector<std::string> refuse = texts(*j, "refuse");
    m.refuseSalary = std::find(refuse.begin(), refuse.end(), "salary") != refuse.end();
    m.refusePromotion = std::find(refuse.begin(), refuse.end(), "promotion") != refuse.end();
    return m;
}

struct MilitaryStore : LazyState<Military, makeMilitary> {};

void registerMilitaryReplies(Server& server) {
    auto store = std::make_shared<MilitaryStore>();
    server.on<DceMilitaryRankInfo>(ID_DceMilitaryRankInfo, [store](Connection& c, const auto&) {
        const Military& s = store->of(c.server());
        const DseUserData* r = recordOf(c.server());
        const Rank* cur = r ? rankOf(s.ladder, r->militaryranktype()) : nullptr;
        const Rank* next = cur ? rankOf(s.ladder, cur->next) : nullptr;
        auto& reply = c.server().make<DseMilitaryRankInfo>(ID_DseMilitaryRankInfo);
        reply.set_hasreward(s.taken);
        reply.set_canupgrad(next && r && next->honour <= r->militaryrankhon() && next->gold <= goldOf(r));
        c.send(reply);
    });
    server.on<DceMilitaryRankGetDailyReward>(ID_DceMilitaryRankGetDailyReward, [store](Connection& c, const auto&) {
        Military& s = store->of(c.server());
        if (s.silent) return;
        DseUserData* r = recordOf(c.server());
        const Rank* cur = r ? rankOf(s.ladder, r->militaryranktype()) : nullptr;
        auto& reply = c.server().make<DseMilitaryRankGetDailyReward>(ID_DseMilitaryRankGetDailyReward);
        if (s.refuseSalary || s.taken || !cur || cur->diamond == 0) {
            reply.set_issucess(false);
            c.send(reply);
            return;
        }
        s.taken = true;
        addCash(*r, cur->diamond);
        sendRecord(c);
        reply.set_issucess(true);
        reply.set_num(static_cast<int>(cur->diamond));
        c.send(reply);
    });
    server.on<DceMilitaryRankUpgrad>(ID_DceMilitaryRankUpgrad, [store](Connection& c, const auto&) {
        const Military& s = store->of(c.server());
        if (s.silent) return;
        DseUserData* r = recordOf(c.server());
        const Rank* cur = r ? rankOf(s.ladder, r->militaryranktype()) : nullptr;
        const Rank* next = cur ? rankOf(s.ladder, cur->next) : nullptr;
        auto& reply = c.server().make<DseMilitaryRankUpgrad>(ID_DseMilitaryRankUpgrad);
        if (s.refusePromotion || !next || next->honour > r->militaryrankhon() || next->gold > goldOf(r)) {
            reply.set_issucess(false);
            c.send(reply);
            return;
        }
        r->set_militaryrankhon(r->militaryrankhon() - static_cast<int>(next->honour));
        addGold(r, -next->gold);
        r->set_militaryranktype(next->id);
        reply.set_issucess(true);
        reply.set_cost_honour(static_cast<int>(next->honour));
        reply.set_cost_order(static_cast<int>(next->gold));
        reply.set_uptolevel(next->id);
        platform::Log::writef("standin: promoted to rank {}", next->id);
        if (s.replyFirst) c.send(reply);
        sendRecord(c);
        if (!s.replyFirst) c.send(reply);
    });
}

}  // namespace

void registerProfileReplies(Server& server) {
    auto store = std::make_shared<Store>();
    registerMilitaryReplies(server);

    server.on<DceRenameRole>(ID_DceRenameRole, [store](Connection& c, const auto& req) {
        Server& server = c.server();
        const State& s = store->of(server);
        if (s.silent) return;
        DseUserData* record = recordOf(server);
        const std::string& name = req.name();
        int res = 0;
        if (s.answer) res = *s.answer;
        else if (name.empty() || characters(name) > kLongest || listed(s.refused, name)) res = 4;
        else if (listed(s.taken, name) || (record && record->name() == name)) res = 1;
        else res = pay(server, kRoleCard, s.price);
        auto& reply = server.make<DseRenameRole>(ID_DseRenameRole);
        reply.set_name(name);
        reply.set_res(res);
        c.send(reply);
        if (res != 0 || s.answer) return;
        if (record) record->set_name(name);
        platform::Log::writef("standin: the role is renamed {}", name);
        sendAccount(c, true);
    });

    server.on<DceRenameShip>(ID_DceRenameShip, [store](Connection& c, const auto& req) {
        Server& server = c.server();
        const State& s = store->of(server);
        if (s.silent) return;
        const ShipAccount& ships = server.ships();
        ShipData current;
        const std::string& name = req.name();
        int res = 0;
        if (s.answer) res = *s.answer;
        else if (!ships.shipData || !ships.shipData(req.shipid(), current)) res = 3;
        else if (name.empty() || characters(name) > kLongest || listed(s.refused, name)) res = 4;
        else if (ships.nameTaken && ships.nameTaken(name)) res = 1;
        else res = pay(server, kShipCard, s.price);
        auto& reply = server.make<DseRenameShip>(ID_DseRenameShip);
        reply.set_shipid(req.shipid());
        reply.set_name(name);
        reply.set_res(res);
        c.send(reply);
        if (res != 0 || s.answer) return;
        if (ships.rename) ships.rename(c, req.shipid(), name);
        sendAccount(c, true);
    });

    server.onSome<DceRankList>(
        ID_DceRankList, [](Connection&, const auto& req) { return req.type() == 2 || req.type() == 3; },
        [store](Connection& c, const auto& req) {
            const State& s = store->of(c.server());
            DseRankList& reply = standing(c, req.type() == 2 ? s.normal : s.special, req.type());
            reply.set_camp(req.camp());
            c.send(reply);
        });
}

}  // namespace standin
