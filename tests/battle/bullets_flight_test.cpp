// Shells, torpedoes and aircraft strikes between two ships of the fixture on the real scene.
#include "fixture_battle_env.h"

namespace {

// Creates gun, torpedo and carrier bullets by hand on a running battle scene and checks their
// angle, flight time and landing. The set-up starts a fight, lets its opening pass and only then
// listens for ship hits, which it stores in landed. The data helper joins two ships of the live
// battle with a skill, fly attaches the bullet to the effects layer, and stepping frames moves it
// until the hit event arrives.
class BulletsTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        SceneEnv::SetUp();
        begin(1);
        seconds(5);  // past the opening: the first action is in play, its bullets are not ours
        runFight();
        EventManager::addEventListener(EventDefines::BATTLE_SHIP_HIT, &landed, [this](const BattleShipHit& h) {
            landed.push_back({frameNow(), h.x, h.y, h.index});
        });
    }
    SkillBullet::ActionData data(const std::string& actor, const std::string& target, int skill) {
        auto& s = BattleScene::state();
        return std::make_shared<const BattleUnitActionOptData>(s.unitsById.at(actor), BattleUnit{},
                                                               SkillDataLib::getSkillDataById(skill), s.unitsById.at(target),
                                                               fixture::unit(target, 10, 100, true, false, 7));
    }
    template <class B>
    std::shared_ptr<B> fly(std::shared_ptr<B> b) {
        BattleScene::addToLayer(b->container(), BattleScene::LAYER_TYPE_BATTLEEFFTOP);
        return b;
    }
    struct Landing {
        long frame;
        float x, y;
        int index;
    };
    std::vector<Landing> landed;
};

TEST_F(BulletsTest, ShellsAndTorpedoesPointAtTheirLandingPoint) {
    struct Case {
        const char* actor;
        bool torpedo;
        engine::Vec2 to;
        float rotation;
        bool flipped;
    };
    // Rotation grows clockwise while y points up, so (100, 100), 45 degrees above the x axis,
    // gives -45. The direction of (-100, -100) is 225 degrees counterclockwise: a plain node gets
    // the full -225, while a flipped sprite already points left at 180 and needs only the
    // remaining 45, hence -45.
    const Case cases[] = {
        {"a1", false, {100, 100}, -45, false},
        {"e1", false, {-100, -100}, -45, true},  // mirrored, same rule
        {"e1", true, {-100, -100}, -225, false},  // a plain node is turned instead
        {"a1", true, {100, -100}, 45, false},
        {"a1", false, {0, 50}, -90, false},  // straight up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.actor) + (c.torpedo ? " torpedo" : " shell"));
        const char* target = c.actor[0] == 'a' ? "e1" : "a1";
        std::shared_ptr<SkillBullet> b =
            c.torpedo ? std::shared_ptr<SkillBullet>(
                            SkillBulletTorpedo::create(data(c.actor, target, fixture::SKILL_TORPEDO), {0, 0}, c.to, 7, 1))
                      : SkillBulletFire::create(data(c.actor, target, fixture::SKILL_GUN), {0, 0}, c.to, 7, 1);
        EXPECT_NEAR(b->container()->rotation(), c.rotation, 0.01);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(b->container().get())) {
            EXPECT_EQ(sprite->isFlippedX(), c.flipped);
        }
    }
}

TEST_F(BulletsTest, FlightTimesScaleWithTheBattleSpeed) {
    struct Case {
        int speed;
        int kind;  // 1 shell, 3 torpedo, 2 strike, 4 strike with take-off
        double seconds;
    };
    // Speed 3 multiplies a time by 0.3, not by a third: 0.4 s becomes 0.12 s. Take-off adds 0.8 s
    // to the 0.7 s strike and scales with it, so 1.5 s becomes 0.45 s.
    const Case cases[] = {
        {1, 1, 0.4}, {3, 1, 0.12}, {1, 3, 0.8}, {3, 3, 0.24}, {1, 2, 0.7}, {3, 2, 0.21}, {1, 4, 1.5}, {3, 4, 0.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " kind " + std::to_string(c.kind));
        BattleSystem::setBattleSpeed(c.speed, false);
        landed.clear();
        const engine::Vec2 to{150, 20};
        std::shared_ptr<SkillBullet> b;
        if (c.kind == 1) b = fly(SkillBulletFire::create(data("a1", "e1", fixture::SKILL_GUN), {0, 0}, to, 7, 2));
        if (c.kind == 3) b = fly(SkillBulletTorpedo::create(data("a1", "e1", fixture::SKILL_TORPEDO), {0, 0}, to, 7, 2));
        if (c.kind == 2 || c.kind == 4)
            b = fly(SkillBulletExplosion::create(data("a1", "e1", fixture::SKILL_CARRIER), {0, 0}, to, 7, 2, c.kind == 4));
        const long created = frameNow();
        b->update();  // the scene's next per-frame step
        // Ninety frames are 3 s, twice the longest flight, so a bullet that does not land fails
        // the size check instead of hanging the test.
        for (int i = 0; i < 90 && landed.empty(); ++i) frames(1);
        ASSERT_EQ(landed.size(), 1u);
        // The frame counter moves on at the end of a frame: the n-th frame from now reads created + n - 1.
        const double took = static_cast<double>(landed[0].frame - created + 1) / 30;
        // The hit is due on the first frame at or after the flight time: 0.12 s is 3.6 frames, so
        // it comes on the 4th, at 0.133 s. The 1e-9 absorbs rounding when the time is a whole
        // number of frames, as 0.4 s is.
        EXPECT_GE(took, c.seconds - 1e-9);
        EXPECT_LT(took, c.seconds + 1.0 / 30 + 1e-9);
        EXPECT_FLOAT_EQ(landed[0].x, to.x);
        EXPECT_EQ(landed[0].index, 2);
        EXPECT_EQ(b->container()->parent(), nullptr);
    }
}

TEST_F(BulletsTest, AStrikeWithTakeOffSwapsToThePlaneAfterScaledTakeOff) {
    BattleSystem::setBattleSpeed(3, false);
    auto b = fly(SkillBulletExplosion::create(data("a1", "e1", fixture::SKILL_CARRIER), {0, 0}, {100, 0}, 7, 1, true));
    auto* c = b->container().get();
    frames(7);  // 0.24 s is 7.2 frames
    EXPECT_EQ(c->getChildByName("battle_plane_left"), nullptr);
    // Seven frames are 0.233 s, short of the take-off; the eighth reaches 0.267 s, so the swap has
    // to show here.
    frames(1);
    ASSERT_NE(c->getChildByName("battle_plane_left"), nullptr);
    EXPECT_EQ(c->children().size(), 1u);
    // The plane starts 50 above the line that crosses the landing point.
    EXPECT_NEAR(c->position().x, 100 - 125, 20);
    // The start is (-25, -15). The x check has a tolerance of 20 and y only a lower bound, which
    // leaves room for movement within the frame of the swap.
    EXPECT_GT(c->position().y, -65 + 50 - 0.1);
}

}  // namespace
