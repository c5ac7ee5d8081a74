/*
 * Turns the battle's table files and a scenario section into plain structs, then works on those
 * structs for each player action. The clock functions feed the rest: battle time decides whether
 * the window is open, and the window and the cool-down decide whether a move is accepted. A fight
 * changes the shared state first and then sends a message built from it. Times are absolute
 * seconds, so a cool-down is over once the battle's clock reaches it.
 */
#include "CampBattleRun.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace standin::CampBattleRun {

Tables readTables(const Files& files) {
    using LibraryManager::intAt;
    using LibraryManager::listAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, files.map).rows) {
        Port p;
        p.type = intAt(f, 4);
        for (const std::string& n : listAt(f, 10)) p.near.insert(std::atoi(n.c_str()));
        t.ports[intAt(f, 1)] = p;
    }
    for (const auto& f : LibraryManager::parse(folder, files.base).rows) {
        // The settings come from the row with id 1; without such a row the defaults of the struct
        // stay.
        if (intAt(f, 1) != 1) continue;
        t.battleCD = intAt(f, 8);
        t.moveCD = intAt(f, 9);
        t.deadCD = intAt(f, 10);
        t.clearCDCost = intAt(f, 11);
        // The six purchase columns lie side by side from here, so a start of 12 reads columns 12
        // to 17.
        const int p = files.purchases;
        t.detectTime = intAt(f, p);
        t.detectCost = intAt(f, p + 1);
        t.bloodTimes = intAt(f, p + 2);
        t.bloodCost = intAt(f, p + 3);
        t.bloodCostPlus = intAt(f, p + 4);
        t.bloodCostMorale = intAt(f, p + 5);
    }
    return t;
}

State makeState(const nlohmann::json* section, int port) {
    State s;
    s.port = port;
    if (!section) return s;
    const nlohmann::json& j = *section;
    // Sets an hour and minute pair only from an array of exactly two entries; otherwise the
    // default stands.
    auto hm = [&](const char* key, int& h, int& m) {
        if (auto v = j.find(key); v != j.end() && v->is_array() && v->size() == 2) {
            h = (*v)[0].get<int>();
            m = (*v)[1].get<int>();
        }
    };
    hm("start", s.startH, s.startM);
    hm("end", s.endH, s.endM);
    s.port = intOf(j, "port", port);
    s.morale = intOf(j, "morale", s.morale);
    s.moraleLimit = intOf(j, "moralelimit", s.moraleLimit);
    s.score = intOf(j, "score", 0);
    s.deaths = intOf(j, "deathnum", 0);
    if (auto b = j.find("buffs"); b != j.end() && b->is_array())
        for (const auto& e : *b)
            if (e.is_array() && e.size() >= 2) s.buffs.push_back(e.get<std::vector<int>>());
    if (auto c = j.find("camps"); c != j.end() && c->is_array())
        for (const auto& camp : *c) {
            const int id = intOf(camp, "camp");
            s.resource[id] = intOf(camp, "resource");
            // A port listed under two camps ends with the later one, as each port has one holder.
            if (auto p = camp.find("ports"); p != camp.end() && p->is_array())
                for (const auto& held : *p) s.holder[held.get<int>()] = id;
        }
    if (auto p = j.find("players"); p != j.end() && p->is_object())
        for (const auto& [at, n] : p->items()) s.players[std::atoi(at.c_str())] = n.get<int>();
    if (auto t = j.find("timetable"); t != j.end() && t->is_array())
        for (const auto& e : *t) s.timetable.push_back({intOf(e, "at"), e});
    if (auto r = j.find("result"); r != j.end() && r->is_object()) s.result = *r;
    return s;
}

std::int64_t battleNow(Server& server, const State& s) {
    const Scenario& sc = server.scenario();
    // With the clock standing still, three state requests put the battle 30 s past the server's
    // time.
    return server.now() + (sc.time != 0 && !sc.clockRuns ? 10LL * s.syncs : 0);
}

std::int64_t todayAt(Server& server, std::int64_t now, int h, int m) {
    const std::int64_t wall = now + server.scenario().zone * 3600LL;
    // Seconds since local midnight are taken off; the second modulo keeps them from going
    // negative. In zone 8, now 1000000 is 78400 s into the local day, so midnight is 921600.
    const std::int64_t midnight = now - ((wall % 86400) + 86400) % 86400;
    return midnight + h * 3600LL + m * 60LL;
}

bool running(Server& server, const State& s) {
    const std::int64_t now = battleNow(server, s);
    // The start counts as inside and the end as outside. Both fall on the same day, so the start
    // must be the earlier one.
    return !s.ended && now >= todayAt(server, now, s.startH, s.startM) && now < todayAt(server, now, s.endH, s.endM);
}

std::string timeText(int h, int m) { return fmt::format("|{:02}|{:02}", h, m); }

void entered(Server& server, State& s) {
    if (!s.entered) s.entered = battleNow(server, s);
}

void destroyed(Server& server, State& s, const Tables& t, int homePort) {
    s.cd = battleNow(server, s) + t.deadCD;
    s.bloodTimes = 0;
    s.deaths += 1;
    if (homePort > 0) s.port = homePort;
}

int checkMove(Server& server, const State& s, const Tables& t, int target, bool deadWhileCooling) {
    if (!running(server, s)) return 4;
    const bool cooling = s.cd > battleNow(server, s);
    // Tested before the cool-down, so a destroyed fleet that is still cooling answers 5 and not 3.
    if (s.morale <= 0 && (!deadWhileCooling || cooling)) return 5;
    auto here = t.ports.find(s.port);
    auto there = t.ports.find(target);
    if (here == t.ports.end() || there == t.ports.end() || !here->second.near.count(target)) return 1;
    if (there->second.type == 1) return 2;
    if (cooling) return 3;
    return 0;
}

void fight(Connection& c, State& s, int target, int type, int camp, int ownHead) {
    Server& server = c.server();
    // Read before the port changes hands below, since the message still names the old holder.
    const int defender = s.holder[target];
    s.attacks += 1;
    s.streak += 1;
    const int lost = 10, theirs = 35;
    const int extras[] = {20, 15, 10, 5, 5};
    // The first five attacks earn 50, 45, 40, 35 and 35 merit, later ones 30.
    const int extra = s.attacks <= 5 ? extras[s.attacks - 1] : 0;
    const int merit = 30 + extra;
    s.morale = std::max(0, s.morale - lost);
    s.score += merit;
    s.holder[target] = camp;
    const DseUserData* r = recordOf(server);
    auto& b = server.make<DseBattleStart>(ID_DseBattleStart);
    b.set_type(type);
    b.set_result(0);
    b.set_targetid("20003000001");
    b.set_star(3);
    b.set_militaryhonour(12);
    TacticInfo* atk = b.mutable_atktac();
    atk->set_name(r ? r->name() : "");
    atk->set_camp(camp);
    atk->set_head(r ? r->head() : ownHead);
    TacticInfo* def = b.mutable_deftac();
    def->set_name("Hale Everett");
    def->set_camp(defender);
    // A cross-server portrait id carries its camp in its hundreds.
    def->set_head(type == 11 ? defender * 100 + 1 : 1);
    CampBattleInfo* info = b.mutable_campbattle();
    info->set_morale(lost);
    info->set_targetmorale(theirs);
    info->set_campbattlescore(merit);
    info->set_attacknum(s.attacks);
    info->set_winningsteak(s.streak);
    info->set_kill(s.attacks % 2 == 0);
    info->set_port(target);
    c.send(b);
}

}  // namespace standin::CampBattleRun
