// The recharge, VIP and gift-shine tables as the screens read them, from the deployment's files
// and from small files of a test's own where an edge needs one.

#include "support/TestEnv.h"

#include "channels/CashDataLib.h"
#include "channels/VipGiftBlingBlingLib.h"
#include "channels/ViplDataLib.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Checks how the recharge, VIP and gift-shine libraries look up their rows. Each test feeds a
// library through processData, with either a deployment file or a small one written by file(), and
// then queries it. The libraries are static and outlive a test, so the fixture loads all three
// before and after each one.
class TablesTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        // Set before the loads, because the tests name the deployment's tables by paths relative
        // to this folder.
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        CashDataLib::load();
        ViplDataLib::load();
        VipGiftBlingBlingLib::load();
    }
    void TearDown() override {
        CashDataLib::load();
        ViplDataLib::load();
        VipGiftBlingBlingLib::load();
        TestEnv::TearDown();
    }
    // A table file of the test's own, in its writable folder.
    std::string file(const std::string& name, const std::string& header, const std::string& rows) {
        // The stream is a temporary, closed at the end of this statement, so the rows are on disk
        // before a test reads them.
        std::ofstream(writableDir() + name, std::ios::binary) << header << "\n" << rows;
        return name;
    }
};

TEST_F(TablesTest, APackIsFoundByItsIdUpToTheFirstGap) {
    // Ids 1 to 7 run without a break and 8 is absent, so seven rows are kept and 9 is lost. The
    // empty name still takes its tab, which keeps sale in the third column.
    file("cash.txt", "id\tname\tsale\nwhole\twhole\twhole", "1\t\t6\n2\t\t30\n3\t\t98\n4\t\t1\n5\t\t1\n6\t\t1\n7\t\t25\n9\t\t30\n");
    CashDataLib::processData(writableDir(), "cash.txt");
    EXPECT_EQ(CashDataLib::getData().size(), 7u);
    EXPECT_EQ(CashDataLib::getDataById(9), nullptr) << "the walk stops at the gap at 8";
    ASSERT_NE(CashDataLib::getDataById(3), nullptr);
    EXPECT_EQ(CashDataLib::getDataById(3)->sale, 98);
}

TEST_F(TablesTest, TheDeploymentsVipTableRunsFromZeroToFifteen) {
    ViplDataLib::processData("normal/config/", "vip.txt");
    CashDataLib::processData("normal/config/", "cashData.txt");
    EXPECT_EQ(ViplDataLib::getMaxLevel(), 15);
    EXPECT_EQ(ViplDataLib::getDataBylevel(16), nullptr);
    ASSERT_NE(ViplDataLib::getDataBylevel(0), nullptr);
    EXPECT_EQ(ViplDataLib::getautoShipUp(), 4);
    EXPECT_EQ(ViplDataLib::getautoPartUp(), 5);
    ASSERT_NE(CashDataLib::getDataById(7), nullptr);
    EXPECT_EQ(CashDataLib::getDataById(7)->dayCount, 30);
}

TEST_F(TablesTest, ColumnsPastTheGapAreReadInPlaceAndTheTenTrainLevelIsRememberedOnceFound) {
    std::string head = "level", kinds = "whole", row0 = "0", row1 = "1";
    for (int c = 2; c <= 29; ++c) {
        head += "\tc" + std::to_string(c);
        kinds += "\twhole";
        row0 += "\t0";
        // Columns 21 to 24 of level 1 hold 1, 2, 3 and 4 and the others after the level hold 0, so
        // freeChatTimes is 4 only when read from column 24.
        row1 += "\t" + std::to_string(c >= 21 && c <= 24 ? c - 20 : 0);
    }
    file("vipA.txt", head + "\n" + kinds, row0 + "\n" + row1 + "\n");
    ViplDataLib::processData(writableDir(), "vipA.txt");
    EXPECT_EQ(ViplDataLib::getDataBylevel(1)->freeChatTimes, 4);
    EXPECT_EQ(ViplDataLib::getautoTenTrain(), std::nullopt);
    EXPECT_EQ(ViplDataLib::getautoTenTrain(), std::nullopt) << "nothing remembered: asked again";
    // The same library now gets a table that has such a level. Had the earlier miss been
    // remembered, the next query could still answer nullopt instead of 6.
    ViplDataLib::processData("normal/config/", "vip.txt");
    EXPECT_EQ(ViplDataLib::getautoTenTrain(), 6);
}

TEST_F(TablesTest, AShineNeedsTheGiftAndTheItemOnOneRow) {
    // Gift 4 and item 1004 both occur, but on different rows, so a lookup that tested each column
    // apart would wrongly accept the pair.
    file("shine.txt", "key\tr\tgiftId\tt\titemid\ntext\ttext\twhole\twhole\twhole", "a\t\t4\t1\t1010\nb\t\t7\t1\t1004\n");
    VipGiftBlingBlingLib::processData(writableDir(), "shine.txt");
    EXPECT_TRUE(VipGiftBlingBlingLib::checkExist(4, 1010));
    EXPECT_FALSE(VipGiftBlingBlingLib::checkExist(4, 1004)) << "the gift of one row, the item of another";
}

}  // namespace
