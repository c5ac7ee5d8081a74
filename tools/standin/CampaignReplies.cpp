// The stand-in's answers to the campaign: the progress, the stage lists, the attempt purchases
// and the atlas. The state comes from the scenario's "campaign" section:
//   "campaign": {"won": [100103], "last": 100201,
//                "stages": [{"stageID": 100101, "star": 3, "todayCount": 0, "todaybuyCnt": 0}, ...],
//                "special": [{"stageID": 100001, "star": 2, "todayCount": 1}],
//                "resetCost": 20, "cash": 680, "owned": [1001]}
// with nothing won and no records as the defaults. A purchase answers 0 while the scenario's
// diamonds cover resetCost (and spends them), 1 otherwise; a stage with no record answers 3.
// Stage fights are answered by the battle replies; a normal or special stage fight they accept is
// then kept as won (the scripted fight is a three-star win) with the day's attack counted, so that
// the stage list and the special screen show it afterwards, and a won last stage of a campaign
// joins the won list of the progress.
//
// A sweep of a normal stage is answered here, from the same records: one battle record for a
// single sweep, and for a multiple sweep as many as the stage's attempts left allow, at most
// five. Each carries the stage's experience and gold from the stage table, the record's star and
// one of each item the stage's card shows; the attempts it uses count on the record. A stage
// without a record, or without attempts left, gets an empty list.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"

#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "campaign.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int MOST_SWEEP_BATTLES = 5;
constexpr int DROP_TYPE_ITEM = 1;

// What a sweep reads of a stage's table row.
struct SweepStage {
    int dayAtkCount = 0;  // -1: no limit
    int exp = 0;
    int gold = 0;
    std::vector<std::pair<int, int>> items;  // (drop type, id) shown on the card
};

struct CampaignState {
    std::map<int, SweepStage> table;
    std::vector<int> won;
    int last = 0;
    std::vector<StageData> stages;
    std::vector<StageData> special;
    int resetCost = 20;
    int cash = 0;
    std::vector<int> owned;
};

std::vector<int> intsOf(const nlohmann::json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}

std::vector<StageData> recordsOf(const nlohmann::json& j, const char* key) {
    std::vector<StageData> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it) {
        if (!v.is_object()) continue;
        StageData d;
        d.set_stageid(intOf(v, "stageID", 0));
        d.set_star(intOf(v, "star", 0));
        d.set_todaycount(intOf(v, "todayCount", 0));
        d.set_todaybuycnt(intOf(v, "todaybuyCnt", 0));
        out.push_back(d);
    }
    return out;
}

int wholeOf(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(text);
}

std::map<int, SweepStage> stageTable() {
    std::map<int, SweepStage> table;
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
        table[id] = stage;
    }
    return table;
}

StageData* recordOf(std::vector<StageData>& records, int id) {
    for (auto& d : records)
        if (d.stageid() == id) return &d;
    return nullptr;
}

StageData* recordOf(CampaignState& s, int id) { return recordOf(s.stages, id); }

DseBattleStartBySweep sweepReply(CampaignState& s, const DceBattleStart& req) {
    DseBattleStartBySweep reply;
    const int id = wholeOf(req.targetid());
    auto stage = s.table.find(id);
    StageData* record = recordOf(s, id);
    if (req.type() != 1 || stage == s.table.end() || !record) return reply;
    const int limit = stage->second.dayAtkCount;
    const int left = limit < 0 ? MOST_SWEEP_BATTLES : limit - record->todaycount();
    const int battles = std::max(0, std::min(req.sweep() == 1 ? 1 : MOST_SWEEP_BATTLES, left));
    for (int i = 0; i < battles; ++i) {
        DseBattleStart* b = reply.add_battlelist();
        b->set_type(req.type());
        b->set_targetid(req.targetid());
        b->set_result(0);
        b->set_star(record->star());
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
    record->set_todaycount(record->todaycount() + battles);
    return reply;
}

CampaignState makeState(const Scenario& scenario) {
    CampaignState s;
    s.table = stageTable();
    const nlohmann::json& section = sectionOr(scenario, "campaign");
    s.won = intsOf(section, "won");
    s.last = intOf(section, "last", 0);
    s.stages = recordsOf(section, "stages");
    s.special = recordsOf(section, "special");
    s.resetCost = intOf(section, "resetCost", 20);
    s.cash = intOf(section, "cash", intOf(scenario.player, "cash", 0));
    s.owned = intsOf(section, "owned");
    return s;
}

// The section as play has left it, in the form makeState reads; its other members as written.
nlohmann::json campaignSection(nlohmann::json section, const CampaignState& s) {
    const auto records = [](const std::vector<StageData>& list) {
        nlohmann::json out = nlohmann::json::array();
        for (const StageData& d : list)
            out.push_back({{"stageID", d.stageid()}, {"star", d.star()}, {"todayCount", d.todaycount()},
                           {"todaybuyCnt", d.todaybuycnt()}});
        return out;
    };
    section["won"] = s.won;
    section["last"] = s.last;
    section["stages"] = records(s.stages);
    section["special"] = records(s.special);
    section["resetCost"] = s.resetCost;
    section["cash"] = s.cash;
    section["owned"] = s.owned;
    return section;
}

// The one campaign record of the server, which the star rankings count too.
CampaignState& campaignOf(Server& server) {
    return server.shared<CampaignState>("campaign", [&server] { return makeState(server.scenario()); });
}

}  // namespace

