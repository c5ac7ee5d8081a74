// The stand-in's oil field and the pirates and transport line.
//
// The scenario's optional "guard" section:
//   "guard": {"curstage": 3, "maxstage": 8, "changecnt": 0, "buychangecnt": 0,
//             "costbuychangecnt": 0, "resetcount": 0, "buyresetcount": 0,
//             "sweepstart": 0, "sweepend": 0, "sweeptime": 0, "refuse": 0,
//             "pirates": {"1": 0, "4": 1, ...}}
// Without one the run stands before stage 1 with nothing cleared and no fights spent.
//
// A stage fight needs a battle left and no sweep running; it is won, moves the run on one stage
// and raises the highest stage cleared, and pays the stage's gold and its chest (the reward
// table's row, the gift of its "drop") as the fight's gold and drops, and the fight's experience.
// "refuse" > 0 refuses every stage fight with that code. The player record counts the battles
// left today (guardcount), as the run does, and goes to the client after every change of them.
// The last stage is the last row of the stage table. Resets and bought battles are free while
// the day's free ones last, then cost diamonds from the player record (200, 500, 1000 for a
// reset; 10 more for each battle bought); a fourth bought reset or a battle beyond the VIP
// row's limit is refused with 3, too few diamonds with 2. A sweep runs from the next stage to a
// stage up to the highest cleared; the stand-in's clock stands still, so ending a sweep (or
// finishing it for diamonds) counts all its stages. Each change is followed by the new record.
// DceGetGuardRank, which the client never sends, is answered with rank 0.
// Each pirate and transport-line slot has 2 fights a day; the day's counts start again on
// DceNewDay. A slot's fight costs its special stage's oil (refused with 3 when the record has too
// little), is won, and pays the fight's experience and gold and one of each item the stage drops;
// the record, the bag and the slots' new counts (the hub's stage list) follow the fight.

#include "BattleScript.h"
#include "Gifts.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "campaign.pb.h"
#include "guard.pb.h"
#include "player.pb.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace standin {

