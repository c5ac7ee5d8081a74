// Ship view units on the real scene: scales, the sail-in, fires as hit points fall, the wreck.
#include "fixture_battle_env.h"

namespace {

class ViewUnitTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        SceneEnv::SetUp();
        begin(1);
    }
    // Builds a ship record and its view at the slot of its side and index, and puts the view's
    // container on the ship layer. Table ids from 5000 up make NPC records, the rest player
    // records, so 5001 reads the NPC side and the default 1001 the player side.
    ViewUnit::Ptr unit(bool mine, int index, int hp = 100, int maxhp = 100, int shipid = 1001) {
        auto rec = std::make_shared<BattleShipOptData>(fixture::ship("v" + std::to_string(index), shipid, hp, maxhp, 10),
                                                       mine, false, shipid >= 5000 ? BattleShipOptData::TYPE_NPC : BattleShipOptData::TYPE_PLAYER, index);
        auto u = ViewUnit::create(rec, BattleScene::slotPoint(mine, index), index);
        BattleScene::addToLayer(u->container(), BattleScene::LAYER_TYPE_SHIP);
        return u;
    }
    // Counts direct children only, so 0 means that the container itself no longer holds such a
    // node.
    static int named(const engine::Node& n, std::string_view name) {
        int c = 0;
        for (const auto& ch : n.children()) c += ch->name() == name;
        return c;
    }
};

TEST_F(ViewUnitTest, FiresComeAtEightyAndFortyPercentAndNeverGo) {
    struct Case {
        int hp;
        int fires;
    };
    // Both limits are strict: 80 of 100 is still without fire and 79 lights the first, 40 keeps
    // one and 39 lights the second. At 0 hit points no fire is added.
    for (const Case& c : {Case{80, 0}, Case{79, 1}, Case{40, 1}, Case{39, 2}, Case{0, 0}}) {
        // A new unit for each case, because fires never go out: one unit taken through the list
        // would still show 2 at the last case.
        auto u = unit(true, 1);
        u->hurt(c.hp, 100);
        EXPECT_EQ(u->hurtType(), c.fires) << c.hp << " %";
    }
    auto u = unit(true, 2);
    u->hurt(50, 100);
    u->hurt(90, 100);  // repaired hit points keep the fire
    EXPECT_EQ(u->hurtType(), 1);
    u->hurt(10, 0);  // no maximum: ignored
    EXPECT_EQ(u->hurtType(), 1);
    // Entering damaged, it burns from the start.
    EXPECT_EQ(unit(false, 3, 30, 100)->hurtType(), 2);
}

TEST_F(ViewUnitTest, HullScalesFollowTheLookAndTheLine) {
    EXPECT_FLOAT_EQ(unit(true, 4)->hull()->scaleX(), 0.43f);
    EXPECT_FLOAT_EQ(unit(true, 5)->hull()->scaleX(), 0.45f);
    auto right = unit(false, 5, 100, 100, 5001);
    ASSERT_TRUE(right->optData()->modelData);
    // A model scale of 0 counts as 1, so such a hull would stand at plain 0.37 in slot 5 and 0.4
    // in slot 1.
    const double model = right->optData()->modelData->scale;
    EXPECT_FLOAT_EQ(right->hull()->scaleX(), static_cast<float>(0.37 * (model != 0 ? model : 1)));
    EXPECT_FLOAT_EQ(unit(false, 1, 100, 100, 5001)->hull()->scaleX(), static_cast<float>(0.4 * (model != 0 ? model : 1)));
    EXPECT_EQ(unit(true, 1)->urlType(), "z");
    EXPECT_EQ(unit(false, 1)->urlType(), "y");
}

TEST_F(ViewUnitTest, TheLeftFleetSailsInOverTwoAndAHalfSecondsTheRightStandsAtOnce) {
    auto left = unit(true, 2);
    auto right = unit(false, 2);
    const engine::Vec2 lp = left->point(), rp = right->point();
    EXPECT_FLOAT_EQ(left->position().x, lp.x - 125);
    EXPECT_FLOAT_EQ(left->position().y, lp.y - 65);
    EXPECT_FLOAT_EQ(right->position().x, rp.x);
    EXPECT_FLOAT_EQ(right->position().y, rp.y);
    EXPECT_TRUE(right->isFloating());
    EXPECT_FALSE(left->isFloating());
    // Two and a half seconds at 30 frames a second are 75 frames; the checks at 74 and 76 stand on
    // either side of the arrival.
    frames(74);
    EXPECT_LT(left->position().x, lp.x - 0.5f);
    frames(2);
    EXPECT_NEAR(left->position().x, lp.x, 0.01);
    EXPECT_NEAR(left->position().y, lp.y, 0.01);
    EXPECT_TRUE(left->isFloating());
    // Afloat, it drifts no more than 3 from its slot.
    seconds(5);
    EXPECT_LE(std::abs(left->position().x - lp.x), 3.01f);
    EXPECT_LE(std::abs(left->position().y - lp.y), 3.01f);
}

TEST_F(ViewUnitTest, AWreckIsMadeOnceAndStays) {
    auto u = unit(false, 1, 20, 100);
    ASSERT_EQ(u->hurtType(), 2);
    u->dead();
    // The second call must change nothing: the counts below would show a second wreck or a second
    // fire.
    u->dead();
    const engine::Node& c = *u->container();
    EXPECT_EQ(named(c, "wreck"), 1);
    EXPECT_EQ(named(c, "battle_burn3"), 1);
    EXPECT_EQ(named(c, "hull"), 0);
    EXPECT_EQ(named(c, "shadow"), 0);
    EXPECT_EQ(named(c, "battle_burn1") + named(c, "battle_burn2"), 0);
    // The hull has left the container by now, but the unit still hands it out, turned by 90
    // degrees.
    EXPECT_FLOAT_EQ(u->hull()->rotation(), 90);
    EXPECT_TRUE(u->isDead());
    seconds(3);
    // Three seconds on, the container still hangs in its layer, so the wreck is not cleared away
    // with time.
    EXPECT_NE(c.parent(), nullptr);
    EXPECT_EQ(named(c, "wreck"), 1);
}

TEST_F(ViewUnitTest, RandomPosStaysWithinItsRange) {
    for (int i = 0; i < 200; ++i) {
        // The range holds for each axis on its own: x within 9 to 11 and y within -21 to -19.
        const engine::Vec2 p = ViewUnit::randomPos({10, -20}, 1);
        ASSERT_LE(std::abs(p.x - 10), 1);
        ASSERT_LE(std::abs(p.y + 20), 1);
    }
}

}  // namespace
