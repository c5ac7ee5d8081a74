#include "harbour/CanUseSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "support/TestEnv.h"

#include "toolkit.pb.h"
#include "welfare.pb.h"

#include <algorithm>

namespace {

// 2026-01-01 00:00:00 of the display clock; the device's calendar reads it as the server's wall time.
constexpr int64_t kDay = 1767225600;

class RedDotTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        EventManager::load();
        MainSystem::resetRows();
        MainSystem::load();
        CanUseSystem::load();
        CanUseSystem::Sources s;
        s.displayTime = [this] { return now; };
        s.playerLevel = [this] { return level; };
        s.unreadMail = [this] { return unread; };
        s.unclaimedMail = [] { return 0; };
        s.paperCosts = [] { return std::pair<long long, long long>{50, 20}; };
        s.juniorPaper = [this] { return junior; };
        s.seniorPaper = [] { return 0LL; };
        s.rechargeRewardRows = [this] { return rows; };
        s.rechargeEventRunning = [this] { return running; };
        CanUseSystem::setSources(s);
        CanUseSystem::setHud({[this] { ++oilNotes; }, [this] { ++activityMarks; }});
    }
    void TearDown() override {
        CanUseSystem::setSources({});
        CanUseSystem::setHud({});
        EventManager::load();
        TestEnv::TearDown();
    }
    void at(int hour, int minute = 0, int second = 0) { now = kDay + hour * 3600 + minute * 60 + second; }
    void record(bool noon, bool evening) {
        DseActivityData d;
        d.set_oil_noon(noon);
        d.set_oil_evening(evening);
        CanUseSystem::setActivityData(d);
    }

    int64_t now = kDay;
    int level = 20, unread = 0, oilNotes = 0, activityMarks = 0;
    long long junior = 0;
    bool running = true;
    std::vector<CanUseSystem::RewardRow> rows;
};

TEST_F(RedDotTest, EveryFlagStartsFalseAndHoldsWhatItsSetterWrote) {
    using namespace CanUseSystem;
    struct Flag {
        void (*set)(bool);
        bool (*get)();
    } flags[] = {
        {setMailUseFlag, getMailUseFlag},         {setPartUseFlag, getPartUseFlag},
        {setBagUseFlag, getBagUseFlag},           {setActivityUseFlag, getActivityUseFlag},
        {setActivityOilUseFlag, getActivityOilUseFlag}, {setGuardUseFlag, getGuardUseFlag},
        {setGuardQuestionUseFlag, getGuardQuestionUseFlag}, {setShipUseFlag, getShipUseFlag},
        {setScienceUseFlag, getScienceUseFlag},   {setMilitaryUseFlag, getMilitaryUseFlag},
        {setChargeUseFlag, getChargeUseFlag},     {setSoldierUseFlag, getSoldierUseFlag},
        {setShopUseFlag, getShopUseFlag},         {setSupplyUseFlag, getSupplyUseFlag},
        {setJianzhangUseFlag, getJianzhangUseFlag}, {setLimitUseFlag, getLimitUseFlag},
        {setMonthUseFlag, getMonthUseFlag},       {setMedalUseFlag, getMedalUseFlag},
        {setFriendUseFlag, getFriendUseFlag},     {setChatUseFlag, getChatUseFlag},
        {setActivityYYHDUseFlag, getActivityYYHDUseFlag},
    };
    for (auto& f : flags) EXPECT_FALSE(f.get());
    EXPECT_FALSE(getActivityXFFLUseFlag());
    for (size_t i = 0; i < std::size(flags); ++i) {
        flags[i].set(true);
        for (size_t j = 0; j < std::size(flags); ++j) EXPECT_EQ(flags[j].get(), j == i) << i << " " << j;
        flags[i].set(false);
    }
    setBagUseFlag(true);
    load();
    EXPECT_FALSE(getBagUseFlag());
    EXPECT_EQ(getActivityData(), nullptr);
}

TEST_F(RedDotTest, SupplyMarkWaitsForLevelNine) {
    CanUseSystem::setSupplyUseFlag(true);
    level = 8;
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());
    level = 9;
    EXPECT_TRUE(CanUseSystem::getSupplyUseFlag());
}

TEST_F(RedDotTest, BadgeMessageSetsItsThirteenFlagsEitherWay) {
    CanUseSystem::setGuardUseFlag(true);  // a level-up set it
    DseActiveTips tips;
    tips.set_spy(true);
    tips.set_captainsys(true);
    tips.set_buyoil(true);
    CanUseSystem::applyActiveTips(tips);
    EXPECT_FALSE(CanUseSystem::getGuardUseFlag());
    EXPECT_TRUE(CanUseSystem::getShopUseFlag());
    EXPECT_TRUE(CanUseSystem::getJianzhangUseFlag());
    EXPECT_FALSE(CanUseSystem::getActivityUseFlag());
}

