/*
 * Writes small tab-separated tables into the test resource folder, has each data library parse its
 * own one, and checks what the lookups then answer. The libraries are reached through static
 * calls, so their rows are shared by the whole process, and the fixture runs load() on both sides
 * of a test to keep one test's rows out of the next. One test carries the level table on into the
 * battle speed control, and another reads the shipped tables and follows the ids from one to the
 * other.
 */
#include "battle/BattleSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/LibraryManager.h"
#include "player/BuffDataLib.h"
#include "player/ClientDropDataLib.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "player/VirtualDataLib.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "support/FrameEnv.h"

#include <string>
#include <vector>

namespace {

// These two lines stand above the rows of a table. They must not turn into rows themselves: the
// item test writes three rows and expects a list of exactly three.
constexpr const char* kHead = "h1\nh2\n";

class TablesTest : public testsupport::FrameEnv {
protected:
    // The base environment comes up first and goes down last, so the libraries are loaded and
    // reloaded while it stands.
    void SetUp() override {
        FrameEnv::SetUp();
        ItemDataLib::load();
        GiftDataLib::load();
        VirtualDataLib::load();
        BuffDataLib::load();
        UserExpDataLib::load();
        ClientDropDataLib::load();
    }
    void TearDown() override {
        ItemDataLib::load();
        GiftDataLib::load();
        VirtualDataLib::load();
        BuffDataLib::load();
        UserExpDataLib::load();
        ClientDropDataLib::load();
        FrameEnv::TearDown();
    }
    // The file is written and parsed under the same folder and name, so "exp.txt" goes to
    // normal/config/exp.txt and is read back from there. The rows must bring their own line ends,
    // since only the head's are added here. A plain function pointer lets one helper serve the
    // different libraries.
    void table(const std::string& file, const std::string& rows, void (*processData)(const std::string&, const std::string&)) {
        writeRes("normal/config/" + file, std::string(kHead) + rows);
        processData("normal/config/", file);
    }
    // An exp.txt row: level, exp and speedUpLv, the rest zero.
    static std::string expRow(int level, int exp, int speed) {
        // The speed has to land in the tenth column, behind seven zeros. expRow(3, 250, 2) gives
        // 3, 250, seven zeros, 2, an empty cell and two zeros.
        return std::to_string(level) + "\t" + std::to_string(exp) + "\t0\t0\t0\t0\t0\t0\t0\t" + std::to_string(speed) +
               "\t\t0\t0\n";
    }
};

TEST_F(TablesTest, ItemRowsReadTheirColumnsAndTheirNamesFromTheLocaleTable) {
    // The locale file has its own two leading lines and is read by init(), so it is written
    // directly and not through table().
    writeRes("normal/localize/localText.txt",
             "key\ttext\nh\n"
             "Config_item_1_1002\tBronze chest\nConfig_item_16_1002\tNeeds a key.\n");
    Config_LocaleText::init();
    table("item.txt",
          "1002\tcell name\t1\t3\t2001\t1\t0\t\t2\t7\t1001\t1\t0\t2\t1003\tchest_bronze\tcell desc\t1\t0\t1\t100\t11\n"
          "1301\t\t3\t1\t0\t1\t0\t\t1\t100\t0\t0\t0\t0\t0\tmat\t\t0\t0\t0\tx\t40\n"
          "1303\t\t3\t3\t0\t1\t0\t\t0\t0\t0\t0\t0\t0\t0\tcore\t\t0\t0\t0\t0\t42\n",
          ItemDataLib::processData);

    const ItemRow* chest = ItemDataLib::getItemById(1002);
    ASSERT_NE(chest, nullptr);
    // The row's own cells say "cell name" and "cell desc". Getting other texts here proves that
    // they come from the keys Config_item_1_1002 and Config_item_16_1002.
    EXPECT_EQ(chest->name, "Bronze chest");
    EXPECT_EQ(chest->desc, "Needs a key.");
    EXPECT_EQ(chest->type, 1);
    EXPECT_EQ(chest->quality, 3);
    EXPECT_EQ(chest->randomId, 2001);
    EXPECT_EQ(chest->saleValue, 7);
    EXPECT_EQ(chest->keyId, 1001);
    EXPECT_EQ(chest->luckyBoxType, 2);
    EXPECT_EQ(chest->twinLukcyBoxId, 1003);
    EXPECT_EQ(chest->icon, "chest_bronze");
    EXPECT_EQ(chest->iskey, 1);
    EXPECT_EQ(chest->useten, 1);
    EXPECT_EQ(chest->gamblegold, 100);
    EXPECT_EQ(chest->rank, 11);
    // Sale kinds: 2 diamonds, 1 gold, 0 not at all.
    EXPECT_TRUE(chest->sellsForDiamonds());
    // The sale kind is the ninth column: 2 in row 1002, 1 in row 1301 and 0 in row 1303.
    EXPECT_TRUE(ItemDataLib::getItemById(1301)->sellsForGold());
    EXPECT_FALSE(ItemDataLib::getItemById(1303)->canSell());
    // A cell that is no number reads as 0.
    EXPECT_EQ(ItemDataLib::getItemById(1301)->gamblegold, 0);
    EXPECT_EQ(ItemDataLib::getItemById(9999), nullptr);
    // Counted after the failed lookup of 9999, so a miss must not add a row.
    EXPECT_EQ(ItemDataLib::getItemList().size(), 3u);
}

TEST_F(TablesTest, GiftContentsComeInIndexOrder) {
    table("giftData.txt", "12\t7\t1\t1301\t3\tnote\n10\t7\t3\t0\t500\t\n11\t7\t4\t0\t5\t\n13\t8\t1\t1302\t1\t\n",
          GiftDataLib::processData);
    // The rows of gift 7 are written in the order 12, 10, 11 and come back as 10, 11, 12. Row 13
    // belongs to gift 8 and is left out.
    const auto gift = GiftDataLib::getListByGiftId(7);
    ASSERT_EQ(gift.size(), 3u);
    EXPECT_EQ(gift[0]->index, 10);
    EXPECT_EQ(gift[1]->index, 11);
    EXPECT_EQ(gift[2]->index, 12);
    EXPECT_EQ(gift[2]->type, 1);
    EXPECT_EQ(gift[2]->item, 1301);
    EXPECT_EQ(gift[2]->count, 3);
    EXPECT_EQ(gift[2]->remarks, "");
    // An unknown gift gives an empty list, so a caller can loop over the result without a test for
    // null.
    EXPECT_TRUE(GiftDataLib::getListByGiftId(99).empty());
}

TEST_F(TablesTest, BuffNamesAreTheirCellsAndVirtualNamesAreLocaleTexts) {
    table("buffData.txt", "1\tFull speed\tbuff_speed\t1\t10\t2\t5\t3600\n", BuffDataLib::processData);
    // Both text cells hold the word "cell", so a name taken from the table and not from the locale
    // would show in the check below.
    table("virtualData.txt", "27\tcell\t4\t6\t1\tpaper\tcell\n", VirtualDataLib::processData);
    const BuffRow* buff = BuffDataLib::getBuffDataById(1);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->name, "Full speed");
    EXPECT_EQ(buff->buffValue2, 5);
    EXPECT_EQ(buff->buffTime, 3600);
    const VirtualRow* paper = VirtualDataLib::getDataById(27);
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->name, "Config_virtualData_1_27");  // no locale text loaded: the key
    EXPECT_EQ(paper->quality, 4);
    EXPECT_EQ(paper->value, 1);
    EXPECT_EQ(VirtualDataLib::getDataById(28), nullptr);
}

