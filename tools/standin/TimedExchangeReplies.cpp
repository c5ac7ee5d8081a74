// Recharge every day and the super exchange of the scenario's sections:
//   "rechargeEvery": {"states": [2, 1, 0], "continueday": 3, "ultimate": false, "refuse": {"3": 2}}
//   "superExchange": {"spyscore": 800, "used": [[1, 2], [3, 1]], "refuse": {"4": 3}}
// "states" holds one state per event day (0 recharge due, 1 claimable, 2 claimed, 3 missed; a day
// beyond the list has none; "refuse" answers a day's claim with that code whatever its state); "used" pairs a super-exchange row with its uses so far. Both events
// answer only while their switch (28 and 9) runs by the server clock. Refusals:
//   recharge every day: 1 day not claimable (nothing recharged, missed or no state), 2 already
//     claimed, 3 event not running, 4 unknown day; the final prize 1 under seven days, 2 taken;
//   super exchange: 1 too few points, 2 no uses left or unknown row, 3 event not running.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "common.pb.h"
#include "timedevents.pb.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kRechargeEvery = 28, kSuperExchange = 9, kFinalPrize = 8;

bool running(Server& server, int index) {
    const auto it = server.scenario().raw.find("switches");
    if (it == server.scenario().raw.end() || !it->is_array()) return false;
    const std::int64_t now = server.now();
    for (const auto& e : *it) {
        if (!e.is_object() || intOf(e, "index") != index) continue;
        if (!boolOf(e, "enable", true)) return false;
        const auto start = e.value("start", std::int64_t{0}), end = e.value("end", std::int64_t{0});
        return start <= now && now <= end;
    }
    return false;
}

// The rows of the client's table: id to gift, and the gift's entries.
std::map<int, int> rechargeGifts() {
    std::map<int, int> out;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "rechargeEveryday.txt").rows)
        out[LibraryManager::intAt(f, 1)] = LibraryManager::intAt(f, 3);
    return out;
}
DropList giftDrops(int gift) {
    DropList out;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "giftData.txt").rows) {
        if (LibraryManager::intAt(f, 2) != gift) continue;
        DropData* d = out.add_droplist();
        d->set_type(LibraryManager::intAt(f, 3));
        d->set_id(LibraryManager::intAt(f, 4));
        d->set_count(LibraryManager::intAt(f, 5));
    }
    return out;
}

struct Recharge {
    RechargeSevenDayData data;
    int continueday = 0;
    std::map<int, int> refuse;
};
Recharge makeRecharge(const Scenario& sc) {
    Recharge r;
    if (const nlohmann::json* s = sectionOf(sc, "rechargeEvery")) {
        if (const auto st = s->find("states"); st != s->end() && st->is_array())
            for (const auto& v : *st)
                if (v.is_number_integer()) r.data.add_everydaystate(v.get<int>());
        r.continueday = intOf(*s, "continueday");
        r.data.set_isultimatetake(boolOf(*s, "ultimate"));
        if (const auto f = s->find("refuse"); f != s->end() && f->is_object())
            for (const auto& [day, code] : f->items())
                if (code.is_number_integer()) r.refuse[std::atoi(day.c_str())] = code.get<int>();
    }
    return r;
}

struct Exchange {
    int spyscore = 0;
    std::map<int, int> used;  // in the order the client reads them back
    struct Row {
        int money = 0, limit = -1;
    };
    std::map<int, Row> rows;
    std::map<int, int> refuse;
};
Exchange makeExchange(const Scenario& sc) {
    Exchange x;
    if (const nlohmann::json* s = sectionOf(sc, "superExchange")) {
        x.spyscore = intOf(*s, "spyscore");
        if (const auto u = s->find("used"); u != s->end() && u->is_array())
            for (const auto& p : *u)
                if (p.is_array() && p.size() == 2 && p[0].is_number_integer() && p[1].is_number_integer())
                    x.used[p[0].get<int>()] = p[1].get<int>();
        if (const auto f = s->find("refuse"); f != s->end() && f->is_object())
            for (const auto& [id, code] : f->items())
                if (code.is_number_integer()) x.refuse[std::atoi(id.c_str())] = code.get<int>();
    }
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "ConsumeExchange.txt").rows)
        x.rows[LibraryManager::intAt(f, 1)] = {LibraryManager::intAt(f, 2), LibraryManager::intAt(f, 6)};
    return x;
}

