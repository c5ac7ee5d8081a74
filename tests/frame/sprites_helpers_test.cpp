// The picture-name rule, animations, digit and icon sprites, masks, snapshots and outlines.

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ConfigAtlas.h"
#include "frame/FileManager.h"
#include "frame/ScreenRule.h"
#include "frame/SpriteHelpers.h"
#include "support/FrameEnv.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the sprite helpers. FileManager::load() runs before and after each test because its
// cache list outlives a test, and the numbered-frames test expects to find exactly one entry
// there.
class SpritesTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        FileManager::load();
    }
    void TearDown() override {
        FileManager::load();
        FrameEnv::TearDown();
    }
    // Registers a frame with an empty texture under the given name, so that a helper finds it and
    // takes its size without a picture on disk. Names not registered here go down the helpers'
    // not-found path.
    static void addFrame(const std::string& name, float w, float h) {
        auto f = std::make_shared<engine::SpriteFrame>();
        f->name = name;
        f->rect = {0, 0, w, h};
        f->originalSize = {w, h};
        f->texture = std::make_shared<engine::Texture>();
        engine::SpriteFrameCache::instance().addSpriteFrame(f);
    }
    // Gives "(none)" for a null sprite or one without a frame, so a failed check prints a name
    // instead of reading through a null pointer.
    static std::string frameOf(const std::shared_ptr<engine::Sprite>& s) {
        return s && s->spriteFrame() ? s->spriteFrame()->name : "(none)";
    }
};

