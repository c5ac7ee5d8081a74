/*
 * Feeds protobuf messages and small tab-separated tables to static models, then reads back their
 * flags, lists and reward descriptions. The models keep state between calls, so the fixture
 * reloads the bag, its flags and the item table around each test, and a test that fills another
 * table reloads that one at its end. A table is written with writeRes and then parsed with
 * processData, and lookups only find rows parsed that way. Reward lookups resolve a drop's type
 * and id through these tables and log the drops they cannot describe.
 */
#include "shipgrowth/PaperDataLib.h"
#include "frame/Constants.h"
#include "harbour/CanUseSystem.h"
#include "parts/PartTables.h"
#include "player/DropOptData.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/MilitarySystem.h"
#include "support/FrameEnv.h"

#include "common.pb.h"
#include "player.pb.h"
#include "profile.pb.h"

#include <array>
#include <vector>

namespace {

using namespace Constants;

class BagModelTest : public testsupport::FrameEnv {
protected:
    // The rows read id, an empty column, type and quality, so 1002 is type 1 with quality 3. Ids
    // 4242 and 7777 have no row, and later tests depend on that.
    void SetUp() override {
        FrameEnv::SetUp();
        CanUseSystem::load();
        ItemDataLib::load();
        WarehouseOptData::load();
        writeRes("normal/config/item.txt",
                 "h1\nh2\n1001\t\t4\t2\n1002\t\t1\t3\n1301\t\t3\t1\n");
        ItemDataLib::processData("normal/config/", "item.txt");
    }
    // Bag entries hold a baseData pointer into the item table, so the bag is reloaded before the
    // table, and both before the base fixture goes down.
    void TearDown() override {
        WarehouseOptData::load();
        ItemDataLib::load();
        CanUseSystem::load();
        FrameEnv::TearDown();
    }
    // A call replaces the whole bag instead of adding to it. The entries are pairs in a vector, so
    // an id may occur twice and the order is kept.
    static void bag(const std::vector<std::pair<int, int>>& entries) {
        DsePropList list;
        for (auto [id, count] : entries) {
            PropData* p = list.add_proplist();
            p->set_id(id);
            p->set_count(count);
        }
        WarehouseOptData::processData(list.proplist());
    }
    // Each entry is type, id and count. Gold and cash are given id 0, since their type alone
    // describes them.
    static DropList drops(const std::vector<std::array<int, 3>>& entries) {
        DropList list;
        for (auto [type, id, count] : entries) {
            DropData* d = list.add_droplist();
            d->set_type(type);
            d->set_id(id);
            d->set_count(count);
        }
        return list;
    }
};

// The badge compares the sums of the counts, not the number of entries: going from one entry of 5
// to entries of 4 and 1 adds an entry but leaves the total at 5.
TEST_F(BagModelTest, TheBagBadgeRisesOnlyWhenANonEmptyBagGrows) {
    EXPECT_FALSE(WarehouseOptData::getflag());
    bag({{1001, 5}});
    EXPECT_TRUE(WarehouseOptData::getflag());
    EXPECT_FALSE(CanUseSystem::getBagUseFlag());  // first list: old total 0
    bag({{1001, 4}, {1301, 1}});
    EXPECT_FALSE(CanUseSystem::getBagUseFlag());  // 5 to 5
    bag({{1001, 4}});
    EXPECT_FALSE(CanUseSystem::getBagUseFlag());  // 5 to 4
    bag({{1001, 4}, {1301, 2}});
    EXPECT_TRUE(CanUseSystem::getBagUseFlag());  // 4 to 6
    bag({{1001, 1}});
    EXPECT_TRUE(CanUseSystem::getBagUseFlag());  // never cleared here
}

// Entries are neither merged nor sorted. One without an item row has a null baseData, so code
// walking the list must test it before use.
TEST_F(BagModelTest, TheBagKeepsTheListOrderAndUnknownItems) {
    bag({{1301, 2}, {7777, 1}, {1301, 9}});
    const auto& list = WarehouseOptData::getBagitemList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].serverData.id, 1301);
    ASSERT_NE(list[0].baseData, nullptr);
    EXPECT_EQ(list[0].baseData->type, 3);
    EXPECT_EQ(list[1].baseData, nullptr);  // not in the item table, kept
    const WarehouseItem* first = WarehouseOptData::getBagitemById(1301);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->serverData.count, 2);  // the first of two entries
    // 1002 has an item row but is not in the bag, and the lookup searches the bag only.
    EXPECT_EQ(WarehouseOptData::getBagitemById(1002), nullptr);
}

