#include "harbour/CanUseSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "harbour/BaseUI.h"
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
#include <memory>

namespace CanUseSystem {

namespace {

enum Flag {
    Mail, Part, Bag, Activity, ActivityOil, Guard, GuardQuestion, Ship, Science, Military, Charge,
    Soldier, Shop, Supply, Jianzhang, Limit, Month, Medal, Friend, Chat, ActivityYYHD, ActivityXFFL,
    FlagCount
};

struct State {
    std::array<bool, FlagCount> flags{};
    std::unique_ptr<DseActivityData> record;
};

State& st() {
    static State s;
    return s;
}

// Display-clock hour and minute/second of the server's wall clock: the display clock is shifted
// so that the device's calendar shows the server zone's time.
struct WallTime {
    int hour, minute, second;
};
WallTime displayWallTime() {
    const int64_t t = PlayerOptData::getServerTime();
    int64_t local = (t + GlobalSystem::deviceOffset(t)) % 86400;
    if (local < 0) local += 86400;
    return {static_cast<int>(local / 3600), static_cast<int>(local / 60 % 60), static_cast<int>(local % 60)};
}

// A kind whose cheapest exchange is unknown cannot be reached.
bool reaches(const std::optional<long long>& cost, long long points) { return cost && *cost <= points; }

void onPlayerRecord(const std::any&) {
    auto& s = st();
    s.flags[Mail] = PlayerOptData::getUnreadmail() > 0 || PlayerOptData::getUngetmail() > 0;
    // Without exchange rows the server's badge message keeps the flag.
    if (!PaperChargeDataLib::getPaperChargeDataList().empty()) {
        const PaperChargeDataLib::Cheapest costs = PaperChargeDataLib::getPaperChargeCount();
        s.flags[Charge] = reaches(costs.junior, PlayerOptData::getJuniorpaper()) ||
                          reaches(costs.senior, PlayerOptData::getSeniorpaper());
    }
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIN_UI_FALG);
}

bool claimable(int id, const google::protobuf::RepeatedField<int32_t>& claimed) {
    if (!st().record) return false;
    return std::find(claimed.begin(), claimed.end(), id) == claimed.end();
}

bool anyClaimable(const std::map<int, CashTierRow>& rows, int reached, bool (*canGet)(int)) {
    for (const auto& [id, row] : rows)
        if (row.cashCount > 0 && row.cashCount <= reached && canGet(row.id)) return true;
    return false;
}

// Levels whose arrival lights the soldier badge, and the guard's.
constexpr std::array<int, 6> kSoldierLevels = {3, 10, 15, 20, 25, 30};
constexpr int kGuardLevel = 12;

void onLevelUp(const std::any& arg) {
    const int* level = std::any_cast<int>(&arg);
    if (!level) return;
    if (std::find(kSoldierLevels.begin(), kSoldierLevels.end(), *level) != kSoldierLevels.end()) setSoldierUseFlag(true);
    if (*level == kGuardLevel) setGuardUseFlag(true);
    if (LevelRewardDataLib::getListByGiftId(*level)) setActivityUseFlag(true);
    BaseUI::ShowActivityCanUse();
    BaseUI::ShowSoldierCanUse();
    BaseUI::ShowGuardCanUse();
}

}  // namespace

void load() {
    auto& s = st();
    s.flags.fill(false);
    s.record.reset();
    EventManager::removeEventListener(EventDefines::EVENT_MAIL_FALG, &onPlayerRecord);
    EventManager::addEventListener(EventDefines::EVENT_PLAYER_LEVEL_UP, &onLevelUp);
    EventManager::addEventListener(EventDefines::EVENT_ACTIVITY_DATA_FLAG, [](const std::any& arg) {
        if (const auto* record = std::any_cast<const DseActivityData*>(&arg); record && *record) setActivityData(**record);
    });
    MainSystem::setInitRow("CanUseSystem.init", [] { init(); });
    MainSystem::setTickRow("CanUseSystem.CheckGetOil", [] { CheckGetOil(); });
}

void init() { EventManager::addEventListener(EventDefines::EVENT_MAIL_FALG, &onPlayerRecord); }

