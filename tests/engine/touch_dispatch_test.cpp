#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "support/TestEnv.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

class TouchTest : public TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }

    // A 100x100 square at the origin of `parent` that records what it gets.
    std::shared_ptr<Node> pad(const std::string& name, Node& parent, bool claim = true, bool swallow = true,
                              int z = 0) {
        auto n = Node::create();
        n->setName(name);
        n->setContentSize({100, 100});
        n->setTouchHandler([this, claim](Node& self, const Touch& t) {
            const char* phase = t.phase == TouchPhase::Began ? "began" : t.phase == TouchPhase::Moved ? "moved" : "ended";
            log.push_back(self.name() + ":" + phase);
            return claim;
        });
        n->setTouchSwallowEnabled(swallow);
        parent.addChild(n, z);
        return n;
    }

    void tap(Vec2 p) {
        auto& t = Director::instance().touchDispatcher();
        t.began(p);
        t.ended(p);
    }

    std::shared_ptr<Scene> scene;
    std::vector<std::string> log;
};

TEST_F(TouchTest, FrontToBackAcrossLayersAndSwallowing) {
    auto low = Node::create(), high = Node::create();
    scene->addChild(high, 2);
    scene->addChild(low, 1);
    pad("back", *low);
    pad("front", *high);

    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "front:ended"}));

    log.clear();
    high->getChildByName("front")->setTouchSwallowEnabled(false);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(TouchTest, AParentDrawsBeforeItsChildrenSoChildrenComeFirst) {
    auto parent = pad("parent", *scene, true, false);
    pad("child", *parent, true, false);
    pad("under", *parent, true, false, -1);  // drawn before the parent
    Director::instance().touchDispatcher().began({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"child:began", "parent:began", "under:began"}));
}

TEST_F(TouchTest, ADeclinedTouchGoesToTheNodeBeneath) {
    pad("back", *scene);
    auto front = pad("front", *scene, false);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "back:ended"}));
}

TEST_F(TouchTest, HiddenNodesAndTheirSubtreesTakeNoTouchTransparentOnesDo) {
    pad("back", *scene);
    auto holder = Node::create();
    scene->addChild(holder, 5);
    auto inHidden = pad("inHidden", *holder);
    holder->setVisible(false);
    auto clear = pad("clear", *scene, true, true, 3);
    clear->setOpacity(0);

    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"clear:began", "clear:ended"}));

    log.clear();
    clear->setTouchEnabled(false);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"back:began", "back:ended"}));
}

