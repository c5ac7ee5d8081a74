/*
 * Checks how the building and science tables are read from text and looked up by id and level. The
 * fixture reads the installed building and science rows, while the level tests write small tables
 * of their own, so that each expected number can be found in the text beside it. The modules keep
 * their tables in static state, so load() empties them before and after each test.
 */
#include "frame/Config_LocaleText.h"
#include "harbour/BuildingLib.h"
#include "harbour/BuildingOptData.h"
#include "harbour/ScienceDataLib.h"
#include "harbour/ScienceLib.h"
#include "platform/FileSystem.h"
#include "player/PlayerOptData.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class HarbourTablesTest : public testsupport::TestEnv {
protected:
    // The locale text comes before the tables because the rows take their names from it, and each
    // load() comes before processData because it empties the table. The level tables stay empty
    // until a test fills them.
    void SetUp() override {
        TestEnv::SetUp();
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        Config_LocaleText::load();
        Config_LocaleText::init();
        PlayerOptData::load();
        BuildingLib::load();
        BuildingDataLib::load();
        BuildingOptData::load();
        ScienceLib::load();
        ScienceDataLib::load();
        BuildingLib::processData("normal/config/", "building.txt");
        ScienceLib::processData("normal/config/", "science.txt");
    }
    // Rows left in the static modules would otherwise reach the next test.
    void TearDown() override {
        BuildingLib::load();
        BuildingDataLib::load();
        BuildingOptData::load();
        ScienceLib::load();
        ScienceDataLib::load();
        PlayerOptData::load();
        platform::FileSystem::load();
        TestEnv::TearDown();
    }
    // A table of the given text in a fresh folder.
    std::string writeTable(const std::string& name, const std::string& text) {
        // The trailing slash matters: processData takes folder and file name apart, and the name
        // is appended directly here too. The folder must exist before fopen, which creates files
        // but no folders.
        const std::string dir = writableDir() + "/harbour_tables/";
        platform::FileSystem::makeDirs(dir);
        std::FILE* f = std::fopen((dir + name).c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
        return dir;
    }
};

TEST_F(HarbourTablesTest, BuildingRowsTakeLocaleNamesAndIcons) {
    const BuildingRow* dock = BuildingLib::getDataById(BUILD_YARD);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->name, "Dock");
    EXPECT_EQ(dock->desc, "Repairs and refits your ships.");
    EXPECT_EQ(dock->icon, "BuildingBase5Light.png");
    // The ids run from 1 to 6, so 7 has no row and gives null.
    EXPECT_EQ(BuildingLib::getDataById(7), nullptr);
}

TEST_F(HarbourTablesTest, SixRecordsWhateverTheTableHolds) {
    BuildingLib::load();  // an empty table
    PlayerOptData::setBuildlevels(3);
    // The records are made for the fixed ids 1 to 6 and not from the table's rows. With the table
    // empty there are still six, in id order, each with a null baseData.
    BuildingOptData::processData();
    const auto& list = BuildingOptData::getBuildingList();
    ASSERT_EQ(list.size(), 6u);
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(list[static_cast<size_t>(id - 1)].id, id);
        EXPECT_EQ(list[static_cast<size_t>(id - 1)].baseData, nullptr);
    }
    // The level comes from the player's buildlevels, so it needs no table row; an unknown id gives
    // level 0.
    EXPECT_EQ(BuildingOptData::getLevelById(BUILD_OILFACTORY), 3);
    EXPECT_EQ(BuildingOptData::getOptDataById(0), nullptr);
    EXPECT_EQ(BuildingOptData::getOptDataById(7), nullptr);
    EXPECT_EQ(BuildingOptData::getLevelById(7), 0);
}