#define CANUSE_FLAG(name, flag)                          \
    void set##name##UseFlag(bool on) { st().flags[flag] = on; } \
    bool get##name##UseFlag() { return st().flags[flag]; }

CANUSE_FLAG(Mail, Mail)
CANUSE_FLAG(Part, Part)
CANUSE_FLAG(Bag, Bag)
CANUSE_FLAG(Activity, Activity)
CANUSE_FLAG(ActivityOil, ActivityOil)
CANUSE_FLAG(Guard, Guard)
CANUSE_FLAG(GuardQuestion, GuardQuestion)
CANUSE_FLAG(Ship, Ship)
CANUSE_FLAG(Science, Science)
CANUSE_FLAG(Military, Military)
CANUSE_FLAG(Charge, Charge)
CANUSE_FLAG(Soldier, Soldier)
CANUSE_FLAG(Shop, Shop)
CANUSE_FLAG(Jianzhang, Jianzhang)
CANUSE_FLAG(Limit, Limit)
CANUSE_FLAG(Month, Month)
CANUSE_FLAG(Medal, Medal)
CANUSE_FLAG(Friend, Friend)
CANUSE_FLAG(Chat, Chat)
CANUSE_FLAG(ActivityYYHD, ActivityYYHD)
#undef CANUSE_FLAG

void setSupplyUseFlag(bool on) { st().flags[Supply] = on; }
bool getSupplyUseFlag() { return PlayerOptData::getLevel() >= 9 && st().flags[Supply]; }
bool getActivityXFFLUseFlag() { return st().flags[ActivityXFFL]; }

void applyActiveTips(const DseActiveTips& msg) {
    setActivityUseFlag(msg.activity());
    setGuardUseFlag(msg.guard());
    setShipUseFlag(msg.ship());
    setChargeUseFlag(msg.charge());
    setSoldierUseFlag(msg.soldier());
    setShopUseFlag(msg.spy());
    setSupplyUseFlag(msg.supply());
    setLimitUseFlag(msg.limitfight());
    setFriendUseFlag(msg.friendsys());
    setMedalUseFlag(msg.medal());
    setScienceUseFlag(msg.science());
    setMonthUseFlag(msg.monthsign());
    setJianzhangUseFlag(msg.captainsys());
}

void setActivityData(const DseActivityData& record) {
    st().record = std::make_unique<DseActivityData>(record);
}

const DseActivityData* getActivityData() { return st().record.get(); }

void CheckGetOil() {
    auto& s = st();
    if (!s.record) return;
    const int h = displayWallTime().hour;
    const bool available = (h >= 12 && h < 14 && !s.record->oil_noon()) || (h >= 18 && h < 20 && !s.record->oil_evening());
    s.flags[ActivityOil] = available;
    BaseUI::ShowActivityOilCanUse();
    if (available) s.flags[Activity] = true;
    BaseUI::ShowActivityCanUse();
}

bool isCanGetGood(int id) { return st().record && claimable(id, st().record->rechargelist()); }
bool XFFLisCanGetGood(int id) { return st().record && claimable(id, st().record->costlist()); }

void CheckActivityYYHD() {
    auto& s = st();
    if (!s.record) return;
    s.flags[ActivityYYHD] = false;
    if (!ActivitySystem::getStartFlag()) return;
    s.flags[ActivityYYHD] = anyClaimable(RechargeRewardDataLib::getDataList(), s.record->rechargecount(), &isCanGetGood);
}

void CheckActivityXFFL() {
    auto& s = st();
    if (!s.record) return;
    s.flags[ActivityXFFL] = false;
    if (!ActivityTabs::spendingRebateOpen()) return;
    s.flags[ActivityXFFL] = anyClaimable(CostRewardDataLib::getDataList(), s.record->costcount(), &XFFLisCanGetGood);
}

void CheckAllCanUseByTime() {
    const WallTime t = displayWallTime();
    if (t.minute != 0 || t.second != 0) return;
    st().flags[ActivityOil] = true;
    BaseUI::ShowActivityOilCanUse();
}

}  // namespace CanUseSystem
