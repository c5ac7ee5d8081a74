// The stand-in's answers to the player record, the bag, item use and sale, and regeneration.
// The bag comes from the scenario's "bag" section:
//   "bag": {"items": [{"id": 1002, "count": 3}],
//           "uses":  {"1002": {"key": 1001, "drops": [{"type": 3, "id": 0, "count": 5000}]}},
//           "prices": {"1301": {"type": 1, "value": 100}}}
// and falls back to a small bag of the sample tables. Oil and electric refill a step for every
// step of time since their last refill (300 s and 1200 s), up to 120 and 20, when the client's
// regeneration asks.
//
// The record follows what the other replies grant, as a game server's would: after a stage fight
// or a sweep the battle and campaign replies accepted, it gains each battle's experience and gold
// (levelling up by the level table's experience), pays the stage's oil and goes to the client;
// a sweep's record goes before the sweep's answer, whose result window reads it.
// The other reply groups change the same record (playerRecord) for what they sell or give.
// Its registration-day count ("regdaycount") is counted from "regtime" by the server's clock and
// the calendar of its zone, 1 on the day of registration, unless the scenario names the count.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/Constants.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"
#include "harbour.pb.h"
#include "player.pb.h"
#include "tutorial.pb.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace standin {

namespace {

constexpr int kCenterGoldMax = 6;
constexpr int kCenterGoldStep = 7200;

// A store of the record that refills a step at a time up to its cap, with the time of its last
// refill.
struct Refill {
    int cap;
    int step;  // seconds between two refills
    std::int32_t (DseUserData::*value)() const;
    void (DseUserData::*setValue)(std::int32_t);
    std::int32_t (DseUserData::*last)() const;
    void (DseUserData::*setLast)(std::int32_t);
};
constexpr Refill kOil{120, 300, &DseUserData::oil, &DseUserData::set_oil, &DseUserData::lastoilrecoverytime,
                      &DseUserData::set_lastoilrecoverytime};
constexpr Refill kElectric{20, 1200, &DseUserData::electric, &DseUserData::set_electric,
                           &DseUserData::lastelecrecoverytime, &DseUserData::set_lastelecrecoverytime};

const Refill& refillOf(Refilling store) { return store == Refilling::Oil ? kOil : kElectric; }

// Nothing refills a full store, so its last refill time lies as far back as it was last full: taken
// from full, the store starts its refill now, and its first step falls due a step later instead of
// at the client's next tick.
void spend(DseUserData& r, const Refill& f, int amount, std::int64_t now) {
    if ((r.*f.value)() >= f.cap) (r.*f.setLast)(static_cast<std::int32_t>(now));
    (r.*f.setValue)(std::max(0, (r.*f.value)() - amount));
}

// A step for every whole step of time since the last refill, up to the cap, when the store is
// short and one is due; false when nothing was due. Short of the cap, the part of a step that has
// run on counts towards the next one.
bool refill(DseUserData& r, const Refill& f, std::int64_t now) {
    const std::int64_t since = now - (r.*f.last)();
    if ((r.*f.value)() >= f.cap || since < f.step) return false;
    const std::int64_t steps = since / f.step;
    const std::int64_t value = std::min<std::int64_t>(f.cap, (r.*f.value)() + steps);
    (r.*f.setValue)(static_cast<std::int32_t>(value));
    (r.*f.setLast)(static_cast<std::int32_t>(value >= f.cap ? now : (r.*f.last)() + steps * f.step));
    return true;
}

struct Drop {
    int type = 0;
    int id = 0;
    int count = 0;
};
struct Use {
    int key = 0;
    std::vector<Drop> drops;
};
struct Price {
    int type = 0;  // 1 gold, other diamonds
    int value = 0;
};

struct PlayerState {
    DseUserData record;
    bool countsDays = false;  // the registration-day count follows the clock
    std::vector<std::pair<int, int>> bag;  // id, count in list order
    std::map<int, Use> uses;
    std::map<int, Price> prices;
};

const char* kDefaultBag = R"({
  "items": [{"id": 1001, "count": 2}, {"id": 1002, "count": 3}, {"id": 1003, "count": 1},
            {"id": 1004, "count": 1}, {"id": 1010, "count": 1}, {"id": 1076, "count": 5},
            {"id": 1201, "count": 1}, {"id": 1301, "count": 20}, {"id": 1302, "count": 6},
            {"id": 1303, "count": 2}],
  "uses": {"1002": {"key": 1001, "drops": [{"type": 3, "id": 0, "count": 5000}, {"type": 1, "id": 1301, "count": 3}]},
           "1003": {"drops": [{"type": 4, "id": 0, "count": 50}]},
           "1004": {"drops": [{"type": 4, "id": 0, "count": 50}, {"type": 1, "id": 1302, "count": 2}]},
           "1010": {"drops": [{"type": 3, "id": 0, "count": 20000}, {"type": 4, "id": 0, "count": 100}]},
           "1076": {"drops": [{"type": 8, "id": 1, "count": 25}]}},
  "prices": {"1001": {"type": 1, "value": 50}, "1301": {"type": 1, "value": 100}, "1302": {"type": 2, "value": 5}}
})";

