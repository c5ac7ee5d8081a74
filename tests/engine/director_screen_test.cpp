/*
 * Checks how the Director chooses a design size for a screen, converts between pixels and design
 * points, orders the work of a frame, notes what was drawn, and resets itself. The Director is one
 * shared instance, so the tests set the frame size, scene or design they depend on themselves.
 * Drawing goes to a headless backend whose counters stand in for a visible picture. Drawn boxes
 * are a record of the last walk over the scene, so a changed node keeps its old box until another
 * frame or measuring walk.
 */
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "support/TestEnv.h"

#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

class DirectorScreenTest : public TestEnv {};

TEST_F(DirectorScreenTest, ScreenRuleTable) {
    struct Case {
        float w, h;
        Size design;
        bool is4x3;
    };
    // An exact 4:3 frame gets one fixed design size; other usable frames keep a height of 640 and
    // take their width from the ratio. 1920x1080 gives 1920 / 1.6875, about 1137.8, while
    // 2048x1535 misses 4:3 by one pixel row and falls under the second rule.
    const std::vector<Case> cases = {
        {1024, 768, {952.32f, 714.24f}, true},
        {2048, 1536, {952.32f, 714.24f}, true},
        {2048, 1535, {2048 / (1535 / 640.0f), 640}, false},
        {1920, 1080, {1920 / (1080 / 640.0f), 640}, false},
        {1136, 640, {1136, 640}, false},
        {960, 0, {960, 640}, false},  // unusable frame: the default, not a division by zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ScreenRule r = Director::screenRule(c.w, c.h);
        EXPECT_FLOAT_EQ(r.design.width, c.design.width);
        EXPECT_FLOAT_EQ(r.design.height, c.design.height);
        EXPECT_EQ(r.is4x3, c.is4x3);
    }
}

TEST_F(DirectorScreenTest, NoBorderFillsTheFrameAndMapsPixelsToDesignPoints) {
    auto& d = Director::instance();
    d.setFrameSize({1920, 1080});
    ScreenRule r = Director::screenRule(1920, 1080);
    d.setDesignResolution(r.design.width, r.design.height, ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(d.visibleSize().width, r.design.width);
    EXPECT_FLOAT_EQ(d.visibleSize().height, 640);
    EXPECT_FLOAT_EQ(d.scaleX(), 1080 / 640.0f);
    // Pixels count down from the top and design points up from the bottom, so pixel row 1080 is
    // design y 0 and row 0 is design y 640.
    Vec2 p = d.screenToDesign({0, 1080});  // bottom-left pixel
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    p = d.screenToDesign({960, 0});  // top centre
    EXPECT_NEAR(p.x, r.design.width / 2, 1e-3);
    EXPECT_NEAR(p.y, 640, 1e-3);
    // The way back must undo the conversion, so the point returns to the pixel it came from.
    Vec2 back = d.designToScreen(p);
    EXPECT_NEAR(back.x, 960, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);

    // A design area wider than the frame: the sides are cut, the visible part is centred.
    d.setFrameSize({1000, 1000});
    // NoBorder takes the larger scale: 1000 / 640 = 1.5625 against 1000 / 960. The frame then
    // shows 1000 / 1.5625 = 640 points of the 960, leaving (960 - 640) / 2 = 160 cut on each side.
    d.setDesignResolution(960, 640, ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(d.visibleSize().width, 640);
    EXPECT_FLOAT_EQ(d.visibleOrigin().x, 160);
}

TEST_F(DirectorScreenTest, FrameOrderIsInputTimersActionsUpdatesDraw) {
    auto& d = Director::instance();
    auto scene = Scene::create();
    d.runWithScene(scene);
    std::vector<std::string> order;
    auto n = Node::create();
    // The node needs a size for the touch at 5, 5 to fall on it.
    n->setContentSize({10, 10});
    n->setTouchHandler([&](Node&, const Touch&) {
        order.push_back("touch");
        return true;
    });
    scene->addChild(n);
    // Registered before the timer and the action but expected after them, so the result comes from
    // the phases of the frame and not from the order of registration.
    d.scheduler().scheduleUpdate([&](double) { order.push_back("update"); });
    // An interval of 0 makes the timer due on the very next frame.
    d.scheduler().schedule([&](double) { order.push_back("timer"); }, 0);
    n->runAction(CallFunc::create([&] { order.push_back("action"); }));
    d.touchDispatcher().began({5, 5});
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "timer", "action", "update"}));
    auto& headless = static_cast<HeadlessBackend&>(d.backend());
    // Drawing leaves no entry in the order list; the backend's counters show that it took place.
    EXPECT_EQ(headless.framesDrawn(), 1);
    EXPECT_EQ(headless.itemsDrawn(), 2);  // the scene and the node
}