TEST_F(TouchTest, OnlyTheClaimersGetMovesAndACancelEndsTheTouch) {
    auto n = pad("pad", *scene);
    pad("other", *scene, true, true, -1);
    auto& t = Director::instance().touchDispatcher();
    t.began({10, 10});
    t.moved({200, 200});  // outside: the claimer still follows the touch
    t.began({60, 60});    // a second touch while one is down is ignored
    t.cancelled({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:moved", "pad:ended"}));
    EXPECT_FALSE(t.isTouchDown());
    tap({500, 500});  // outside everything
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TouchTest, HitAreaFollowsTheCascadeBoxInTheWorld) {
    auto group = Node::create();
    group->setPosition(300, 200);
    group->setScale(0.5f);
    scene->addChild(group);
    auto n = pad("pad", *group);  // covers 300..350, 200..250
    tap({340, 240});
    tap({360, 240});
    EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:ended"}));
}

// A list's content reaches past its window: what the window cuts away is not drawn and takes no
// touch, so a button beneath the hidden part (a close button above a row of cards) gets it.
TEST_F(TouchTest, ContentClippedAwayTakesNoTouchThere) {
    pad("beneath", *scene);
    auto window = ClippingNode::create({0, 0, 100, 40});
    scene->addChild(window);
    pad("content", *window);
    tap({50, 20});
    tap({50, 70});
    EXPECT_EQ(log, (std::vector<std::string>{"content:began", "content:ended", "beneath:began", "beneath:ended"}));
}

// A list's rows may stop short of its window: the list's content takes a touch anywhere the window
// shows, without swallowing what lies beneath; deeper nodes keep their boxes.
TEST_F(TouchTest, AListsContentTakesTouchesAnywhereInItsClip) {
    pad("beneath", *scene, true, false);
    auto window = ClippingNode::create({0, 0, 100, 100});
    scene->addChild(window);
    auto strip = ClipContent::create();
    strip->setName("strip");
    strip->setPosition(0, 100);  // its own box lies above the window
    strip->setTouchHandler([this](Node& self, const Touch& t) {
        if (t.phase == TouchPhase::Began) log.push_back(self.name() + ":began");
        return true;
    });
    strip->setTouchSwallowEnabled(false);
    window->addChild(strip);
    auto row = pad("row", *strip);
    row->setContentSize({100, 20});
    row->setPosition(0, -20);  // the one row: 80..100 of the window
    tap({50, 90});
    tap({50, 30});   // below the row, inside the window
    tap({50, 130});  // outside the window
    EXPECT_EQ(log, (std::vector<std::string>{"row:began", "row:ended", "strip:began", "beneath:began", "beneath:ended"}));
}

// Any other node in a clip, a text box's label or a slider's sheet, is offered only the touches on
// its own box: standing in a clip gives it no more.
TEST_F(TouchTest, ANodeInAClipTakesOnlyTheTouchesOnItsOwnBox) {
    pad("beneath", *scene);
    auto window = ClippingNode::create({0, 0, 100, 100});
    scene->addChild(window);
    auto label = pad("label", *window);
    label->setContentSize({100, 20});
    label->setPosition(0, 80);  // 80..100 of the window
    tap({50, 90});
    tap({50, 30});  // inside the window, below the label
    EXPECT_EQ(log, (std::vector<std::string>{"label:began", "label:ended", "beneath:began", "beneath:ended"}));
}

TEST_F(TouchTest, ButtonPressesReleasesAndClicks) {
    auto back = pad("back", *scene);
    auto b = Button::create("#btn_normal.png", "#btn_down.png");
    b->setContentSize({80, 40});
    b->setPosition(50, 50);  // centred: 10..90, 30..70
    b->setPressedScale(1.2f);
    scene->addChild(b, 1);
    std::vector<std::string> events;
    b->onPressed([&](Button& btn) { events.push_back("pressed " + btn.spriteFrame()->name); });
    b->onReleased([&](Button&) { events.push_back("released"); });
    b->onClicked([&](Button&) { events.push_back("clicked"); });
    auto& t = Director::instance().touchDispatcher();

    t.began({50, 50});
    EXPECT_TRUE(b->isPressed());
    EXPECT_FLOAT_EQ(b->scale(), 1.2f);
    t.ended({50, 50});
    EXPECT_FLOAT_EQ(b->scale(), 1.0f);
    EXPECT_EQ(b->spriteFrame()->name, "btn_normal.png");

    t.began({50, 50});
    t.moved({300, 300});
    t.ended({300, 300});  // released away from the button: no click
    EXPECT_EQ(events, (std::vector<std::string>{"pressed btn_down.png", "released", "clicked",
                                                "pressed btn_down.png", "released"}));
    EXPECT_TRUE(log.empty());  // swallowed

    b->setEnabled(false);  // a disabled button lets the touch through
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"back:began", "back:ended"}));
    EXPECT_EQ(events.size(), 5u);
}

// A list's strip in its window and a button on its one row: the strip scrolls vertically and,
// as a list does, claims without swallowing; it logs what it gets.
class TouchTakeoverTest : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        auto window = ClippingNode::create({0, 0, 400, 300});
        scene->addChild(window);
        strip = ClipContent::create();
        strip->setName("strip");
        strip->setDragAxis(DragAxis::Vertical);
        strip->setTouchHandler([this](Node& self, const Touch& t) {
            const char* phase = t.phase == TouchPhase::Began ? "began" : t.phase == TouchPhase::Moved ? "moved" : "ended";
            log.push_back(self.name() + ":" + phase + (t.forDrag ? " for drag" : "") + (t.cancelled ? " cancelled" : ""));
            return true;
        });
        strip->setTouchSwallowEnabled(false);
        window->addChild(strip);
        button = Button::create("#btn_normal.png", "#btn_down.png");
        button->setContentSize({80, 40});
        button->setPosition(200, 150);  // centred: 160..240, 130..170
        button->onClicked([this](Button&) { log.push_back("clicked"); });
        button->onReleased([this](Button& b) { log.push_back(b.isReleaseCancelled() ? "released cancelled" : "released"); });
        strip->addChild(button);
    }
    // A touch from the button's centre through `by` (one move, when not zero), lifted there.
    void press(Vec2 by) {
        auto& t = Director::instance().touchDispatcher();
        t.began({200, 150});
        if (!(by == Vec2{})) t.moved({200 + by.x, 150 + by.y});
        t.ended({200 + by.x, 150 + by.y});
    }

    std::shared_ptr<Node> strip;
    std::shared_ptr<Button> button;
};

