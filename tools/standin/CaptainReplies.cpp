// The stand-in's answers to the captains: the owned captains, pieces and souls, recruitment of one
// and ten (with the tokens of the bag and the free claims), token purchases, level-ups,
// promotions, composition, dismissal with its refund, exchanges and assignment to a fleet slot,
// each checked as a game server would and answered with the result codes the client shows. The
// state comes from the scenario's "captains" section:
//   "captains": {"list": [{"id": 5013, "level": 12, "rank": 2}], "pieces": {"95013": 40},
//                "junior": 5000, "senior": 200, "exchanges": 0, "juniorLast": 0, "seniorLast": 0,
//                "fleet": [5013, 0], "firstFlag": false}
// "fleet" gives the captain of fleet slots 1 to 8 (0: none); the ships' fleet list carries them.
// Recruits and exchanges pick captains in a fixed round through the table, so a scenario's results
// are the same at every run. Gold, diamonds and tokens are the player record's and the bag's.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "captains.pb.h"
#include "common.pb.h"
#include "lineup.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kSlots = 8;

// A captain's row. A captain got twice turns into turnPiece pieces of pieceId, and pieceNum of
// them compose a new one. The two promotion lists run in parallel: entry 0 is the step from rank 1
// to 2, so they need the same length.
struct CaptainRowData {
    int id = 0, quality = 0, turnPiece = 0, pieceId = 0, pieceNum = 0;
    std::vector<long long> promoteCostSoul, promoteCostGold;
};
// Filled by position from columns 4 to 9 in readTables, so the order of the members must follow
// the order of the columns.
struct RecruitRow {
    int cd = 0, itemId = 0, freeItemId = 0, credit = 0, creditforten = 0;
    int gamblegold = 0;  // the gold a bought token brings besides
};
struct Tables {
    std::map<int, CaptainRowData> captains;
    // The row of a level holds the cost of reaching it, so going from 12 to 13 reads row 13.
    // Within a row the index is the quality less one.
    std::map<int, std::vector<long long>> gold, souls;  // level: by quality 1..6
    // Type 1 pays in junior souls, any other in senior souls; the count is for one whole captain.
    std::map<int, std::pair<int, int>> retire;          // quality: type, count
    // Price1 is paid in senior souls, price2 in junior ones. The number counts exchanges of both
    // kinds together.
    std::map<int, std::pair<int, int>> prices;          // exchange number: price1, price2
    std::map<int, RecruitRow> recruit;
    std::map<int, int> levelCap;                        // player level: captain level cap
};

// Keeps the order of the column's list, as callers index it by rank. Text that is not a number
// becomes 0.
std::vector<long long> numbers(const LibraryManager::Fields& f, int column) {
    std::vector<long long> out;
    for (const std::string& s : LibraryManager::listAt(f, column)) out.push_back(std::atoll(s.c_str()));
    return out;
}

Tables readTables() {
    using LibraryManager::intAt;
    using LibraryManager::wholeAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "captainData.txt").rows) {
        CaptainRowData r;
        r.id = intAt(f, 1);
        r.quality = intAt(f, 6);
        r.promoteCostSoul = numbers(f, 23);
        r.promoteCostGold = numbers(f, 24);
        r.turnPiece = intAt(f, 25);
        r.pieceId = intAt(f, 26);
        r.pieceNum = intAt(f, 27);
        t.captains[r.id] = r;
    }
    for (const auto& f : LibraryManager::parse(folder, "captainUpgradeData.txt").rows) {
        std::vector<long long> g, s;
        // Six gold costs from column 2 and six soul costs from column 8: quality 3 has index 2 and
        // reads columns 4 and 10. Both maps get the same levels, which lets later code look up
        // souls once the gold row is found.
        for (int q = 0; q < 6; ++q) {
            g.push_back(wholeAt(f, 2 + q));
            s.push_back(wholeAt(f, 8 + q));
        }
        t.gold[intAt(f, 1)] = g;
        t.souls[intAt(f, 1)] = s;
    }
    for (const auto& f : LibraryManager::parse(folder, "captainRetireData.txt").rows)
        t.retire[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3)};
    for (const auto& f : LibraryManager::parse(folder, "captainExchangePrice.txt").rows)
        t.prices[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3)};
    for (const auto& f : LibraryManager::parse(folder, "CaptainRecruitData.txt").rows)
        t.recruit[intAt(f, 1)] = {intAt(f, 4), intAt(f, 5), intAt(f, 6), intAt(f, 7), intAt(f, 8), intAt(f, 9)};
    for (const auto& f : LibraryManager::parse(folder, "exp.txt").rows) t.levelCap[intAt(f, 1)] = intAt(f, 13);
    return t;
}

