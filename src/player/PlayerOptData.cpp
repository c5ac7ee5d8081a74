/*
 * Keeps the player record, both clocks and the recharge snapshot in one State object that the
 * setters write and the getters read. An arriving DseUserData passes through two steps:
 * processData stores the record, then FirstCharge compares the stored recharge data with its
 * snapshot. That order matters, as does the level check before the setters. Some setters also
 * raise events, so storing a record can trigger work elsewhere.
 */
#include "player/PlayerOptData.h"

#include "engine/Director.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/StartUp.h"
#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "platform/Log.h"
#include "player/PlayerHandlers.h"
#include "tutorial/TutorialRegistry.h"

#include "player.pb.h"

#include <algorithm>
#include <array>

namespace PlayerOptData {

namespace {

constexpr double kFirstChargeDelay = 0.2;

// The defaults describe the time before the first record. Level 0 in particular is how
// checkLevelUp knows that no level has been stored yet.
struct State {
    std::string name;
    int head = 0;
    int camp = 0;
    long long power = 0;
    long long gold = 0;
    int cash = 0;
    int level = 0;
    int exp = 0;
    int reputation = 0;
    int honour = 0;
    int oil = 0;
    int leadership = 0;
    std::int64_t lastRecoverTime = 0;
    int buildlevels = 0;
    std::int64_t lastcenterrecoverytime = 0;
    int costcashcount = 0;
    int techpoints = 0;
    int centergoldcount = 0;
    int unreadmail = 0;
    int ungetmail = 0;
    int juniorpaper = 0;
    int seniorpaper = 0;
    int guardcount = 0;
    int treasurestagecount = 0;
    int transstagecount = 0;
    int viplevel = 0;
    int totalbuy = 0;
    int buyoilcount = 0;
    int guidestep = 0;
    int monthCardId = 0;
    int dataDay = 0;
    int monthCardDate = 0;
    bool monthCardGet = false;
    int regDayCount = 0;
    int sweepCount = 0;
    std::vector<int> firstRechargeList;
    std::int64_t serverStartTime = 0;
    int electric = 0;
    std::int64_t electricLastRecoverTime = 0;
    int channel = 0;
    int militaryranktype = 10;
    int militaryrankhon = 0;
    std::int64_t regtime = 0;
    int prestige = 0;
    int arenaremaincount = 0;
    int treasureremaincount = 0;
    int carriageremaincount = 0;

    bool levelUpFlag = false;
    std::pair<int, int> currentExp{0, 0};

    // Set together and stepped together, so the gap between the two times stays fixed until the
    // next setServerTime.
    std::int64_t rawTime = 0;
    std::int64_t displayTime = 0;
    // Hours. A new zone reaches displayTime only at the next setServerTime.
    int zone = 0;