// Each walk notes the box it drew for every node in design space: a picture's placed box, a
// label's text (not its wider box), clipped by its clips; nothing for what draws nothing.
TEST_F(DirectorScreenTest, EachWalkNotesWhatItDrewForEachNode) {
    auto& d = Director::instance();
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto group = Node::create();
    // Children are placed through this offset and scale: a child at 10, 10 has its centre at 100 +
    // 2 * 10 = 120 in design space.
    group->setPosition(100, 100);
    group->setScale(2);
    scene->addChild(group);
    auto picture = Sprite::create("#nowhere.png");  // a placeholder, 64x64 by default
    picture->setPosition(10, 10);
    group->addChild(picture);
    // The box is 300 wide before the group's scale of 2, so a drawn width under 300 can only be
    // that of the text.
    auto text = Label::create("Dock", "", 20, {300, 0});
    text->setAnchorPoint({0, 0});
    group->addChild(text);
    auto glow = Sprite::create("#glow.png");
    glow->setBlendFunc(BlendFunc::additive());  // an effect without art draws nothing
    group->addChild(glow);
    auto clear = Sprite::create("#clear.png");
    clear->setOpacity(0);
    group->addChild(clear);
    auto window = ClippingNode::create({0, 0, 20, 20});
    scene->addChild(window);
    auto cut = Sprite::create("#cut.png");
    window->addChild(cut);

    EXPECT_FALSE(d.drawnRect(*picture)) << "nothing drawn yet";
    frames(1);
    // 64 points doubled is 128, centred on 120, so the box starts at 120 - 64 = 56.
    EXPECT_EQ(d.drawnRect(*picture), (Rect{56, 56, 128, 128}));
    const std::optional<Rect> words = d.drawnRect(*text);
    ASSERT_TRUE(words);
    EXPECT_FLOAT_EQ(words->origin.x, 100);
    EXPECT_GT(words->size.width, 0);
    EXPECT_LT(words->size.width, 300);
    // The group draws nothing itself, and its children's boxes are not counted as its own.
    EXPECT_FALSE(d.drawnRect(*group));
    EXPECT_FALSE(d.drawnRect(*glow));
    EXPECT_FALSE(d.drawnRect(*clear));
    // The placeholder is centred on the window's origin and reaches from -32 to 32; the clip
    // leaves 0 to 20.
    EXPECT_EQ(d.drawnRect(*cut), (Rect{0, 0, 20, 20}));

    // A change between frames shows after a measuring walk; a hidden node has drawn nothing.
    picture->setPosition(20, 10);
    text->setVisible(false);
    // Still the old box, as moving a node does not touch the notes. After the walk the centre is
    // at 100 + 2 * 20 = 140 and the box starts at 76.
    EXPECT_EQ(d.drawnRect(*picture), (Rect{56, 56, 128, 128}));
    d.measureDrawn();
    EXPECT_EQ(d.drawnRect(*picture), (Rect{76, 56, 128, 128}));
    EXPECT_FALSE(d.drawnRect(*text));
    EXPECT_EQ(static_cast<HeadlessBackend&>(d.backend()).framesDrawn(), 1) << "measuring draws nothing";
}

TEST_F(DirectorScreenTest, ResetLeavesAFreshEngine) {
    auto& d = Director::instance();
    auto scene = Scene::create();
    d.runWithScene(scene);
    auto n = Node::create();
    scene->addChild(n);
    // From here to the reset the test leaves something behind in each part it checks: an action, a
    // timer, a pause, another design size and a finger still down.
    n->runAction(RepeatForever::create(DelayTime::create(1)));
    n->schedule([](double) {}, 1);
    d.pause();
    d.setDesignResolution(1136, 640, ResolutionPolicy::ShowAll);
    d.touchDispatcher().began({1, 1});
    d.reset();
    EXPECT_EQ(d.runningScene(), nullptr);
    EXPECT_EQ(d.actionManager().size(), 0u);
    EXPECT_EQ(d.scheduler().size(), 0u);
    EXPECT_FALSE(d.touchDispatcher().isTouchDown());
    EXPECT_FALSE(d.isPaused());
    EXPECT_EQ(d.designSize(), (Size{960, 640}));
    // The test still owns the node, so its action is gone because of the reset and not because the
    // node was destroyed.
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

}  // namespace