TEST_F(TablesTest, LevelTableAnswersNextLevelExperienceAndSpeedLimits) {
    table("exp.txt", expRow(1, 0, 1) + expRow(2, 100, 1) + expRow(3, 250, 2) + expRow(4, 400, 3) + expRow(5, 600, 3),
          UserExpDataLib::processData);
    // The experience a level needs stands in the next level's row: for level 2 that is level 3's
    // 250, not its own 100.
    EXPECT_EQ(UserExpDataLib::getMaxExpByLevel(2), 250);
    EXPECT_EQ(UserExpDataLib::getMaxExpByLevel(5), 0);  // top level
    EXPECT_EQ(UserExpDataLib::getSpeedUpLv(3), 2);
    // A level past the top keeps the top level's row, logged; none below the table.
    ASSERT_NE(UserExpDataLib::getDataBylevel(61), nullptr);
    EXPECT_EQ(UserExpDataLib::getDataBylevel(61)->level, 5);
    EXPECT_TRUE(logged("UserExpDataLib: level 61 is past the table's top level 5; its row is kept"));
    EXPECT_EQ(UserExpDataLib::getSpeedUpLv(61), 3);
    // A SpeedCheck holds either a yes or no, or the level at which the speed opens, so the
    // expected value is wrapped to compare the kind as well as the value.
    EXPECT_EQ(UserExpDataLib::checkSpeedUpLv(61, 3), UserExpDataLib::SpeedCheck(true));
    EXPECT_EQ(UserExpDataLib::getDataBylevel(0), nullptr);
    // Level 61 borrows level 5's row for other questions, but it has no next level, so the answer
    // is 0 and not that row's 600.
    EXPECT_EQ(UserExpDataLib::getMaxExpByLevel(61), 0);

    using V = UserExpDataLib::SpeedCheck;
    EXPECT_EQ(UserExpDataLib::checkSpeedUpLv(4, 2), V(true));  // allows it already
    // Level 3 allows only 2, and the first row with a 3 is level 4, so the answer is that level.
    // Level 5 has a 3 too but comes later.
    EXPECT_EQ(UserExpDataLib::checkSpeedUpLv(3, 3), V(4));     // lowest level with exactly 3
    EXPECT_EQ(UserExpDataLib::checkSpeedUpLv(1, 4), V(false));  // no row has exactly 4
}

