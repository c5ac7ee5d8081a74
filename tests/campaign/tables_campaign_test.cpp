/*
 * Checks how the area, campaign, stage and special-stage tables are parsed, indexed and queried,
 * and how star totals follow from the player's progress. Before a test runs, the fixture points
 * the file system at the resource folder, loads the locale texts and fills the four tables from
 * the config files. Tests of odd cells write their own stageData.txt into the writable directory
 * and process that instead. The tables and the progress are static state shared by the whole
 * process, so the fixture loads them anew on both sides of a test.
 */
#include "campaign/AreaDataLib.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "frame/Config_LocaleText.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class CampaignTablesTest : public testsupport::TestEnv {
protected:
    // The order matters: the search path has to be set before the relative "normal/config/" names
    // can be found, and the locale texts come before the tables whose rows carry names from them.
    void SetUp() override {
        TestEnv::SetUp();
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        Config_LocaleText::load();
        Config_LocaleText::init();
        loadTables();
        AreaDataLib::processData("normal/config/", "areaData.txt");
        CampaignDataLib::processData("normal/config/", "campaignData.txt");
        StageDataLib::processData("normal/config/", "stageData.txt");
        StageSpecialDataLib::processData("normal/config/", "stageSpecialData.txt");
    }
    // Tables and search paths would outlive the fixture object, so they are loaded again here,
    // without processing config files, before the base class tears down.
    void TearDown() override {
        loadTables();
        platform::FileSystem::load();
        TestEnv::TearDown();
    }
    static void loadTables() {
        AreaDataLib::load();
        CampaignDataLib::load();
        StageDataLib::load();
        StageSpecialDataLib::load();
        MainWorldSystem::load();
    }
    // Fills just the two fields that the star sums are tested with; the rest keep their defaults.
    static StageData record(int id, int star) {
        StageData d;
        d.set_stageid(id);
        d.set_star(star);
        return d;
    }
    // Progress as the last DseAllLastID left it.
    static void progress(const std::vector<StageData>& stars, int last) { MainWorldSystem::initCampaign({}, stars, last); }
};

// The price column of a stage that sells one refill may hold its price without the list mark.
TEST_F(CampaignTablesTest, RefillPricesReadAsAListAlsoFromASingleCell) {
    const std::string dir = writableDir() + "/campaign_prices/";
    platform::FileSystem::makeDirs(dir);
    // Builds one tab-separated row by column position: id, empty name, requirement 0, type 1,
    // zeros in columns 5 to 12, then the refill count in column 13 and the price in column 14. A
    // shift by one tab would put the price under another field.
    const auto row = [](int id, int refills, const std::string& cost) {
        std::string r = std::to_string(id) + "\t\t0\t1";
        for (int c = 5; c <= 12; ++c) r += "\t0";
        return r + "\t" + std::to_string(refills) + "\t" + cost + "\n";
    };
    // The two "h" lines take the place of the column-name and type rows, which are not read as
    // data.
    std::FILE* f = std::fopen((dir + "stageData.txt").c_str(), "w");
    std::fputs(("h\nh\n" + row(900101, 1, "30") + row(900102, 2, "|20|50") + row(900103, 0, "")).c_str(), f);
    std::fclose(f);
    StageDataLib::load();
    StageDataLib::processData(dir, "stageData.txt");
    // An assertion rather than an expectation, because the following lines dereference the row.
    ASSERT_NE(StageDataLib::getDataById(900101), nullptr);
    // A bare "30" becomes a list of one, "|20|50" a list of two with no empty entry for the
    // leading bar, and an empty cell an empty list.
    EXPECT_EQ(StageDataLib::getDataById(900101)->resetCost, (std::vector<std::string>{"30"}));
    EXPECT_EQ(StageDataLib::getDataById(900102)->resetCost, (std::vector<std::string>{"20", "50"}));
    EXPECT_TRUE(StageDataLib::getDataById(900103)->resetCost.empty());
}

}  // namespace

TEST_F(CampaignTablesTest, IdsSplitAndJoinByTheNumberingRule) {
    // A stage id is area * 10000 + campaign * 100 + stage, so 110302 splits into area 11, campaign
    // 3, stage 2.
    EXPECT_EQ(StageDataLib::getAreaIdById(100101), (StageInfo{10, 1, 1}));
    EXPECT_EQ(StageDataLib::getIdByInfo(10, 1, 1), 100101);
    EXPECT_EQ(StageDataLib::getAreaIdById(110302), (StageInfo{11, 3, 2}));
    // A special id is 100000 plus its campaign, and the text form of the id gives the same answer
    // as the number.
    EXPECT_EQ(StageSpecialDataLib::getCampaignIdBySpecialId(100000 + 7), 7);
    EXPECT_EQ(StageSpecialDataLib::getCampaignIdBySpecialId(std::string("100007")), 7);
}