TEST_F(RedDotTest, FreeOilShowsInItsWindowsUntilTheRecordSaysTaken) {
    // Before the welfare centre sent a record nothing shows, at any hour.
    at(12);
    CanUseSystem::CheckGetOil();
    EXPECT_FALSE(CanUseSystem::getActivityOilUseFlag());
    EXPECT_EQ(oilNotes, 0);

    record(false, false);
    struct Step {
        int hour, minute;
        bool note, activity;
    } steps[] = {{11, 59, false, false}, {12, 0, true, true}, {13, 59, true, true},
                 {14, 0, false, true},   {18, 0, true, true}, {20, 0, false, true}};
    for (const auto& s : steps) {
        at(s.hour, s.minute);
        CanUseSystem::CheckGetOil();
        EXPECT_EQ(CanUseSystem::getActivityOilUseFlag(), s.note) << s.hour << ":" << s.minute;
        EXPECT_EQ(CanUseSystem::getActivityUseFlag(), s.activity) << s.hour << ":" << s.minute;
    }
    EXPECT_EQ(oilNotes, 6);

    record(true, false);
    at(13, 30);
    CanUseSystem::CheckGetOil();
    EXPECT_FALSE(CanUseSystem::getActivityOilUseFlag());
    at(18);
    CanUseSystem::CheckGetOil();
    EXPECT_TRUE(CanUseSystem::getActivityOilUseFlag());
}

TEST_F(RedDotTest, FreeOilHourIsTheServerWallClockWhateverTheDeviceZone) {
    // A device eight hours east: the display clock is shifted back by its offset.
    clock().setUtcOffsetSeconds(8 * 3600);
    record(false, false);
    now = kDay + 12 * 3600 - 8 * 3600;
    CanUseSystem::CheckGetOil();
    EXPECT_TRUE(CanUseSystem::getActivityOilUseFlag());
}

TEST_F(RedDotTest, FreeOilCheckRunsFromTheOneSecondTick) {
    const auto empty = MainSystem::emptyRows();
    EXPECT_EQ(std::count_if(empty.begin(), empty.end(),
                            [](const std::string& r) { return r.find("CanUseSystem") != std::string::npos; }),
              0);
}

TEST_F(RedDotTest, PlayerRecordRecomputesMailAndChargeThenRedrawsTheMenu) {
    int redraws = 0;
    EventManager::addEventListener(EventDefines::EVENT_MAIN_UI_FALG, this, [&](const std::any&) { ++redraws; });
    CanUseSystem::init();
    unread = 2;
    junior = 20;  // reaches the cheapest junior exchange
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIL_FALG);
    EXPECT_TRUE(CanUseSystem::getMailUseFlag());
    EXPECT_TRUE(CanUseSystem::getChargeUseFlag());
    EXPECT_EQ(redraws, 1);
    unread = 0;
    junior = 19;
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIL_FALG);
    EXPECT_FALSE(CanUseSystem::getMailUseFlag());
    EXPECT_FALSE(CanUseSystem::getChargeUseFlag());
    EventManager::removeEventListener(EventDefines::EVENT_MAIN_UI_FALG, this);
}

TEST_F(RedDotTest, RechargeRewardMarkNeedsAReachedUnclaimedRowWhileTheEventRuns) {
    EXPECT_FALSE(CanUseSystem::isCanGetGood(1));  // no record yet
    CanUseSystem::CheckActivityYYHD();
    EXPECT_FALSE(CanUseSystem::getActivityYYHDUseFlag());

    DseActivityData d;
    d.set_rechargecount(100);
    d.add_rechargelist(2);
    CanUseSystem::setActivityData(d);
    EXPECT_TRUE(CanUseSystem::isCanGetGood(1));
    EXPECT_FALSE(CanUseSystem::isCanGetGood(2));

    struct Case {
        std::vector<CanUseSystem::RewardRow> rows;
        bool running, mark;
    } cases[] = {
        {{{1, 0}}, true, false},     // a row without a sum never counts
        {{{2, 50}}, true, false},    // already claimed
        {{{3, 150}}, true, false},   // not reached
        {{{3, 100}}, true, true},
        {{{3, 100}}, false, false},  // the event is over
    };
    for (const auto& c : cases) {
        rows = c.rows;
        running = c.running;
        CanUseSystem::CheckActivityYYHD();
        EXPECT_EQ(CanUseSystem::getActivityYYHDUseFlag(), c.mark) << c.rows.front().id;
    }
}

TEST_F(RedDotTest, FullHourTurnsTheFreeOilNoteOn) {
    at(9, 0, 1);
    CanUseSystem::CheckAllCanUseByTime();
    EXPECT_FALSE(CanUseSystem::getActivityOilUseFlag());
    at(9);
    CanUseSystem::CheckAllCanUseByTime();
    EXPECT_TRUE(CanUseSystem::getActivityOilUseFlag());
}

}  // namespace