TEST_F(TablesTest, TheBattleSpeedControlIsLimitedByTheLevelTable) {
    platform::KeyValueStore::load();
    BattleSystem::load();
    table("exp.txt", expRow(1, 0, 1) + expRow(2, 100, 1) + expRow(3, 250, 2) + expRow(4, 400, 3),
          UserExpDataLib::processData);
    PlayerOptData::load();
    // The level has to be set before the saved speed is applied, because the limit is looked up
    // for the current player: level 2's row allows 1.
    PlayerOptData::setLevel(2);

    // A saved triple speed is lowered to what level 2 allows.
    platform::KeyValueStore::setString(std::string(BattleSystem::BATTLE_SPEED_SAVE_STR), "3");
    BattleSystem::setSavedBattleSpeed();
    EXPECT_EQ(BattleSystem::CURRENT_SPEED_TYPE(), 1);

    PlayerOptData::setLevel(3);
    EXPECT_TRUE(BattleSystem::checkSpdUpLv(2));
    EXPECT_FALSE(BattleSystem::checkSpdUpLv(3));  // first open at level 4
    // checkSpeedUpLv answers false when no row has the wanted speed, yet this check lets it
    // through. Only an answer that names a level blocks the speed, as 3 does at level 3.
    EXPECT_TRUE(BattleSystem::checkSpdUpLv(4));   // no level has exactly 4: let through
    PlayerOptData::setLevel(4);
    EXPECT_TRUE(BattleSystem::checkSpdUpLv(3));
    // The fixture does not reload these two, so the test does it itself and leaves no level or
    // speed behind.
    BattleSystem::load();
    PlayerOptData::load();
}

TEST_F(TablesTest, TheSpeedScanStopsAtAGapInTheLevels) {
    table("exp.txt", expRow(1, 0, 1) + expRow(2, 10, 2) + expRow(12, 30, 3), UserExpDataLib::processData);
    // Level 2 allows 2, so the scan goes looking for a 3. It ends at the missing level 3 and never
    // reaches level 12, which has one.
    EXPECT_EQ(UserExpDataLib::checkSpeedUpLv(2, 3), UserExpDataLib::SpeedCheck(false));
    // Level 12's own row already allows 3, so the gap below it does not matter.
    EXPECT_EQ(UserExpDataLib::checkSpeedUpLv(12, 3), UserExpDataLib::SpeedCheck(true));
}