TEST_F(CampaignTablesTest, RowsCarryTheirColumnsAndLocaleTexts) {
    const StageRow* s = StageDataLib::getDataById(100103);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "Raider Flagship");
    EXPECT_EQ(s->type, 3);
    EXPECT_EQ(s->costOil, 10);
    EXPECT_EQ(s->dayAtkCount, 5);
    EXPECT_EQ(s->resetCount, 2);
    EXPECT_EQ(s->resetCost, (std::vector<std::string>{"20", "50"}));
    EXPECT_EQ(s->showItem1, (std::vector<std::string>{"1", "1001"}));
    EXPECT_EQ(s->weather, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(s->unlockpicture, (std::vector<std::string>{"talk_stage.png"}));
    EXPECT_EQ(StageDataLib::getDataById(100101)->dayAtkCount, -1);
    EXPECT_TRUE(StageDataLib::getDataById(100102)->unlockpicture.empty());

    const CampaignRow* c = CampaignDataLib::getDataById(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "Reef Passage");
    EXPECT_EQ(c->team, "Reef Raiders");
    EXPECT_EQ(c->arrowIcon, "route");
    EXPECT_EQ(c->flipType, 1);
    EXPECT_DOUBLE_EQ(c->angle, 30);
    EXPECT_EQ(AreaDataLib::getDataById(11)->name, "Iron Reach");
    EXPECT_DOUBLE_EQ(AreaDataLib::getDataById(10)->posX, -200);

    const StageSpecialRow* sp = StageSpecialDataLib::getDataById(100002);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->name, "Elite Reef Guard");
    EXPECT_EQ(sp->reqStage, 100203);
    EXPECT_EQ(sp->itemType, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(sp->dayAtkCount, 3);
    // An unknown id gives a null pointer, not an empty row, so callers have to test the result.
    EXPECT_EQ(StageDataLib::getDataById(999999), nullptr);
}

TEST_F(CampaignTablesTest, IndexesFollowFileOrder) {
    EXPECT_EQ(StageDataLib::getFirstStage()->id, 100101);
    EXPECT_EQ(StageSpecialDataLib::getFirstData()->id, 100001);
    // Campaign numbers run on across areas instead of restarting: area 10 has 1 and 2, area 11 has
    // 3. That is why a campaign number alone is enough to find its area below. Unknown areas and
    // campaigns give an empty list or no value.
    EXPECT_EQ(StageDataLib::getCampaignListByArea(10), (std::vector<int>{1, 2}));
    EXPECT_EQ(StageDataLib::getCampaignListByArea(11), (std::vector<int>{3}));
    EXPECT_TRUE(StageDataLib::getCampaignListByArea(12).empty());
    const auto stages = StageDataLib::getStageListByCampaign(2);
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0]->id, 100201);
    EXPECT_EQ(stages[2]->id, 100203);
    EXPECT_TRUE(StageDataLib::getStageListByCampaign(9).empty());
    EXPECT_EQ(StageDataLib::getAreaByCampaign(3), 11);
    EXPECT_EQ(StageDataLib::getAreaByCampaign(9), std::nullopt);
}

TEST_F(CampaignTablesTest, SpecialRowOfACampaignIsNeverAHubTarget) {
    EXPECT_EQ(StageSpecialDataLib::getDataByCampaignId(2)->id, 100002);
    // 200107 also ends in 07 but is a challenge-hub target.
    EXPECT_NE(StageSpecialDataLib::getDataById(200107), nullptr);
    EXPECT_EQ(StageSpecialDataLib::getDataByCampaignId(7), nullptr);
}

TEST_F(CampaignTablesTest, AreaEndsAndFollowingCampaigns) {
    EXPECT_FALSE(StageDataLib::checkCampainIsLast(10, 1));
    EXPECT_TRUE(StageDataLib::checkCampainIsLast(10, 2));
    EXPECT_EQ(StageDataLib::getCurrentActiveArea(10, 1), 10);
    EXPECT_EQ(StageDataLib::getCurrentActiveArea(10, 2), 11);  // last of its area, next area exists
    EXPECT_EQ(StageDataLib::getCurrentActiveArea(11, 3), 11);  // last campaign of the last area
    // The next campaign may lie in the next area, as from (10, 2) to (11, 3); after the last one
    // there is no value.
    EXPECT_EQ(StageDataLib::getNextInfoByCurrent(10, 1), (AreaCampaign{10, 2}));
    EXPECT_EQ(StageDataLib::getNextInfoByCurrent(10, 2), (AreaCampaign{11, 3}));
    EXPECT_EQ(StageDataLib::getNextInfoByCurrent(11, 3), std::nullopt);

    // Clearing the log first makes sure the message found below comes from this call. An unknown
    // area is reported there and answered with false.
    platform::Log::clear();
    EXPECT_FALSE(StageDataLib::checkCampainIsLast(12, 4));
    EXPECT_TRUE(platform::Log::contains("##########Error:AreaID is not Exist, id:12"));
}

