// The stand-in's welfare gifts beside the welfare centre: the seven-day exchange, the limited
// war's goals, the next-day gift and the returning-player gift, each checked as a game server
// would. From the scenario:
//   "sevenday": {"rows": [{"id": 1, "recvcommon": true, "recvvip": false}, ...]}   (default: rows 1-7, none taken)
//       its days start at the start of switch index 10 in "switches" (the server's zone);
//   "limitwar": {"completed": [1, 2], "received": [1]}; besides those listed, a goal is completed
//       once its stage (sevengoals.txt) is won: a stage of the "campaign" section with stars, or
//       a stage fight won later; a claimed goal pays its gift;
//   "nextday": {"taken": false}   (the gift can be taken on registration day 2 of "player");
//   "comeback": {"giftid": 395, "refusals": 0, "silent": false}   sent right after the player
//       record; the first "refusals" accepts are refused, and with "silent" none is answered.
// What play changes of these (rows taken, goals completed and claimed, the gifts taken, refusals
// left) stays with the player.

#include "Gifts.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "battle.pb.h"
#include "welfare.pb.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr std::int64_t kDay = 86400;

struct SevenDayRow {
    int itemid = 0, itemcount = 0, vipitemid = 0, vipitemcount = 0, viplevel = 0;
};

struct Goal {
    int stage = 0;
    int gift = 0;
};

struct State {
    std::vector<SevenDaysExchangeUnit> days;
    std::int64_t eventStart = 0;
    std::map<int, Goal> goals;  // the limited war's, by id
    std::set<int> completed, received;
    bool nextDayTaken = false;
    int giftId = 0, refusals = 0;
    bool silent = false;
};

std::vector<int> ints(const nlohmann::json* section, const char* key) {
    std::vector<int> out;
    if (!section) return out;
    if (const auto it = section->find(key); it != section->end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

// The goals whose stage is won.
void completeByStage(State& s, int stage) {
    for (const auto& [id, goal] : s.goals)
        if (goal.stage == stage) s.completed.insert(id);
}

State makeState(const Scenario& sc) {
    using LibraryManager::intAt;
    State s;
    const nlohmann::json* seven = sectionOf(sc, "sevenday");
    if (const auto it = seven ? seven->find("rows") : sc.raw.end(); seven && it != seven->end() && it->is_array()) {
        for (const auto& r : *it) {
            SevenDaysExchangeUnit u;
            u.set_id(intOf(r, "id"));
            u.set_recvcommon(boolOf(r, "recvcommon"));
            u.set_recvvip(boolOf(r, "recvvip"));
            s.days.push_back(u);
        }
    } else {
        for (int id = 1; id <= 7; ++id) {
            SevenDaysExchangeUnit u;
            u.set_id(id);
            u.set_recvcommon(false);
            u.set_recvvip(false);
            s.days.push_back(u);
        }
    }
    if (const auto sw = sc.raw.find("switches"); sw != sc.raw.end() && sw->is_array())
        for (const auto& e : *sw)
            if (intOf(e, "index") == 10 && e.contains("start") && e["start"].is_number_integer())
                s.eventStart = e["start"].get<std::int64_t>();
    const nlohmann::json* war = sectionOf(sc, "limitwar");
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "sevengoals.txt").rows)
        s.goals[intAt(f, 1)] = {intAt(f, 4), intAt(f, 5)};
    for (int id : ints(war, "completed")) s.completed.insert(id);
    for (int id : ints(war, "received")) s.received.insert(id);
    const nlohmann::json* campaign = sectionOf(sc, "campaign");
    for (int stage : ints(campaign, "won")) completeByStage(s, stage);
    if (campaign)
        if (const auto it = campaign->find("stages"); it != campaign->end() && it->is_array())
            for (const auto& r : *it)
                if (intOf(r, "star") > 0) completeByStage(s, intOf(r, "stageID"));
    if (const nlohmann::json* next = sectionOf(sc, "nextday")) s.nextDayTaken = boolOf(*next, "taken");
    if (const nlohmann::json* back = sectionOf(sc, "comeback")) {
        s.giftId = intOf(*back, "giftid");
        s.refusals = intOf(*back, "refusals");
        s.silent = boolOf(*back, "silent");
    }
    return s;
}