// The shipped sample tables load whole and agree with each other.
TEST_F(TablesTest, ShippedTablesAreConsistent) {
    // The search path must change before the tables are parsed, or the same file names would be
    // looked for in the test's own folder.
    platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
    ItemDataLib::processData("normal/config/", "item.txt");
    GiftDataLib::processData("normal/config/", "giftData.txt");
    VirtualDataLib::processData("normal/config/", "virtualData.txt");
    BuffDataLib::processData("normal/config/", "buffData.txt");
    UserExpDataLib::processData("normal/config/", "exp.txt");
    // An empty list would let the loops below pass without checking anything, so it ends the test
    // here.
    ASSERT_FALSE(ItemDataLib::getItemList().empty());
    ASSERT_NE(BuffDataLib::getBuffDataById(1), nullptr);
    ASSERT_NE(VirtualDataLib::getDataById(VirtualDataLib::ID_SENIOR_PAPER), nullptr);
    for (int id : {ItemDataLib::ITEM_OIL, ItemDataLib::ITEM_ARENA_TICKET, ItemDataLib::ITEM_PLUNDER_TOKEN_1,
                   ItemDataLib::ITEM_PLUNDER_TOKEN_2})
        EXPECT_NE(ItemDataLib::getItemById(id), nullptr) << id;
    for (const auto& [id, item] : ItemDataLib::getItemList()) {
        // A 0 in keyId or twinLukcyBoxId means that the item has no such partner; other values
        // must name an existing item.
        if (item.keyId != 0) {
            EXPECT_NE(ItemDataLib::getItemById(item.keyId), nullptr) << id;
        }
        if (item.twinLukcyBoxId != 0) {
            EXPECT_NE(ItemDataLib::getItemById(item.twinLukcyBoxId), nullptr) << id;
        }
        // For these two types randomId is a gift id, which leads from the item to its contents.
        if (item.type == 1 || item.type == 2) {
            for (const GiftRow* row : GiftDataLib::getListByGiftId(item.randomId)) {
                // The row's type says which table its item id belongs to: 1 the item table, 8 the
                // virtual table. Rows of other types can carry 0 there, as the sample rows of
                // types 3 and 4 above do, so they are not looked up.
                if (row->type == 1) {
                    EXPECT_NE(ItemDataLib::getItemById(row->item), nullptr) << row->index;
                }
                if (row->type == 8) {
                    EXPECT_NE(VirtualDataLib::getDataById(row->item), nullptr) << row->index;
                }
            }
        }
    }
    // With no levels the loop below would not run at all.
    ASSERT_GT(UserExpDataLib::getTopLevel(), 0);
    for (int level = 1; level <= UserExpDataLib::getTopLevel(); ++level) {
        const int speed = UserExpDataLib::getSpeedUpLv(level);
        EXPECT_TRUE(speed >= 1 && speed <= 3) << level;
    }
}

// A pool's rows lie apart in the file: the lookups gather them in index order; a pool id given as
// text counts for the draw lists only, which also keep the latest list. The lookups walk the
// indexes from 1 up to the first missing one, so the rows are numbered without a gap.
TEST_F(TablesTest, RewardPoolsGatherTheirRowsInIndexOrder) {
    table("ClientDropData.txt",
          "3\t70005\t1\t1003\t1\t\n1\t70005\t1\t1001\t2\t\n2\t10101\t3\t0\t500\t\n5\t70005\t4\t0\t10\t\n"
          "4\t10102\t1\t1002\t1\t\n",
          ClientDropDataLib::processData);
    const auto indexes = [](const std::vector<ClientDropRow>& rows) {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(r.index);
        return out;
    };
    EXPECT_TRUE(ClientDropDataLib::getTanBaoList().empty());
    // Pool 70005 has its rows at indexes 3, 1 and 5 in file order, with rows of pools 10101 and
    // 10102 between them.
    EXPECT_EQ(indexes(ClientDropDataLib::getDataListByid(70005)), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(indexes(ClientDropDataLib::getTanBaoDataById("70005")), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(indexes(ClientDropDataLib::getTanBaoList()), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(indexes(ClientDropDataLib::getTanBaoDataById(10101)), (std::vector<int>{2}));
    EXPECT_EQ(indexes(ClientDropDataLib::getTanBaoList()), (std::vector<int>{2}));
    EXPECT_TRUE(ClientDropDataLib::getTanBaoDataById(99).empty());
    // A draw lookup that finds nothing still replaces the kept list, so the row of pool 10101 does
    // not linger.
    EXPECT_TRUE(ClientDropDataLib::getTanBaoList().empty());
    // Index 2 is the single row of pool 10101, so the result is the same however a row is picked
    // from it.
    EXPECT_EQ(ClientDropDataLib::getDataBy()->index, 2);  // the only row of the plunder pool
}

}  // namespace