// Level starts at 1 and rank runs from 1 to 4; the rank less one indexes the promotion costs, so
// it must not drop below 1.
struct Captain {
    int id = 0, level = 1, rank = 1;
};

struct State {
    std::vector<Captain> captains;
    std::map<int, int> pieces;
    long long junior = 0, senior = 0;
    int exchanges = 0;
    long long juniorLast = 0, seniorLast = 0;
    bool firstFlag = false;
    // Starts empty and is not read from the scenario, so each round begins at the first captain of
    // its pool.
    std::map<int, int> rounds;  // recruit kind (or 10 + exchange kind): captains given so far
};

// Reads the section with the struct's defaults for whatever is missing. Levels below 1 are raised
// to 1 and ranks are forced into 1 to 4, so that later indexing by rank holds.
State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* j = sectionOf(sc, "captains");
    if (!j) return s;
    if (auto list = j->find("list"); list != j->end() && list->is_array())
        for (const auto& e : *list)
            if (e.is_object()) s.captains.push_back({intOf(e, "id"), std::max(1, intOf(e, "level", 1)), std::clamp(intOf(e, "rank", 1), 1, 4)});
    // JSON object keys are text, so the piece ids are converted; entries with a count that is not
    // a whole number are passed over.
    if (auto p = j->find("pieces"); p != j->end() && p->is_object())
        for (const auto& [id, n] : p->items())
            if (n.is_number_integer()) s.pieces[std::atoi(id.c_str())] = n.get<int>();
    s.junior = intOf(*j, "junior");
    s.senior = intOf(*j, "senior");
    s.exchanges = intOf(*j, "exchanges");
    s.juniorLast = intOf(*j, "juniorLast");
    s.seniorLast = intOf(*j, "seniorLast");
    if (auto f = j->find("firstFlag"); f != j->end() && f->is_boolean()) s.firstFlag = f->get<bool>();
    return s;
}

// Gives exactly eight entries whatever the scenario holds: a shorter list is filled up with 0, a
// longer one is cut. An entry that is not a whole number leaves 0 in its place, so the others keep
// their slots.
std::vector<int> fleetOf(const Scenario& sc) {
    std::vector<int> fleet(kSlots, 0);
    const nlohmann::json* j = sectionOf(sc, "captains");
    if (!j) return fleet;
    if (auto f = j->find("fleet"); f != j->end() && f->is_array())
        for (size_t i = 0; i < static_cast<size_t>(kSlots) && i < f->size(); ++i)
            if ((*f)[i].is_number_integer()) fleet[i] = (*f)[i].get<int>();
    return fleet;
}

// One store is shared by all the captain handlers, so what one of them changes the next one sees.
struct Store : LazyState<State, makeState>, LazyTables<Tables, readTables> {
    // The ship of each fleet slot: the scenario's until the ships' first fleet list goes out.
    std::optional<std::vector<std::string>> ships;
    const std::vector<std::string>& fleetShips(Server& server) {
        // The scenario is read only while no list is held; once the watcher below has noted a sent
        // fleet list, that one is used, even if it is empty.
        if (!ships) ships = idsOf(sectionOr(server.scenario(), "ships"), "fleet");
        return *ships;
    }
};

// The captain of each slot, kept under a name on the server and not in the state above. The
// reference leads to the shared list itself, so an assignment made through it shows to whoever
// reads the list under that name.
std::vector<int>& fleetCaptains(Server& server) {
    return server.shared<std::vector<int>>("fleet.captains", [&server] { return fleetOf(server.scenario()); });
}

// The pointer leads into the vector, so it must not be used after a captain is added or removed.
// Null means not owned.
Captain* find(State& s, int id) {
    for (Captain& c : s.captains)
        if (c.id == id) return &c;
    return nullptr;
}

void sendList(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& list = c.server().make<DseCaptainList>(ID_DseCaptainList);
    for (const Captain& cap : s.captains) {
        CaptainData* d = list.add_captainlist();
        d->set_id(cap.id);
        d->set_upgradelevel(cap.level);
        d->set_promotelevel(cap.rank);
    }
    c.send(list);
}