namespace {

constexpr int kTypePressure = 4;
constexpr int kTypeGuard = 9;
constexpr int kFree = 2;
constexpr int kSlotFights = 2;
constexpr int kResetPrices[] = {200, 500, 1000};

struct Reward {
    int gold = 0;
    std::vector<std::array<int, 3>> chest;  // type, id, count
};

// A pirate or transport-line slot's special stage: its oil per fight and the items it drops.
struct Slot {
    int oil = 0;
    std::vector<std::array<int, 3>> drops;
};

struct State {
    DseEnterGuard run;
    int refuse = 0;
    int lastStage = 0;
    std::map<int, Reward> rewards;  // stage -> its clearing's gold and chest
    std::map<int, Slot> slots;      // 1 to 6
    std::map<int, int> fought;  // pirate and transport slot -> fights today
};

State makeState(Server& server) {
    State s;
    const Scenario& sc = server.scenario();
    if (const nlohmann::json* g = sectionOf(sc, "guard")) {
        DseEnterGuard& r = s.run;
        r.set_curstage(intOf(*g, "curstage"));
        r.set_maxstage(intOf(*g, "maxstage"));
        r.set_changecnt(intOf(*g, "changecnt"));
        r.set_buychangecnt(intOf(*g, "buychangecnt"));
        r.set_costbuychangecnt(intOf(*g, "costbuychangecnt"));
        r.set_resetcount(intOf(*g, "resetcount"));
        r.set_buyresetcount(intOf(*g, "buyresetcount"));
        r.set_sweepstart(intOf(*g, "sweepstart"));
        r.set_sweepend(intOf(*g, "sweepend"));
        r.set_sweeptime(intOf(*g, "sweeptime"));
        s.refuse = intOf(*g, "refuse");
        if (auto p = g->find("pirates"); p != g->end() && p->is_object())
            for (const auto& [slot, n] : p->items())
                if (n.is_number_integer()) s.fought[Convert::intOr(slot)] = n.get<int>();
    } else {
        for (auto set : {&DseEnterGuard::set_curstage, &DseEnterGuard::set_maxstage, &DseEnterGuard::set_changecnt,
                          &DseEnterGuard::set_buychangecnt, &DseEnterGuard::set_costbuychangecnt,
                          &DseEnterGuard::set_resetcount, &DseEnterGuard::set_buyresetcount,
                          &DseEnterGuard::set_sweepstart, &DseEnterGuard::set_sweepend, &DseEnterGuard::set_sweeptime})
            (s.run.*set)(0);
    }
    using LibraryManager::intAt;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "defenceStageData.txt").rows)
        s.lastStage = std::max(s.lastStage, intAt(f, 1));
    for (const auto& f : LibraryManager::parse(folder, "defenceStageRewardData.txt").rows) {
        Reward& r = s.rewards[intAt(f, 1)];
        r.gold = intAt(f, 2);
        r.chest = giftOf(server, intAt(f, 3));
    }
    std::map<int, Slot> stages;
    for (const auto& f : LibraryManager::parse(folder, "stageSpecialData.txt").rows) {
        Slot& stage = stages[intAt(f, 1)];
        stage.oil = intAt(f, 3);
        const auto types = LibraryManager::listAt(f, 15);
        const auto ids = LibraryManager::listAt(f, 16);
        for (std::size_t k = 0; k < types.size() && k < ids.size(); ++k)
            if (Convert::intOr(types[k]) == 1) stage.drops.push_back({1, Convert::intOr(ids[k]), 1});
    }
    for (const auto& f : LibraryManager::parse(folder, "playGameStageData.txt").rows) {
        const auto stage = LibraryManager::listAt(f, 2);
        if (auto it = stage.empty() ? stages.end() : stages.find(Convert::intOr(stage.front())); it != stages.end())
            s.slots[intAt(f, 1)] = it->second;
    }
    return s;
}
using Store = LazyState<State, makeState>;

int battlesLeft(const DseEnterGuard& r) { return kFree + r.buychangecnt() - r.changecnt() - r.costbuychangecnt(); }
bool sweeping(const DseEnterGuard& r) { return r.sweeptime() != 0; }

// The VIP row's purchase limit: column 15 resets, 16 battles.
int vipLimit(Server& server, int column) {
    const DseUserData* record = recordOf(server);
    const int vip = record ? record->viplevel() : 0;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "vip.txt").rows)
        if (LibraryManager::intAt(f, 1) == vip) return LibraryManager::intAt(f, column);
    return 0;
}

// The record's count of today's battles left, as the run has it.
void countBattles(Server& server, const State& s) { playerRecord(server).set_guardcount(battlesLeft(s.run)); }

// The record after a change of the run's counts, the diamonds or the gold.
void sendCounts(Connection& c, const State& s) {
    countBattles(c.server(), s);
    sendPlayerRecord(c);
}

void settleSweep(DseEnterGuard& r) {
    r.set_curstage(r.sweepend());
    r.set_sweepstart(0);
    r.set_sweepend(0);
    r.set_sweeptime(0);
}

void sendRun(Connection& c, const State& s) {
    auto& m = c.server().make<DseEnterGuard>(ID_DseEnterGuard);
    m = s.run;
    c.send(m);
}

// The hub's stage list: the pirate and transport-line slots with the day's fights.
void sendSlots(Connection& c, const State& s, int campaignId) {
    DseStageList reply;
    reply.set_type(3);
    reply.set_campaignid(campaignId);
    for (int slot = 1; slot <= 6; ++slot) {
        StageData* d = reply.add_stage();
        d->set_stageid(slot);
        const auto fought = s.fought.find(slot);
        d->set_todaycount(fought != s.fought.end() ? fought->second : 0);
    }
    platform::Log::writef("standin: stage list type 3 campaign {} with {}", campaignId, reply.stage_size());
    c.send(reply);
}

}  // namespace

