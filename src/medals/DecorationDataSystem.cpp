/*
 * Holds the decoration data shared by the decoration screens in one static state: the last owned
 * list and the scouted fleet's decorations. Server replies replace these lists whole, and a
 * successful equip edits the owned one in place. Raw entries become usable records through
 * recordOf, which joins the kind's table row with the instance's own values. Level caps and
 * property values are computed on request from the record and the player's level, and are not
 * stored.
 */
#include "medals/DecorationDataSystem.h"

#include "medals/DecorationSystems.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"

#include "lineup.pb.h"
#include "medals.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace DecorationDataSystem {

namespace {

// A null owned list means no reply has come yet, which differs from a reply with an empty list.
struct State {
    std::unique_ptr<DseSoulList> owned;
    std::vector<SoulData> other;
};
State& st() {
    static State s;
    return s;
}

constexpr int kCappedKinds[] = {30601, 40601, 50601, 50701};

// For these two kinds the table value is in hundredths of a percent; getPropNumValue and
// getPropUnit must agree on the set, so both ask here.
bool percentKind(int buff) { return buff == 21 || buff == 22; }

}  // namespace

void load() { st() = State{}; }

// The copy is stored before the list screen is told, so anything that screen reads back from here
// is already the new data.
void onListResponse(const DseSoulList& msg) {
    st().owned = std::make_unique<DseSoulList>(msg);
    platform::Log::writef("DecorationDataSystem.onListResponse {}", msg.soul().list_size());
    DecorationListSystem::onListResponse(getDecList());
}

// Ships without an id, with id "0" or without a decoration list are skipped but still use up one
// of the 8 places. The result replaces the previous fleet even when it is empty.
void otherDecList(const DseScoutSoldier& msg) {
    std::vector<SoulData> list;
    for (int i = 0; i < 8 && i < msg.ship_size(); ++i) {
        const ScoutShip& ship = msg.ship(i);
        if (!ship.has_id() || ship.id() == "0" || !ship.has_soullist()) continue;
        for (const SoulData& s : ship.soullist().list()) list.push_back(s);
    }
    st().other = std::move(list);
}

const DseSoulList* getPkgData() { return st().owned.get(); }

std::vector<SoulData> getDecList() {
    if (!st().owned) return {};
    const auto& l = st().owned->soul().list();
    return {l.begin(), l.end()};
}

std::pair<int, int> getDecTypeCount() { return {TYPE_COUNT, PROP_COUNT}; }
int getMaxCount() { return MAX_COUNT; }
bool isFull() { return st().owned && st().owned->soul().list_size() >= MAX_COUNT; }

// soulid names the kind and id names the single instance. The level is not taken from the message
// but derived from the experience points and the kind's quality.
std::optional<DecRecord> recordOf(const SoulData& soul) {
    auto r = MedalDecDataLib::getDataById(soul.soulid());
    if (!r) return std::nullopt;
    r->exp = soul.point();
    r->sid = soul.id();
    r->lvl = MedalDecExpDataLib::getLevelByExp(r->exp, r->quality);
    r->equipedshipid = soul.equipedshipid();
    return r;
}

std::optional<DecRecord> getDecDataBySid(const std::string& sid) {
    if (st().owned)
        for (const SoulData& s : st().owned->soul().list())
            if (s.id() == sid) return recordOf(s);
    for (const SoulData& s : st().other)
        if (s.id() == sid) return recordOf(s);
    return std::nullopt;
}

bool unlock() { return PlayerOptData::getLevel() >= UNLOCK_LEVEL; }

// The value grows linearly with level. A percent kind with buffValue 25 at level 3 gives 75 / 100
// = 0.75, any other kind gives 75. Passing a level previews that level instead of the record's
// own.
double getPropNumValue(const DecRecord& record, std::optional<int> level) {
    const double v = static_cast<double>(record.buffValue) * level.value_or(record.lvl);
    return percentKind(record.buff) ? v / 100.0 : v;
}

std::string getPropUnit(int buff) { return percentKind(buff) ? "%" : ""; }

std::string shortNumber(double v) {
    // The size limit keeps the cast to an integer within range. 12.0 becomes "12" and 0.75 stays
    // "0.75"; infinities and NaN fail the first test and go to the general format.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{:.14g}", v);
}

std::string getPropValue(const DecRecord& record, std::optional<int> level) {
    return shortNumber(getPropNumValue(record, level)) + getPropUnit(record.buff);
}

int getDecMaxLVL(int kindId) {
    const int level = PlayerOptData::getLevel();
    if (level < UNLOCK_LEVEL) return 0;
    // Checked before the general formula, which gives 50 at player level 100 but 55 at 110; these
    // kinds stay at 50. Below level 100 they follow the same path as the others.
    if (level >= 100 && std::find(std::begin(kCappedKinds), std::end(kCappedKinds), kindId) != std::end(kCappedKinds))
        return 50;
    if (auto row = MedalDecDataLib::getDataById(kindId); row && row->medalType == EXP_TYPE) return 1;
    // Integer division raises the cap by 5 for each full 10 levels past the unlock: player level
    // 40 gives 20, 57 gives 20 + 5 * 1 = 25, 99 gives 45.
    return 20 + 5 * ((level - UNLOCK_LEVEL) / 10);
}

// A failed reply, or one before the first list, changes nothing. Open panels hold their own copies
// of records, so they show the change only when refreshed.
void onEquipChange(const std::string& shipId, const DseEquipSoul& reply) {
    if (reply.res() != 0 || !st().owned) return;
    for (SoulData& s : *st().owned->mutable_soul()->mutable_list()) {
        if (s.id() == reply.oldsoulid()) s.set_equipedshipid("");
        if (s.id() == reply.soulid()) s.set_equipedshipid(shipId);
    }
}

}  // namespace DecorationDataSystem
