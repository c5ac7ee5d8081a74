/*
 * These tests push player records into PlayerOptData and check what the client holds and does
 * afterwards. A DseUserData message goes through processData, which overwrites the stored fields
 * and reacts to a change of level: the level-up flag, the CanUseSystem marks, the report at level
 * 6. A separate step, FirstCharge, then compares the stored record with a snapshot of the previous
 * one and may open a notice a few frames later. All of this state is global to the process, so the
 * fixture resets it around each test. Several results also depend on StartUp::globals(), which
 * tests set before they send a record.
 */
#include "engine/Director.h"
#include "frame/StartUp.h"
#include "harbour/CanUseSystem.h"
#include "net/BasicWatcher.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "channels/MonthCardPanel.h"
#include "player/PlayerOptData.h"
#include "support/ScreenEnv.h"
#include "toolkit/BasePanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/WelfareTables.h"
#include "support/FrameEnv.h"

#include "player.pb.h"

#include <vector>

namespace {

class PlayerStateTest : public testsupport::FrameEnv {
protected:
    // FrameEnv is set up first here and torn down last, so the modules are reset while it is still
    // up. The player state has to start unloaded because a first record is treated differently
    // from later ones: it raises no level-up and opens no notice.
    void SetUp() override {
        FrameEnv::SetUp();
        BasicWatcher::resetRows();
        BasicWatcher::load();
        CanUseSystem::load();
        PlayerOptData::load();
        // What the record's events reach: the share-code request and the first-charge notice.
        ActivitySystem::load();
        FirstChargeAlert::load();
        StartUp::globals() = StartUp::Globals{};
    }
    // The globals are put back as well because tests here change the channel, the install origin,
    // the service address and both build numbers, and a leftover value would decide whether a
    // later test sends a report or opens a notice.
    void TearDown() override {
        FirstChargeAlert::load();
        BasePanel::load();
        PlayerOptData::load();
        CanUseSystem::load();
        StartUp::globals() = StartUp::Globals{};
        FrameEnv::TearDown();
    }
    // Only the level is set. Processing such a record therefore also resets the other stored
    // fields to their wire defaults, not just the level.
    static DseUserData record(int level) {
        DseUserData m;
        m.set_level(level);
        return m;
    }
    // Stores a record as the DseUserData handler does: the record, then the first-charge check.
    static void receive(const DseUserData& m) {
        // FirstCharge takes no record and judges what is already stored, so it has to come second;
        // swapped, each check would look at the record before this one.
        PlayerOptData::processData(m);
        PlayerOptData::FirstCharge();
    }
};

// The numbers are nearly all different, so a getter that reads the wrong field shows up as a wrong
// value. Cash and camp share 2 and would not reveal a swap between them. A new record field needs
// a setter here and a matching expectation below.
TEST_F(PlayerStateTest, ARecordFillsEveryField) {
    DseUserData m;
    // Gold travels as text, unlike the other amounts, and is parsed when the record is stored.
    m.set_gold("1234567");
    m.set_cash(2);
    m.set_level(3);
    m.set_exp(4);
    m.set_reputation(5);
    m.set_honour(6);
    m.set_oil(7);
    m.set_guidestep(8);
    m.set_lastoilrecoverytime(9);
    m.set_dataday(10);
    m.set_lastcenterrecoverytime(11);
    m.set_costcashcount(12);
    m.set_name("Aurora");
    m.set_head(203);
    m.set_camp(2);
    m.set_power(16);
    m.set_leadership(17);
    m.set_buildlevels(18);
    m.set_techpoints(19);
    m.set_centergoldcount(20);
    m.set_unreadmail(21);
    m.set_ungetmail(22);
    m.set_juniorpaper(23);
    m.set_seniorpaper(24);
    m.set_guardcount(25);
    m.set_treasurestagecount(26);
    m.set_transstagecount(27);
    m.set_viplevel(28);
    m.set_totalbuy(29);
    m.set_buyoilcount(30);
    m.set_monthcardid(31);
    m.set_monthcarddate(32);
    m.set_monthcardreceived(true);
    m.set_regdaycount(34);
    m.set_sweepcount(35);
    m.add_firstrechargelist(1);
    m.add_firstrechargelist(3);
    m.set_serverstarttime(37);
    m.set_electric(38);
    m.set_lastelecrecoverytime(39);
    m.set_channel(40);
    m.set_militaryranktype(41);
    m.set_militaryrankhon(42);
    m.set_regtime(43);
    m.set_prestige(44);
    m.set_arenaremaincount(45);
    m.set_treasureremaincount(46);
    m.set_carriageremaincount(47);
    PlayerOptData::processData(m);

    using namespace PlayerOptData;
    EXPECT_EQ(getGold(), 1234567);
    EXPECT_EQ(getGoldByThousandsStr(), "1,234,567");
    EXPECT_EQ(getCash(), 2);
    EXPECT_EQ(getLevel(), 3);
    EXPECT_EQ(getExp(), 4);
    EXPECT_EQ(getReputation(), 5);
    EXPECT_EQ(getHonour(), 6);
    EXPECT_EQ(getOil(), 7);
    EXPECT_EQ(getGuidestep(), 8);
    EXPECT_EQ(getLastRecoverTime(), 9);
    EXPECT_EQ(getDataDay(), 10);
    EXPECT_EQ(getLastcenterrecoverytime(), 11);
    EXPECT_EQ(getCostcashcount(), 12);
    EXPECT_EQ(getName(), "Aurora");
    EXPECT_EQ(getHead(), 203);
    EXPECT_EQ(getCamp(), 2);
    EXPECT_EQ(getPower(), 16);
    EXPECT_EQ(getLeaderShip(), 17);
    EXPECT_EQ(getBuildlevels(), 18);
    EXPECT_EQ(getTechpoints(), 19);
    EXPECT_EQ(getCentergoldcount(), 20);
    EXPECT_EQ(getUnreadmail(), 21);
    EXPECT_EQ(getUngetmail(), 22);
    EXPECT_EQ(getJuniorpaper(), 23);
    EXPECT_EQ(getSeniorpaper(), 24);
    EXPECT_EQ(getGuardcount(), 25);
    EXPECT_EQ(getGuardtreasurestagecount(), 26);
    EXPECT_EQ(getGuardtransstagecount(), 27);
    EXPECT_EQ(getViplevel(), 28);
    EXPECT_EQ(getTotalbuy(), 29);
    EXPECT_EQ(getBuyoilcount(), 30);
    EXPECT_EQ(getMonthCardId(), 31);
    EXPECT_EQ(getMonthCardDate(), 32);
    EXPECT_TRUE(getMonthCardGet());
    EXPECT_EQ(getRegDayCount(), 34);
    EXPECT_EQ(getSweepCount(), 35);
    EXPECT_EQ(getFirstRechargeList(), (std::vector<int>{1, 3}));
    EXPECT_EQ(getserverstarttime(), 37);
    EXPECT_EQ(getElectric(), 38);
    EXPECT_EQ(getElectricLastRecoverTime(), 39);
    EXPECT_EQ(getChannel(), 40);
    EXPECT_EQ(getMilitaryranktype(), 41);
    EXPECT_EQ(getMilitaryrankhon(), 42);
    EXPECT_EQ(getRegtime(), 43);
    EXPECT_EQ(getPrestige(), 44);
    EXPECT_EQ(getArenaremaincount(), 45);
    EXPECT_EQ(getTreasureremaincount(), 46);
    EXPECT_EQ(getCarriageremaincount(), 47);
    EXPECT_EQ(getCurrentExpData(), (std::pair<int, int>{0, 0}));
    // The caps are not set on the record. Electricity was stored as 38 and reads back as 38
    // although its cap is 20, so storing a record does not cut a value to its cap.
    EXPECT_EQ(getOilMax(), 120);
    EXPECT_EQ(getElectricMax(), 20);
    EXPECT_TRUE(logged("*************monthCardId:31"));
    EXPECT_TRUE(logged("*************monthCardDate:32"));

    // A later record replaces every field, also those changed locally; absent fields read as
    // their wire defaults, and gold that is no number as 0.
    setMonthCardGet(false);
    DseUserData sparse;
    sparse.set_gold("lots");
    PlayerOptData::processData(sparse);
    EXPECT_EQ(getGold(), 0);
    EXPECT_EQ(getName(), "");
    EXPECT_FALSE(getMonthCardGet());
    EXPECT_TRUE(getFirstRechargeList().empty());
    EXPECT_EQ(getMilitaryranktype(), 0);
}

// Checks the state left by load() alone. The rank of 10 exists only until a record arrives: one
// without the field stores 0, as the sparse record in the test above shows.
TEST_F(PlayerStateTest, BeforeTheFirstRecordTheMilitaryRankIsTen) {
    EXPECT_EQ(PlayerOptData::getMilitaryranktype(), 10);
    EXPECT_EQ(PlayerOptData::getLevel(), 0);
    EXPECT_EQ(PlayerOptData::getServerTime(), 0);
}

// Each record is compared with the level stored before it. Level 0 counts as unknown, so 0 to 4
// raises nothing; 4 to 4 and 4 to 3 raise nothing either, and 3 to 5 sets the flag. An equal level
// neither sets nor clears it.
TEST_F(PlayerStateTest, LevelUpIsNoticedOnlyForARiseFromAKnownLevel) {
    PlayerOptData::processData(record(4));
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());  // first record of the run
    PlayerOptData::processData(record(4));
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
    PlayerOptData::processData(record(3));
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
    PlayerOptData::processData(record(5));
    EXPECT_TRUE(PlayerOptData::getLevelUpFlag());
    PlayerOptData::processData(record(5));
    EXPECT_TRUE(PlayerOptData::getLevelUpFlag());  // stays until a screen clears it
    PlayerOptData::setLevelUpFlag(false);
    PlayerOptData::processData(record(5));
    EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
}