void registerGuardReplies(Server& server) {
    auto store = std::make_shared<Store>();

    server.on<DceEnterGuard>(ID_DceEnterGuard, [store](Connection& c, const auto&) {
        sendRun(c, store->of(c.server()));
    });

    // The client never asks for it; answered with no place, as the server's own message.
    server.on<DceGetGuardRank>(ID_DceGetGuardRank, [](Connection& c, const auto&) {
        auto& reply = c.server().make<DseGetGuardRank>(ID_DseGetGuardRank);
        reply.set_rank(0);
        c.send(reply);
    });

    server.on<DceResetGuard>(ID_DceResetGuard, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        DseEnterGuard& r = s.run;
        auto& reply = c.server().make<DseResetGuard>(ID_DseResetGuard);
        const bool free = kFree + r.buyresetcount() - r.resetcount() > 0;
        const int bought = r.buyresetcount();
        if (sweeping(r)) reply.set_res(4);
        else if (!free && (bought >= 3 || bought >= vipLimit(c.server(), 15))) reply.set_res(3);
        else if (!free && !payDiamonds(&playerRecord(c.server()), kResetPrices[bought])) reply.set_res(2);
        else {
            if (!free) r.set_buyresetcount(bought + 1);
            r.set_resetcount(r.resetcount() + 1);
            r.set_curstage(0);
            reply.set_res(0);
        }
        c.send(reply);
        if (reply.res() == 0) {
            sendCounts(c, s);
            sendRun(c, s);
        }
    });

    server.on<DceBuyGuard>(ID_DceBuyGuard, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        DseEnterGuard& r = s.run;
        auto& reply = c.server().make<DseBuyGuard>(ID_DseBuyGuard);
        reply.set_type(req.type());
        if (req.type() == 2) {
            if (r.buychangecnt() >= vipLimit(c.server(), 16)) reply.set_res(3);
            else if (!payDiamonds(&playerRecord(c.server()), (r.buychangecnt() + 1) * 10)) reply.set_res(2);
            else {
                r.set_buychangecnt(r.buychangecnt() + 1);
                reply.set_res(0);
            }
        } else if (req.type() == 3) {
            if (!sweeping(r)) reply.set_res(5);
            else if (!payDiamonds(&playerRecord(c.server()), r.sweepend() - r.curstage())) reply.set_res(2);
            else {
                settleSweep(r);
                reply.set_res(0);
            }
        } else {
            reply.set_res(4);
        }
        c.send(reply);
        if (reply.res() == 0) {
            sendCounts(c, s);
            sendRun(c, s);
        }
    });

    server.on<DceGuardStage>(ID_DceGuardStage, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        DseEnterGuard& r = s.run;
        auto& reply = c.server().make<DseGuardStage>(ID_DseGuardStage);
        reply.set_endid(req.endid());
        reply.set_sweep(req.sweep());
        if (req.sweep()) {
            if (sweeping(r) || req.endid() > r.maxstage() || req.endid() < r.curstage() + 1) {
                reply.set_res(1);
            } else {
                r.set_sweepstart(r.curstage() + 1);
                r.set_sweepend(req.endid());
                r.set_sweeptime(static_cast<std::int32_t>(c.server().now()));
                reply.set_res(0);
            }
        } else if (!sweeping(r)) {
            reply.set_res(1);
        } else {
            settleSweep(r);
            reply.set_res(0);
        }
        platform::Log::writef("standin: oil-field sweep {} to {}: {}", req.sweep(), req.endid(), reply.res());
        c.send(reply);
        if (reply.res() == 0) sendRun(c, s);
    });

    // Stage fights and pirate or transport fights; every other fight stays with the others.
    // A pirate slot out of 1 to 6 is none of ours either: the battle replies refuse it.
    server.onSome<DceBattleStart>(
        ID_DceBattleStart,
        [](Connection&, const auto& req) {
            if (req.type() != kTypePressure) return req.type() == kTypeGuard;
            const int slot = Convert::intOr(req.targetid());
            return slot >= 1 && slot <= 6;
        },
        [store](Connection& c, const auto& req) {
            State& s = store->of(c.server());
            auto refuse = [&](int code) {
                DseBattleStart refused;
                refused.set_type(req.type());
                refused.set_targetid(req.targetid());
                refused.set_result(code);
                c.send(refused);
            };
            if (req.type() == kTypePressure) {
                const int slot = Convert::intOr(req.targetid());
                if (s.fought[slot] >= kSlotFights) return refuse(6);
                DseUserData& player = playerRecord(c.server());
                const Slot& stage = s.slots[slot];
                if (player.oil() < stage.oil) return refuse(3);
                ++s.fought[slot];
                platform::Log::writef("standin: pirate slot {} fought", slot);
                spendRefilling(c.server(), Refilling::Oil, stage.oil);
                const DseBattleStart won = wonRecord(c, req, stage.drops);
                battleGains(c.server(), won);
                for (const auto& [type, id, count] : stage.drops) grantReward(c.server(), type, id, count);
                sendWonFight(c, won);
                sendAccount(c, !stage.drops.empty());
                // The hub and the pirate screen count the slots' fights from the stage list alone.
                sendSlots(c, s, 0);
                return;
            }
            DseEnterGuard& r = s.run;
            if (s.refuse > 0) return refuse(s.refuse);
            if (sweeping(r) || battlesLeft(r) <= 0 || r.curstage() >= s.lastStage) return refuse(1);
            if (r.changecnt() < kFree) r.set_changecnt(r.changecnt() + 1);
            else r.set_costbuychangecnt(r.costbuychangecnt() + 1);
            r.set_curstage(r.curstage() + 1);
            r.set_maxstage(std::max(r.maxstage(), r.curstage()));
            platform::Log::writef("standin: oil-field stage {} won", r.curstage());
            const Reward& reward = s.rewards[r.curstage()];
            DseBattleStart won = wonRecord(c, req, reward.chest);
            // Against the stage's own fleet, its defence row's.
            if (std::optional<TacticInfo> foe = guardStageFleet(r.curstage())) *won.mutable_deftac() = std::move(*foe);
            won.set_gold(reward.gold);
            battleGains(c.server(), won);
            for (const auto& [type, id, count] : reward.chest) grantReward(c.server(), type, id, count);
            sendWonFight(c, won);
            sendCounts(c, s);
            if (!reward.chest.empty()) sendBag(c);
        });

    // The pirate and transport-line slots with the day's fights; other lists stay as they were.
    server.onSome<DceStageList>(
        ID_DceStageList, [](Connection&, const auto& req) { return req.type() == 3; },
        [store](Connection& c, const auto& req) { sendSlots(c, store->of(c.server()), req.campaignid()); });

    // A new day starts the day's counts again.
    server.on<DceNewDay>(ID_DceNewDay, [store, newDay = server.reply(ID_DceNewDay)](Connection& c, auto& req) {
        State& s = store->of(c.server());
        DseEnterGuard& r = s.run;
        for (auto set : {&DseEnterGuard::set_changecnt, &DseEnterGuard::set_buychangecnt,
                          &DseEnterGuard::set_costbuychangecnt, &DseEnterGuard::set_resetcount,
                          &DseEnterGuard::set_buyresetcount})
            (r.*set)(0);
        s.fought.clear();
        platform::Log::write("standin: a new day for the oil field");
        if (newDay) newDay(c, req);
        sendCounts(c, s);
    });

    // The record that goes out first counts the run's battles too.
    server.on<DceUserData>(ID_DceUserData, [store, userData = server.reply(ID_DceUserData)](Connection& c, auto& req) {
        countBattles(c.server(), store->of(c.server()));
        if (userData) userData(c, req);
    });
}

}  // namespace standin
