/*
 * Checks ItemUtil's lookups by kind, its attribute names and its equipment sort. Kinds that are
 * plain amounts are built without table rows, while others give an empty result when they have no
 * builder or no row. The sort case makes its own records in memory, so no case here needs loaded
 * tables.
 */
#include "toolkit/ItemUtil.h"

#include "support/TestEnv.h"

namespace {

class ItemKindTest : public testsupport::TestEnv {};

ItemUtil::Row row(std::map<std::string, std::string> f) { return {std::move(f)}; }

TEST_F(ItemKindTest, AmountKindsShowTheirAmount) {
    auto gold = ItemUtil::getItemData(ItemUtil::GOLD, 500);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->num, 500);
    // The one number passed serves as both amount and id; getItemData2 below takes them apart, id
    // first.
    EXPECT_EQ(gold->id, 500);
    EXPECT_TRUE(gold->isshownum);
    EXPECT_EQ(gold->image, "#resource_icon_80_g");
    EXPECT_EQ(gold->name, "金币");

    auto food = ItemUtil::getItemData2(ItemUtil::FOOD, 0, 30);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->num, 30);
    EXPECT_EQ(food->id, 0);
    EXPECT_EQ(food->image, "#resource_icon_80_f");
}

TEST_F(ItemKindTest, KindsWithoutABuilderOrARowGiveNothing) {
    EXPECT_FALSE(ItemUtil::getItemData(ItemUtil::SAVESIGIL, 1));
    EXPECT_TRUE(logged("no such item :type-11"));
    EXPECT_FALSE(ItemUtil::getItemData2(ItemUtil::OBLATION, 1, 5));
    EXPECT_FALSE(ItemUtil::getItemData(ItemUtil::EQUIP, 7));  // no table to look in
}

TEST_F(ItemKindTest, AttributeNames) {
    EXPECT_EQ(ItemUtil::getAtomStringFromInt(6), "暴击");
    EXPECT_EQ(ItemUtil::getAtomStringFromInt(1), "攻击力");
    EXPECT_EQ(ItemUtil::getAtomStringFromInt(9), "破抗");
    EXPECT_FALSE(ItemUtil::getAtomStringFromInt(0));
    // Names exist for 1 to 9, so 0 and 10 test both sides of the range.
    EXPECT_FALSE(ItemUtil::getAtomStringFromInt(10));
    EXPECT_FALSE(ItemUtil::getAtomStringFromInt(std::nullopt));
}

TEST_F(ItemKindTest, SortEquipByQualityThenStarThenGrade) {
    auto equip = [](int quality, int star, int grade) {
        ItemUtil::Record r;
        r.info = row({{"quality", std::to_string(quality)}, {"grade", std::to_string(grade)}});
        r.data = row({{"star", std::to_string(star)}});
        // The name spells out the three sort keys, so the expected order can be read directly.
        r.name = std::to_string(quality) + "/" + std::to_string(star) + "/" + std::to_string(grade);
        return r;
    };
    // Quality 5 goes before 3; among the fives, star 4 beats star 2 even against the higher grade;
    // the two with star 2 are split by grade, 3 before 1.
    std::vector<ItemUtil::Record> list = {equip(3, 1, 1), equip(5, 2, 1), equip(5, 4, 1), equip(5, 2, 3)};
    ItemUtil::sortEquip(list);
    std::vector<std::string> order;
    for (auto& r : list) order.push_back(r.name);
    EXPECT_EQ(order, (std::vector<std::string>{"5/4/1", "5/2/3", "5/2/1", "3/1/1"}));
}

}  // namespace