int asInt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : 0;
}

PlayerState makeState(const Scenario& sc, std::int64_t now) {
    PlayerState s;
    google::protobuf::util::JsonParseOptions options;
    options.ignore_unknown_fields = true;
    const auto status = google::protobuf::util::JsonStringToMessage(sc.player.dump(), &s.record, options);
    if (!status.ok()) platform::Log::writef("standin: scenario player: {}", status.ToString());
    // A player past the tutorial unless the scenario names the guide step or asks for a new player.
    if (!sc.player.contains("guidestep")) s.record.set_guidestep(150);
    if (sc.raw.contains("tutorial") && sc.raw["tutorial"].is_object() && sc.raw["tutorial"].value("newPlayer", false))
        s.record.set_guidestep(0);
    // A player whose scenario gives neither a registration time nor a day count registers as the
    // server first serves him: his first day is day 1, as the server counts it, not 0.
    if (s.record.regtime() <= 0 && !sc.player.contains("regdaycount")) s.record.set_regtime(now);
    // A scenario that names the count keeps it; one that gives the registration time has it
    // counted as the server counts it.
    s.countsDays = s.record.regtime() > 0 && !sc.player.contains("regdaycount");

    nlohmann::json bag = sc.raw.contains("bag") && sc.raw["bag"].is_object() ? sc.raw["bag"]
                                                                             : nlohmann::json::parse(kDefaultBag);
    if (bag.contains("items") && bag["items"].is_array())
        for (const auto& e : bag["items"])
            if (e.is_object()) s.bag.emplace_back(asInt(e, "id"), std::max(0, asInt(e, "count")));
    if (bag.contains("uses") && bag["uses"].is_object())
        for (const auto& [id, u] : bag["uses"].items()) {
            if (!u.is_object()) continue;
            Use use;
            use.key = asInt(u, "key");
            if (u.contains("drops") && u["drops"].is_array())
                for (const auto& d : u["drops"])
                    if (d.is_object()) use.drops.push_back({asInt(d, "type"), asInt(d, "id"), asInt(d, "count")});
            s.uses[std::atoi(id.c_str())] = std::move(use);
        }
    if (bag.contains("prices") && bag["prices"].is_object())
        for (const auto& [id, p] : bag["prices"].items())
            if (p.is_object()) s.prices[std::atoi(id.c_str())] = {asInt(p, "type"), asInt(p, "value")};
    return s;
}

// What the record's updates read of the sample tables.
struct Tables {
    std::map<int, int> levelExp;    // level: experience needed to reach it from the one below
    std::map<int, int> supplyGold;  // level: gold of one supply
    std::map<int, int> restoreOil;  // level: oil granted on reaching it
    std::map<int, int> stageOil;    // normal or special stage id: oil per battle
};

