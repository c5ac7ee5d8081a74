/*
 * Drives actions on nodes of a running scene by stepping whole frames of 1/30 s, then checks
 * values and callbacks at exact frame counts. The fixture starts a scene with one node in it, and
 * the tests attach actions to that node or to further nodes they add to the scene. Durations
 * translate directly into frames, so 1.0 s is 30 frames and 0.5 s is 15. Besides timing, the tests
 * cover what ends an action early or holds it: removing its node, freeing the node from inside a
 * callback, and pausing the Director.
 */
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Widgets.h"
#include "support/TestEnv.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

class ActionTest : public TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Frames completed so far. A callback runs inside a frame that is not counted yet, hence the +
    // 1 where callbacks record it; the expected numbers also need the count to start at 0 in each
    // test.
    uint64_t frame() const { return Director::instance().frameCount(); }

    std::shared_ptr<Scene> scene;
    // A second owner beside the scene, so removeFromParent alone does not destroy the node and its
    // state can still be checked.
    std::shared_ptr<Node> node;
};

TEST_F(ActionTest, SequenceOfMoveDelayAndCallEndsOnTheExactFrame) {
    uint64_t calledAt = 0;
    // The move takes 30 frames and the delay 15, so the call is due on frame 45; the checks below
    // stop at frames 15, 30, 44 and 45.
    node->runAction(Sequence::create(MoveTo::create(1.0, {90, 30}), DelayTime::create(0.5),
                                     CallFunc::create([&] { calledAt = frame() + 1; })));
    frames(15);
    EXPECT_NEAR(node->position().x, 45, 1e-3);  // half way
    frames(15);
    EXPECT_EQ(node->position(), (Vec2{90, 30}));  // exact at the end of the move
    frames(14);
    EXPECT_EQ(calledAt, 0u);
    frames(1);
    EXPECT_EQ(calledAt, 45u);  // counted during the frame that ran it
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, SpawnRunsTogetherAndEndsWithTheLongest) {
    // The durations are 30, 15 and 60 frames. At frame 15 the fade is done and the move half way;
    // the move then holds its end value while the scale runs on to frame 60.
    node->runAction(Spawn::create(MoveBy::create(1.0, {30, 0}), FadeOut::create(0.5), ScaleTo::create(2.0, 3)));
    frames(15);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    frames(45);
    EXPECT_FLOAT_EQ(node->scale(), 3);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatForeverRunsUntilTheNodeIsRemoved) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++rounds; }))));
    // A round of 0.1 s is 3 frames, so 30 frames hold 10 rounds.
    frames(30);
    EXPECT_EQ(rounds, 10);
    node->removeFromParent();
    frames(30);
    EXPECT_EQ(rounds, 10);
    EXPECT_EQ(Director::instance().actionManager().size(), 0u);
}

TEST_F(ActionTest, RepeatCarriesLeftoverTimeIntoTheNextRound) {
    int rounds = 0;
    // 0.05 s rounds at 1/30 s frames: 3 rounds end within frames 2, 3 and 5.
    std::vector<uint64_t> at;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05), CallFunc::create([&] {
                                                        ++rounds;
                                                        at.push_back(frame() + 1);
                                                    })),
                                   3));
    frames(10);
    EXPECT_EQ(rounds, 3);
    // The rounds end at 1.5, 3 and 4.5 frames, seen on frames 2, 3 and 5. If the leftover half
    // frame were dropped, each round would cost 2 frames and give 2, 4 and 6.
    EXPECT_EQ(at, (std::vector<uint64_t>{2, 3, 5}));
}

