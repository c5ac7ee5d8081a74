// The stand-in's Valentine gifts and red envelopes. Each event runs while its switch (30, 25) of
// the scenario's "switches" runs by the server clock (start and end seconds included):
//   "valentine": {"roses": 1, "prices": {"2": 20, "3": 180},
//                 "drops": [{"type": 4, "id": 0, "count": 20}, {"type": 1, "id": 1076, "count": 2}]},
//   "redbag": {"day": 4, "envelopes": [{"cash": 100, "gold": "2000", "state": 4}, ...]}
// The free gift grants one drop, gift 2 one and gift 3 five, taken from "drops" in turn. The event
// day of the envelopes counts server-zone days from the switch's start unless "day" fixes it.
// Codes: the gifts 1 no rose left, 2 too few diamonds, 3 the event is not running; the envelopes
// 1 not the envelope's day, 2 already opened, 3 the event is not running.

#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"

#include "common.pb.h"
#include "player.pb.h"
#include "timedevents.pb.h"
#include "welfare.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

// Answers the Valentine and red envelope requests from one State, built from the scenario and
// shared by the handlers below. The two data requests report roses or envelopes whether or not the
// event runs. The gift and opening requests test the switch window first, then their own
// conditions, and change the State only on success. A paid gift or an opened envelope also changes
// the player record, which is sent after the reply.
constexpr int kValentine = 30;
constexpr int kRedBag = 25;

struct Drop {
    int type = 0, id = 0, count = 0;
};

// The gold stays text because the list sends it as text; it is parsed to a number only when the
// envelope is opened. State 3 marks an opened envelope, so a scenario can list one as opened from
// the start.
struct Envelope {
    int cash = 0;
    std::string gold;
    int state = 0;
};

struct State {
    int roses = 1;
    int price2 = 20, price3 = 180;
    std::vector<Drop> drops;
    // Counts the drops granted so far and is never wrapped itself; addDrops reduces it modulo the
    // list size.
    std::size_t nextDrop = 0;
    // Empty means the day is counted from the switch's start, which lets 0 be a valid fixed day.
    std::optional<int> day;
    std::vector<Envelope> envelopes;
};

State makeState(const Scenario& sc) {
    State s;
    if (const nlohmann::json* v = sectionOf(sc, "valentine")) {
        s.roses = intOf(*v, "roses", s.roses);
        if (auto p = v->find("prices"); p != v->end() && p->is_object()) {
            s.price2 = intOf(*p, "2", s.price2);
            s.price3 = intOf(*p, "3", s.price3);
        }
        if (auto d = v->find("drops"); d != v->end() && d->is_array())
            for (const auto& e : *d) s.drops.push_back({intOf(e, "type"), intOf(e, "id"), intOf(e, "count")});
    }
    // An empty or missing list gets the defaults, so addDrops never divides by zero.
    if (s.drops.empty()) s.drops = {{4, 0, 20}, {1, 1076, 2}, {3, 0, 5000}, {10, 100601, 3}, {2, 101, 1}, {1, 1121, 1}};
    if (const nlohmann::json* r = sectionOf(sc, "redbag")) {
        if (auto d = r->find("day"); d != r->end() && d->is_number_integer()) s.day = d->get<int>();
        if (auto e = r->find("envelopes"); e != r->end() && e->is_array())
            for (const auto& x : *e) s.envelopes.push_back({intOf(x, "cash"), textOf(x, "gold"), intOf(x, "state")});
    }
    if (s.envelopes.empty()) s.envelopes = {{100, "2000", 4}, {0, "5000", 4}, {50, "0", 4}, {200, "12345678", 4}};
    return s;
}

// The switch window of the index, when the scenario has an enabled one.
std::optional<std::pair<long long, long long>> windowOf(const Scenario& sc, int index) {
    auto it = sc.raw.find("switches");
    if (it == sc.raw.end() || !it->is_array()) return std::nullopt;
    for (const auto& e : *it) {
        // The first enabled entry with this index wins, and an entry without "enable" counts as
        // enabled.
        if (!e.is_object() || intOf(e, "index") != index || !boolOf(e, "enable", true)) continue;
        // A bound that is missing or not an integer reads as 0, so an entry without "end" is over
        // for any later clock.
        const auto num = [&](const char* k) {
            auto f = e.find(k);
            return f != e.end() && f->is_number_integer() ? f->get<long long>() : 0LL;
        };
        return std::make_pair(num("start"), num("end"));
    }
    return std::nullopt;
}

bool running(Server& server, int index) {
    const auto w = windowOf(server.scenario(), index);
    const long long now = server.now();
    return w && now >= w->first && now <= w->second;
}