int campaignStars(Server& server, bool special) {
    int stars = 0;
    for (const StageData& d : special ? campaignOf(server).special : campaignOf(server).stages) stars += d.star();
    return stars;
}

void registerCampaignReplies(Server& server) {
    auto get = [](Server& s) -> CampaignState& { return campaignOf(s); };
    server.keep("campaign", [get, &server] { return campaignSection(sectionOr(server.scenario(), "campaign"), get(server)); });

    server.on<DceAllLastID>(ID_DceAllLastID, [get](Connection& c, const auto&) {
        CampaignState& s = get(c.server());
        DseAllLastID reply;
        for (int id : s.won) reply.add_stagelist(id);
        for (const auto& d : s.stages) *reply.add_stagedatalist() = d;
        reply.set_laststageid(s.last);
        c.send(reply);
    });

    server.on<DceStageList>(ID_DceStageList, [get](Connection& c, const auto& req) {
        CampaignState& s = get(c.server());
        DseStageList reply;
        reply.set_type(req.type());
        reply.set_campaignid(req.campaignid());
        if (req.type() == 1) {
            for (const auto& d : s.stages)
                if ((d.stageid() / 100) % 100 == req.campaignid()) *reply.add_stage() = d;
        } else if (req.type() == 2) {
            for (const auto& d : s.special) *reply.add_stage() = d;
        } else if (req.type() == 3) {
            for (int slot = 1; slot <= 6; ++slot) reply.add_stage()->set_stageid(slot);
        }
        platform::Log::writef("standin: stage list type {} campaign {} with {}", req.type(), req.campaignid(),
                              reply.stage_size());
        c.send(reply);
    });

    server.on<DceResetStageCount>(ID_DceResetStageCount, [get](Connection& c, const auto& req) {
        CampaignState& s = get(c.server());
        DseResetStageCount reply;
        reply.set_stageid(req.stageid());
        StageData* stage = nullptr;
        for (auto& d : s.stages)
            if (d.stageid() == req.stageid()) stage = &d;
        if (!stage) {
            reply.set_res(3);
        } else if (s.cash < s.resetCost) {
            reply.set_res(1);
        } else {
            s.cash -= s.resetCost;
            stage->set_todaycount(0);
            stage->set_todaybuycnt(stage->todaybuycnt() + 1);
            reply.set_res(0);
        }
        c.send(reply);
        if (reply.res() == 0) {
            DseUserData& record = playerRecord(c.server());
            record.set_cash(std::max(0, record.cash() - s.resetCost));
            sendPlayerRecord(c);
        }
    });

    server.onSome<DceBattleStart>(
        ID_DceBattleStart,
        [](Connection&, const auto& req) { return (req.type() == 1 || req.type() == 2) && req.sweep() > 0; },
        [get](Connection& c, const auto& req) {
            const DseBattleStartBySweep reply = sweepReply(get(c.server()), req);
            platform::Log::writef("standin: sweep of {} with {} battles", wholeOf(req.targetid()),
                                  reply.battlelist_size());
            // The record goes first, with the day's sweep counted and the battles' gold,
            // experience and oil: the result window shows the sweeps left and the level reached.
            if (reply.battlelist_size() > 0) {
                DseUserData& record = playerRecord(c.server());
                record.set_sweepcount(record.sweepcount() + 1);
                sweepGains(c, reply);
            }
            c.send(reply);
        });
    // A fight the battle replies accepted counts on the stage's record, a special stage's on the
    // special list the special screen reads its attacks from; a refused one does not.
    server.watch(ID_DseBattleStart, [get](Connection& c, const google::protobuf::Message& sent) {
        const auto* fought = dynamic_cast<const DseBattleStart*>(&sent);
        if (!fought || (fought->type() != 1 && fought->type() != 2) || fought->result() != 0) return;
        const int id = wholeOf(fought->targetid());
        if (id == 0) return;
        CampaignState& s = get(c.server());
        std::vector<StageData>& records = fought->type() == 2 ? s.special : s.stages;
        StageData* stage = recordOf(records, id);
        if (!stage) {
            stage = &records.emplace_back();
            stage->set_stageid(id);
        }
        stage->set_star(3);
        stage->set_todaycount(stage->todaycount() + 1);
        if (fought->type() == 2) return;
        if (id > s.last) s.last = id;
        // The progress lists the last stage of each campaign won (ids: campaign * 100 + stage).
        const auto next = s.table.upper_bound(id);
        const bool lastOfCampaign = s.table.count(id) && (next == s.table.end() || next->first / 100 != id / 100);
        if (lastOfCampaign && std::find(s.won.begin(), s.won.end(), id) == s.won.end()) s.won.push_back(id);
    });

    server.on<DceOwnedPaper>(ID_DceOwnedPaper, [get](Connection& c, const auto&) {
        CampaignState& s = get(c.server());
        DseOwnedPaper reply;
        for (int id : s.owned) reply.add_ownedpaper(id);
        c.send(reply);
    });
}

}  // namespace standin