TEST_F(ActionTest, EasesReachTheirEndValues) {
    using Make = std::function<FiniteActionPtr(FiniteActionPtr)>;
    const std::vector<std::pair<const char*, Make>> eases = {
        {"in", [](FiniteActionPtr a) { return EaseIn::create(a, 2); }},
        {"out", [](FiniteActionPtr a) { return EaseOut::create(a, 2); }},
        {"in-out", [](FiniteActionPtr a) { return EaseInOut::create(a, 3); }},
        {"back out", [](FiniteActionPtr a) { return EaseBackOut::create(a); }},
        {"elastic out", [](FiniteActionPtr a) { return EaseElasticOut::create(a); }},
        {"sine out", [](FiniteActionPtr a) { return EaseSineOut::create(a); }},
    };
    for (auto& [name, make] : eases) {
        SCOPED_TRACE(name);
        auto n = Node::create();
        scene->addChild(n);
        // Both actions run side by side on one node for 0.7 s, which is the 21 frames stepped
        // below, one at a time so that a passing overshoot is seen.
        n->runAction(make(MoveTo::create(0.7, {123.5f, -40})));
        n->runAction(make(RotateBy::create(0.7, 90)));
        bool overshot = false;
        for (int i = 0; i < 21; ++i) {
            frames(1);
            overshot = overshot || n->position().x > 123.5f;
        }
        // Exact equality: the last step must land on the target whatever the curve did on the way.
        EXPECT_EQ(n->position(), (Vec2{123.5f, -40}));
        EXPECT_FLOAT_EQ(n->rotation(), 90);
        // Compared as a std::string because name is a char pointer, and == on two pointers would
        // compare addresses.
        if (std::string(name) == "back out") {
            EXPECT_TRUE(overshot);
        }
    }
}

TEST_F(ActionTest, RemovingANodeCancelsItsPendingDelayedCalls) {
    int byAction = 0, byTimer = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([&] { ++byAction; })));
    node->scheduleOnce([&](double) { ++byTimer; }, 0.5);
    // Stops 10 frames before both calls are due at frame 15; the 30 frames after the removal go
    // well past that.
    frames(5);
    node->removeFromParent();
    frames(30);
    EXPECT_EQ(byAction, 0);
    EXPECT_EQ(byTimer, 0);
}

TEST_F(ActionTest, ACallThatRemovesItsNodeEndsTheSequence) {
    int after = 0;
    std::weak_ptr<Node> weak = node;
    // The lambda reaches node through the fixture and holds no reference of its own, so it drops
    // both owners while the sequence is still running. The second call would otherwise follow at
    // once, and the expired weak pointer shows that the engine keeps no reference afterwards.
    node->runAction(Sequence::create(CallFunc::create([&] { node->removeFromParent(); node.reset(); }),
                                     CallFunc::create([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(weak.expired());
}

TEST_F(ActionTest, InstantsTintBlinkAndProgress) {
    auto bar = ProgressBar::create("missing_bar.png");
    scene->addChild(bar);
    bar->runAction(ProgressFromTo::create(1.0, 20, 80));
    // Hide and Place take no time, so both have acted after one frame; the tint is done by frame
    // 30 as well.
    node->runAction(Sequence::create(Hide::create(), Place::create({7, 8}), TintTo::create(0.5, {0, 128, 255})));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), (Vec2{7, 8}));
    frames(29);
    EXPECT_FLOAT_EQ(bar->percentage(), 80);
    EXPECT_EQ(node->color(), (Color3B{0, 128, 255}));

    // The node is still hidden from the sequence above. Blink gives back the visibility it found,
    // so the node must be visible first for the last check to hold.
    node->setVisible(true);
    node->runAction(Blink::create(1.0, 2));
    int hidden = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        hidden += node->isVisible() ? 0 : 1;
    }
    EXPECT_GT(hidden, 10);
    EXPECT_TRUE(node->isVisible());  // back as it was
}

TEST_F(ActionTest, PausedSceneHoldsActions) {
    node->runAction(MoveBy::create(1.0, {30, 0}));
    frames(15);
    Director::instance().pause();
    // Frames keep being stepped during the pause, but their time is not owed afterwards: the move
    // resumes from 15 and needs its remaining 15 frames.
    frames(30);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    Director::instance().resume();
    frames(15);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

}  // namespace