TEST_F(PlayerStateTest, LevelBadgesFollowTheNewLevelOnly) {
    // The redraw of the home HUD's marks is in the HUD's tests.
    writeRes("normal/config/levelReward.txt", "level\treward_1\nh\n12\t3201\n");
    // The table has to be in place before the records arrive. Its one reward is for level 12,
    // which is why the activity mark is expected to be down at 10 and up at 12.
    LevelRewardDataLib::processData("normal/config/", "levelReward.txt");

    // This first record only makes the level known, so that the ones after it count as rises.
    PlayerOptData::processData(record(2));
    PlayerOptData::processData(record(4));  // jumps over 3
    EXPECT_FALSE(CanUseSystem::getSoldierUseFlag());
    PlayerOptData::processData(record(10));
    EXPECT_TRUE(CanUseSystem::getSoldierUseFlag());
    EXPECT_FALSE(CanUseSystem::getGuardUseFlag());
    EXPECT_FALSE(CanUseSystem::getActivityUseFlag());
    PlayerOptData::processData(record(12));
    EXPECT_TRUE(CanUseSystem::getGuardUseFlag());
    EXPECT_TRUE(CanUseSystem::getActivityUseFlag()) << "level 12 has a level reward";
    // The fixture does not reset the reward table, so the test does it here; otherwise the row for
    // level 12 would stay for later tests.
    LevelRewardDataLib::load();
}