std::map<int, SevenDayRow> readSevenDays() {
    using LibraryManager::intAt;
    std::map<int, SevenDayRow> out;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "Sevendaysexchange.txt").rows)
        out[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3), intAt(f, 4), intAt(f, 5), intAt(f, 6)};
    return out;
}

struct Store : LazyState<State, makeState>, LazyTables<std::map<int, SevenDayRow>, readSevenDays> {};

Store& storeOf(Server& server) {
    return server.shared<Store>("welfaregifts", [] { return Store{}; });
}

State& stateOf(Server& server) { return storeOf(server).of(server); }

std::int64_t zoneDay(const Server& server, std::int64_t t) {
    const std::int64_t local = t + std::int64_t{server.scenario().zone} * 3600;
    return local >= 0 ? local / kDay : -((-local + kDay - 1) / kDay);
}

void sendSevenDays(Connection& c) {
    auto& m = c.server().make<DseSevenDaysExchangeData>(ID_DseSevenDaysExchangeData);
    m.Clear();
    for (const auto& u : stateOf(c.server()).days) *m.add_recvlist() = u;
    c.send(m);
}

// 0 taken; 2 not the row's day; 3 already taken; 4 VIP level too low; 7 no such row.
int exchange(Server& server, int id, int mode) {
    State& s = stateOf(server);
    const auto& table = storeOf(server).table();
    for (std::size_t k = 0; k < s.days.size(); ++k) {
        SevenDaysExchangeUnit& u = s.days[k];
        if (u.id() != id) continue;
        const auto row = table.find(id);
        if (row == table.end()) return 7;
        if (zoneDay(server, s.eventStart + kDay * static_cast<std::int64_t>(k)) != zoneDay(server, server.now())) return 2;
        const bool vip = mode == 2;
        if (vip ? u.recvvip() : u.recvcommon()) return 3;
        const DseUserData* player = recordOf(server);
        if (vip && (!player || player->viplevel() < row->second.viplevel)) return 4;
        if (vip) {
            u.set_recvvip(true);
            give(server, row->second.vipitemid, row->second.vipitemcount);
        } else {
            u.set_recvcommon(true);
            give(server, row->second.itemid, row->second.itemcount);
        }
        return 0;
    }
    return 7;
}

// The limited war runs through the player's seventh registration day.
bool limitWarOn(Server& server) {
    const DseUserData* player = recordOf(server);
    return player && player->regdaycount() <= 7;
}

// The sections as play has left them, in the form makeState reads.
void keepSections(Server& server) {
    server.keep("sevenday", [&server] {
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& u : stateOf(server).days)
            rows.push_back({{"id", u.id()}, {"recvcommon", u.recvcommon()}, {"recvvip", u.recvvip()}});
        return nlohmann::json{{"rows", rows}};
    });
    server.keep("limitwar", [&server] {
        const State& s = stateOf(server);
        return nlohmann::json{{"completed", s.completed}, {"received", s.received}};
    });
    server.keep("nextday", [&server] { return nlohmann::json{{"taken", stateOf(server).nextDayTaken}}; });
    if (sectionOf(server.scenario(), "comeback"))
        server.keep("comeback", [&server] {
            const State& s = stateOf(server);
            return nlohmann::json{{"giftid", s.giftId}, {"refusals", s.refusals}, {"silent", s.silent}};
        });
}

}  // namespace

