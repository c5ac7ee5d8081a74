// The stand-in's plunder: the part pieces the player holds, the targets offered for a piece,
// raids (one, or a sweep of up to ten) and composing a part from a full set of pieces.
//
// The scenario's optional "plunder" section:
//   "plunder": {"pieces": {"100601": 1, "100604": 0, ...},
//               "npcs": [{"uid": "101", "level": 20, "power": 3000, "camp": 1,
//                         "ships": ["5001", "5002", "0"]}, ...],
//               "players": [{"uid": "2000020100", "name": "...", ...}, ...],
//               "take": true, "sweepTakes": 4, "composeRes": 0}
// Without one the player holds three of the four pieces of part 6, the full set of part 103 and
// one piece of part 202; three computer fleets and two players are offered for any piece. As the
// client tells them apart, a computer's uid is shorter than 10 characters (a row of its plunder
// NPC table) and its "ships" are rows of the NPC table; a player's uid has 10 or more and its
// ships are rows of the ship table.
//
// Every raid costs one point of plunder stamina (none left: refused with 3) and is fought against
// the target's fleet: the ships its row shows (a player the scenario lets the player view with
// that fleet, BattleScript.h), under its uid, name and power. A single raid takes the piece when
// "take" is true (the default); in a sweep the raid numbered "sweepTakes" takes it and ends the
// sweep (0: none does), which otherwise runs ten raids or until the stamina is spent. A raid that
// takes the piece drops the piece first and its reward second; one that does not drops the reward
// alone. Each raid pays what its record says: its experience and gold, and its reward. Composing
// needs one of each piece of the part (refused with 2) and gives the part; a "composeRes" other
// than 0 refuses every compose with that code. The pieces held stay with the player.

#include "BattleScript.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "arena.pb.h"
#include "battle.pb.h"
#include "common.pb.h"
#include "player.pb.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kTypeRobbery = 8;
constexpr int kDropGold = 3;
constexpr int kDropPartsPiece = 10;
constexpr int kRewardGold = 500;
constexpr int kSweepRaids = 10;

struct Target {
    std::string uid, name;
    int level = 0, power = 0, camp = 1;
    std::vector<std::string> ships;
};

struct State {
    std::map<int, int> pieces;             // piece id -> count held
    std::map<int, std::vector<int>> sets;  // part id -> its piece ids, from the piece table
    std::vector<Target> npcs, players;
    bool take = true;
    int sweepTakes = 4;
    int composeRes = 0;
};

std::vector<Target> targetsOf(const nlohmann::json& list) {
    std::vector<Target> out;
    for (const auto& t : list) {
        if (!t.is_object()) continue;
        out.push_back({textOr(t, "uid"), textOr(t, "name"), intOf(t, "level"), intOf(t, "power"), intOf(t, "camp", 1),
                       idsOf(t, "ships")});
    }
    return out;
}

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json& j = sectionOr(sc, "plunder");
    if (auto p = j.find("pieces"); p != j.end() && p->is_object()) {
        for (const auto& [id, n] : p->items())
            if (n.is_number_integer()) s.pieces[Convert::intOr(id)] = n.get<int>();
    } else {
        s.pieces = {{100601, 1}, {100602, 1}, {100603, 1}, {100604, 0}, {110301, 2}, {110302, 1}, {110303, 1}, {120201, 1}};
    }
    if (auto n = j.find("npcs"); n != j.end() && n->is_array()) s.npcs = targetsOf(*n);
    else
        s.npcs = {{"101", "", 20, 3000, 1, {"5001", "5002", "0"}},
                  {"102", "", 22, 3400, 2, {"0", "5002", "5001"}},
                  {"103", "", 24, 3800, 3, {"5001", "0", "0"}}};
    if (auto p = j.find("players"); p != j.end() && p->is_array()) s.players = targetsOf(*p);
    else
        s.players = {{"2000020100", "Garrick Vell", 31, 5200, 1, {"1001", "1100", "0"}},
                     {"2000020200", "Hesper Lond", 29, 4800, 2, {"1100", "0", "0"}}};
    s.take = boolOf(j, "take", s.take);
    s.sweepTakes = intOf(j, "sweepTakes", 4);
    s.composeRes = intOf(j, "composeRes", 0);
    using LibraryManager::intAt;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "partspieces.txt").rows)
        s.sets[intAt(f, 2)].push_back(intAt(f, 1));
    return s;
}

struct Store : LazyState<State, makeState> {};

void sendPieces(Connection& c, const State& s) {
    DsePartPieceList m;
    for (const auto& [id, count] : s.pieces) {
        PartPieceData* p = m.add_partpiecelist();
        p->set_id(id);
        p->set_count(count);
    }
    c.send(m);
}