// Sends the whole stock, including pieces whose count has fallen to 0, since spending leaves their
// entry in the map.
void sendPieces(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& list = c.server().make<DseCaptainPieceList>(ID_DseCaptainPieceList);
    for (const auto& [id, count] : s.pieces) {
        CaptainPieceData* p = list.add_captainpiecelist();
        p->set_id(id);
        p->set_count(count);
    }
    c.send(list);
}

void sendData(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& data = c.server().make<DseCaptainData>(ID_DseCaptainData);
    data.set_juniorcaptain(static_cast<int>(s.junior));
    data.set_seniorcaptain(static_cast<int>(s.senior));
    data.set_hasexchangetimes(s.exchanges);
    data.set_juniorlasttime(static_cast<int>(s.juniorLast));
    data.set_seniorlasttime(static_cast<int>(s.seniorLast));
    c.send(data);
}

// Sends a single captain, enough after a level-up or promotion; where captains are added or
// removed the whole list goes out instead.
void sendUpdate(Connection& c, const Captain& cap) {
    auto& update = c.server().make<DseUpdateCaptain>(ID_DseUpdateCaptain);
    CaptainData* d = update.mutable_captain();
    d->set_id(cap.id);
    d->set_upgradelevel(cap.level);
    d->set_promotelevel(cap.rank);
    c.send(update);
}

// Gives a captain, or its pieces when it is owned already; true when it came as pieces.
bool grant(State& s, const Tables& t, int id) {
    // An owned captain counts as come in pieces even when its row names no piece, in which case
    // nothing is added.
    if (find(s, id)) {
        auto it = t.captains.find(id);
        if (it != t.captains.end() && it->second.pieceId > 0) s.pieces[it->second.pieceId] += it->second.turnPiece;
        return true;
    }
    s.captains.push_back({id, 1, 1});
    return false;
}

// The next captain of the round for a recruit kind: qualities 1-4, 2-5, 3-5 and 5.
int nextRecruit(State& s, const Tables& t, int kind) {
    // Indexed by the kind less one, so the caller must have checked that the kind is 1 to 4.
    static constexpr int kLow[] = {1, 2, 3, 5}, kHigh[] = {4, 5, 5, 5};
    // The map runs by rising id, which gives the pool the same order at every run.
    std::vector<int> pool;
    for (const auto& [id, r] : t.captains)
        if (r.quality >= kLow[kind - 1] && r.quality <= kHigh[kind - 1]) pool.push_back(id);
    // Leaves before the modulo below, which an empty pool would make a division by zero.
    if (pool.empty()) return 0;
    // The counter rises with each recruit and wraps by the pool's size: with 3 captains in the
    // pool, a counter of 4 picks index 1 and becomes 5.
    return pool[static_cast<size_t>(s.rounds[kind]++) % pool.size()];
}

// Takes n tokens of a kind, the free ones first; false (nothing taken) when too few.
bool takeTokens(Server& server, const RecruitRow& r, int kind, int n) {
    // Kinds 2 and 3 alone have free tokens; for the others the bag's ordinary ones must suffice.
    const int free = kind == 2 || kind == 3 ? held(server, r.freeItemId) : 0;
    // Both stocks are added up before either is touched, so a refusal leaves the bag as it was.
    if (free + held(server, r.itemId) < n) return false;
    // With 3 free tokens and 10 needed, 3 free ones go and then 7 of the others; a negative count
    // takes from the bag.
    const int fromFree = std::min(free, n);
    if (fromFree > 0) give(server, r.freeItemId, -fromFree);
    if (n - fromFree > 0) give(server, r.itemId, -(n - fromFree));
    return true;
}

long long whole(double v) {
    const double f = std::floor(v);
    return static_cast<long long>(v - f > 0.4 ? f + 1 : f);
}

}  // namespace

