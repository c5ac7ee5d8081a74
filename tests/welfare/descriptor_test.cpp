// The reward display descriptor over the client's own tables, once the client has loaded them:
// each kind of reward as one name, icon, quality and count, and the rewards it cannot show.

#include "welfare_env.h"

#include "frame/Config.h"
#include "frame/Constants.h"
#include "parts/PartTables.h"
#include "player/ItemDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "welfare/WelfareTables.h"

#include <gtest/gtest.h>

namespace welfaretest {
namespace {

using namespace Constants;

class RewardDescriptorTest : public WelfareEnv {
protected:
    static std::string png(const char* name) { return std::string(name) + std::string(Config::RES_FORMAT); }
};

TEST_F(RewardDescriptorTest, EachKindGivesItsNameIconQualityAndCount) {
    const ItemRow* item = ItemDataLib::getItemById(1301);
    ASSERT_NE(item, nullptr);
    auto d = ActivityPanel::getItemByData(DROP_TYPE_ITEM, 1301, 3);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, item->name);
    EXPECT_EQ(d->icon, item->icon);
    EXPECT_EQ(d->quality, item->quality);
    EXPECT_EQ(d->count, 3);

    // Amounts: the amount is in the name and no badge shows.
    d = ActivityPanel::getItemByData(DROP_TYPE_GOLD, 0, 500);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "500" + lang("panel_reward_txt_comment_1"));
    EXPECT_EQ(d->count, 1);
    EXPECT_EQ(d->quality, 5);
    EXPECT_EQ(d->icon, png("jinbi"));
    d = ActivityPanel::getItemByData(DROP_TYPE_CASH, 0, 5);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, "5" + lang("panel_reward_txt_comment_2")) << "the goddess is closed";
    EXPECT_EQ(d->icon, png("zuanshi5"));
    EXPECT_EQ(d->luckgirlcount, 5);

    const PaperRow* paper = PaperDataLib::getDataByPaperId(1);
    ASSERT_NE(paper, nullptr);
    d = ActivityPanel::getItemByData(DROP_TYPE_PAPER, 1, 1);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->loc);
    EXPECT_EQ(d->icon.rfind(std::string(Config::LOCALLIZE_PATH), 0), 0u);
    EXPECT_EQ(d->shipType, paper->shipType);
    EXPECT_EQ(d->shipId, paper->shipId);

    // A part piece shows in its part's quality.
    const PartspiecesRow* piece = PartspiecesDataLib::getDataByid(100601);
    ASSERT_NE(piece, nullptr);
    d = ActivityPanel::getItemByData(DROP_TYPE_PARTSPIECE, 100601, 2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->quality, PartDataLib::getPartById(piece->part_id)->quality);
    EXPECT_TRUE(d->isPart);
    EXPECT_TRUE(d->ispieces);

    d = ActivityPanel::getItemByData(DROP_TYPE_ACTIVITY, 1, 2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->name, ActivityitemLib::getItemById(1)->name);
    EXPECT_EQ(d->icon, "activity_rose");
    EXPECT_EQ(d->count, 2);
}

TEST_F(RewardDescriptorTest, UnknownKindsAndMissingRowsGiveNothing) {
    EXPECT_FALSE(ActivityPanel::getItemByData(99, 1, 1));
    EXPECT_FALSE(ActivityPanel::getItemByData(DROP_TYPE_ITEM, 999999, 1));
    EXPECT_FALSE(ActivityPanel::getItemByData(DROP_TYPE_ACTIVITY, 999, 1));

    // Only single items (kind 2) make a spending-rebate cell.
    const ItemRow* box = ItemDataLib::getItemById(1010);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->type, 2);
    const auto d = ActivityPanel::getItemByid(*box);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->count, 1);
    EXPECT_FALSE(ActivityPanel::getItemByid(*ItemDataLib::getItemById(1301)));
}

}  // namespace
}  // namespace welfaretest