using RechargeStore = LazyState<Recharge, makeRecharge>;
using ExchangeStore = LazyState<Exchange, makeExchange>;
RechargeStore& rechargeOf(Server& s) { return s.shared<RechargeStore>("rechargeEvery", [] { return RechargeStore{}; }); }
ExchangeStore& exchangeOf(Server& s) { return s.shared<ExchangeStore>("superExchange", [] { return ExchangeStore{}; }); }

int claimDay(Server& server, Recharge& r, int day) {
    if (!running(server, kRechargeEvery)) return 3;
    if (const auto f = r.refuse.find(day); f != r.refuse.end()) return f->second;
    if (day == kFinalPrize) {
        if (r.data.isultimatetake()) return 2;
        if (r.continueday < 7) return 1;
        r.data.set_isultimatetake(true);
        return 0;
    }
    if (day < 1 || day > 7) return 4;
    if (day > r.data.everydaystate_size()) return 1;
    const int state = r.data.everydaystate(day - 1);
    if (state == 2) return 2;
    if (state != 1) return 1;
    r.data.set_everydaystate(day - 1, 2);
    return 0;
}

int exchange(Server& server, Exchange& x, int id) {
    if (!running(server, kSuperExchange)) return 3;
    if (const auto f = x.refuse.find(id); f != x.refuse.end()) return f->second;
    const auto row = x.rows.find(id);
    if (row == x.rows.end()) return 2;
    if (row->second.limit >= 0 && x.used[id] >= row->second.limit) return 2;
    if (x.spyscore < row->second.money) return 1;
    x.spyscore -= row->second.money;
    ++x.used[id];
    return 0;
}

void sendExchangeData(Connection& c) {
    const Exchange& x = exchangeOf(c.server()).of(c.server());
    auto& m = c.server().make<DseConsumeExchangeData>(ID_DseConsumeExchangeData);
    m.Clear();
    m.set_spyscore(x.spyscore);
    for (const auto& [id, n] : x.used) {
        m.add_spyexchange_ids(id);
        m.add_spyexchange_times(n);
    }
    c.send(m);
}

}  // namespace

void registerTimedExchangeReplies(Server& server) {
    server.on<DceRechargeSevenDayRequestData>(ID_DceRechargeSevenDayRequestData, [](Connection& c, const auto&) {
        const Recharge& r = rechargeOf(c.server()).of(c.server());
        auto& m = c.server().make<DseRechargeSevenDayRequestData>(ID_DseRechargeSevenDayRequestData);
        m.Clear();
        *m.mutable_data() = r.data;
        m.set_continueday(r.continueday);
        c.send(m);
    });
    server.on<DceRechargeSevenDayRequest>(ID_DceRechargeSevenDayRequest, [](Connection& c, const auto& req) {
        Recharge& r = rechargeOf(c.server()).of(c.server());
        auto& m = c.server().make<DseRechargeSevenDayRequest>(ID_DseRechargeSevenDayRequest);
        m.Clear();
        m.set_result(claimDay(c.server(), r, req.day()));
        if (m.result() == 0) {
            *m.mutable_data() = r.data;
            const auto gifts = rechargeGifts();
            const auto g = gifts.find(req.day());
            *m.mutable_droplist() = giftDrops(g == gifts.end() ? 0 : g->second);
        }
        c.send(m);
    });
    server.on<DceConsumeExchangeData>(ID_DceConsumeExchangeData, [](Connection& c, const auto&) {
        sendExchangeData(c);
    });
    // As the game server does: the new state first, then the result.
    server.on<DceConsumeExchange>(ID_DceConsumeExchange, [](Connection& c, const auto& req) {
        const int res = exchange(c.server(), exchangeOf(c.server()).of(c.server()), req.id());
        if (res == 0) sendExchangeData(c);
        auto& m = c.server().make<DseConsumeExchange>(ID_DseConsumeExchange);
        m.Clear();
        m.set_res(res);
        m.set_reqid(req.id());
        c.send(m);
    });
}

}  // namespace standin