TEST_F(SpritesTest, PictureNameRule) {
    const std::string fmt(Config::RES_FORMAT);
    struct Case {
        std::string path;
        bool frame;
        std::string want;
    };
    // As a frame name, the path loses its directory and whole extension and gains # and .png:
    // a/b.pvr.ccz becomes #b.png, while #x.png gets no second #. As a file, the directory stays
    // and .png or .jpg becomes RES_FORMAT, but .pvr.ccz is kept. An empty path stays empty both
    // ways.
    const Case cases[] = {
        {"ui_common/gem.png", true, "#gem.png"},  {"a/b.jpg", true, "#b.png"},
        {"a/b.pvr.ccz", true, "#b.png"},          {"c.pkm", true, "#c.png"},
        {"#x.png", true, "#x.png"},               {"a/b.png", false, "a/b" + fmt},
        {"a/b.jpg", false, "a/b" + fmt},          {"a/b.pvr.ccz", false, "a/b.pvr.ccz"},
        {"", true, ""},                           {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalSystem::translatePicResType(c.path, c.frame), c.want) << c.path;
}

TEST_F(SpritesTest, FrameAnimationOfNumberedFrames) {
    // Frame numbers run from 1 to 8 and are padded to three digits. The 1.0 is the time for the
    // whole animation, so each frame gets 1.0 / 8 = 0.125 s.
    auto anim = GlobalSystem::addAnimationByPics("normal/battle/fire.plist", "normal/battle/fire.png", "",
                                                 "battle_fire1_", 1, 8, 1.0);
    ASSERT_TRUE(anim.sprite && anim.animation);
    ASSERT_EQ(anim.animation->frames.size(), 8u);
    EXPECT_EQ(anim.animation->frames.front()->name, "battle_fire1_001.png");
    EXPECT_EQ(anim.animation->frames.back()->name, "battle_fire1_008.png");
    EXPECT_DOUBLE_EQ(anim.animation->delayPerFrame, 1.0 / 8);
    EXPECT_EQ(frameOf(anim.sprite), "battle_fire1_001.png");
    auto list = FileManager::cacheList();
    ASSERT_EQ(list.size(), 1u);
    // The cache entry goes by the plist's path, not by the picture's.
    EXPECT_EQ(list[0].key, "normal/battle/fire.plist");
}

TEST_F(SpritesTest, SkeletonRemovesItselfOnCompletionUnlessKept) {
    // The movement lasts 0.5 s and does not loop, so it is over within the one second the test
    // lets pass.
    writeRes("normal/battle/ship.xml",
             "<skeleton><armature name=\"ship\" width=\"40\" height=\"20\">"
             "<movement name=\"sink\" duration=\"0.5\" loop=\"false\"/></armature></skeleton>");
    auto scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    int calls = 0;
    auto gone = GlobalSystem::addAnimationByBone("normal/battle/ship.png", "normal/battle/ship.plist",
                                                 "normal/battle/ship.xml", "ship", false, [&] { ++calls; });
    int keptCalls = 0;
    auto kept = GlobalSystem::addAnimationByBone("normal/battle/ship.png", "normal/battle/ship.plist",
                                                 "normal/battle/ship.xml", "ship", true, [&] { ++keptCalls; });
    scene->addChild(gone);
    scene->addChild(kept);
    gone->play("sink");
    kept->play("sink");
    seconds(1);
    // The local pointer keeps the skeleton alive after the scene lets go of it, so its parent can
    // still be read.
    EXPECT_EQ(gone->parent(), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(kept->parent(), scene.get());
    // The callback goes with the removal: the kept skeleton's movement ends as well, yet its
    // callback is not called.
    EXPECT_EQ(keptCalls, 0);
}

TEST_F(SpritesTest, DigitsAndTheMinusSign) {
    // Only the 7 is registered. The other sprites asked for below still come back carrying the
    // name that was looked for, and the missing frame is logged, so callers get a sprite to place
    // in either case.
    addFrame("battle_damage_number_7.png", 12, 16);
    auto seven = GlobalSystem::getNumberSprite("7");
    EXPECT_EQ(frameOf(seven), "battle_damage_number_7.png");
    EXPECT_FALSE(seven->isPlaceholder());
    // The helper takes text or a number, and -1 stands for the minus sign, not for a digit.
    EXPECT_EQ(frameOf(GlobalSystem::getNumberSprite(-1)), "battle_damage_number_negative.png");
    EXPECT_TRUE(logged("##########Error:BattleEffFrame is not Found, name:battle_damage_number_negative.png"));
    EXPECT_EQ(frameOf(GlobalSystem::getNumberCriSprite(3)), "battle_damage_cri_number_3.png");
    EXPECT_EQ(frameOf(GlobalSystem::getShipTypeIcon(4)), "shipType_4.png");
    EXPECT_TRUE(logged("##########Error:ShipType is not Found, name:shipType_4.png"));
}

TEST_F(SpritesTest, PortraitsAndCampBadges) {
    EXPECT_EQ(frameOf(GlobalSystem::getHeadSmallIcon(2, 203)), "Picture-2-203.png");
    // The big portrait's name carries only 3 for the id 203, where the small one carries the full
    // id.
    EXPECT_EQ(frameOf(GlobalSystem::getHeadBigIcon(2, 203)), "person-2-3.png");
    // An id of zero or below gives null, not a placeholder, and so does a camp without a badge (4
    // and 0 below). Callers have to check before they add the result to a node.
    EXPECT_EQ(GlobalSystem::getHeadSmallIcon(2, 0), nullptr);
    EXPECT_EQ(GlobalSystem::getHeadBigIcon(1, -5), nullptr);
    EXPECT_EQ(frameOf(GlobalSystem::getCampIcon(1)), "Justice-insets.png");
    EXPECT_EQ(frameOf(GlobalSystem::getCampIconBig(3)), "glory_03.png");
    EXPECT_EQ(GlobalSystem::getCampIcon(4), nullptr);
    EXPECT_EQ(GlobalSystem::getCampIconBig(0), nullptr);
}

TEST_F(SpritesTest, SkillNameRowIsCentredOnItsNode) {
    for (const char* f : {"zi_1.png", "zi_2.png", "zi_3.png"}) addFrame(f, 30, 30);
    // The names come without # and .png. Three frames 30 wide make a row of 90, from -45 to 45, so
    // the centres fall on -30, 0 and 30.
    auto row = GlobalSystem::getSkillNameSprite({"zi_1", "zi_2", "zi_3"});
    ASSERT_EQ(row->childrenCount(), 3u);
    EXPECT_EQ(row->children()[0]->position(), engine::Vec2(-30, 0));
    EXPECT_EQ(row->children()[1]->position(), engine::Vec2(0, 0));
    EXPECT_EQ(row->children()[2]->position(), engine::Vec2(30, 0));
}

TEST_F(SpritesTest, MaskAndSnapshotAreRenderedOffScreen) {
    addFrame("ship_a.png", 80, 40);
    auto parent = engine::Node::create();
    auto ship = engine::Sprite::create("#ship_a.png");
    parent->addChild(ship);
    auto masked = GlobalSystem::createMaskBySprite(*ship, "normal/battle/mask_own.png");
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->contentSize(), engine::Size(80, 40));
    EXPECT_EQ(ship->parent(), parent.get());  // left where it was, only moved
    // The sprite was moved to half its size, (40, 20), for the rendering and is not moved back. A
    // caller that goes on showing it must set its position again.
    EXPECT_EQ(ship->position(), engine::Vec2(40, 20));
    // The cast holds only while the tests run on the headless backend. Its count of rendered
    // targets keeps rising, so the snapshot below expects 2.
    auto& backend = static_cast<engine::HeadlessBackend&>(engine::Director::instance().backend());
    EXPECT_EQ(backend.targetsRendered(), 1);

    auto shot = GlobalSystem::createMaskByScene(*parent);
    ASSERT_TRUE(shot);
    // The parent was given no size of its own; the snapshot takes the extent of the ship inside
    // it.
    EXPECT_EQ(shot->contentSize(), engine::Size(80, 40));
    EXPECT_EQ(backend.targetsRendered(), 2);
}

TEST_F(SpritesTest, OutlineFollowsTheText) {
    auto label = GlobalSystem::createStrokeTTF("Hi", "", 20, engine::Colors::Yellow, engine::TextAlign::Left,
                                               engine::Vec2(5, 6));
    ASSERT_TRUE(label->outline());
    EXPECT_EQ(label->position(), engine::Vec2(5, 6));
    EXPECT_EQ(label->outlineWidth(), 2);
    const float narrow = label->outline()->contentSize().width;
    // The outline is 2 wide on each side, hence 4 wider than the text.
    EXPECT_FLOAT_EQ(narrow, label->contentSize().width + 4);
    label->setString("Hello there");
    ASSERT_TRUE(label->outline());
    EXPECT_FLOAT_EQ(label->outline()->contentSize().width, label->contentSize().width + 4);
    EXPECT_GT(label->outline()->contentSize().width, narrow);
    // The outline is the label's one child. A second one here would mean that the outline of "Hi"
    // stayed behind after the text changed.
    EXPECT_EQ(label->childrenCount(), 1u);
}

// Corner groups stand half their own size inside the corners; on 4:3 screens the top and bottom
// are those of the art, whatever the display's height.
TEST_F(SpritesTest, CornerGroupsStandHalfTheirSizeInsideTheUsableScreen) {
    struct Case {
        engine::Size frame;
        float right, top;
    };
    // The top is 320 in all four cases, but the right edge does not follow from the shape alone:
    // 1024x768 and 960x720 are both 4:3, yet give 476.16 and 426.67. Doubling 1024x768 changes
    // nothing.
    for (const Case& c : {Case{{1136, 640}, 568, 320}, Case{{1024, 768}, 476.16f, 320}, Case{{960, 720}, 426.67f, 320},
                          Case{{2048, 1536}, 476.16f, 320}}) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        engine::Director::instance().setFrameSize(c.frame);
        // Has to follow setFrameSize(), because the screen globals are worked out from the frame
        // size and the helpers below read those globals.
        Config::applyScreenRule();
        const GlobalSystem::TopAndBottom tb = GlobalSystem::getTopAndBottom();
        EXPECT_FLOAT_EQ(tb.top, c.top);
        EXPECT_FLOAT_EQ(tb.bottom, -c.top);

        auto layout = engine::Node::create();
        // Each group starts at (7, 7), a place no corner rule gives, so a group that was left
        // alone can be told from one that was moved.
        auto corner = [&](const char* name, engine::Size size, float scale = 1) {
            auto n = engine::Node::create();
            n->setName(name);
            n->setContentSize(size);
            n->setScale(scale);
            n->setPosition(7, 7);
            layout->addChild(n);
            return n;
        };
        auto tl = corner("topLeft", {200, 100});
        // The scale counts: 100x60 at 0.5 is 50x30 on screen, so the group stands 25 and 15 inside
        // its corner.
        auto tr = corner("topRight", {100, 60}, 0.5f);
        // A group without a size stands exactly on the corner.
        auto bl = corner("bottomLeft", {0, 0});
        auto other = corner("middle", {10, 10});
        GlobalSystem::setUIFromFreeSizeWindow(layout.get());
        // For 1136x640 this is -568 + 100 = -468, and the height below is 320 - 50 = 270.
        EXPECT_NEAR(tl->position().x, -c.right + 100, 0.01);
        EXPECT_NEAR(tl->position().y, c.top - 50, 0.01);
        EXPECT_NEAR(tr->position().x, c.right - 25, 0.01);
        EXPECT_NEAR(tr->position().y, c.top - 15, 0.01);
        EXPECT_NEAR(bl->position().x, -c.right, 0.01);
        EXPECT_NEAR(bl->position().y, -c.top, 0.01);
        EXPECT_EQ(other->position(), (engine::Vec2{7, 7}));  // not a corner group: left alone
    }
    engine::Director::instance().setFrameSize({960, 640});
    Config::applyScreenRule();  // the screen globals outlive the test
}

TEST_F(SpritesTest, ParticleEffectKeepsParticlesInTheParentsSpace) {
    auto p = GlobalSystem::addParticial("dian");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->positionType(), engine::ParticlePositionType::Relative);
}

}  // namespace
