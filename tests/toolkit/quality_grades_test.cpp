/*
 * Checks how a quality grade from 1 to 6 turns into a letter, a colour and the background frame of
 * a ship or item. The colour and letter tests call plain lookups, whose result is empty when there
 * is no such grade. The frame tests first put named frames into the shared sprite frame cache,
 * then read the name back from the sprite a getter returns.
 */
#include "toolkit/QualitySystem.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "support/TestEnv.h"

namespace {

using QualitySystem::getColorByQuality;
using QualitySystem::getStrByQuality;

class QualityTest : public testsupport::TestEnv {
protected:
    // Frames as the atlases would give them, so that the sprite shows which frame was asked.
    void addFrame(const std::string& name) {
        auto f = std::make_shared<engine::SpriteFrame>();
        f->name = name;
        f->originalSize = {80, 80};
        engine::SpriteFrameCache::instance().addSpriteFrame(f);
    }
};

TEST_F(QualityTest, EachGradeHasItsLetterAndColour) {
    struct Case {
        int q;
        const char* letter;
        engine::Color3B color;
    } cases[] = {
        {QualitySystem::QUALITY_D, "D", {246, 248, 230}}, {QualitySystem::QUALITY_C, "C", {92, 237, 47}},
        {QualitySystem::QUALITY_B, "B", {53, 176, 254}},  {QualitySystem::QUALITY_A, "A", {142, 85, 255}},
        {QualitySystem::QUALITY_S, "S", {255, 128, 51}},  {QualitySystem::QUALITY_SS, "SS", {244, 43, 11}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getColorByQuality(c.q), c.color) << c.q;
        EXPECT_EQ(getStrByQuality(c.q), c.letter) << c.q;
    }
}

TEST_F(QualityTest, GradesArriveAsTextOrFractionsAndOutsideOneToSixHaveNone) {
    EXPECT_EQ(getColorByQuality("4"), (engine::Color3B{142, 85, 255}));
    EXPECT_EQ(getColorByQuality(" 2 "), (engine::Color3B{92, 237, 47}));
    EXPECT_EQ(getColorByQuality(4.7), (engine::Color3B{142, 85, 255}));  // cut, not rounded
    // 0.5 is cut to 0 and so lies below the first grade, while 7.0 is the first whole value past
    // the last.
    for (double q : {0.0, 7.0, -1.0, 0.5})
        EXPECT_FALSE(getColorByQuality(q)) << q;
    for (const char* q : {"", "seven", "7"}) {
        EXPECT_FALSE(getColorByQuality(q)) << q;
        EXPECT_FALSE(getStrByQuality(q)) << q;
    }
}

TEST_F(QualityTest, FrameFunctionsShowTheFrameOfTheirKindAndGrade) {
    // All 24 frames, four kinds times six grades, are there before the getters run, so a wrong
    // kind or grade would show another real name and fail the comparison.
    for (int q = 1; q <= 6; ++q)
        for (const char* kind : {"ship_big_", "ship_sml_", "item_big_", "item_sml_"})
            addFrame(std::string("itemBack_") + kind + std::to_string(q) + ".png");
    EXPECT_EQ(QualitySystem::getShipBigBack(5)->spriteFrame()->name, "itemBack_ship_big_5.png");
    EXPECT_EQ(QualitySystem::getShipSmallBack(2)->spriteFrame()->name, "itemBack_ship_sml_2.png");
    EXPECT_EQ(QualitySystem::getItemBigBack(6)->spriteFrame()->name, "itemBack_item_big_6.png");
    EXPECT_EQ(QualitySystem::getItemSmallBack(3)->spriteFrame()->name, "itemBack_item_sml_3.png");
    // No grade, zero and a negative one all fall back to the frame of grade 1.
    for (std::optional<int> q : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-2}})
        EXPECT_EQ(QualitySystem::getItemSmallBack(q)->spriteFrame()->name, "itemBack_item_sml_1.png");
}

TEST_F(QualityTest, AMissingFrameGivesThePlaceholderAndALogLine) {
    // A grade above 6 is not brought back into range as those below 1 are: the name is built with
    // 9, and no such frame was added.
    auto s = QualitySystem::getItemSmallBack(9);
    ASSERT_TRUE(s);
    EXPECT_TRUE(logged("##########Error:File is not Found, url:"));
    EXPECT_TRUE(logged("itemBack_item_sml_9"));
}

}  // namespace