TEST_F(HarbourTablesTest, LevelTableColumnsBelongToTheirBuildings) {
    // Two heading rows come before the data. In row 1 the tens digit marks the building and the
    // units digit the field, so a shifted column shows at once: 61, 62, 63 stand third and belong
    // to the oil refinery. The last group has two columns, so BUILD_CENTER gets cost 11, required
    // level 0 and extra 12.
    const std::string dir = writeTable("buildingData.txt",
                                       "level\ta\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp\tq\n"
                                       "desc\td\td\td\td\td\td\td\td\td\td\td\td\td\td\td\td\td\n"
                                       "1\t21\t22\t23\t31\t32\t33\t61\t62\t63\t41\t42\t43\t51\t52\t53\t11\t12\n"
                                       "2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t15\t16\n"
                                       "3\t5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    BuildingDataLib::processData(dir, "buildingData.txt");
    struct Case {
        int id, cost, req, extra;
    };
    for (const Case& c : {Case{BUILD_STAFF, 21, 22, 23}, Case{BUILD_TECH, 31, 32, 33}, Case{BUILD_OILFACTORY, 61, 62, 63},
                          Case{BUILD_SHIPFACTORY, 41, 42, 43}, Case{BUILD_YARD, 51, 52, 53}, Case{BUILD_CENTER, 11, 0, 12}}) {
        const BuildingLevelEntry* e = BuildingDataLib::getDataByIdAndLv(c.id, 1);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->upgradeCost, c.cost) << c.id;
        EXPECT_EQ(e->upgradeReqlvl, c.req) << c.id;
        EXPECT_EQ(e->extra, c.extra) << c.id;
    }
    // The top level is the last row with a price, even after a gap.
    EXPECT_EQ(BuildingDataLib::getBuildingMaxLvById(BUILD_STAFF), 3);
    // BUILD_CENTER is priced 11 and 15 in rows 1 and 2, BUILD_TECH just 31 in row 1, and
    // BUILD_STAFF 21, 0 and 5, which gives the top levels 2, 1 and 3.
    EXPECT_EQ(BuildingDataLib::getBuildingMaxLvById(BUILD_CENTER), 2);
    EXPECT_EQ(BuildingDataLib::getBuildingMaxLvById(BUILD_TECH), 1);
    // A level past the last row and an unknown building both give null.
    EXPECT_EQ(BuildingDataLib::getDataByIdAndLv(BUILD_TECH, 4), nullptr);
    EXPECT_EQ(BuildingDataLib::getDataByIdAndLv(9, 1), nullptr);
}

TEST_F(HarbourTablesTest, ScienceLevelsReadSteelFirst) {
    // The first three columns belong to the last id, 5, and the following groups to ids 1 to 4. So
    // 500, 1, 50 is read for id 5 (5 * 100 gold, 5 * 10 items) and 100, 0, 10 for id 1.
    const std::string dir = writeTable("scienceData.txt",
                                       "level\ta\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\n"
                                       "desc\td\td\td\td\td\td\td\td\td\td\td\td\td\td\td\n"
                                       "1\t500\t1\t50\t100\t0\t10\t200\t0\t20\t300\t0\t30\t400\t1\t40\n"
                                       "2\t0\t0\t0\t110\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    ScienceDataLib::processData(dir, "scienceData.txt");
    for (int id = 1; id <= 5; ++id) {
        const ScienceCost* c = ScienceDataLib::getDataByIdAndLevel(id, 1);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->costGold, id * 100) << id;
        EXPECT_EQ(c->costCount, id * 10) << id;
    }
    EXPECT_EQ(ScienceDataLib::getDataByIdAndLevel(ScienceDataLib::IRON, 1)->costItem, 1);
    // Levels start at 1, so level 0 has no cost entry.
    EXPECT_EQ(ScienceDataLib::getDataByIdAndLevel(ScienceDataLib::AMMO, 0), nullptr);
    // Row 2 prices AMMO at 110 but holds 0 for IRON, so their top levels are 2 and 1.
    EXPECT_EQ(ScienceDataLib::getMaxLevelById(ScienceDataLib::AMMO), 2);
    EXPECT_EQ(ScienceDataLib::getMaxLevelById(ScienceDataLib::IRON), 1);
}

TEST_F(HarbourTablesTest, SciencesWalkInIdOrderUpToTheFirstGap) {
    const auto sciences = ScienceLib::inOrder();
    ASSERT_EQ(sciences.size(), 5u);
    EXPECT_EQ(sciences.front()->name, "Ammunition");
    EXPECT_EQ(sciences.back()->name, "Steel");
    // Id 2 is missing, so the walk stops after id 1 and never reaches 3. A size of 1 also shows
    // that the new table replaces the five installed rows instead of adding to them.
    const std::string dir = writeTable("science.txt", "id\tname\tdesc\ticon\nd\td\td\td\n1\t\t\ta.png\n3\t\t\tc.png\n");
    ScienceLib::processData(dir, "science.txt");
    EXPECT_EQ(ScienceLib::inOrder().size(), 1u);
    // Id 9 is none of the five sciences; it gets a fallback key and bonus.
    EXPECT_EQ(ScienceDataLib::effectKey(9), std::string("panel_science_science_gangcai"));
    EXPECT_EQ(ScienceDataLib::bonusPerLevel(9), 30);
}

}  // namespace