Tables readTables() {
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "exp.txt").rows) {
        const int level = LibraryManager::intAt(f, 1);
        t.levelExp[level] = LibraryManager::intAt(f, 2);
        t.supplyGold[level] = LibraryManager::intAt(f, 4);
        t.restoreOil[level] = LibraryManager::intAt(f, 9);
    }
    for (const auto& f : LibraryManager::parse(folder, "stageData.txt").rows)
        t.stageOil[LibraryManager::intAt(f, 1)] = LibraryManager::intAt(f, 5);
    for (const auto& f : LibraryManager::parse(folder, "stageSpecialData.txt").rows)
        t.stageOil[LibraryManager::intAt(f, 1)] = LibraryManager::intAt(f, 3);
    return t;
}

// The day of the registration is day 1 and the day after it day 2, by the calendar of the
// server's zone.
int registrationDay(const Server& server, std::int64_t regtime) {
    const std::int64_t zone = server.scenario().zone * 3600LL;
    const auto day = [zone](std::int64_t t) {
        const std::int64_t local = t + zone;
        return local / 86400 - (local % 86400 < 0 ? 1 : 0);
    };
    return static_cast<int>(std::max<std::int64_t>(1, day(server.now()) - day(regtime) + 1));
}

// The state of one server, made from its scenario on first use; every reply group shares its
// record, whose registration-day count is that of the server's clock whenever it is read.
struct Store : LazyTables<Tables, readTables> {
    PlayerState& of(Server& server) {
        PlayerState& s = server.shared<PlayerState>("player", [&server] { return makeState(server.scenario(), server.now()); });
        if (s.countsDays) s.record.set_regdaycount(registrationDay(server, s.record.regtime()));
        return s;
    }
};