// The strip is offered a touch that a button on its row claimed, for a drag only, and sees no move
// until it takes it: once the touch lies 5 points or more from its start along the strip's axis,
// the button is cancelled (no click, its pressed look gone, though the finger ends on it) and the
// strip gets the rest.
TEST_F(TouchTakeoverTest, AListTakesADragBegunOnAButtonOfItsRowAlongItsAxis) {
    using L = std::vector<std::string>;
    const L clicked{"strip:began for drag", "released", "clicked", "strip:ended for drag"};
    const L taken{"strip:began for drag", "released cancelled", "strip:moved for drag", "strip:ended for drag"};
    struct Case {
        const char* what;
        DragAxis axis;
        Vec2 by;
        L expected;
    } cases[] = {
        {"a tap", DragAxis::Vertical, {0, 0}, clicked},
        {"a touch that moved 4 points", DragAxis::Vertical, {0, 4}, clicked},
        {"a drag of 5 points down the list", DragAxis::Vertical, {0, -5}, taken},
        {"a drag of 20 points across the list", DragAxis::Vertical, {20, 0}, clicked},
        {"a drag of 20 points along a row", DragAxis::Horizontal, {20, 0}, taken},
        {"a drag either way of dragged content", DragAxis::Both, {0, 6}, taken},
        {"a strip that does not scroll", DragAxis::None, {0, 6}, {"released", "clicked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        strip->setDragAxis(c.axis);
        press(c.by);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(button->isPressed());
        EXPECT_EQ(button->spriteFrame()->name, "btn_normal.png");
    }
}

// With no move event between them, a release far along the strip is still its drag.
TEST_F(TouchTakeoverTest, AReleaseFarFromTheStartIsTheListsDragWithoutAMove) {
    auto& t = Director::instance().touchDispatcher();
    t.began({200, 150});
    t.ended({200, 165});
    EXPECT_EQ(log, (std::vector<std::string>{"strip:began for drag", "released cancelled", "strip:ended for drag"}));
}

// A swallowing node added in front of a held touch where the finger is (a panel's backdrop, the
// busy overlay) cancels its claimers at the next frame or event, even when it has gone again by
// the release; what comes behind the claimers, away from the finger, or into the list itself (a
// new row) does not.
TEST_F(TouchTakeoverTest, AScreenOpenedInFrontOfAHeldTouchCancelsItsClaimers) {
    using L = std::vector<std::string>;
    const L clicked{"strip:began for drag", "released", "clicked", "strip:ended for drag"};
    const L cancelled{"strip:began for drag", "released cancelled", "strip:ended for drag cancelled"};
    auto screen = [](Node& parent, int z, Vec2 at, Size size) {
        auto n = Node::create();
        n->setContentSize(size);
        n->setPosition(at);
        n->setTouchHandler([](Node&, const Touch&) { return true; });
        parent.addChild(n, z);
        return n;
    };
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Node>()> open;
        bool goneByTheRelease;
        L expected;
    } cases[] = {
        {"a full-screen backdrop", [&] { return screen(*scene, 5, {0, 0}, {1136, 640}); }, false, cancelled},
        {"the busy overlay, gone again by the release", [&] { return screen(*scene, 5, {0, 0}, {1136, 640}); }, true, cancelled},
        {"a popup beside the finger", [&] { return screen(*scene, 5, {600, 0}, {200, 200}); }, false, clicked},
        {"a plate behind the list", [&] { return screen(*scene, -1, {0, 0}, {1136, 640}); }, false, clicked},
        {"a new row under the finger", [&] { return screen(*strip, 0, {100, 100}, {300, 100}); }, false, clicked},
    };
    auto& t = Director::instance().touchDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        t.began({200, 150});
        auto opened = c.open();
        frames(1);
        if (c.goneByTheRelease) opened->removeFromParent();
        t.ended({200, 150});
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(button->isPressed());
        if (opened->parent()) opened->removeFromParent();
    }
}

TEST_F(TouchTest, AHandlerThatRemovesItsNodeIsSafe) {
    auto n = Node::create();
    n->setContentSize({100, 100});
    int ends = 0;
    n->setTouchHandler([&](Node& self, const Touch& t) {
        if (t.phase == TouchPhase::Began) self.removeFromParent();
        if (t.phase == TouchPhase::Ended) ++ends;
        return true;
    });
    scene->addChild(n);
    n.reset();
    tap({50, 50});
    EXPECT_EQ(ends, 0);  // gone before the end
    EXPECT_EQ(scene->childrenCount(), 0u);
}

}  // namespace