void registerCaptainReplies(Server& server) {
    auto store = std::make_shared<Store>();
    // Called for its effect: the slot list exists from registration on, not just from the first
    // dismissal or assignment.
    fleetCaptains(server);
    // Notes the ships whenever a fleet list goes out, whoever sends it. The position in the list
    // is the slot, which the assignment below relies on.
    server.watch(ID_DseSoldierList, [store](Connection&, const google::protobuf::Message& sent) {
        const auto* fleet = dynamic_cast<const DseSoldierList*>(&sent);
        if (!fleet) return;
        store->ships.emplace();
        for (const SoldierData& d : fleet->soldierlist()) store->ships->push_back(d.shipid());
    });

    server.on<DceCaptainList>(ID_DceCaptainList, [store](Connection& c, const auto&) { sendList(c, *store); });
    server.on<DceCaptainPieceList>(ID_DceCaptainPieceList, [store](Connection& c, const auto&) {
        sendPieces(c, *store);
    });
    server.on<DceCaptainData>(ID_DceCaptainData, [store](Connection& c, const auto&) {
        sendData(c, *store);
        State& s = store->of(c.server());
        if (s.firstFlag) {
            // Cleared before sending, so the flag message goes out once, behind the first captain
            // data.
            s.firstFlag = false;
            c.send(c.server().make<DseCaptainFirstFlag>(ID_DseCaptainFirstFlag));
        }
    });

    // Codes: 1 no such kind, 2 too few tokens.
    server.on<DceRecruitCaptain>(ID_DceRecruitCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        auto& reply = c.server().make<DseRecruitCaptain>(ID_DseRecruitCaptain);
        const int kind = req.id();
        const int n = req.mode() == 2 ? 10 : 1;
        auto row = t.recruit.find(kind);
        int res = 0;
        // Ten at once exist for kind 3 alone. The tokens are taken as part of the next test, so
        // the kind must be settled first, or a refused recruit would cost tokens.
        if (row == t.recruit.end() || kind < 1 || kind > 4 || (n == 10 && kind != 3)) res = 1;
        else if (!takeTokens(c.server(), row->second, kind, n)) res = 2;
        reply.set_res(res);
        if (res == 0)
            for (int i = 0; i < n; ++i) {
                // Each captain is granted before the next is picked, so repeats inside one batch
                // count. With none owned and a pool of 4, ten recruits give 4 captains and then 6
                // lots of pieces.
                const int id = nextRecruit(s, t, kind);
                reply.add_captainid(id);
                reply.add_ishave(grant(s, t, id));
            }
        c.send(reply);
        if (res == 0) {
            sendList(c, *store);
            sendPieces(c, *store);
            sendBag(c);
        }
        platform::Log::writef("standin: recruit kind {} x{}: {}", kind, n, res);
    });

    // Free claims (mode 1): 2 not due yet. Purchases (mode 2): 1 too few diamonds; the tokens bought
    // bring their kind's gold each. 3 no such offer.
    server.on<DceBuyRecruitItem>(ID_DceBuyRecruitItem, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        auto& reply = c.server().make<DseBuyRecruitItem>(ID_DseBuyRecruitItem);
        DseUserData* record = recordOf(c.server());
        const long long now = c.server().now();
        int res = 0;
        // Offer 1 is a token of kind 2, offers 2 and 3 are one and ten tokens of kind 3. Other ids
        // also land on kind 3 here and are refused by the test below.
        const int kind = req.id() == 1 ? 2 : 3;
        auto row = t.recruit.find(kind);
        if (row == t.recruit.end() || req.id() < 1 || req.id() > 3 || (req.mode() == 1 && req.id() == 3)) {
            res = 3;
        } else if (req.mode() == 1) {
            // A reference, so that the claim below restarts the timer of its own kind.
            long long& last = kind == 2 ? s.juniorLast : s.seniorLast;
            // A claim is due as soon as exactly cd seconds have passed.
            if (now - last < row->second.cd) res = 2;
            else {
                // The wait starts again from the claim and not from when it fell due, so unclaimed
                // tokens do not pile up.
                last = now;
                give(c.server(), row->second.freeItemId, 1);
            }
        } else if (req.mode() == 2) {
            // The price for ten is a total of its own, not ten times the single price.
            const int price = req.id() == 3 ? row->second.creditforten : row->second.credit;
            const int tokens = req.id() == 3 ? 10 : 1;
            if (!record || record->cash() < price) res = 1;
            else {
                record->set_cash(record->cash() - price);
                give(c.server(), row->second.itemId, tokens);
                // The gold is per token: 1000 a token brings 10000 with the pack of ten. Widening
                // before the multiplication keeps the product out of int range limits.
                addGold(record, static_cast<long long>(row->second.gamblegold) * tokens);
            }
        } else {
            res = 3;
        }
        reply.set_res(res);
        c.send(reply);
        if (res == 0) {
            sendData(c, *store);
            sendBag(c);
            sendRecord(c);
        }
    });

    // Codes: 1 not owned, 2 at the table's top, 3 too little gold, 4 too few junior souls, 5 at the
    // cap of the player's level.
    server.on<DceUpgradeCaptain>(ID_DceUpgradeCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        Captain* cap = find(s, req.id());
        auto row = cap ? t.captains.find(cap->id) : t.captains.end();
        const auto capIt = record ? t.levelCap.find(record->level()) : t.levelCap.end();
        // Without a record or a row for the player's level the cap is about a billion, so in
        // effect the cost table sets the limit.
        const int limit = capIt == t.levelCap.end() ? 1 << 30 : capIt->second;
        int res = 0, raised = 0;
        if (!cap || row == t.captains.end()) res = 1;
        // Each pass tests and pays for one level, so a request for all levels stops exactly where
        // the means run out.
        while (res == 0) {
            const int q = row->second.quality - 1;
            // Looks up the level to be reached; no row for it means the captain is at the top.
            auto g = t.gold.find(cap->level + 1);
            int why = 0;
            if (g == t.gold.end()) why = 2;
            else if (goldOf(record) < g->second[static_cast<size_t>(q)]) why = 3;
            else if (s.junior < t.souls.at(cap->level + 1)[static_cast<size_t>(q)]) why = 4;
            else if (cap->level >= limit) why = 5;
            if (why) {
                // A reason to stop is a refusal only if nothing was raised. With gold for two
                // levels, a captain at 12 asked to go all the way ends at 14, and the answer is
                // still 0.
                if (raised == 0) res = why;
                break;
            }
            addGold(record, -g->second[static_cast<size_t>(q)]);
            // Paid from the same row that was tested above, before the level moves on and would
            // point to the next one.
            s.junior -= t.souls.at(cap->level + 1)[static_cast<size_t>(q)];
            ++cap->level;
            ++raised;
            if (!req.all()) break;
        }
        if (res == 0) sendUpdate(c, *cap);
        sendRes<DseUpgradeCaptain>(c, ID_DseUpgradeCaptain, req.id(), res);
        if (res == 0) {
            sendData(c, *store);
            sendRecord(c);
        }
    });

    // Codes: 1 not owned, 2 too few pieces, 3 at rank 4, 4 too little gold.
    server.on<DcePromoteCaptain>(ID_DcePromoteCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        Captain* cap = find(s, req.id());
        auto row = cap ? t.captains.find(cap->id) : t.captains.end();
        int res = 0;
        // Settles that captain and row exist before the later tests use them. The rank test
        // follows, because the costs after it are read at the rank less one.
        if (!cap || row == t.captains.end()) res = 1;
        else if (cap->rank >= 4 || static_cast<size_t>(cap->rank) > row->second.promoteCostSoul.size()) res = 3;
        else if (s.pieces[row->second.pieceId] < row->second.promoteCostSoul[static_cast<size_t>(cap->rank - 1)]) res = 2;
        else if (goldOf(record) < row->second.promoteCostGold[static_cast<size_t>(cap->rank - 1)]) res = 4;
        if (res == 0) {
            // Promotion uses the same pieces as composition, though the table column speaks of
            // souls. A captain at rank 2 pays entry 1 of both lists and becomes rank 3.
            s.pieces[row->second.pieceId] -= static_cast<int>(row->second.promoteCostSoul[static_cast<size_t>(cap->rank - 1)]);
            addGold(record, -row->second.promoteCostGold[static_cast<size_t>(cap->rank - 1)]);
            ++cap->rank;
            sendUpdate(c, *cap);
        }
        sendRes<DsePromoteCaptain>(c, ID_DsePromoteCaptain, req.id(), res);
        if (res == 0) {
            sendPieces(c, *store);
            sendRecord(c);
        }
    });

    // Codes: 1 too few pieces, 2 owned already, 3 no such piece, 4 nothing to compose (all).
    server.on<DceComposeCaptain>(ID_DceComposeCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        int res = 0;
        // Spends and adds without any test, so both callers below must first check the piece count
        // and that the captain is not owned.
        auto compose = [&](const CaptainRowData& r) {
            s.pieces[r.pieceId] -= r.pieceNum;
            s.captains.push_back({r.id, 1, 1});
        };
        if (req.all()) {
            int made = 0;
            // Goes by rising captain id and makes at most one of each captain. The stock is tested
            // afresh at each row, so pieces used for one captain are gone for the next.
            for (const auto& [id, r] : t.captains)
                if (r.pieceId > 0 && !find(s, id) && s.pieces.count(r.pieceId) && s.pieces[r.pieceId] >= r.pieceNum) {
                    compose(r);
                    ++made;
                }
            if (made == 0) res = 4;
        } else {
            // A single request names the piece and not the captain, so the rows are searched for
            // it. Should two rows share a piece, the later id is taken.
            const CaptainRowData* row = nullptr;
            for (const auto& [id, r] : t.captains)
                if (r.pieceId == req.id() && r.pieceId > 0) row = &r;
            // An owned captain is reported before a shortage of pieces, so the answer is 2 even
            // when both apply.
            if (!row) res = 3;
            else if (find(s, row->id)) res = 2;
            else if (s.pieces[row->pieceId] < row->pieceNum) res = 1;
            else compose(*row);
        }
        sendRes<DseComposeCaptain>(c, ID_DseComposeCaptain, req.id(), res);
        if (res == 0) {
            sendList(c, *store);
            sendPieces(c, *store);
        }
    });

    // Codes: 1 a captain not owned, 2 a captain on duty, 3 nothing to dismiss.
    server.on<DceFireCaptain>(ID_DceFireCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        const std::vector<int>& fleet = fleetCaptains(c.server());
        int res = req.id_size() == 0 ? 3 : 0;
        // Tests the whole request before anything is dismissed, so one refused id leaves all
        // captains in place. The first problem found sets the code.
        for (int id : req.id()) {
            if (res) break;
            if (!find(s, id)) res = 1;
            else if (std::find(fleet.begin(), fleet.end(), id) != fleet.end()) res = 2;
        }
        if (res == 0) {
            double gold = 0, junior = 0, senior = 0;
            for (int id : req.id()) {
                // An id given twice is no longer found the second time and is skipped, so it is
                // refunded once.
                Captain* cap = find(s, id);
                if (!cap) continue;
                const CaptainRowData& r = t.captains.at(id);
                // The quality is held within the six cost columns before it becomes an index.
                const size_t q = static_cast<size_t>(std::clamp(r.quality, 1, 6) - 1);
                // Pieces in stock are counted into the refund, as the stock of this captain's
                // piece is removed below.
                double pieces = s.pieces.count(r.pieceId) ? s.pieces[r.pieceId] : 0;
                // Adds up the costs of the levels gone through, the present one included: at level
                // 3 it sums rows 1, 2 and 3, passing over a level without a row.
                for (int l = 1; l <= cap->level; ++l)
                    if (t.gold.count(l)) {
                        gold += static_cast<double>(t.gold.at(l)[q]);
                        junior += static_cast<double>(t.souls.at(l)[q]);
                    }
                // Undoes the promotions: rank 3 gives back entries 0 and 1, the gold as gold and
                // the pieces towards the soul refund.
                for (int k = 1; k < cap->rank && static_cast<size_t>(k) <= r.promoteCostSoul.size(); ++k) {
                    gold += static_cast<double>(r.promoteCostGold[static_cast<size_t>(k - 1)]);
                    pieces += static_cast<double>(r.promoteCostSoul[static_cast<size_t>(k - 1)]);
                }
                // The captain itself counts as one, and its pieces as the captains they are worth.
                // With turnPiece 20 and 30 pieces that is 2.5, so a retire count of 100 pays 250
                // souls.
                const double equivalents = 1 + (r.turnPiece > 0 ? pieces / r.turnPiece : 0);
                if (auto rt = t.retire.find(r.quality); rt != t.retire.end())
                    (rt->second.first == 1 ? junior : senior) += equivalents * rt->second.second;
                s.pieces.erase(r.pieceId);
                // Removed last, since the captain's level and rank are read through a pointer into
                // this vector until here.
                s.captains.erase(std::remove_if(s.captains.begin(), s.captains.end(), [id](const Captain& x) { return x.id == id; }),
                                 s.captains.end());
            }
            // Type 1 gives back 80 percent, any other type the full sum. The factor and the
            // rounding apply to the totals, so fractions of several captains add up first.
            const double factor = req.type() == 1 ? 0.8 : 1;
            addGold(recordOf(c.server()), whole(gold * factor));
            s.junior += whole(junior * factor);
            s.senior += whole(senior * factor);
        }
        auto& reply = c.server().make<DseFireCaptain>(ID_DseFireCaptain);
        // The ids go back with a refusal too, so the answer always names what was asked.
        for (int id : req.id()) reply.add_id(id);
        reply.set_type(req.type());
        reply.set_res(res);
        c.send(reply);
        if (res == 0) {
            sendList(c, *store);
            sendPieces(c, *store);
            sendData(c, *store);
            sendRecord(c);
        }
    });

    // Codes: 1 too few souls, 2 no such kind, 3 past the price table.
    server.on<DceExchangeCaptain>(ID_DceExchangeCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        static constexpr int kSenior[] = {5013, 5021, 5025, 5026}, kJunior[] = {4008, 4013, 4016, 4024};
        auto& reply = c.server().make<DseExchangeCaptain>(ID_DseExchangeCaptain);
        // Prices are numbered from 1: after no exchanges the first row applies, and past the last
        // row the exchange is refused with 3.
        const auto price = t.prices.find(s.exchanges + 1);
        int res = 0;
        if (req.type() != 1 && req.type() != 2) res = 2;
        else if (price == t.prices.end()) res = 3;
        else if ((req.type() == 1 ? s.senior : s.junior) < (req.type() == 1 ? price->second.first : price->second.second)) res = 1;
        if (res == 0) {
            (req.type() == 1 ? s.senior : s.junior) -= req.type() == 1 ? price->second.first : price->second.second;
            // Raised for both kinds, so an exchange for junior souls also moves the next senior
            // one to the following price.
            ++s.exchanges;
            // Keys 11 and 12 keep these rounds apart from recruit kinds 1 to 4. The fifth senior
            // exchange has turn 0 again and gives 5013, which comes as pieces if still owned.
            const int turn = s.rounds[10 + req.type()]++ % 4;
            const int id = req.type() == 1 ? kSenior[turn] : kJunior[turn];
            reply.set_id(id);
            reply.set_ishave(grant(s, t, id));
        }
        reply.set_res(res);
        c.send(reply);
        if (res == 0) {
            sendList(c, *store);
            sendPieces(c, *store);
            sendData(c, *store);
        }
    });

    // Codes: 1 not owned, 2 no ship in the slot, 3 the captain already commands it.
    server.on<DceEquipCaptain>(ID_DceEquipCaptain, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        std::vector<int>& fleet = fleetCaptains(c.server());
        auto& reply = c.server().make<DseEquipCaptain>(ID_DseEquipCaptain);
        // Whether the slot holds a ship is the ships' to say: the fleet list they sent last.
        const std::vector<std::string>& ships = store->fleetShips(c.server());
        // Positions count from 0. A slot past the end of the list, an empty id and the id "0" all
        // mean that no ship is there.
        const bool shipThere = req.pos() >= 0 && static_cast<size_t>(req.pos()) < ships.size() &&
                               !ships[static_cast<size_t>(req.pos())].empty() && ships[static_cast<size_t>(req.pos())] != "0";
        int res = 0;
        if (!find(s, req.captainid())) res = 1;
        else if (req.pos() < 0 || req.pos() >= kSlots || !shipThere) res = 2;
        else if (fleet[static_cast<size_t>(req.pos())] == req.captainid()) res = 3;
        reply.set_res(res);
        reply.set_captainid(req.captainid());
        reply.set_pos(req.pos());
        if (res == 0) {
            // Read before the slots change, so the answer can name the captain who is relieved, or
            // 0.
            reply.set_oldcaptainid(fleet[static_cast<size_t>(req.pos())]);
            // A captain commands one slot at most, so the old post is cleared first; done after
            // the assignment, this would clear the new one as well. With [5013, 0], moving 5013 to
            // position 1 gives [0, 5013].
            for (int& id : fleet)
                if (id == req.captainid()) id = 0;
            fleet[static_cast<size_t>(req.pos())] = req.captainid();
        }
        c.send(reply);
        if (res == 0)
            if (auto fleetList = c.server().reply(ID_DceSoldierList)) {
                // Runs the ships' own handler for a fleet list request, so the client gets the
                // list again after the change. Without such a handler or message nothing more is
                // sent.
                auto* ask = c.server().message(ID_DceSoldierList);
                if (ask) fleetList(c, *ask);
            }
    });
}

}  // namespace standin