int stageOf(const std::string& target) {
    if (target.empty() || target.size() > 9 || target.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(target);
}

bool stageFight(const DseBattleStart& b) { return (b.type() == 1 || b.type() == 2) && b.result() == 0; }

// One battle the server fought for the player: its experience and gold, a stage's oil, and the
// oil each level reached grants (the level-up popup names it). Only a stage fight's target is a
// stage: a plunder target's uid may read as a number too.
void gainBattle(PlayerState& s, const Tables& t, const DseBattleStart& battle, std::int64_t now) {
    DseUserData& r = s.record;
    r.set_exp(cappedSum(r.exp(), battle.exp()));
    addGold(&r, battle.gold());
    auto cost = stageFight(battle) ? t.stageOil.find(stageOf(battle.targetid())) : t.stageOil.end();
    if (cost != t.stageOil.end()) spend(r, kOil, cost->second, now);
    for (auto next = t.levelExp.find(r.level() + 1); next != t.levelExp.end() && r.exp() >= next->second;
         next = t.levelExp.find(r.level() + 1)) {
        r.set_exp(r.exp() - next->second);
        r.set_level(r.level() + 1);
        if (const auto oil = t.restoreOil.find(r.level()); oil != t.restoreOil.end()) r.set_oil(cappedSum(r.oil(), oil->second));
    }
}

int held(const PlayerState& s, int id) {
    for (const auto& [i, n] : s.bag)
        if (i == id) return n;
    return 0;
}

void take(PlayerState& s, int id, int count) {
    for (auto it = s.bag.begin(); it != s.bag.end(); ++it) {
        if (it->first != id) continue;
        it->second -= count;
        if (it->second <= 0) s.bag.erase(it);
        return;
    }
}

void give(PlayerState& s, int id, int count) {
    for (auto& [i, n] : s.bag)
        if (i == id) {
            n = cappedSum(n, count);
            return;
        }
    s.bag.emplace_back(id, cappedSum(0, count));
}

void grant(PlayerState& s, const Drop& d) {
    DseUserData& r = s.record;
    switch (d.type) {
    case 1: give(s, d.id, d.count); break;
    case 3: addGold(&r, d.count); break;
    case 4: addCash(r, d.count); break;
    case 5: r.set_techpoints(cappedSum(r.techpoints(), d.count)); break;
    case 8:  // virtual goods of virtualData.txt: 1 oil, 27 senior papers
        if (d.id == 1) r.set_oil(cappedSum(r.oil(), d.count));
        if (d.id == 27) r.set_seniorpaper(cappedSum(r.seniorpaper(), d.count));
        break;
    default: break;
    }
}

void sendRecord(Connection& c, PlayerState& s) { c.send(s.record); }

// The record and the bag in their scenario sections' own form, as play has left them.
nlohmann::json recordSection(const DseUserData& record) {
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    if (!google::protobuf::util::MessageToJsonString(record, &text, options).ok()) return nullptr;
    return nlohmann::json::parse(text, nullptr, false);
}

nlohmann::json bagSection(const PlayerState& s) {
    nlohmann::json bag = {{"items", nlohmann::json::array()}, {"uses", nlohmann::json::object()},
                          {"prices", nlohmann::json::object()}};
    for (const auto& [id, count] : s.bag) bag["items"].push_back({{"id", id}, {"count", count}});
    for (const auto& [id, use] : s.uses) {
        nlohmann::json drops = nlohmann::json::array();
        for (const Drop& d : use.drops) drops.push_back({{"type", d.type}, {"id", d.id}, {"count", d.count}});
        bag["uses"][std::to_string(id)] = {{"key", use.key}, {"drops", drops}};
    }
    for (const auto& [id, price] : s.prices) bag["prices"][std::to_string(id)] = {{"type", price.type}, {"value", price.value}};
    return bag;
}

void sendBag(Connection& c, const PlayerState& s) {
    auto& list = c.server().make<DsePropList>(ID_DsePropList);
    for (const auto& [id, count] : s.bag) {
        PropData* p = list.add_proplist();
        p->set_id(id);
        p->set_count(count);
    }
    c.send(list);
}

}  // namespace

DseUserData& playerRecord(Server& server) { return Store().of(server).record; }

void grantReward(Server& server, int type, int id, int count) {
    if (type == Constants::DROP_TYPE_PAPER) {
        if (const auto& papers = server.ships().papers) {
            int& held = papers()[id];
            held = cappedSum(held, count);
        }
        return;
    }
    grant(Store().of(server), {type, id, count});
}

long long rankBonusMilli(Server& server, const std::string& rightType, long long base) {
    using LibraryManager::intAt;
    using LibraryManager::textAt;
    const std::string folder(Config::CONFIG_PATH);
    const int rank = playerRecord(server).militaryranktype();
    std::string privileges;
    for (const auto& f : LibraryManager::parse(folder, "MilitaryRank.txt").rows)
        if (intAt(f, 2) == rank) privileges = textAt(f, 12);
    long long milli = 0;
    for (const auto& f : LibraryManager::parse(folder, "MilitaryRights.txt").rows) {
        if (textAt(f, 2) != rightType) continue;
        const std::string id = "|" + std::to_string(intAt(f, 1)) + "|";
        if (("|" + privileges + "|").find(id) == std::string::npos) continue;
        if (intAt(f, 3) == 1) milli += base * intAt(f, 4);
        else if (intAt(f, 3) == 2) milli += 1000LL * intAt(f, 4);
    }
    return milli;
}

void sendPlayerRecord(Connection& c) { c.send(playerRecord(c.server())); }

void battleGains(Server& server, const DseBattleStart& battle) {
    Store store;
    gainBattle(store.of(server), store.table(), battle, server.now());
}

void spendRefilling(Server& server, Refilling store, int amount) {
    spend(Store().of(server).record, refillOf(store), amount, server.now());
}