void registerWelfareGiftReplies(Server& server) {
    keepSections(server);
    server.on<DceSevenDaysExchangeData>(ID_DceSevenDaysExchangeData, [](Connection& c, const auto&) {
        sendSevenDays(c);
    });

    // As the game server does: the renewed rows ahead of the result that refills the row.
    server.on<DceSevenDaysExchange>(ID_DceSevenDaysExchange, [](Connection& c, const auto& req) {
        const int res = exchange(c.server(), req.id(), req.mode());
        if (res == 0) {
            sendBag(c);
            sendSevenDays(c);
        }
        auto& reply = c.server().make<DseSevenDaysExchange>(ID_DseSevenDaysExchange);
        reply.set_res(res);
        reply.set_reqid(req.id());
        reply.set_mode(req.mode());
        c.send(reply);
    });

    server.on<DceDayLimitFightData>(ID_DceDayLimitFightData, [](Connection& c, const auto&) {
        const State& s = stateOf(c.server());
        auto& reply = c.server().make<DseDayLimitFightData>(ID_DseDayLimitFightData);
        reply.Clear();
        for (int id : s.completed) reply.add_daylimitfight(id);
        for (int id : s.received) reply.add_daylimitfight_received(id);
        c.send(reply);
    });

    // 0 taken, the goal's gift paid (the record and the bag follow); 1 the goal is not completed;
    // 2 its gift was taken; 3 the limited war is over (past the seventh registration day).
    server.on<DceGetDayLimitFight>(ID_DceGetDayLimitFight, [](Connection& c, const auto& req) {
        const int id = req.id();
        State& s = stateOf(c.server());
        const int res = !limitWarOn(c.server()) ? 3 : !s.completed.count(id) ? 1 : s.received.count(id) ? 2 : 0;
        if (res == 0) {
            s.received.insert(id);
            grantGift(c.server(), s.goals[id].gift);
        }
        sendRes<DseGetDayLimitFight>(c, ID_DseGetDayLimitFight, res);
        if (res == 0) sendAccount(c, true);
    });
    // A stage fight won while the limited war runs completes the goals of that stage.
    server.watch(ID_DseBattleStart, [](Connection& c, const google::protobuf::Message& sent) {
        const auto* fought = dynamic_cast<const DseBattleStart*>(&sent);
        if (!fought || fought->type() != 1 || fought->result() != 0 || fought->star() <= 0) return;
        if (!limitWarOn(c.server())) return;
        completeByStage(stateOf(c.server()), std::atoi(fought->targetid().c_str()));
    });

    // Id 1 asks: 3 once taken, else 0. Id 2 claims: 0 given; 1 not registration day 2; 3 taken.
    server.on<DceRegSecondDayGift>(ID_DceRegSecondDayGift, [](Connection& c, const auto& req) {
        const int id = req.id();
        State& s = stateOf(c.server());
        int res = s.nextDayTaken ? 3 : 0;
        if (id == 2 && !s.nextDayTaken) {
            const DseUserData* player = recordOf(c.server());
            res = player && player->regdaycount() == 2 ? 0 : 1;
            if (res == 0) s.nextDayTaken = true;
        }
        sendRes<DseRegSecondDayGift>(c, ID_DseRegSecondDayGift, id, res);
    });

    server.on<DceUserData>(ID_DceUserData, [record = server.reply(ID_DceUserData)](Connection& c, auto& req) {
        if (record) record(c, req);
        const State& s = stateOf(c.server());
        if (s.giftId == 0) return;
        auto& gift = c.server().make<DseUserComeBack>(ID_DseUserComeBack);
        gift.set_giftid(s.giftId);
        c.send(gift);
    });

    server.on<DceUserComeBackReward>(ID_DceUserComeBackReward, [](Connection& c, const auto&) {
        State& s = stateOf(c.server());
        if (s.silent) return;
        auto& reply = c.server().make<DseUserComeBackReward>(ID_DseUserComeBackReward);
        reply.set_sucess(s.refusals <= 0);
        if (s.refusals > 0) --s.refusals;
        c.send(reply);
    });
}

}  // namespace standin