void fill(RankPlayerList* list, const std::vector<Target>& targets) {
    for (const Target& t : targets) {
        RankPlayer* r = list->add_list();
        r->set_uid(t.uid);
        r->set_name(t.name);
        r->set_level(t.level);
        r->set_power(t.power);
        r->set_camp(t.camp);
        for (const auto& id : t.ships) r->add_modelid(id);
    }
}

// The target is the client's text: printable and bounded in the log.
std::string printable(const std::string& text) {
    std::string out = text.substr(0, 32);
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return out;
}

// One raid's drops; the piece first when it is taken.
std::vector<std::array<int, 3>> raidDrops(State& s, int piece, bool taken) {
    std::vector<std::array<int, 3>> drops;
    if (taken) {
        drops.push_back({kDropPartsPiece, piece, 1});
        ++s.pieces[piece];
    }
    drops.push_back({kDropGold, 0, kRewardGold});
    return drops;
}

// A raid won against the target: its own fleet defends; one the server did not offer (the
// tutorial's) leaves the stand-in's pair. The raid's stamina is spent and its pay credited: the
// record's experience and gold, and the reward it drops (the piece is counted by raidDrops).
DseBattleStart wonRaid(Connection& c, const State& s, const DceBattleStart& req, const std::vector<std::array<int, 3>>& drops) {
    Server& server = c.server();
    DseBattleStart won = wonRecord(c, req, drops);
    for (const std::vector<Target>* list : {&s.npcs, &s.players})
        for (const Target& t : *list)
            if (t.uid == req.targetid()) {
                defendWith(server.scenario(), won, t.uid, t.name, t.power, t.ships);
                break;
            }
    spendRefilling(server, Refilling::Electric, 1);
    battleGains(server, won);
    for (const auto& [type, id, count] : drops)
        if (type != kDropPartsPiece) grantReward(server, type, id, count);
    return won;
}

nlohmann::json piecesSection(const State& s) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, count] : s.pieces) out[std::to_string(id)] = count;
    return out;
}

}  // namespace

void registerPlunderReplies(Server& server) {
    auto store = std::make_shared<Store>();
    server.keep("plunder.pieces", [store, at = &server] { return piecesSection(store->of(*at)); });

    server.on<DcePartPieceList>(ID_DcePartPieceList, [store](Connection& c, const auto&) {
        sendPieces(c, store->of(c.server()));
    });

    server.on<DceRobberyList>(ID_DceRobberyList, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        platform::Log::writef("standin: plunder targets for piece {}", req.partpieceid());
        DseRobberyList m;
        fill(m.mutable_npclist(), s.npcs);
        fill(m.mutable_playerlist(), s.players);
        c.send(m);
    });

    server.on<DceComposeParts>(ID_DceComposeParts, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        DseComposeParts m;
        const auto set = s.sets.find(req.id());
        bool complete = set != s.sets.end() && !set->second.empty();
        if (complete)
            for (int piece : set->second) complete = complete && s.pieces[piece] > 0;
        if (s.composeRes != 0) complete = false;
        m.set_res(complete ? 0 : (s.composeRes != 0 ? s.composeRes : 2));
        if (complete)
            for (int piece : set->second) --s.pieces[piece];
        platform::Log::writef("standin: compose part {} res {}", req.id(), m.res());
        c.send(m);
        if (!complete) return;
        sendPieces(c, s);
        addPart(c, req.id());
    });

    // Raids; every other fight stays with the earlier replies.
    server.onSome<DceBattleStart>(
        ID_DceBattleStart, [](Connection&, const auto& req) { return req.type() == kTypeRobbery; },
        [store](Connection& c, const auto& req) {
            State& s = store->of(c.server());
            DseUserData& record = playerRecord(c.server());
            const int piece = static_cast<int>(req.partpieceid());
            if (record.electric() <= 0) {
                DseBattleStart refused;
                refused.set_type(kTypeRobbery);
                refused.set_targetid(req.targetid());
                refused.set_result(3);
                c.send(refused);
                return;
            }
            if (req.sweep() == 0) {
                platform::Log::writef("standin: plunder raid on {} for piece {}", printable(req.targetid()), piece);
                sendWonFight(c, wonRaid(c, s, req, raidDrops(s, piece, s.take)));
            } else {
                DseBattleStartBySweep m;
                for (int raid = 1; raid <= kSweepRaids && record.electric() > 0; ++raid) {
                    const bool taken = raid == s.sweepTakes;
                    *m.add_battlelist() = wonRaid(c, s, req, raidDrops(s, piece, taken));
                    if (taken) break;
                }
                platform::Log::writef("standin: plunder sweep on {} for piece {}: {} raids", printable(req.targetid()),
                                      piece, m.battlelist_size());
                c.send(m);
            }
            sendPlayerRecord(c);
        });
}

}  // namespace standin