TEST_F(BagModelTest, MilitaryBadgeComparesTheNextRankWithGoldAndHonour) {
    PlayerOptData::load();
    DseUserData me;
    // Gold travels as text in this message, while rank and honour are plain numbers.
    me.set_gold("1000");
    me.set_militaryranktype(3);
    me.set_militaryrankhon(50);
    PlayerOptData::processData(me);

    // Rank 3 stands seventh on the ladder; the eighth asks for nextGold gold and 50 honour.
    const auto ladder = [this](long long nextGold, long long diamond) {
        // The diamonds belong to the player's own row, the seventh. The price in gold and honour
        // is read from the row after it.
        writeRes("normal/config/MilitaryRank.txt",
                 "h1\nh2\n7\t3\t4\t\t\t\t\t0\t0\t" + std::to_string(diamond) + "\t1\t\n8\t4\t0\t\t\t\t\t50\t" +
                     std::to_string(nextGold) + "\t0\t1\t\n");
        MilitaryRankDataLib::load();
        MilitaryRankDataLib::processData("normal/config/", "MilitaryRank.txt");
    };
    // A true value turns the badge off below, so the field means that the daily reward has already
    // been taken.
    const auto info = [](bool hasReward) {
        DseMilitaryRankInfo i;
        i.set_hasreward(hasReward);
        MilitarySystem::setpkgdata(i);
    };
    // Gold 1000 against 1000 and honour 50 against 50 both pass, so reaching the exact amount is
    // enough.
    ladder(1000, 0);
    WarehouseOptData::MilitaryTips();
    EXPECT_TRUE(CanUseSystem::getMilitaryUseFlag());
    // One gold short puts the flag back to false: MilitaryTips sets it anew on each call, unlike
    // the bag badge, which a shrinking bag leaves lit.
    ladder(1001, 0);
    WarehouseOptData::MilitaryTips();
    EXPECT_FALSE(CanUseSystem::getMilitaryUseFlag());
    // An unclaimed daily reward of a rank that pays diamonds lights it too.
    ladder(1001, 20);
    WarehouseOptData::MilitaryTips();
    EXPECT_FALSE(CanUseSystem::getMilitaryUseFlag());  // no rank information yet
    // The next rank still costs 1001, so only the reward can light the badge here.
    info(false);
    WarehouseOptData::MilitaryTips();
    EXPECT_TRUE(CanUseSystem::getMilitaryUseFlag());
    info(true);
    WarehouseOptData::MilitaryTips();
    EXPECT_FALSE(CanUseSystem::getMilitaryUseFlag());
    // The fixture does not reload these three, so their state would otherwise reach the next test.
    MilitarySystem::load();
    MilitaryRankDataLib::load();
    PlayerOptData::load();
}

// Five drops give three records. Item 4242 and the XUNZHANG drop are left out, and the others
// close up in their order, so a record's index need not match its drop's.
TEST_F(BagModelTest, RewardRecordsLeaveOutWhatNoTableDescribes) {
    const auto records =
        DropOptData::processData(drops({{DROP_TYPE_GOLD, 0, 100}, {DROP_TYPE_ITEM, 4242, 1}, {DROP_TYPE_CASH, 0, 5},
                                        {DROP_TYPE_XUNZHANG, 3, 1}, {DROP_TYPE_ITEM, 1002, 2}})
                                     .droplist());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].baseData.code, 3);
    EXPECT_EQ(records[0].serverData.count, 100);
    EXPECT_EQ(records[1].baseData.code, 4);
    // The record points at the table's own row, so it must not be used after the item table is
    // reloaded.
    EXPECT_EQ(records[2].baseData.item, ItemDataLib::getItemById(1002));
    EXPECT_EQ(records[2].baseData.quality, 3);
    EXPECT_FALSE(records[2].baseData.amount());
    EXPECT_TRUE(logged("=======dropType:1,id:4242"));
    EXPECT_TRUE(logged("ItemData is Null, dropType:1,id:4242"));
}

TEST_F(BagModelTest, BlueprintRewardsComeFromTheBlueprintTable) {
    writeRes("normal/config/paperData.txt", "h1\nh2\n7\t\t5\t1001\t0\t0\t3\t0\t1\t1\t100\n");
    PaperDataLib::processData("normal/config/", "paperData.txt");
    const auto paper = GlobalSystem::getDropDataByTypeAndId(DROP_TYPE_PAPER, 7);
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->quality, 5);
    EXPECT_EQ(paper->icon, PaperDataLib::getDataByPaperId(7)->icon);
    EXPECT_FALSE(paper->amount());
    // A missing row gives an empty result, so callers have to test it before reading quality or
    // icon.
    EXPECT_FALSE(GlobalSystem::getDropDataByTypeAndId(DROP_TYPE_PAPER, 8));
    EXPECT_TRUE(logged("PaperData is Null, dropType:6,id:8"));
    PaperDataLib::load();
}

// Part pieces come from the part tables, in the quality of the part they compose.
TEST_F(BagModelTest, OtherFeaturesDescribeTheirRewardsThroughTheirTables) {
    EXPECT_FALSE(GlobalSystem::getDropDataByTypeAndId(DROP_TYPE_PARTSPIECE, 5));  // no table yet
    // The quality takes two steps: piece 5 names part 7, and part 7 has quality 4. Both tables
    // must be parsed before the lookup.
    writeRes("normal/config/parts.txt", "h1\nh2\n7\t\t1\t255\t4\n");
    writeRes("normal/config/partspieces.txt", "h1\nh2\n5\t7\n");
    PartDataLib::processData("normal/config/", "parts.txt");
    PartspiecesDataLib::processData("normal/config/", "partspieces.txt");
    const auto piece = GlobalSystem::getDropDataByTypeAndId(DROP_TYPE_PARTSPIECE, 5);
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->ispartpiece);
    EXPECT_EQ(piece->quality, 4);
    // The description keeps the type that was asked for, even though its quality comes from the
    // part.
    EXPECT_EQ(piece->dropType, DROP_TYPE_PARTSPIECE);
    EXPECT_FALSE(GlobalSystem::getDropDataByTypeAndId(DROP_TYPE_PARTSPIECE, 6));
    EXPECT_TRUE(logged("PartspiecesData is Null, dropType:10,id:6"));
    EXPECT_FALSE(GlobalSystem::getDropDataByTypeAndId(DROP_TYPE_NIL, 0));
    PartspiecesDataLib::load();
    PartDataLib::load();
}

}  // namespace