TEST_F(PlayerStateTest, ReachingLevelSixReportsTheInstallOriginOnShareChannelsOnly) {
    // The report goes to the activity service; nothing listens here, so a started request is the report.
    StartUp::globals().ActiveURL = "127.0.0.1:9";
    struct Case {
        int channel;
        int active;
        std::size_t expected;
    };
    // The first two cases report: a share channel with an origin of 5, and one with 1000. The next
    // two keep a share channel but use 0 and 1001, just outside the accepted range, and the last
    // has a good origin on a channel that does not share.
    for (const Case c : {Case{StartUp::QQ_AN_SERVER, 5, 1}, Case{StartUp::APPSTORE_SERVER, 1000, 1},
                         Case{StartUp::QQ_AN_SERVER, 0, 0}, Case{StartUp::QQ_AN_SERVER, 1001, 0},
                         Case{StartUp::UC_SERVER, 5, 0}}) {
        // Requests still pending from the previous case would be counted again, and without the
        // reload the stored level would already be 6, so that no case after the first would start
        // below it.
        platform::Http::reset();
        PlayerOptData::load();
        StartUp::globals().LOGIN_CHANNEL = c.channel;
        StartUp::globals().active = c.active;
        PlayerOptData::processData(record(5));
        PlayerOptData::processData(record(6));
        EXPECT_EQ(platform::Http::pending(), c.expected) << c.channel << " " << c.active;
    }
    platform::Http::reset();
}

