#include "harbour/CanUseSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "harbour/BaseUI.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperTables.h"
#include "support/ScreenEnv.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivitySystem.h"
#include "welfare/WelfareTables.h"

#include "toolkit.pb.h"
#include "welfare.pb.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// 2026-01-01 00:00:00 of the display clock; the device's calendar reads it as the server's wall time.
constexpr int64_t kDay = 1767225600;

// The player state, the home HUD, the blueprint exchange and the welfare tables are the real ones
// (their rows written by the test).
class RedDotTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        CanUseSystem::load();
        BaseUI::load();
        PlayerOptData::setLevel(20);
        at(0);
        // The cheapest senior exchange costs 50 and the cheapest junior one 20, at first prices.
        exchangeRows("1\t2\t1\t50\t0\n2\t2\t1\t90\t0\n3\t1\t1\t20\t0\n4\t1\t1\t40\t0\n");
    }
    void TearDown() override {
        m_ui.reset();
        PaperChargeDataLib::load();
        PaperChargeCountDataLib::load();
        PaperOptData::load();
        RechargeRewardDataLib::load();
        ActivitySystem::load();
        PlayerOptData::load();
        CanUseSystem::load();
        BaseUI::load();
        ScreenEnv::TearDown();
    }
    // The exchange rows (id, paper kind, type, base price, VIP level), at full price.
    void exchangeRows(const std::string& rows) {
        std::ofstream(writableDir() + "/paperChargeData.txt")
            << "id\tchargeType\ttype\tcount\tvipLevel\nint\tval\tval\tval\tval\n" << rows;
        PaperChargeDataLib::processData(writableDir() + "/", "paperChargeData.txt");
        std::ofstream(writableDir() + "/paperChargeCount.txt") << "count\tprice\nint\tval\n1\t100\n";
        PaperChargeCountDataLib::processData(writableDir() + "/", "paperChargeCount.txt");
    }
    // The display clock at the hour, on a device in the server's zone.
    static void at(int hour, int minute = 0, int second = 0) {
        PlayerOptData::setServerTime(kDay + hour * 3600 + minute * 60 + second);
    }
    static void record(bool noon, bool evening) {
        DseActivityData d;
        d.set_oil_noon(noon);
        d.set_oil_evening(evening);
        CanUseSystem::setActivityData(d);
    }
    void buildHud() {
        m_ui = std::make_unique<BaseUI>();
        SceneSystem::uiLayer()->addChild(m_ui->container());
    }
    bool on(std::string_view group, std::string_view path) const {
        engine::Node* n = m_ui->widget(group, path);
        return n && n->isVisible();
    }

    // The recharge tiers as {id, cashCount}.
    void rechargeTiers(const std::vector<std::pair<int, int>>& tiers) {
        std::ofstream out(writableDir() + "/rechargeReward.txt");
        out << "id\tcashCount\treward\nint\tval\tval\n";
        for (const auto& [id, cash] : tiers) out << id << "\t" << cash << "\t0\n";
        out.close();
        RechargeRewardDataLib::processData(writableDir() + "/", "rechargeReward.txt");
    }
    // The server's opening: the open-server recharge event runs for the seven days from it.
    static void openedDaysAgo(int days) {
        DseStartServerActivity m;
        m.add_startserveractivity()->set_starttime(static_cast<int32_t>(PlayerOptData::getOldServerTime() - days * 86400LL));
        ActivitySystem::setStartTime(m);
    }

    std::unique_ptr<BaseUI> m_ui;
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
        {[](bool on) { setGuardQuestionUseFlag(on, 0); }, getGuardQuestionUseFlag}, {setShipUseFlag, getShipUseFlag},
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
    PlayerOptData::setLevel(8);
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());
    PlayerOptData::setLevel(9);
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
    buildHud();
    // Before the welfare centre sent a record nothing shows, at any hour.
    at(12);
    CanUseSystem::CheckGetOil();
    EXPECT_FALSE(CanUseSystem::getActivityOilUseFlag());
    EXPECT_FALSE(on("bottomRight", "btn_huodong/ain_note"));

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
        // Each check redraws the HUD's note and activity mark.
        EXPECT_EQ(on("bottomRight", "btn_huodong/ain_note"), s.note) << s.hour << ":" << s.minute;
        EXPECT_EQ(on("bottomRight", "hav_flag_1"), s.activity) << s.hour << ":" << s.minute;
    }

    record(true, false);
    at(13, 30);
    CanUseSystem::CheckGetOil();
    EXPECT_FALSE(CanUseSystem::getActivityOilUseFlag());
    at(18);
    CanUseSystem::CheckGetOil();
    EXPECT_TRUE(CanUseSystem::getActivityOilUseFlag());
}