    // What FirstCharge last compared against. While chargeSeen is false there is no baseline yet,
    // which is different from a baseline with an empty list.
    bool chargeSeen = false;
    std::vector<int> chargeList;
    int chargeMonthCard = 0;
};

// Built on the first call, so no use of the record depends on the order of static initialisation.
// load() assigns over the same object rather than replacing it.
State& st() {
    static State s;
    return s;
}

// Has to run before setLevel, because it compares the stored level with the incoming one. The
// first record is silent: 0 to 12 does nothing, 12 to 13 sets the flag and dispatches 13, and 13
// to 13 or to a lower level does nothing. At the dispatch getLevel() still gives the old level, so
// the new one travels as the argument. The flag stays up until setLevelUpFlag(false) or load().
void checkLevelUp(int newLevel) {
    State& s = st();
    if (s.level == 0 || s.level >= newLevel) return;
    s.levelUpFlag = true;
    // The HUD's badges raise what the new level unlocks; the sharing level asks for the share code.
    EventManager::dispatchGameEvent(EventDefines::EVENT_PLAYER_LEVEL_UP, newLevel);
}

// A build newer than the one the version service announced shows no first-charge notice.
bool noticeAllowed() {
    // With no client build known the notice is allowed; with a client build but no server build it
    // is refused. With both, server 12 allows clients 11 and 12 and refuses 13.
    const StartUp::Globals& g = StartUp::globals();
    if (!g.ClientBuild) return true;
    return g.ServerBuild && *g.ServerBuild >= *g.ClientBuild;
}

// The build test is made now, not when the timer fires. The lambda holds its own copy of the id,
// so later changes to the record don't alter the notice.
void openFirstCharge(int id) {
    if (!noticeAllowed()) return;
    engine::Director::instance().scheduler().scheduleOnce(
        [id](double) { EventManager::dispatchGameEvent(EventDefines::EVENT_FIRST_CHARGE_FLAG, id); },
        kFirstChargeDelay);
}

}  // namespace

// The fresh State also drops the recharge snapshot, so the first record after a load is a baseline
// again and opens no notice.
void load() {
    st() = State{};
    BasicWatcher::setUserDataStep("PlayerOptData.processData", [](google::protobuf::Message& m) {
        processData(dynamic_cast<const DseUserData&>(m));
    });
    // Relies on processData having stored the new record. Run before it, the comparison would see
    // the previous list and card.
    BasicWatcher::setUserDataStep("PlayerOptData.FirstCharge", [](google::protobuf::Message&) { FirstCharge(); });
    PlayerHandlers::registerPlayerHandlers();
    // The getters are handed over as functions, not as values: at this point the level, guide
    // step, camp and head are all still 0.
    TutorialRegistry::registerNumber(TutorialRegistry::names::PlayerLevel, getLevel);
    TutorialRegistry::registerNumber(TutorialRegistry::names::PlayerGuideStep, getGuidestep);
    TutorialRegistry::registerNumber(TutorialRegistry::names::PlayerCamp, getCamp);
    TutorialRegistry::registerNumber(TutorialRegistry::names::PlayerHead, getHead);

}


// Leaves the clocks and the recharge snapshot alone. setSeniorpaper and setViplevel dispatch
// events in the middle of the sequence, so a listener that runs during the dispatch sees new
// values for the fields set above that call and old ones for those below. Moving a setter changes
// what such a listener can read.
void processData(const DseUserData& m) {
    checkLevelUp(m.level());
    setName(m.name());
    setHead(m.head());
    setCamp(m.camp());
    setPower(m.power());
    setGold(m.gold());
    setCash(m.cash());
    setLevel(m.level());
    setExp(m.exp());
    setReputation(m.reputation());
    setHonour(m.honour());
    setOil(m.oil());
    setLeaderShip(m.leadership());
    setLastRecoverTime(m.lastoilrecoverytime());
    setBuildlevels(m.buildlevels());
    setLastcenterrecoverytime(m.lastcenterrecoverytime());
    setCostcashcount(m.costcashcount());
    setTechpoints(m.techpoints());
    setCentergoldcount(m.centergoldcount());
    setUnreadmail(m.unreadmail());
    setUngetmail(m.ungetmail());
    setJuniorpaper(m.juniorpaper());
    setSeniorpaper(m.seniorpaper());
    setGuardcount(m.guardcount());
    setGuardtreasurestagecount(m.treasurestagecount());
    setGuardtransstagecount(m.transstagecount());
    setViplevel(m.viplevel());
    setTotalbuy(m.totalbuy());
    setBuyoilcount(m.buyoilcount());
    setGuidestep(m.guidestep());
    setMonthCardId(m.monthcardid());
    setDataDay(m.dataday());
    setMonthCardDate(m.monthcarddate());
    setMonthCardGet(m.monthcardreceived());
    setRegDayCount(m.regdaycount());
    setSweepCount(m.sweepcount());
    // The braces build a std::vector<int> from the repeated field, which the setter then moves
    // into the state, so the stored list does not refer to the message.
    setFirstRechargeList({m.firstrechargelist().begin(), m.firstrechargelist().end()});
    setserverstarttime(m.serverstarttime());
    setElectric(m.electric());
    setElectricLastRecoverTime(m.lastelecrecoverytime());
    setChannel(m.channel());
    setMilitaryranktype(m.militaryranktype());
    setMilitaryrankhon(m.militaryrankhon());
    setRegtime(m.regtime());
    setPrestige(m.prestige());
    setArenaremaincount(m.arenaremaincount());
    setTreasureremaincount(m.treasureremaincount());
    setCarriageremaincount(m.carriageremaincount());
}

// Opens at most one notice per record. The lengths are compared first: a different length means
// the list decides, and the month card is looked at only when the lengths match. Going from {1, 3}
// to {1, 3, 5} opens 5, even if the card changed in the same record; {1, 3} with a new card opens
// FIRST_CHARGE_MONTH_CARD.
void FirstCharge() {
    State& s = st();
    // The first record only sets the baseline. Otherwise recharges already on the account would be
    // announced at login.
    if (!s.chargeSeen) {
        s.chargeSeen = true;
        s.chargeList = s.firstRechargeList;
        s.chargeMonthCard = s.monthCardId;
        return;
    }
    const std::vector<int>& now = s.firstRechargeList;
    if (s.chargeList.size() == now.size() && s.chargeMonthCard == s.monthCardId) return;
    if (s.chargeList.size() == now.size()) {
        openFirstCharge(FIRST_CHARGE_MONTH_CARD);
    } else {
        // Finds the first position that differs. A list that only lost its tail, such as {1, 3} to
        // {1}, has no such position and opens nothing.
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The length test must come first: it counts entries past the old end as new and keeps
            // the index into chargeList in range.
            if (i >= s.chargeList.size() || s.chargeList[i] != now[i]) {
                openFirstCharge(now[i]);
                break;
            }
        }
    }
    // Taken over even when noticeAllowed refused the notice, so one change is not tried again with
    // every later record.
    s.chargeList = now;
    s.chargeMonthCard = s.monthCardId;
}

