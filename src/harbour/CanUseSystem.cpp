/*
 * Derives badge flags from three kinds of input and stores them through the setters of
 * CanUseFlags.h, which also holds the status record read here. Events bring the player record,
 * level-ups and that record; applyActiveTips copies the server's message over thirteen flags; the
 * Check functions work from the clock or the record. Until a record has arrived, the checks that
 * need it leave their flags as they are. load must run before init, since load clears the flags
 * and removes the listener that init adds.
 */
#include "harbour/CanUseSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperTables.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ActivityTabs.h"
#include "welfare/WelfareTables.h"

#include "toolkit.pb.h"
#include "welfare.pb.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace CanUseSystem {

namespace {

// Display-clock hour and minute/second of the server's wall clock: the display clock is shifted
// so that the device's calendar shows the server zone's time.
struct WallTime {
    int hour, minute, second;
};
// With t = 1700000000 and an offset of 28800, the sum is 22400 seconds into the day, which gives
// 6:13:20.
WallTime displayWallTime() {
    const int64_t t = PlayerOptData::getServerTime();
    int64_t local = (t + GlobalSystem::deviceOffset(t)) % 86400;
    // The remainder of a negative sum is negative in C++: -3600 becomes 82800, which is 23:00, so
    // the hour stays within 0 to 23.
    if (local < 0) local += 86400;
    return {static_cast<int>(local / 3600), static_cast<int>(local / 60 % 60), static_cast<int>(local % 60)};
}

// A kind whose cheapest exchange is unknown cannot be reached.
bool reaches(const std::optional<long long>& cost, long long points) { return cost && *cost <= points; }

void onPlayerRecord() {
    setMailUseFlag(PlayerOptData::getUnreadmail() > 0 || PlayerOptData::getUngetmail() > 0);
    // Without exchange rows the server's badge message keeps the flag.
    if (!PaperChargeDataLib::getPaperChargeDataList().empty()) {
        const PaperChargeDataLib::Cheapest costs = PaperChargeDataLib::getPaperChargeCount();
        // One affordable kind is enough, and the flag is also cleared here once neither is in
        // reach.
        setChargeUseFlag(reaches(costs.junior, PlayerOptData::getJuniorpaper()) ||
                         reaches(costs.senior, PlayerOptData::getSeniorpaper()));
    }
}

// The list holds ids already taken, so an id absent from it is still open.
bool claimable(int id, const google::protobuf::RepeatedField<int32_t>& claimed) {
    if (!getActivityData()) return false;
    return std::find(claimed.begin(), claimed.end(), id) == claimed.end();
}

// With 100 reached and tiers of 50, 100 and 200, the first two are asked about and one unclaimed
// tier is enough. Rows with a cashCount of zero or less are skipped.
bool anyClaimable(const std::map<int, CashTierRow>& rows, int reached, bool (*canGet)(int)) {
    for (const auto& [id, row] : rows)
        if (row.cashCount > 0 && row.cashCount <= reached && canGet(row.id)) return true;
    return false;
}

// Levels whose arrival lights the soldier badge, and the guard's.
constexpr std::array<int, 6> kSoldierLevels = {3, 10, 15, 20, 25, 30};
constexpr int kGuardLevel = 12;

// Only raises flags. The level must match exactly, so an event for level 11 does not light the
// soldier badge meant for 10.
void onLevelUp(const int& level) {
    if (std::find(kSoldierLevels.begin(), kSoldierLevels.end(), level) != kSoldierLevels.end()) setSoldierUseFlag(true);
    if (level == kGuardLevel) setGuardUseFlag(true);
    if (LevelRewardDataLib::getListByGiftId(level)) setActivityUseFlag(true);
}

}  // namespace

void load() {
    resetFlags();
    EventManager::removeEventListener(EventDefines::EVENT_MAIL_FALG, &onPlayerRecord);
    EventManager::addEventListener(EventDefines::EVENT_PLAYER_LEVEL_UP, &onLevelUp);
    EventManager::addEventListener(EventDefines::EVENT_ACTIVITY_DATA_FLAG, [](const DseActivityData* const& record) {
        // A null record is ignored and the previous copy stays in force.
        if (record) setActivityData(*record);
    });
    MainSystem::setInitRow("CanUseSystem.init", [] { init(); });
    MainSystem::setTickRow("CanUseSystem.CheckGetOil", [] { CheckGetOil(); });
}

void init() { EventManager::addEventListener(EventDefines::EVENT_MAIL_FALG, &onPlayerRecord); }


// The stored flag is untouched, so one set at level 8 shows at level 9 without being set again.
bool getSupplyUseFlag() { return PlayerOptData::getLevel() >= 9 && supplyUseFlagAsSet(); }

void applyActiveTips(const DseActiveTips& msg) {
    setActivityUseFlag(msg.activity());
    setGuardUseFlag(msg.guard());
    setShipUseFlag(msg.ship());
    setChargeUseFlag(msg.charge());
    setSoldierUseFlag(msg.soldier());
    // The shop mark travels in the message field named spy.
    setShopUseFlag(msg.spy());
    setSupplyUseFlag(msg.supply());
    setLimitUseFlag(msg.limitfight());
    setFriendUseFlag(msg.friendsys());
    setMedalUseFlag(msg.medal());
    setScienceUseFlag(msg.science());
    setMonthUseFlag(msg.monthsign());
    setJianzhangUseFlag(msg.captainsys());
}

void CheckGetOil() {
    const DseActivityData* record = getActivityData();
    if (!record) return;
    const int h = displayWallTime().hour;
    // The end hours are excluded: noon oil runs from 12:00:00 to 13:59:59, evening oil from
    // 18:00:00 to 19:59:59.
    const bool available = (h >= 12 && h < 14 && !record->oil_noon()) || (h >= 18 && h < 20 && !record->oil_evening());
    setActivityOilUseFlag(available);
    // Raised but not cleared here, because level rewards and the server's message light the same
    // flag.
    if (available) setActivityUseFlag(true);
}

bool isCanGetGood(int id) { return getActivityData() && claimable(id, getActivityData()->rechargelist()); }
bool XFFLisCanGetGood(int id) { return getActivityData() && claimable(id, getActivityData()->costlist()); }

void CheckActivityYYHD() {
    const DseActivityData* record = getActivityData();
    if (!record) return;
    // Cleared before the event test, so a closed event leaves the mark off.
    setActivityYYHDUseFlag(false);
    if (!ActivitySystem::getStartFlag()) return;
    setActivityYYHDUseFlag(anyClaimable(RechargeRewardDataLib::getDataList(), record->rechargecount(), &isCanGetGood));
}

void CheckActivityXFFL() {
    const DseActivityData* record = getActivityData();
    if (!record) return;
    setActivityXFFLUseFlag(false);
    if (!ActivityTabs::spendingRebateOpen()) return;
    setActivityXFFLUseFlag(anyClaimable(CostRewardDataLib::getDataList(), record->costcount(), &XFFLisCanGetGood));
}

void CheckAllCanUseByTime() {
    const WallTime t = displayWallTime();
    if (t.minute != 0 || t.second != 0) return;
    setActivityOilUseFlag(true);
}

}  // namespace CanUseSystem