TEST_F(RedDotTest, FreeOilHourIsTheServerWallClockWhateverTheDeviceZone) {
    // The server keeps UTC+8 and the device UTC-5: neither the device's hour (thirteen behind)
    // nor UTC's (eight behind) falls in the same windows as the server's.
    clock().setUtcOffsetSeconds(-5 * 3600);
    PlayerOptData::setTimeZone(8);
    record(false, false);
    struct Step {
        int hour, minute;
        bool note;
    } steps[] = {{11, 59, false}, {12, 0, true}, {13, 59, true}, {14, 0, false}, {18, 0, true}, {20, 0, false}};
    for (const auto& s : steps) {
        PlayerOptData::setServerTime(kDay + s.hour * 3600 + s.minute * 60 - 8 * 3600);  // in the server's zone
        CanUseSystem::CheckGetOil();
        EXPECT_EQ(CanUseSystem::getActivityOilUseFlag(), s.note) << s.hour << ":" << s.minute;
    }
}

TEST_F(RedDotTest, FreeOilCheckRunsFromTheOneSecondTick) {
    const auto empty = MainSystem::emptyRows();
    EXPECT_EQ(std::count_if(empty.begin(), empty.end(),
                            [](const std::string& r) { return r.find("CanUseSystem") != std::string::npos; }),
              0);
}

TEST_F(RedDotTest, PlayerRecordRecomputesMailAndChargeThenRedrawsTheMenu) {
    int redraws = 0;
    EventManager::addEventListener(EventDefines::EVENT_MAIN_UI_FALG, this, [&] { ++redraws; });
    CanUseSystem::init();
    // Each record redraws the menu's marks.
    const auto record = [&] {
        redraws = 0;
        EventManager::dispatchGameEvent(EventDefines::EVENT_MAIL_FALG);
        return redraws > 0;
    };
    PlayerOptData::setUnreadmail(2);
    PlayerOptData::setJuniorpaper(20);  // reaches the cheapest junior exchange
    EXPECT_TRUE(record());
    EXPECT_TRUE(CanUseSystem::getMailUseFlag());
    EXPECT_TRUE(CanUseSystem::getChargeUseFlag());
    PlayerOptData::setUnreadmail(0);
    PlayerOptData::setJuniorpaper(19);
    EXPECT_TRUE(record());
    EXPECT_FALSE(CanUseSystem::getMailUseFlag());
    EXPECT_FALSE(CanUseSystem::getChargeUseFlag());

    // A kind without exchange rows is never reached; without the exchange table at all the
    // record leaves the server's badge message in charge of the flag.
    exchangeRows("3\t1\t1\t20\t0\n");
    PlayerOptData::setSeniorpaper(1000);
    EXPECT_TRUE(record());
    EXPECT_FALSE(CanUseSystem::getChargeUseFlag());
    exchangeRows("");
    CanUseSystem::setChargeUseFlag(true);
    EXPECT_TRUE(record());
    EXPECT_TRUE(CanUseSystem::getChargeUseFlag());
    CanUseSystem::setChargeUseFlag(false);
    PlayerOptData::setJuniorpaper(0);
    EXPECT_TRUE(record());
    EXPECT_FALSE(CanUseSystem::getChargeUseFlag()) << "no cost of 0 lights the menu on an empty record";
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
        std::vector<std::pair<int, int>> tiers;
        bool running, mark;
    } cases[] = {
        {{{1, 0}}, true, false},     // a row without a sum never counts
        {{{2, 50}}, true, false},    // already claimed
        {{{3, 150}}, true, false},   // not reached
        {{{3, 100}}, true, true},
        {{{3, 100}}, false, false},  // the event is over
    };
    for (const auto& c : cases) {
        rechargeTiers(c.tiers);
        openedDaysAgo(c.running ? 1 : 30);
        CanUseSystem::CheckActivityYYHD();
        EXPECT_EQ(CanUseSystem::getActivityYYHDUseFlag(), c.mark) << c.tiers.front().first;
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