void setTimeZone(int zoneHours) { st().zone = zoneHours; }
int getTimeZone() { return st().zone; }

// With t = 1000000, zone 8 and a device one hour ahead of UTC, the raw time is 1000000 and the
// display time 1000000 + 28800 - 3600 = 1025200.
void setServerTime(std::int64_t t) {
    st().rawTime = t;
    st().displayTime = GlobalSystem::timeZoneChange(t, st().zone);
}

// Adds to the stored display time instead of converting again, so a change of the device's offset
// shows only after the next setServerTime.
void addServerTime() {
    ++st().rawTime;
    ++st().displayTime;
}

std::int64_t getServerTime() { return st().displayTime; }
std::int64_t getOldServerTime() { return st().rawTime; }

// The reference points into the live record, so its text changes with the next setName or load().
// Copy it to keep it.
const std::string& getName() { return st().name; }
void setName(std::string_view v) { st().name = std::string(v); }
int getHead() { return st().head; }
void setHead(int v) { st().head = v; }
int getCamp() { return st().camp; }
void setCamp(int v) { st().camp = v; }
long long getPower() { return st().power; }
void setPower(long long v) { st().power = v; }
long long getGold() { return st().gold; }
void setGold(std::string_view text) {
    // The result is empty for a text that is no number. The log takes at most 40 characters of the
    // text, since its length is up to the sender.
    const auto gold = Convert::asWholeClamped(text);
    // Gold past what the client can hold keeps the largest amount it can, never 0.
    if (gold && gold->clamped)
        platform::Log::writef("PlayerOptData: gold {} is past what the client holds; {} is kept", text.substr(0, 40),
                              gold->value);
    st().gold = gold ? gold->value : 0;
}
void setGold(long long v) { st().gold = v; }
int getCash() { return st().cash; }
void setCash(int v) { st().cash = v; }
int getLevel() { return st().level; }
void setLevel(int v) { st().level = v; }
int getExp() { return st().exp; }
void setExp(int v) {
    st().exp = v;
    st().currentExp = {0, 0};
}
int getReputation() { return st().reputation; }
void setReputation(int v) { st().reputation = v; }
int getHonour() { return st().honour; }
void setHonour(int v) { st().honour = v; }
int getOil() { return st().oil; }
void setOil(int v) { st().oil = v; }
int getLeaderShip() { return st().leadership; }
void setLeaderShip(int v) { st().leadership = v; }
std::int64_t getLastRecoverTime() { return st().lastRecoverTime; }
void setLastRecoverTime(std::int64_t v) { st().lastRecoverTime = v; }
int getBuildlevels() { return st().buildlevels; }
void setBuildlevels(int v) { st().buildlevels = v; }
std::int64_t getLastcenterrecoverytime() { return st().lastcenterrecoverytime; }
void setLastcenterrecoverytime(std::int64_t v) { st().lastcenterrecoverytime = v; }
int getCostcashcount() { return st().costcashcount; }
void setCostcashcount(int v) { st().costcashcount = v; }
int getTechpoints() { return st().techpoints; }
void setTechpoints(int v) { st().techpoints = v; }
int getCentergoldcount() { return st().centergoldcount; }
void setCentergoldcount(int v) { st().centergoldcount = v; }
int getUnreadmail() { return st().unreadmail; }
void setUnreadmail(int v) { st().unreadmail = v; }
int getUngetmail() { return st().ungetmail; }
void setUngetmail(int v) { st().ungetmail = v; }
int getJuniorpaper() { return st().juniorpaper; }
void setJuniorpaper(int v) { st().juniorpaper = v; }
int getSeniorpaper() { return st().seniorpaper; }
// Dispatches on each call, changed or not, so every player record raises the event.
void setSeniorpaper(int v) {
    st().seniorpaper = v;
    EventManager::dispatchGameEvent(EventDefines::EVENT_SENIOR_PAPER_FLAG);
}
int getGuardcount() { return st().guardcount; }
void setGuardcount(int v) { st().guardcount = v; }
int getGuardtreasurestagecount() { return st().treasurestagecount; }
void setGuardtreasurestagecount(int v) { st().treasurestagecount = v; }
int getGuardtransstagecount() { return st().transstagecount; }
void setGuardtransstagecount(int v) { st().transstagecount = v; }
int getViplevel() { return st().viplevel; }
// Like setSeniorpaper, this fires for every record and not only when the level changes.
void setViplevel(int v) {
    st().viplevel = v;
    // The monthly sign-in shows what the VIP level takes: while it is built, it asks for the
    // welfare data again.
    EventManager::dispatchGameEvent(EventDefines::EVENT_VIP_LEVEL_FLAG);
}
int getTotalbuy() { return st().totalbuy; }
void setTotalbuy(int v) { st().totalbuy = v; }
int getBuyoilcount() { return st().buyoilcount; }
void setBuyoilcount(int v) { st().buyoilcount = v; }
int getGuidestep() { return st().guidestep; }
void setGuidestep(int v) { st().guidestep = v; }
int getMonthCardId() { return st().monthCardId; }
void setMonthCardId(int v) {
    st().monthCardId = v;
    platform::Log::writef("*************monthCardId:{}", v);
}
int getDataDay() { return st().dataDay; }
void setDataDay(int v) { st().dataDay = v; }
int getMonthCardDate() { return st().monthCardDate; }
void setMonthCardDate(int v) {
    st().monthCardDate = v;
    platform::Log::writef("*************monthCardDate:{}", v);
}
bool getMonthCardGet() { return st().monthCardGet; }
void setMonthCardGet(bool v) { st().monthCardGet = v; }
int getRegDayCount() { return st().regDayCount; }
void setRegDayCount(int v) { st().regDayCount = v; }
int getSweepCount() { return st().sweepCount; }
void setSweepCount(int v) { st().sweepCount = v; }
// Refers to the live list, which the next record replaces; FirstCharge copies it for its snapshot
// for that reason.
const std::vector<int>& getFirstRechargeList() { return st().firstRechargeList; }
void setFirstRechargeList(std::vector<int> list) { st().firstRechargeList = std::move(list); }
std::int64_t getserverstarttime() { return st().serverStartTime; }
void setserverstarttime(std::int64_t v) { st().serverStartTime = v; }
int getElectric() { return st().electric; }
void setElectric(int v) { st().electric = v; }
std::int64_t getElectricLastRecoverTime() { return st().electricLastRecoverTime; }
void setElectricLastRecoverTime(std::int64_t v) { st().electricLastRecoverTime = v; }
int getChannel() { return st().channel; }
void setChannel(int v) { st().channel = v; }
int getMilitaryranktype() { return st().militaryranktype; }
void setMilitaryranktype(int v) { st().militaryranktype = v; }
int getMilitaryrankhon() { return st().militaryrankhon; }
void setMilitaryrankhon(int v) { st().militaryrankhon = v; }
std::int64_t getRegtime() { return st().regtime; }
void setRegtime(std::int64_t v) { st().regtime = v; }
int getPrestige() { return st().prestige; }
void setPrestige(int v) { st().prestige = v; }
int getArenaremaincount() { return st().arenaremaincount; }
void setArenaremaincount(int v) { st().arenaremaincount = v; }
int getTreasureremaincount() { return st().treasureremaincount; }
void setTreasureremaincount(int v) { st().treasureremaincount = v; }
int getCarriageremaincount() { return st().carriageremaincount; }
void setCarriageremaincount(int v) { st().carriageremaincount = v; }

// Both caps are client constants and not part of the record. AutoOilAdd asks for a refill only
// while the stored value is below them.
int getOilMax() { return OIL_MAX; }
int getElectricMax() { return ELECTRIC_MAX; }
std::pair<int, int> getCurrentExpData() { return st().currentExp; }
bool getLevelUpFlag() { return st().levelUpFlag; }
void setLevelUpFlag(bool on) { st().levelUpFlag = on; }

// Puts a comma before a digit when the number of digits from it to the end is a multiple of three.
// For 1234567 that is at index 1 (6 left) and index 4 (3 left), giving 1,234,567. The i > 0 test
// keeps 123 from becoming ",123", and the sign is added last so that it never counts as a digit.
std::string getGoldByThousandsStr() {
    const long long gold = st().gold;
    // Negated as unsigned, where wrapping is defined. Writing -gold would overflow for the lowest
    // long long, which has no positive counterpart.
    const unsigned long long magnitude =
        gold < 0 ? 0ULL - static_cast<unsigned long long>(gold) : static_cast<unsigned long long>(gold);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return gold < 0 ? "-" + out : out;
}

}  // namespace PlayerOptData