void sweepGains(Connection& c, const DseBattleStartBySweep& sweep) {
    Store store;
    PlayerState& s = store.of(c.server());
    for (const DseBattleStart& b : sweep.battlelist())
        if (stageFight(b)) gainBattle(s, store.table(), b, c.server().now());
    sendRecord(c, s);
}

void registerPlayerReplies(Server& server) {
    auto store = std::make_shared<Store>();
    Server* at = &server;
    server.account() = {
        [store, at]() -> google::protobuf::Message* { return &store->of(*at).record; },
        [store, at](int id) { return held(store->of(*at), id); },
        [store, at](int id, int delta) {
            if (delta > 0) give(store->of(*at), id, delta);
            else if (delta < 0) take(store->of(*at), id, -delta);
        },
        [store](Connection& c) { sendRecord(c, store->of(c.server())); },
        [store](Connection& c) { sendBag(c, store->of(c.server())); },
    };
    // Whatever any family's answers did to the record and the bag stays with the player.
    server.keep("player", [store, at] {
        const PlayerState& s = store->of(*at);
        nlohmann::json section = recordSection(s.record);
        // Counted again from the clock of the next run.
        if (s.countsDays && section.is_object()) section.erase("regdaycount");
        return section;
    });
    server.keep("bag", [store, at] { return bagSection(store->of(*at)); });
    // The kept record knows the guide step reached: a scenario's new player is new once.
    if (const nlohmann::json* tutorial = sectionOf(server.scenario(), "tutorial"); tutorial && tutorial->value("newPlayer", false)) {
        nlohmann::json played = *tutorial;
        played["newPlayer"] = false;
        server.keep("tutorial", [played] { return played; });
    }
    server.watch(ID_DseBattleStart, [store](Connection& c, const google::protobuf::Message& sent) {
        const auto* battle = dynamic_cast<const DseBattleStart*>(&sent);
        if (!battle || !stageFight(*battle)) return;
        PlayerState& s = store->of(c.server());
        gainBattle(s, store->table(), *battle, c.server().now());
        sendRecord(c, s);
    });
    // A stage sweep sent its record before its answer (sweepGains); any other goes after.
    server.watch(ID_DseBattleStartBySweep, [store](Connection& c, const google::protobuf::Message& sent) {
        const auto* sweep = dynamic_cast<const DseBattleStartBySweep*>(&sent);
        if (!sweep || sweep->battlelist_size() == 0 || stageFight(sweep->battlelist(0))) return;
        sendRecord(c, store->of(c.server()));
    });
    // Replaces the core's record reply: the record changes with what the player does.
    server.on<DceUserData>(ID_DceUserData, [store](Connection& c, const auto&) {
        sendRecord(c, store->of(c.server()));
    });
    server.on<DceNewDay>(ID_DceNewDay, [](Connection& c, const auto&) {
        auto& reply = c.server().make<DseNewDay>(ID_DseNewDay);
        reply.set_res(true);
        reply.set_time(static_cast<std::int32_t>(c.server().now()));
        c.send(reply);
    });
    server.on<DcePropList>(ID_DcePropList, [store](Connection& c, const auto&) { sendBag(c, store->of(c.server())); });

    server.on<DceUseProp>(ID_DceUseProp, [store](Connection& c, const auto& req) {
        platform::Log::writef("standin: use of item {} ({})", req.id(), req.useten());
        PlayerState& s = store->of(c.server());
        auto& reply = c.server().make<DseUseProp>(ID_DseUseProp);
        reply.set_id(req.id());
        reply.set_useten(req.useten());
        const int wanted = req.useten() == 2 ? 50 : req.useten() == 1 ? 10 : 1;
        auto use = s.uses.find(req.id());
        int n = std::min(wanted, held(s, req.id()));
        // The client's codes: 1 cannot be used now, 2 the key is missing (it names the key).
        int res = n <= 0 || use == s.uses.end() ? 1 : 0;
        if (res == 0 && use->second.key != 0) {
            n = std::min(n, held(s, use->second.key));
            if (n <= 0) res = 2;
        }
        if (res != 0) {
            reply.set_res(res);
            c.send(reply);
            return;
        }
        take(s, req.id(), n);
        if (use->second.key != 0) take(s, use->second.key, n);
        reply.set_res(0);
        for (int i = 0; i < n; ++i)
            for (const Drop& d : use->second.drops) {
                DropData* out = reply.mutable_droplist()->add_droplist();
                out->set_type(d.type);
                out->set_id(d.id);
                out->set_count(d.count);
                grant(s, d);
            }
        c.send(reply);
        sendBag(c, s);
        sendRecord(c, s);
    });

    server.on<DceSellProp>(ID_DceSellProp, [store](Connection& c, const auto& req) {
        PlayerState& s = store->of(c.server());
        auto& reply = c.server().make<DseSellProp>(ID_DseSellProp);
        reply.set_id(req.id());
        reply.set_count(req.count());
        auto price = s.prices.find(req.id());
        if (price == s.prices.end() || price->second.type == 0) {
            reply.set_res(2);  // cannot be sold
        } else if (req.count() <= 0 || req.count() > held(s, req.id())) {
            reply.set_res(1);  // not that many
        } else {
            take(s, req.id(), req.count());
            grant(s, {price->second.type == 1 ? 3 : 4, 0, price->second.value * req.count()});
            reply.set_res(0);
        }
        c.send(reply);
        if (reply.res() == 0) {
            sendBag(c, s);
            sendRecord(c, s);
        }
    });

    server.on<DceUsePaperPieceGift>(ID_DceUsePaperPieceGift, [store](Connection& c, const auto& req) {
        PlayerState& s = store->of(c.server());
        auto& reply = c.server().make<DseUsePaperPieceGift>(ID_DseUsePaperPieceGift);
        const bool ok = held(s, req.giftid()) > 0;
        if (ok) take(s, req.giftid(), 1);
        reply.set_sucess(ok);
        c.send(reply);
        if (ok) sendBag(c, s);
    });

    // The server keeps the checkpoint for the next record; the message has no reply of its own.
    // The changed record goes out at once, as from a server that pushes the player's record on
    // every change, so that the next harbour entry already reads the checkpoint.
    server.on<DceGuideStep>(ID_DceGuideStep, [store](Connection& c, const auto& req) {
        platform::Log::writef("standin: DceGuideStep {}", req.guidestep());
        PlayerState& s = store->of(c.server());
        s.record.set_guidestep(req.guidestep());
        sendRecord(c, s);
    });
    server.on<DceUpdateOil>(ID_DceUpdateOil, [store](Connection& c, const auto&) {
        PlayerState& s = store->of(c.server());
        if (refill(s.record, kOil, c.server().now())) sendRecord(c, s);
    });
    // A free supply charge every two hours up to six. The record always goes back: the client
    // asks at every tick until its copy shows the charge.
    server.on<DceCenterRecovery>(ID_DceCenterRecovery, [store](Connection& c, const auto&) {
        PlayerState& s = store->of(c.server());
        DseUserData& r = s.record;
        const std::int64_t now = c.server().now();
        if (r.centergoldcount() < kCenterGoldMax && now - r.lastcenterrecoverytime() >= kCenterGoldStep) {
            r.set_centergoldcount(r.centergoldcount() + 1);
            r.set_lastcenterrecoverytime(static_cast<std::int32_t>(now));
        }
        sendRecord(c, s);
    });
    server.on<DceUpdateElectric>(ID_DceUpdateElectric, [store](Connection& c, const auto&) {
        PlayerState& s = store->of(c.server());
        if (refill(s.record, kElectric, c.server().now())) sendRecord(c, s);
    });
}

}  // namespace standin