int eventDay(Server& server, const State& s) {
    // A fixed day replaces only the count; opening an envelope still needs the switch window to be
    // running.
    if (s.day) return *s.day;
    const auto w = windowOf(server.scenario(), kRedBag);
    if (!w) return 0;
    const long long zone = server.scenario().zone * 3600LL;
    // Shifting by the zone before dividing makes days change at local midnight. With zone 8, a
    // start at 50400 (22:00 local) is day 0 and 57600 (00:00 local) is day 1, though only two
    // hours have passed.
    const auto dayOf = [zone](long long t) { return (t + zone) / 86400; };
    return static_cast<int>(dayOf(server.now()) - dayOf(w->first));
}

void fillList(Server& server, const State& s, BonusFlyList& list) {
    list.Clear();
    for (const Envelope& e : s.envelopes) {
        BonusFlyData* d = list.add_bounsdatalist();
        d->set_cash(e.cash);
        d->set_gold(e.gold);
        d->set_state(e.state);
    }
    list.set_day(eventDay(server, s));
}

// Continues where the previous gift stopped, whichever type it was. With six drops and nextDrop at
// 4, gift 3 takes entries 4, 5, 0, 1 and 2 and leaves nextDrop at 9.
void addDrops(State& s, int n, DropList& out) {
    for (int i = 0; i < n; ++i) {
        const Drop& d = s.drops[s.nextDrop++ % s.drops.size()];
        DropData* x = out.add_droplist();
        x->set_type(d.type);
        x->set_id(d.id);
        x->set_count(d.count);
    }
}

}  // namespace

void registerValentineRedBagReplies(Server& server) {
    auto store = std::make_shared<LazyState<State, makeState>>();

    server.on<DceValentineDataRequest>(ID_DceValentineDataRequest, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        auto& reply = c.server().make<DseValentineDataRequest>(ID_DseValentineDataRequest);
        reply.set_redrose(s.roses);
        c.send(reply);
    });
    server.on<DceValentineGiveGift>(ID_DceValentineGiveGift, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const int type = req.type();
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseValentineGiveGift>(ID_DseValentineGiveGift);
        // The has_result test below relies on this: a result already in the message would pass for
        // a refusal of this request.
        reply.Clear();
        bool paid = false;
        if (!running(c.server(), kValentine)) {
            reply.set_result(3);
        } else if (type == 1) {
            if (s.roses <= 0) reply.set_result(1);
            else {
                --s.roses;
                addDrops(s, 1, *reply.mutable_droplist());
            }
        } else if (type == 2 || type == 3) {
            const int price = type == 2 ? s.price2 : s.price3;
            if (record.cash() < price) reply.set_result(2);
            else {
                // Cash is taken only after the price check, so it cannot go below zero here;
                // having exactly the price is enough.
                record.set_cash(record.cash() - price);
                paid = true;
                addDrops(s, type == 2 ? 1 : 5, *reply.mutable_droplist());
            }
        } else {
            // Any other gift type is refused with 4, leaving roses, cash and drops untouched.
            reply.set_result(4);
        }
        // Only refusals set a result above, so an unset one means the gift was given.
        if (!reply.has_result()) reply.set_result(0);
        reply.set_redrose(s.roses);
        c.send(reply);
        if (paid) sendPlayerRecord(c);
    });

    server.on<DceBonusFlyDataRequest>(ID_DceBonusFlyDataRequest, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        auto& reply = c.server().make<DseBonusFlyDataRequest>(ID_DseBonusFlyDataRequest);
        fillList(c.server(), s, *reply.mutable_bonuslist());
        c.send(reply);
    });
    server.on<DceBonusFlyRequest>(ID_DceBonusFlyRequest, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const int index = req.day();
        const int d = eventDay(c.server(), s);
        auto& reply = c.server().make<DseBonusFlyRequest>(ID_DseBonusFlyRequest);
        reply.Clear();
        if (!running(c.server(), kRedBag)) reply.set_result(3);
        else if (d < 4 || index != d % 4 || index < 0 || static_cast<std::size_t>(index) >= s.envelopes.size())
            reply.set_result(1);
        else if (s.envelopes[static_cast<std::size_t>(index)].state == 3) reply.set_result(2);
        else {
            Envelope& e = s.envelopes[static_cast<std::size_t>(index)];
            // Text that does not start with a number gives 0 gold.
            const long long gold = std::atoll(e.gold.c_str());
            DseUserData& record = playerRecord(c.server());
            addCash(record, e.cash);
            addGold(&record, gold);
            reply.set_result(0);
            reply.set_cash(e.cash);
            reply.set_gold(static_cast<int>(gold));
            // Must come before fillList, so that the list in the reply already shows this envelope
            // as opened.
            e.state = 3;
            fillList(c.server(), s, *reply.mutable_data());
        }
        c.send(reply);
        if (reply.result() == 0) sendPlayerRecord(c);
    });
}

}  // namespace standin