TEST_F(CampaignTablesTest, StarSumsCountClearedStagesOnly) {
    // With 0 as the last cleared stage nothing counts, yet the maximum stays at 9: three stages of
    // three stars.
    progress({}, 0);
    EXPECT_EQ(StageDataLib::getAreaAllStarByCampaign(1), (StarSum{0, 9}));

    // Cleared without records: full stars.
    progress({}, 100203);
    EXPECT_EQ(StageDataLib::getAreaAllStarByCampaign(1), (StarSum{9, 9}));

    // A record counts where cleared; a record above the last cleared stage adds nothing.
    progress({record(100101, 1), record(100102, 2), record(100103, 3)}, 100102);
    EXPECT_EQ(StageDataLib::getAreaAllStarByCampaign(1), (StarSum{3, 9}));
    // Stages 100102 and 100103 are cleared without records and count 3 each, between the recorded
    // 1 and 2. The maximum of 18 covers the six stages of both campaigns in the area.
    progress({record(100101, 1), record(100201, 2)}, 100201);
    EXPECT_EQ(StageDataLib::getAreaAllStarByArea(10), (StarSum{1 + 3 + 3 + 2, 18}));
}

TEST_F(CampaignTablesTest, RepeatedStageKeepsTheLaterRowAndBothIndexEntries) {
    const std::string dir = writableDir() + "/campaign_tables/";
    platform::FileSystem::makeDirs(dir);
    std::FILE* f = std::fopen((dir + "stageData.txt").c_str(), "w");
    // The rows stop after the fifth column, so this also relies on short rows being accepted.
    std::fputs("id\tname\treq\ttype\toil\nint\tval\tval\tval\tval\n"
               "100101\t\t0\t1\t5\n100101\t\t0\t2\t7\n",
               f);
    std::fclose(f);
    StageDataLib::processData(dir, "stageData.txt");
    // The later row wins the lookup by id, hence oil 7 and not 5.
    EXPECT_EQ(StageDataLib::getDataById(100101)->costOil, 7);
    // The campaign's list holds one entry per row read, repeats included. It is 2 and not 5,
    // although the fixture had already listed three stages here, so processing a file starts the
    // list afresh.
    EXPECT_EQ(StageDataLib::getStageListByCampaign(1).size(), 2u);
}

// The speaker marks of a talk: a list names one per line ("1" the guide); a plain cell is a talk
// with no marks, so no line is read as the guide's.
TEST_F(CampaignTablesTest, PlainTalkCellsCarryNoGuideMark) {
    const std::string dir = writableDir() + "/campaign_talks/";
    platform::FileSystem::makeDirs(dir);
    // Zeros fill columns 5 to 24 so that the speaker cell lands in column 25; the last cell, after
    // two empty ones, is column 28.
    const auto row = [](int id, const std::string& pic) {
        std::string r = std::to_string(id) + "\t\t0\t1";
        for (int c = 5; c <= 24; ++c) r += "\t0";
        return r + "\t" + pic + "\t\t\t1\n";
    };
    std::FILE* f = std::fopen((dir + "stageData.txt").c_str(), "w");
    std::fputs(("h\nh\n" + row(900101, "1") + row(900102, "|1|2") + row(900103, "")).c_str(), f);
    std::fclose(f);
    StageDataLib::load();
    StageDataLib::processData(dir, "stageData.txt");
    ASSERT_NE(StageDataLib::getDataById(900101), nullptr);
    // A plain "1" gives one empty entry: the list is not empty, so the talk exists, but no entry
    // equals the guide's mark. Prices differ here, since a plain price keeps its text. An empty
    // cell gives an empty list.
    EXPECT_EQ(StageDataLib::getDataById(900101)->unlockpicture, (std::vector<std::string>{""}));
    EXPECT_EQ(StageDataLib::getDataById(900102)->unlockpicture, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(StageDataLib::getDataById(900103)->unlockpicture.empty());
}
