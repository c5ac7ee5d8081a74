/*
 * Drags a content node about inside its window through the touch dispatcher and checks where it
 * comes to rest. Apart from the refusal of a parentless node, the tests start with build(), which
 * sets up the scene, registers the slider and hooks up two callbacks: one keeps the last tap in
 * `tap`, the other appends each reported resting place to `rests`. The content follows the finger
 * at once but eases back into its range, so half a second passes before a final position is read.
 */
#include "frame/ContentSlider.h"
#include "support/FrameEnv.h"

#include <optional>
#include <vector>

namespace {

using engine::Vec2;

// A 200 by 200 window at (100, 100) of the running scene, with content inside it.
class ContentSliderTest : public testsupport::FrameEnv {
protected:
    std::shared_ptr<engine::Node> window, content;
    std::vector<Vec2> rests;
    std::optional<Vec2> tap;

    void build(float contentW, float contentH, int axis) {
        auto scene = engine::Scene::create();
        window = engine::Node::create();
        window->setContentSize({200, 200});
        window->setPosition(100, 100);
        scene->addChild(window);
        content = engine::Node::create();
        content->setContentSize({contentW, contentH});
        window->addChild(content);
        engine::Director::instance().runWithScene(scene);
        utils::SliderOwner owner;
        owner.onTap = [this](float x, float y) { tap = Vec2{x, y}; };
        owner.setHuadongPosition = [this](float x, float y) { rests.push_back({x, y}); };
        // The content must already hang in the window here, because registration refuses a node
        // without a parent.
        utils::registerContentSlider(content, 100, axis, owner);
    }

    // Touches down at `from`, moves by each step in turn, and lifts.
    void drag(Vec2 from, const std::vector<Vec2>& steps) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(from);
        Vec2 p = from;
        // `p` carries the running sum of the steps, so the finger lifts exactly where the last
        // move left it.
        for (Vec2 s : steps) touch.moved(p = p + s);
        touch.ended(p);
    }

    Vec2 at() const { return content->position(); }
};

// The resting range of y is 0 to 300 - 200 = 100. The first drag takes y to 50 and then 150, so
// the release reports 100 before the easing has begun.
TEST_F(ContentSliderTest, VerticalContentEasesBackWithinItsWindow) {
    build(150, 300, 2);
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began({150, 150});
    touch.moved({170, 200});
    EXPECT_EQ(at().x, 0);  // vertical only
    EXPECT_EQ(at().y, 50);
    touch.moved({170, 300});
    touch.ended({170, 300});
    ASSERT_EQ(rests.size(), 1u);  // told at once
    EXPECT_EQ(rests[0].y, 100);
    EXPECT_FALSE(tap);
    seconds(0.5);
    EXPECT_EQ(at().x, 0);
    EXPECT_FLOAT_EQ(at().y, 100);

    drag({150, 250}, {{0, -60}, {0, -60}});  // released at y -20
    seconds(0.5);
    EXPECT_FLOAT_EQ(at().y, 0);
    EXPECT_EQ(rests.back().y, 0);
}

TEST_F(ContentSliderTest, ContentNoTallerThanItsWindowAlwaysReturnsToTheTop) {
    build(150, 150, 2);
    // The second pass needs the content back at 0, or its y would not equal `dy` during the drag.
    for (float dy : {30.0f, -30.0f}) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began({150, 150});
        touch.moved({150, 150 + dy});
        EXPECT_EQ(at().y, dy) << "follows the finger while it is down";
        touch.ended({150, 150 + dy});
        ASSERT_FALSE(rests.empty()) << "the release tells the owner where the content rests";
        EXPECT_EQ(rests.back().y, 0) << dy;
        seconds(0.5);
        EXPECT_FLOAT_EQ(at().y, 0) << dy;
    }
}

TEST_F(ContentSliderTest, SmallStepsAreATapAndTheContentStaysWhereTheDragLeftIt) {
    build(150, 300, 0);
    // Each step is judged by itself: these add up to 12 points and still count as a tap.
    drag({150, 150}, {{0, 3}, {0, 3}, {0, 3}, {0, 3}});
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->x, 150);
    EXPECT_EQ(tap->y, 162);
    seconds(0.5);
    EXPECT_FLOAT_EQ(at().y, 12);

    // Without the reset the earlier tap would still be stored and the check below would fail.
    tap.reset();
    drag({150, 200}, {{0, 6}});
    EXPECT_FALSE(tap);  // one step of more than 5 points is a drag
}

// The resting range of x is 200 - 400 = -200 to 0. The first drag ends at -100, inside it, and
// stays; the second starts from there and reaches -250.
TEST_F(ContentSliderTest, HorizontalContentIgnoresTheVerticalPartOfEveryStep) {
    build(400, 100, 1);
    drag({150, 150}, {{-50, 40}, {-50, 40}});
    EXPECT_EQ(at().y, 0);
    EXPECT_EQ(at().x, -100);
    seconds(0.5);
    EXPECT_FLOAT_EQ(at().x, -100);

    drag({150, 150}, {{-150, 0}});  // beyond the right edge: back to x -200
    seconds(0.5);
    EXPECT_FLOAT_EQ(at().x, -200);
}

TEST_F(ContentSliderTest, ContentWithoutAParentIsRefused) {
    auto loose = engine::Node::create();
    utils::registerContentSlider(loose);
    EXPECT_FALSE(loose->isTouchEnabled());
    EXPECT_TRUE(logged("has no parent"));
}

}  // namespace
