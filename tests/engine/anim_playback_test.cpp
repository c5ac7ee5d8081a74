/*
 * Plays skeleton movements, frame-by-frame pictures and particles in a running scene, and checks
 * what they show, when they finish and whether they leave their parent. Time advances through
 * stepped frames of 1/30 s, so a movement's end can be pinned to one frame. Two tests load paths
 * that do not exist and expect a logged report together with harmless behaviour. The last test
 * needs no frames: it renders a node outside the scene straight into a texture.
 */
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "support/TestEnv.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

// The macro must expand to a string literal, since the path is joined to it at compile time.
const std::string kShip = VELMORA_FIXTURES_DIR "/engine/core_ship.xml";
const std::string kSparks = VELMORA_FIXTURES_DIR "/engine/sparks.plist";

class AnimTest : public TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    std::shared_ptr<Scene> scene;
};

TEST_F(AnimTest, SkeletonBuildsBonesAndLoopsAMovement) {
    auto s = SkeletonNode::create(kShip, "warship");
    scene->addChild(s);
    EXPECT_EQ(s->contentSize(), (Size{200, 80}));
    // ASSERT rather than EXPECT, because the next line dereferences the bone.
    ASSERT_NE(s->getChildByName<Sprite>("flag"), nullptr);
    EXPECT_EQ(s->getChildByName<Sprite>("flag")->spriteFrame()->name, "warship_flag.png");
    int loops = 0, completes = 0;
    s->onEvent([&](SkeletonNode&, SkeletonNode::Event e, const std::string&) {
        // The comparison adds 1 for a matching event and 0 otherwise, so both counters can share
        // one handler.
        loops += e == SkeletonNode::Event::LoopComplete;
        completes += e == SkeletonNode::Event::Complete;
    });
    s->setSpeedScale(2);
    s->play("normal");
    frames(30);  // 1 s at speed 2: two rounds of 1 s
    EXPECT_EQ(loops, 2);
    s->pause();
    frames(30);
    EXPECT_EQ(loops, 2);
    s->resume();
    // Half a second at speed 2 is one more round of 1 s. The 30 paused frames added nothing.
    frames(15);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AnimTest, ANonLoopingMovementRemovesItsNodeThenReports) {
    auto s = SkeletonNode::create(kShip, "warship");
    s->setRemoveOnComplete(true);
    scene->addChild(s);
    std::vector<std::string> log;
    s->onEvent([&](SkeletonNode& n, SkeletonNode::Event e, const std::string& m) {
        // The parent is read inside the handler, which pins the order: the node is detached first
        // and reported second. The test's own pointer keeps the node alive for that.
        if (e == SkeletonNode::Event::Complete) log.push_back(m + (n.parent() ? " attached" : " removed"));
    });
    s->play("sink");
    // The movement lasts 15 frames: still attached after 14, gone after the next.
    frames(14);
    EXPECT_EQ(s->parent(), scene.get());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"sink removed"}));
    frames(30);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimTest, MissingDataStillCompletesSoNothingWaitsForever) {
    auto s = SkeletonNode::create("nowhere/transition.xml", "transition");
    s->setRemoveOnComplete(true);
    scene->addChild(s);
    int done = 0;
    s->onEvent([&](SkeletonNode&, SkeletonNode::Event e, const std::string&) { done += e == SkeletonNode::Event::Complete; });
    // With no data there is no movement to play, yet Complete arrives on the first frame and the
    // node is removed as after a real one, so code waiting for the event goes on.
    s->play("normal");
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene->childrenCount(), 0u);
    EXPECT_TRUE(logged("skeleton file not readable: nowhere/transition.xml"));
}

TEST_F(AnimTest, FrameAnimationStepsThroughNumberedFramesOnceThenGoes) {
    // The 1.0 s is the length of the whole run, shared by frames 1 to 8, which gives 0.125 s a
    // picture. Numbers are padded to three digits in the frame names.
    auto a = FrameAnimation::create("battle_fire1_", 1, 8, 1.0, FrameAnimation::Mode::OnceThenRemove);
    scene->addChild(a);
    ASSERT_EQ(a->animation()->frames.size(), 8u);
    EXPECT_EQ(a->animation()->frames.back()->name, "battle_fire1_008.png");
    EXPECT_DOUBLE_EQ(a->animation()->delayPerFrame, 1.0 / 8);
    EXPECT_EQ(a->spriteFrame()->name, "battle_fire1_001.png");
    frames(8);  // 0.267 s: the third frame
    EXPECT_EQ(a->spriteFrame()->name, "battle_fire1_003.png");
    // 8 + 22 frames make the full second, when the node removes itself.
    frames(22);
    EXPECT_EQ(a->parent(), nullptr);

    auto forever = FrameAnimation::create("fx_", 0, 2, 0.2, FrameAnimation::Mode::Forever);
    scene->addChild(forever);
    // 3 s is 15 rounds of 0.2 s, and the node is still attached.
    frames(90);
    EXPECT_EQ(forever->parent(), scene.get());
}

TEST_F(AnimTest, RelativeParticlesStayBehindWhenTheEmitterMoves) {
    // A fixed seed makes the emitted particles the same on each run.
    Random::seed(7);
    auto holder = Node::create();
    scene->addChild(holder);
    auto p = ParticleNode::create(kSparks);  // 50 particles of 1 s, going up
    holder->addChild(p);
    frames(3);
    // Must stop here if there are none, as front() on an empty list is undefined.
    ASSERT_FALSE(p->particles().empty());
    EXPECT_LE(p->particles().size(), p->maxParticles());
    p->setPosition(500, 0);
    frames(1);
    EXPECT_LT(p->particles().front().pos.x, 100);  // kept its place, not moved with the emitter
    holder->setPosition(0, 300);
    // Read without stepping a frame. The emitter itself sits at y 0, so the 300 comes from the
    // holder alone.
    const AffineTransform w = p->particleWorldTransform();
    EXPECT_FLOAT_EQ(w.ty, 300);  // but follows the parent
}

// A missing effect adds nothing: no particles (they would stream up as white dots), and its one
// report in the log.
TEST_F(AnimTest, AParticleFileThatCannotBeReadEmitsNothing) {
    auto p = ParticleNode::create("nowhere/shang.plist");
    scene->addChild(p);
    frames(30);
    EXPECT_TRUE(p->particles().empty());
    EXPECT_EQ(p->parent(), scene.get());
    EXPECT_TRUE(logged("particle file not readable: nowhere/shang.plist"));
}

TEST_F(AnimTest, RenderTextureSnapshotHasTheSubtreeSize) {
    auto n = Node::create();
    n->setContentSize({300, 120});
    auto snap = RenderTexture::snapshot(*n);
    EXPECT_EQ(snap->contentSize(), (Size{300, 120}));
    // The cast is unchecked and relies on the test environment running the headless backend. The
    // count shows that one target was rendered without a frame being stepped.
    EXPECT_EQ(static_cast<HeadlessBackend&>(Director::instance().backend()).targetsRendered(), 1);
}

}  // namespace
