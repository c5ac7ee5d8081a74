// The cross-server battle's shipped tables as the controller and the screens read them: the
// settings row in its own column layout, the cross-server ports, the buffs, the level brackets of
// a channel and the reward tiers of a battlefield, and the check of the score file at load.

#include "support/ScreenEnv.h"

#include "globalcampbattle/GlobalCampBattleTables.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

namespace {

using Tier = GlobalCampBattleRewardTier;

// Loads the six tables from the shipped folder before each test. The tables are static and shared
// by all tests in the process, so whatever a test loads or sets has to be put back afterwards.
class GlobalTablesTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        GlobalCampBattleBaseDataLib::processData(folder, "globalCampBattleBaseData.txt");
        GlobalCampBattleMapDataLib::processData(folder, "globalCampBattleMapData.txt");
        GlobalCampBattleScoreDataLib::processData(folder, "globalCampBattleScoreData.txt");
        GlobalCampBattleLimitScoreDataLib::processData(folder, "globalCampBattleLimitScoreData.txt");
        GlobalCampBattleBuffDataLib::processData(folder, "globalCampBattleBuffData.txt");
        GlobalCampBattleLevelDataLib::processData(folder, "globalCampBattleLevel.txt");
    }
    // Sets the channel back to 0 and calls each table's own load(), so a test that filled a table
    // from another file leaves nothing behind. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        PlayerOptData::setChannel(0);
        for (auto* load : {GlobalCampBattleBaseDataLib::load, GlobalCampBattleMapDataLib::load,
                           GlobalCampBattleScoreDataLib::load, GlobalCampBattleLimitScoreDataLib::load,
                           GlobalCampBattleBuffDataLib::load, GlobalCampBattleLevelDataLib::load})
            load();
        ScreenEnv::TearDown();
    }
    const std::string folder = "normal/config/";
};

TEST_F(GlobalTablesTest, TheSettingsRowReadsItsOwnColumns) {
    ASSERT_TRUE(GlobalCampBattleBaseDataLib::hasData());
    const GlobalCampBattleBaseRow& base = GlobalCampBattleBaseDataLib::getData();
    EXPECT_EQ(base.reqLevel, 10);
    EXPECT_EQ(base.beginDay, 7);
    // The time is kept as its split text parts, so the minutes read "00" and not 0.
    EXPECT_EQ(base.startTime, (std::vector<std::string>{"20", "00"}));
    EXPECT_EQ(base.battleCD, 30);
    EXPECT_EQ(base.moveCD, 10);
    EXPECT_EQ(base.deadCD, 60);
    EXPECT_EQ(base.clearCDCost, 20);
    EXPECT_EQ(base.rankreward, (std::vector<std::string>{"2000", "1000"}));
    EXPECT_EQ(base.killTimeBuff, 5);
    EXPECT_EQ(base.detectTime, 120);
    EXPECT_EQ(base.bloodCostMorale, 20);
    for (int day = 0; day < 7; ++day) EXPECT_TRUE(base.checkIsOpen(day)) << day;
    // Days run from 0 to 6. Day 7 is outside that range and counts as closed, even though beginDay
    // is 7.
    EXPECT_FALSE(base.checkIsOpen(7));
}

TEST_F(GlobalTablesTest, CrossServerPortsHaveTheirOwnNamesAndNeighbours) {
    const CampBattleMapRow* four = GlobalCampBattleMapDataLib::getDataById(std::string_view("4"));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->name, "Briar Shoal");
    EXPECT_TRUE(four->checkInPortList(31));
    EXPECT_NE(GlobalCampBattleMapDataLib::getDataById(31), nullptr) << "the tie-break port";
    // Neighbourhood must be mutual: if port A lists port B, then B exists in the table and lists A
    // in turn. A new port in the file needs entries on both sides.
    for (const auto& [id, row] : GlobalCampBattleMapDataLib::getDataList())
        for (const std::string& n : row.nearList) {
            const CampBattleMapRow* other = GlobalCampBattleMapDataLib::getDataById(std::string_view(n));
            // Fatal, because the next line reads through the pointer.
            ASSERT_NE(other, nullptr) << id << " lists " << n;
            EXPECT_TRUE(other->checkInPortList(id)) << n << " does not list " << id;
        }
}