// Follows one record through a series of changes, each compared with the snapshot left by the
// receive before it. The notices list only grows, so each expectation also proves that nothing
// extra opened in between.
TEST_F(PlayerStateTest, FirstChargeNoticeOpensOnceForEachChangeAfterTheFirstRecord) {
    testsupport::runMainScene();
    std::vector<int> notices;
    // The notice the client opened, closed again so that the next one can open.
    auto take = [&] {
        if (FirstChargeAlert* a = FirstChargeAlert::instance()) {
            notices.push_back(a->packId());
            a->closePanel();
            BasePanel::flushClosed();
        }
    };

    DseUserData m = record(10);
    m.add_firstrechargelist(1);
    receive(m);
    frames(30);
    take();
    EXPECT_TRUE(notices.empty());  // nothing at login

    m.add_firstrechargelist(3);
    receive(m);
    frames(5);  // 0.17 s: not yet
    take();
    EXPECT_TRUE(notices.empty());
    // Seven frames have now passed, about 0.23 s, so the notice's delay ends between the fifth and
    // the seventh frame.
    frames(2);
    take();
    EXPECT_EQ(notices, std::vector<int>{3});
    receive(m);  // the same again
    frames(30);
    take();
    EXPECT_EQ(notices, std::vector<int>{3});

    // A changed month card is announced as pack 7, whatever the card's own id, here 9. The id
    // stays in the record from now on, so the later receives do not announce it again.
    m.set_monthcardid(9);
    receive(m);
    frames(30);
    take();
    EXPECT_EQ(notices, (std::vector<int>{3, 7}));

    // A shorter list whose entries all match shows nothing, but becomes the new snapshot.
    m.clear_firstrechargelist();
    m.add_firstrechargelist(1);
    receive(m);
    frames(30);
    take();
    EXPECT_EQ(notices, (std::vector<int>{3, 7}));
    m.add_firstrechargelist(5);
    receive(m);
    frames(30);
    take();
    EXPECT_EQ(notices, (std::vector<int>{3, 7, 5}));
}

// The build check holds back the notice, not the snapshot. If the snapshot stayed behind, pack 2
// would pop up late, as soon as the builds matched.
TEST_F(PlayerStateTest, ANewerClientBuildThanAnnouncedShowsNoNoticeButMovesTheSnapshot) {
    testsupport::runMainScene();
    std::vector<int> notices;
    // The notice the client opened, closed again so that the next one can open.
    auto take = [&] {
        if (FirstChargeAlert* a = FirstChargeAlert::instance()) {
            notices.push_back(a->packId());
            a->closePanel();
            BasePanel::flushClosed();
        }
    };
    StartUp::globals().ClientBuild = 20;
    StartUp::globals().ServerBuild = 19;

    DseUserData m = record(10);
    // This record uses up the silent first comparison, so that the silence after pack 2 is due to
    // the build numbers alone.
    receive(m);
    m.add_firstrechargelist(2);
    receive(m);
    frames(30);
    take();
    EXPECT_TRUE(notices.empty());

    // Equal builds let notices through again. Pack 2 is already in the snapshot, so only pack 4,
    // added below, is shown.
    StartUp::globals().ServerBuild = 20;
    receive(m);  // unchanged since the snapshot moved
    frames(30);
    take();
    EXPECT_TRUE(notices.empty());
    m.add_firstrechargelist(4);
    receive(m);
    frames(30);
    take();
    EXPECT_EQ(notices, std::vector<int>{4});
}

// The shown time is the raw time plus the server's offset minus the device's, so that formatting
// it in the device's zone gives the server's wall clock. With the server at 8 hours and the device
// at 7, the shift is 28800 - 25200 = 3600 seconds.
TEST_F(PlayerStateTest, DisplayClockShowsTheServerZoneWhateverTheDeviceZone) {
    struct Case {
        int zoneHours;
        int deviceOffset;
        std::int64_t shift;
    };
    for (const Case c : {Case{8, 8 * 3600, 0}, Case{8, 7 * 3600, 3600}, Case{0, -5 * 3600, 5 * 3600}}) {
        clock().setUtcOffsetSeconds(c.deviceOffset);
        PlayerOptData::setTimeZone(c.zoneHours);
        PlayerOptData::setServerTime(1767225600);
        EXPECT_EQ(PlayerOptData::getOldServerTime(), 1767225600);
        EXPECT_EQ(PlayerOptData::getServerTime(), 1767225600 + c.shift) << c.zoneHours << " " << c.deviceOffset;
        // The tick moves the raw time by one second, and the shown time follows with the same
        // shift.
        PlayerOptData::addServerTime();
        EXPECT_EQ(PlayerOptData::getOldServerTime(), 1767225601);
        EXPECT_EQ(PlayerOptData::getServerTime(), 1767225601 + c.shift);
    }
    clock().setUtcOffsetSeconds(0);
}

}  // namespace

namespace {

TEST_F(PlayerStateTest, TheBadgeRegistryReadsTheRecord) {
    PlayerOptData::load();
    // The mark is raised by hand first, so that finding it down after the level 8 record proves
    // the record cleared it, rather than that it was never set.
    CanUseSystem::setSupplyUseFlag(true);
    receive(record(8));
    EXPECT_FALSE(CanUseSystem::getSupplyUseFlag());
    receive(record(17));
    EXPECT_TRUE(CanUseSystem::getSupplyUseFlag());
}

}  // namespace
