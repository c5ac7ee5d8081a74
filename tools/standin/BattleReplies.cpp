// The stand-in's answer to a stage fight: a scripted 2-against-2 win of three rounds (a gunfire
// hit, an empty round, a torpedo miss and a critical carrier strike that sinks the enemy
// captain), with the ships and skills of the sample tables. Other kinds of fight are refused
// with result 2.
//
// A sweep of a normal stage is answered with one battle record per sweep: one for a single
// sweep, and for a multiple sweep as many as the stage's attempts left allow, at most five.
// Each record carries the stage's experience and gold from the stage table, the star of the
// scenario's stage record and one of each item the stage's card shows. A stage without a
// record in the scenario's "campaign" section, or without attempts left, is answered with an
// empty list. The attempts a sweep uses are counted here, starting from the record's todayCount.

#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

namespace {

BattleShip ship(const std::string& id, int shipid, int hp, int speed) {
    BattleShip s;
    s.set_id(id);
    s.set_shipid(shipid);
    s.set_hp(hp);
    s.set_maxhp(hp);
    s.set_speed(speed);
    return s;
}

BattleUnit unit(const std::string& id, int hp, int maxhp, bool hit, bool cri, int damage) {
    BattleUnit u;
    u.set_id(id);
    u.set_hp(hp);
    u.set_maxhp(maxhp);
    u.set_hit(hit);
    u.set_cri(cri);
    u.set_damage(damage);
    return u;
}

void action(BattleRound* r, const std::string& actor, int skill, const BattleUnit& target) {
    BattleAction* a = r->add_actionlist();
    a->set_actionshipid(actor);
    a->set_skillid(skill);
    a->mutable_actionshipdata()->set_id(actor);
    *a->add_targetlist() = target;
}

DseBattleStart outcome(const DceBattleStart& req, const std::string& uid) {
    DseBattleStart m;
    m.set_type(req.type());
    m.set_targetid(req.targetid());
    m.set_result(0);
    TacticInfo* atk = m.mutable_atktac();
    atk->set_uid(uid);
    atk->set_captionid("a1");
    atk->set_power(5400);
    *atk->add_shiplist() = ship("a1", 1001, 1200, 30);
    *atk->add_shiplist() = ship("a2", 1002, 900, 25);
    TacticInfo* def = m.mutable_deftac();
    def->set_uid("200101");
    def->set_captionid("e1");
    *def->add_shiplist() = ship("e1", 5001, 1000, 20);
    *def->add_shiplist() = ship("e2", 5002, 800, 22);
    DropData* d = m.mutable_droplist()->add_droplist();
    d->set_type(2);
    d->set_id(1076);
    d->set_count(1);
    m.set_exp(120);
    m.set_gold(300);
    m.set_star(3);
    return m;
}

DseBattleInfo rounds() {
    DseBattleInfo m;
    BattleInfo* info = m.mutable_info();
    BattleRound* r1 = info->add_roundlist();
    r1->set_roundid(1);
    action(r1, "a1", 101, unit("e1", 700, 1000, true, false, 300));
    info->add_roundlist()->set_roundid(2);
    BattleRound* r3 = info->add_roundlist();
    r3->set_roundid(3);
    action(r3, "e2", 201, unit("a2", 900, 900, false, false, 150));
    action(r3, "a2", 301, unit("e1", 0, 1000, true, true, 900));
    return m;
}

// The target is the client's text: one log line, printable, bounded.
std::string printable(const std::string& text) {
    std::string out = text.substr(0, 64);
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return out;
}

constexpr int MOST_SWEEP_BATTLES = 5;
constexpr int DROP_TYPE_ITEM = 1;

struct SweepStage {
    int dayAtkCount = 0;  // -1: no limit
    int exp = 0;
    int gold = 0;
    std::vector<std::pair<int, int>> items;  // (drop type, id) shown on the card
};

struct SweepRecord {
    int star = 0;
    int todayCount = 0;
};

struct SweepState {
    std::map<int, SweepStage> stages;
    std::map<int, SweepRecord> records;
};

int intOr(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

int wholeOf(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        return used == text.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

SweepState makeSweepState(const Scenario& scenario) {
    SweepState s;
    const auto parsed = LibraryManager::parse(std::string(Config::CONFIG_PATH), "stageData.txt");
    for (const auto& f : parsed.rows) {
        const int id = LibraryManager::intAt(f, 1);
        if (id == 0) continue;
        SweepStage stage;
        stage.dayAtkCount = LibraryManager::intAt(f, 6);
        stage.exp = LibraryManager::intAt(f, 7);
        stage.gold = LibraryManager::intAt(f, 8);
        for (int column : {10, 11}) {
            const auto shown = LibraryManager::listAt(f, column);
            if (shown.size() >= 2) stage.items.emplace_back(wholeOf(shown[0]), wholeOf(shown[1]));
        }
        s.stages[id] = stage;
    }
    auto section = scenario.raw.find("campaign");
    if (section != scenario.raw.end() && section->is_object()) {
        auto list = section->find("stages");
        if (list != section->end() && list->is_array()) {
            for (const auto& v : *list) {
                if (!v.is_object()) continue;
                const int id = intOr(v, "stageID", 0);
                if (id != 0) s.records[id] = {intOr(v, "star", 0), intOr(v, "todayCount", 0)};
            }
        }
    }
    return s;
}

DseBattleStartBySweep sweepReply(SweepState& s, const DceBattleStart& req) {
    DseBattleStartBySweep reply;
    const int id = wholeOf(req.targetid());
    auto stage = s.stages.find(id);
    auto record = s.records.find(id);
    if (req.type() != 1 || stage == s.stages.end() || record == s.records.end()) return reply;
    const int limit = stage->second.dayAtkCount;
    const int left = limit < 0 ? MOST_SWEEP_BATTLES : limit - record->second.todayCount;
    const int battles = std::min(req.sweep() == 1 ? 1 : MOST_SWEEP_BATTLES, left);
    for (int i = 0; i < battles; ++i) {
        DseBattleStart* b = reply.add_battlelist();
        b->set_type(req.type());
        b->set_targetid(req.targetid());
        b->set_result(0);
        b->set_star(record->second.star);
        b->set_exp(stage->second.exp);
        b->set_gold(stage->second.gold);
        // Gold and experience travel in their own fields; the items shown on the card drop.
        for (const auto& [type, item] : stage->second.items) {
            if (type != DROP_TYPE_ITEM) continue;
            DropData* d = b->mutable_droplist()->add_droplist();
            d->set_type(type);
            d->set_id(item);
            d->set_count(1);
        }
    }
    record->second.todayCount += std::max(battles, 0);
    return reply;
}

}  // namespace

void registerBattleReplies(Server& server) {
    auto sweeps = std::make_shared<std::unique_ptr<SweepState>>();
    server.on(ID_DceBattleStart, [sweeps](Connection& c, google::protobuf::Message& request) {
        const auto* req = dynamic_cast<const DceBattleStart*>(&request);
        if (!req) return;
        platform::Log::writef("standin: battle type {} target {}", req->type(), printable(req->targetid()));
        const bool stage = req->type() == 1 || req->type() == 2;
        if (stage && req->sweep() > 0) {
            if (!*sweeps) *sweeps = std::make_unique<SweepState>(makeSweepState(c.server().scenario()));
            const DseBattleStartBySweep reply = sweepReply(**sweeps, *req);
            platform::Log::writef("standin: sweep of {} with {} battles", printable(req->targetid()),
                                  reply.battlelist_size());
            c.send(reply);
            return;
        }
        if (!stage) {
            DseBattleStart refused;
            refused.set_type(req->type());
            refused.set_result(2);
            c.send(refused);
            return;
        }
        c.send(outcome(*req, c.server().uid()));
        c.send(rounds());
    });
}

}  // namespace standin