TEST_F(GlobalTablesTest, BuffsAreFoundByNumberOrText) {
    const GlobalCampBattleBuffRow* one = GlobalCampBattleBuffDataLib::getDataById(std::string_view("1"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "Iron Resolve");
    EXPECT_EQ(one->effectType, 1);
    EXPECT_EQ(one->numType, 1);
    // Text that is not a number finds no row instead of falling back to some default one.
    EXPECT_EQ(GlobalCampBattleBuffDataLib::getDataById(std::string_view("x")), nullptr);
    EXPECT_EQ(GlobalCampBattleBuffDataLib::getDataById(9), nullptr);
}

TEST_F(GlobalTablesTest, BracketsOfTheChannelInFileOrderAndTheLastIsOpenEnded) {
    // The two getCurrentLevel lookups take no channel argument and go by the player's channel, so
    // it has to be set before they are called.
    PlayerOptData::setChannel(3);
    const auto list = GlobalCampBattleLevelDataLib::getLevelList(3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->serverid, 301);
    EXPECT_EQ(list[0]->key, 4) << "keys run in file order over the whole file";
    EXPECT_EQ(list[2]->serverid, 303);

    const auto third = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(303);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->row->serverid, 303);
    // The position counts within the channel from 1, unlike the key, which counts over the whole
    // file: centre 301 has key 4 but position 1.
    EXPECT_EQ(third->position, 3);
    EXPECT_TRUE(third->row->isMax);
    EXPECT_FALSE(list[0]->isMax);
    EXPECT_FALSE(GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(2)) << "another channel's centre";

    // A level equal to a bracket's end is in that bracket.
    const auto byLevel = GlobalCampBattleLevelDataLib::getCurrentLevel(59);
    ASSERT_TRUE(byLevel);
    EXPECT_EQ(byLevel->row->serverid, 301);
    EXPECT_EQ(byLevel->position, 1);
    // The channel's lowest bracket begins at level 30, so level 10 gives an empty result and not
    // the nearest bracket.
    EXPECT_FALSE(GlobalCampBattleLevelDataLib::getCurrentLevel(10)) << "below every bracket";
}

TEST_F(GlobalTablesTest, RanksOfEqualGoldFormOneTierAndRowZeroEndsTheList) {
    // The fields are first rank, last rank, gold and prestige. {1, 2, 500, 50} covers ranks 1 and
    // 2. In the closing tier the first rank is 0 and the 5 is the last rank listed before it, so
    // it stands for rank 6 and later.
    EXPECT_EQ(GlobalCampBattleScoreDataLib::getListByBattleField(1),
              (std::vector<Tier>{{1, 2, 500, 50}, {3, 4, 300, 30}, {5, 5, 200, 10}, {0, 5, 100, 0}}));
    EXPECT_EQ(GlobalCampBattleScoreDataLib::getListByBattleField(3).back(), (Tier{0, 5, 300, 30}));
}

TEST_F(GlobalTablesTest, AScoreFileWithoutRowZeroOrOneIsLoggedAndGivesNoTiers) {
    // The buff file has rows 1 to 3 but no row 0; the level file has neither.
    GlobalCampBattleScoreDataLib::processData(folder, "globalCampBattleBuffData.txt");
    EXPECT_FALSE(GlobalCampBattleScoreDataLib::isComplete());
    EXPECT_EQ(platform::Log::count("GlobalCampBattleScoreDataLib: rows 0 and 1 are required"), 1);
    // An incomplete table yields an empty list and not a partial one, so a caller needs no check
    // for a missing closing tier.
    EXPECT_TRUE(GlobalCampBattleScoreDataLib::getListByBattleField(1).empty());
}

}  // namespace
