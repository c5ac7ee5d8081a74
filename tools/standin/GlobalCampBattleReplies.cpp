// The stand-in's cross-server camp battle, run as its camp battle is: today's window and the
// map's holders from the scenario's "globalcampbattle" section, the battle centre and the camp it
// assigns, moves and attacks checked against the cross-server port table, fights of the player's
// attacks, scouting and blood-buff purchases paid in diamonds, the clearing of the cool-down, a
// timetable of the other camps' doings, and the end result.
//   "globalcampbattle": {"start": [20, 0], "end": [20, 30], "enter": 0, "camp": 2, "assigned": true,
//                        "centerid": 0, "port": 2, "morale": 100, "moralelimit": 100, "score": 0,
//                        "rank": 0, "deathnum": 0, "cd": 0, "buffs": [[1, 550]], "clearcd": 0,
//                        "camps": [{"camp": 1, "resource": 1200, "ports": [1, 4, 5]}, ...],
//                        "players": {"4": 12},
//                        "timetable": [{"at": 20, "port": 7, "camp": 2},
//                                      {"at": 40, "notice": ["Hale Everett", "Lantern Bay", "0", "1", "0"]},
//                                      {"at": 50, "broadcast": {"id": 13, "param": ["Tobin", "2", "7", "9"]}}],
//                        "result": {"defendnum": 1, "killnum": 1, "occupynum": 1, "rank": 3}}
// "enter" is the entry reply's code while the battle runs (outside it the reply is 1); "camp" the
// camp the player fights for, "assigned" whether the entry announces it. A destroying notice
// counts a death. The battle itself plays as CampBattleRun says.

#include "CampBattleRun.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"
#include "globalcampbattle.pb.h"
#include "player.pb.h"
#include "social.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

namespace Run = CampBattleRun;

// The cross-server battle's own: the entry's code, the camp it assigns and the battle centre,
// the rank, and the code the clearing of the cool-down answers with.
struct State {
    Run::State run;
    int enter = 0, camp = 1, centerId = 0, clearCD = 0, rank = 0;
    bool assigned = false;
};

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* j = sectionOf(sc, "globalcampbattle");
    if (j) {
        s.enter = intOf(*j, "enter", 0);
        s.camp = intOf(*j, "camp", 1);
        s.assigned = boolOf(*j, "assigned", false);
        s.centerId = intOf(*j, "centerid", 0);
        s.clearCD = intOf(*j, "clearcd", 0);
        s.rank = intOf(*j, "rank", 0);
    }
    s.run = Run::makeState(j, s.camp);
    return s;
}

Run::Tables readTables() { return Run::readTables({"globalCampBattleMapData.txt", "globalCampBattleBaseData.txt", 21}); }

struct Store : LazyState<State, makeState>, LazyTables<Run::Tables, readTables> {};

void sendData(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& m = c.server().make<DseCenterCampBattleData>(ID_DseCenterCampBattleData);
    Run::fillState(m, s.run);
    m.set_rank(s.rank);
    m.set_camp(s.camp);
    m.set_deathnum(s.run.deaths);
    c.send(m);
}

// The state after the timetable's doings that are due; a destroyed fleet starts again from its
// home port.
void answerState(Connection& c, Store& store) {
    State& s = store.of(c.server());
    Run::runTimetable<DseCenterCampBattleMsg>(c, ID_DseCenterCampBattleMsg, s.run, store.table(), s.camp, "cross-server");
    sendData(c, store);
}

}  // namespace

void registerGlobalCampBattleReplies(Server& server) {
    auto store = std::make_shared<Store>();

    server.on<DceCenterCampBattleData>(ID_DceCenterCampBattleData, [store](Connection& c, const auto&) {
        store->of(c.server()).run.syncs += 1;
        answerState(c, *store);
    });

    server.on<DceEnterCenterCampBattle>(ID_DceEnterCenterCampBattle, [store](Connection& c, const auto&) {
        Server& srv = c.server();
        State& s = store->of(srv);
        const int res = Run::running(srv, s.run) ? s.enter : 1;
        if (res == 0) Run::entered(srv, s.run);
        auto& reply = srv.make<DseEnterCenterCampBattle>(ID_DseEnterCenterCampBattle);
        reply.set_res(res);
        reply.set_camp(res == 0 && s.assigned ? s.camp : 0);
        reply.set_centerid(s.centerId);
        c.send(reply);
        // The assignment is announced once.
        if (res == 0) s.assigned = false;
        answerState(c, *store);
    });

    // A destroyed fleet may move again once its dead cool-down is over.
    server.on<DceCenterCampBattleMove>(ID_DceCenterCampBattleMove, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        Run::move<DseCenterCampBattleMove>(c, ID_DseCenterCampBattleMove, s.run, store->table(), req.target(), s.camp, true,
                                           11, 101, "cross-server");
    });

    server.on<DceCenterCampBattleBuy>(ID_DceCenterCampBattleBuy, [store](Connection& c, const auto& req) {
        Run::buy<DseCenterCampBattleBuy>(c, ID_DseCenterCampBattleBuy, store->of(c.server()).run, store->table(), req.type());
    });

    // Codes: the scenario's "clearcd" when set; else 2 no cool-down runs, 3 too few diamonds.
    server.on<DceClearCenterCampBattleCD>(ID_DceClearCenterCampBattleCD, [store](Connection& c, const auto&) {
        Server& srv = c.server();
        State& s = store->of(srv);
        const Run::Tables& t = store->table();
        DseUserData* r = recordOf(srv);
        int res = s.clearCD;
        if (res == 0) {
            if (s.run.cd <= Run::battleNow(srv, s.run)) res = 2;
            else if (!r || r->cash() < t.clearCDCost) res = 3;
        }
        if (res == 0) {
            r->set_cash(r->cash() - t.clearCDCost);
            s.run.cd = 0;
            s.run.morale = s.run.moraleLimit;
        }
        auto& reply = srv.make<DseClearCenterCampBattleCD>(ID_DseClearCenterCampBattleCD);
        reply.set_res(res);
        c.send(reply);
        if (res == 0) sendRecord(c);
    });

    server.on<DceCenterCampBattleResult>(ID_DceCenterCampBattleResult, [store](Connection& c, const auto&) {
        Run::result<DseCenterCampBattleResult>(c, ID_DseCenterCampBattleResult, store->of(c.server()).run);
    });
}

}  // namespace standin
