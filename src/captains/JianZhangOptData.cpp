/*
 * Keeps the owned captains and the held pieces in one State shared by the whole program, and works
 * out what a captain's row means at its level and rank. Server messages replace the two lists
 * through processData and addPieceData, while UpdateCaptain changes a single record in place. The
 * functions in CaptainRules change nothing; promotable, composable and refund read the piece
 * counts from the State, so their answers follow the last piece message. Captains should be stored
 * before pieces, because addPieceData asks ownsPiece about them.
 */
#include "captains/JianZhangOptData.h"

#include "frame/CanUseFlags.h"
#include "frame/Convert.h"
#include "platform/Log.h"
#include "ships/ShipSystem.h"

#include "captains.pb.h"

#include <algorithm>
#include <cmath>

namespace {

struct State {
    std::vector<JianZhangOptData::Ptr> captains;
    std::vector<CaptainPieceData> pieces;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

JianZhangOptData::JianZhangOptData(const CaptainData& server)
    : baseData(CaptainDataLib::getDataBtId(server.id())), serverData(server) {}

void JianZhangOptData::load() { st() = State{}; }

// Higher quality comes first, then higher rank, then higher level, then the lower id, so two
// captains with different ids never tie. A record without a row counts as quality 0.
bool JianZhangOptData::sortList(const JianZhangOptData& a, const JianZhangOptData& b) {
    const int qa = a.baseData ? a.baseData->quality : 0, qb = b.baseData ? b.baseData->quality : 0;
    if (qa != qb) return qa > qb;
    if (a.rank() != b.rank()) return a.rank() > b.rank();
    if (a.level() != b.level()) return a.level() > b.level();
    return a.serverData.id() < b.serverData.id();
}

void JianZhangOptData::processData(const google::protobuf::RepeatedPtrField<CaptainData>& captains) {
    State& s = st();
    // The records are made anew, so a Ptr taken before this call keeps its old data and is no
    // longer the one in the list.
    s.captains.clear();
    for (const CaptainData& c : captains) {
        auto record = std::make_shared<JianZhangOptData>(c);
        if (!record->baseData) {
            platform::Log::writef("JianZhangOptData: no captain row for id {}", c.id());
            continue;
        }
        s.captains.push_back(std::move(record));
    }
    std::stable_sort(s.captains.begin(), s.captains.end(),
                     [](const Ptr& a, const Ptr& b) { return sortList(*a, *b); });
}

const std::vector<JianZhangOptData::Ptr>& JianZhangOptData::getDataList() { return st().captains; }

JianZhangOptData::Ptr JianZhangOptData::getDataById(int id) {
    for (const Ptr& c : st().captains)
        if (c->serverData.id() == id) return c;
    return nullptr;
}

void JianZhangOptData::UpdateCaptain(const CaptainData& captain) {
    for (const Ptr& c : st().captains)
        if (c->baseData && c->baseData->id == captain.id()) {
            // Written into the shared record, so a screen that holds its Ptr sees the new level
            // and rank at once.
            c->serverData = captain;
            return;
        }
}

bool JianZhangOptData::ownsPiece(int pieceId) {
    for (const Ptr& c : st().captains)
        if (c->baseData && c->baseData->pieceId == pieceId) return true;
    return false;
}

void JianZhangOptData::addPieceData(const google::protobuf::RepeatedPtrField<CaptainPieceData>& pieces) {
    State& s = st();
    s.pieces.assign(pieces.begin(), pieces.end());
    // The flag becomes true when at least one captain not owned can be composed: with pieceNum 30,
    // holding 30 is enough. It is worked out only here, so a new captain list alone does not
    // change it.
    bool flag = false;
    for (const CaptainPieceData& p : s.pieces) {
        if (!p.has_id() || ownsPiece(p.id())) continue;
        const CaptainRow* row = CaptainDataLib::getDataBtPieceId(p.id());
        if (row && row->pieceNum <= p.count()) flag = true;
    }
    CanUseSystem::setJianzhangUseFlag(flag);
}

std::optional<int> JianZhangOptData::getPieceListById(int pieceId) {
    for (const CaptainPieceData& p : st().pieces)
        if (p.id() == pieceId) return p.count();
    return std::nullopt;
}

namespace CaptainRules {

// Rank picks the entry in both lists and level 1 adds nothing: a basic entry of 100 and an upgrade
// entry of 5 at level 4 give 100 + 5 x 3 = 115.
Values valuesAt(const CaptainRow& row, int rank, int level) {
    const CaptainList* basic[] = {&row.basicHp, &row.basicFireAttack, &row.basicExplosionAttack, &row.basicFireDefen,
                                  &row.basicExpDefen};
    const CaptainList* add[] = {&row.upgradeAddHp, &row.upgradeAddFireAttack, &row.upgradeAddExplosionAttack,
                                &row.upgradeAddFireDefen, &row.upgradeAddExpDefen};
    Values out;
    for (int i = 0; i < 5; ++i)
        out.v[i] = captainEntry(*basic[i], rank).value_or(0) + captainEntry(*add[i], rank).value_or(0) * (level - 1);
    return out;
}

std::string valueText(double v) { return Convert::numberText(v); }

std::optional<long long> promoteSoulCost(const CaptainRow& row, int rank) {
    if (rank < 1 || rank > 3) return std::nullopt;
    const auto cost = captainEntry(row.promoteCostSoul, rank);
    if (!cost) return std::nullopt;
    return Convert::asWhole(*cost);
}

bool promotable(const JianZhangOptData& c) {
    if (!c.baseData) return false;
    const auto cost = promoteSoulCost(*c.baseData, c.rank());
    return cost && JianZhangOptData::pieces(c.baseData->pieceId) >= *cost;
}

bool firstSkillActive(const CaptainRow& row, int level, int shipCountry) {
    return row.country == shipCountry && level >= row.activeLvLimit1;
}

bool secondSkillActive(const CaptainRow& row, int level, int shipType) {
    const int bit = ShipSystem::typeMaskBit(shipType);
    return bit != 0 && (row.goodat & bit) != 0 && level >= row.activeLvLimit2;
}

bool composable(const CaptainRow& row) {
    if (row.pieceId <= 0 || JianZhangOptData::getDataById(row.id)) return false;
    return JianZhangOptData::pieces(row.pieceId) >= row.pieceNum;
}

namespace {
// Up from a fractional part above 0.4, down otherwise.
long long whole(double v) {
    const double floor = std::floor(v);
    return Convert::asWhole(v - floor > 0.4 ? floor + 1 : floor).value_or(0);
}
}  // namespace

Refund refund(const std::vector<JianZhangOptData::Ptr>& captains, int type) {
    double gold = 0, senior = 0, junior = 0;
    for (const JianZhangOptData::Ptr& c : captains) {
        if (!c || !c->baseData) continue;
        const CaptainRow& row = *c->baseData;
        const int q = row.quality;
        double pieces = JianZhangOptData::pieces(row.pieceId);
        // Levels count through the current one, while ranks stop one short of it: a captain at
        // level 3 and rank 3 adds level rows 1 to 3 and promotion entries 1 and 2.
        for (int level = 1; level <= c->level(); ++level)
            if (const CaptainUpgradeRow* u = CaptainUpgradeData::getDataBylevel(level)) {
                gold += static_cast<double>(u->gold(q));
                junior += static_cast<double>(u->souls(q));
            }
        for (int r = 1; r < c->rank(); ++r) {
            gold += captainEntry(row.promoteCostGold, r).value_or(0);
            pieces += captainEntry(row.promoteCostSoul, r).value_or(0);
        }
        // A row without turnPiece gives no further captain equivalents for its pieces.
        const double equivalents = 1 + (row.turnPiece > 0 ? pieces / row.turnPiece : 0);
        // With turnPiece 10, 15 pieces held and 5 spent on promotions, one captain counts as 1 +
        // 20 / 10 = 3. A retire count of 4 then gives 12 souls, junior for row type 1 and senior
        // otherwise.
        if (const auto r = CaptainRetireDataLib::getJieGuData(q)) (r->type == 1 ? junior : senior) += equivalents * r->count;
    }
    // Dismissal type 1 pays 80 percent, applied to the sums before rounding: 12 souls become 9.6,
    // which whole turns into 10.
    if (type == 1) {
        gold *= 0.8;
        senior *= 0.8;
        junior *= 0.8;
    }
    return {whole(gold), whole(senior), whole(junior)};
}

}  // namespace CaptainRules
