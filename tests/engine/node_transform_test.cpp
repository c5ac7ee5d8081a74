/*
 * Checks the node tree: how placements combine into world positions and boxes, how children are
 * ordered and looked up, and what removal, re-adding and parent tint do to a subtree. The tests
 * build small trees with no scene above them, and those about actions or scheduled callbacks then
 * step frames. The locals hold shared pointers, so a node taken out of its parent stays alive for
 * the expectations that follow.
 */
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "support/TestEnv.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

class NodeTest : public TestEnv {};

// The tolerance absorbs float rounding, since a quarter turn or a division by a scale need not
// land exactly on the expected coordinate.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

void expectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.minX(), b.minX(), 1e-3);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-3);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

struct Placement {
    Vec2 pos;
    Vec2 anchor;
    Size size;
    // Defaults leave a node unscaled and unturned, so a case spells out only what it tests.
    // Rotation is in degrees, positive clockwise with y pointing up.
    float sx = 1, sy = 1, rot = 0;
};

struct TransformCase {
    const char* what;
    Placement outer, inner;
    Vec2 innerPoint;  // in the inner node's space
    Vec2 world;       // expected
    // Box around the outer node and its child after all transforms. A node of zero size adds
    // nothing: in the outer scale case the box starts at the child's (20, 10), not at the outer
    // node's origin.
    Rect outerCascade;
};

// The last case traced: the child's -90 turns (10, 0) into (0, 10), its position makes that (10,
// 10), the parent's scale (20, 20), and the parent's clockwise 90 maps (x, y) to (y, -x), giving
// (20, -20).
TEST_F(NodeTest, NestedPlacementMapsPointsToTheWorldAndBack) {
    const std::vector<TransformCase> cases = {
        {"translation adds up", {{100, 50}, {0, 0}, {10, 10}}, {{20, 30}, {0, 0}, {10, 10}}, {1, 2}, {121, 82},
         {100, 50, 30, 40}},
        {"anchor shifts the origin", {{100, 100}, {0.5f, 0.5f}, {40, 20}}, {{0, 0}, {0, 0}, {0, 0}}, {0, 0}, {80, 90},
         {80, 90, 40, 20}},
        {"outer scale scales the child's offset", {{0, 0}, {0, 0}, {0, 0}, 2, 2}, {{10, 5}, {0, 0}, {4, 4}}, {1, 1},
         {22, 12}, {20, 10, 8, 8}},
        {"per-axis scale", {{0, 0}, {0, 0}, {0, 0}, 2, 3}, {{0, 0}, {0, 0}, {10, 10}}, {10, 10}, {20, 30},
         {0, 0, 20, 30}},
        {"rotation is clockwise", {{50, 50}, {0, 0}, {0, 0}, 1, 1, 90}, {{10, 0}, {0, 0}, {0, 0}}, {0, 0}, {50, 40},
         {50, 50, 0, 0}},
        {"rotation and scale of the parent, child rotated back", {{0, 0}, {0, 0}, {0, 0}, 2, 2, 90},
         {{10, 0}, {0, 0}, {10, 10}, 1, 1, -90}, {10, 0}, {20, -20}, {0, -20, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outer = Node::create();
        auto inner = Node::create();
        for (auto [n, p] : {std::pair{outer.get(), c.outer}, std::pair{inner.get(), c.inner}}) {
            n->setPosition(p.pos);
            n->setAnchorPoint(p.anchor);
            n->setContentSize(p.size);
            n->setScale(p.sx, p.sy);
            n->setRotation(p.rot);
        }
        outer->addChild(inner);
        const Vec2 w = inner->convertToWorldSpace(c.innerPoint);
        expectNear(w, c.world);
        // The way back must undo scale, rotation and anchor in reverse order, so a wrong inverse
        // shows even where the forward result is right.
        expectNear(inner->convertToNodeSpace(w), c.innerPoint);
        expectNear(outer->cascadeBoundingBox(), c.outerCascade);
    }
}

// The group at (-50, -50) has no size; if it counted, the box would start at -50 instead of 0.
// Hiding the far node then pulls the box in from 110 to 10.
TEST_F(NodeTest, CascadeBoxSkipsHiddenChildrenAndEmptyGroups) {
    auto root = Node::create();
    auto a = Sprite::create();
    a->setContentSize({10, 10});
    a->setPosition(5, 5);  // centred anchor: spans 0..10
    auto far = Node::create();
    far->setContentSize({10, 10});
    far->setPosition(100, 100);
    auto empty = Node::create();
    empty->setPosition(-50, -50);
    root->addChild(a);
    root->addChild(far);
    root->addChild(empty);

    expectNear(root->cascadeBoundingBox(), {0, 0, 110, 110});
    far->setVisible(false);
    expectNear(root->cascadeBoundingBox(), {0, 0, 10, 10});
    expectNear(a->boundingBox(), {0, 0, 10, 10});
}

// The nodes a and c share z 1, so the order of adding breaks the tie, while b at -1 comes first
// although it was added second.
TEST_F(NodeTest, ChildrenDrawByZThenOrderOfAdding) {
    auto root = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    root->addChild(a, 1);
    root->addChild(b, -1);
    root->addChild(c, 1);
    const auto& kids = root->sortedChildren();
    EXPECT_EQ(kids[0], b);
    EXPECT_EQ(kids[1], a);
    EXPECT_EQ(kids[2], c);
    // A z change after the order has been read must show in the next call, so a cached order may
    // not outlive it.
    a->setLocalZOrder(5);
    EXPECT_EQ(root->sortedChildren().back(), a);
}

// Drawing sorts a copy: the children keep the order they were added in, so a lookup by name
// finds the same one of two namesakes before and after a frame.
TEST_F(NodeTest, DrawingLeavesTheChildrenInTheOrderOfAdding) {
    auto root = Node::create();
    auto first = Node::create(), second = Node::create(), other = Node::create();
    first->setName("tab");
    second->setName("tab");
    root->addChild(first, 2);
    root->addChild(second, 1);
    root->addChild(other, -1);
    // Reading the draw order here comes before the checks below on purpose: they would prove
    // little if no sort had happened yet.
    ASSERT_EQ(root->sortedChildren().front(), other);
    EXPECT_THAT(root->children(), testing::ElementsAre(first, second, other));
    EXPECT_EQ(root->getChildByName("tab"), first.get());
    root->removeChild(other.get());
    // One owner left means the local variable alone, so neither the child list nor the sorted copy
    // still holds the node.
    EXPECT_EQ(other.use_count(), 1) << "the draw order lets go of a removed child";
    EXPECT_THAT(root->sortedChildren(), testing::ElementsAre(second, first));
}

// The getChildBy calls look at direct children only, while findChild goes down the whole tree.
// With a type given, a node whose name matches but whose type does not yields null.
TEST_F(NodeTest, LookupByTagNameAndType) {
    auto root = Node::create();
    auto group = Node::create();
    group->setName("group");
    auto btn = Sprite::create();
    btn->setName("btn_red");
    group->addChild(btn, 0, 7);
    root->addChild(group);

    EXPECT_EQ(group->getChildByTag(7), btn.get());
    EXPECT_EQ(root->getChildByName<Sprite>("btn_red"), nullptr);  // not a direct child
    EXPECT_EQ(root->findChild<Sprite>("btn_red"), btn.get());
    EXPECT_EQ(root->findChild<Sprite>("group"), nullptr);  // wrong type
    EXPECT_EQ(root->findChild("group"), group.get());
}

// Only the parent is removed, yet the child's action and callback must stop too. Ten frames last a
// third of a second, well past the 0.1 second delay, so an action that survived would have raised
// the count.
TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreeAndCallsHooks) {
    auto root = Node::create();
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    root->addChild(parent, 0, 3);
    int calls = 0, ticks = 0;
    std::vector<std::string> removed;
    child->runAction(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++calls; })));
    child->schedule([&](double) { ++ticks; }, 0);
    child->setName("child");
    parent->setName("parent");
    for (auto* n : {parent.get(), child.get()}) n->setOnRemoved([&](Node& n) { removed.push_back(n.name()); });

    root->removeChildByTag(3);
    frames(10);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->numberOfRunningActions(), 0);
    // Both hooks must run, but which of the two runs first is left open.
    EXPECT_THAT(removed, ::testing::UnorderedElementsAre("parent", "child"));
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsAndAddingMovesANode) {
    auto a = Node::create(), b = Node::create(), n = Node::create();
    a->addChild(n);
    n->runAction(MoveBy::create(1, {30, 0}));
    // Passing false keeps the running move attached to the node while it has no parent.
    a->removeChild(n, false);
    b->addChild(n);  // moved, not copied
    // Adding a node again to the parent it already has must not list it twice.
    b->addChild(n);
    EXPECT_EQ(a->childrenCount(), 0u);
    EXPECT_EQ(b->childrenCount(), 1u);
    frames(30);
    // The one-second move spans exactly 30 frames, so the full 30 units show that it carried on
    // under the new parent.
    EXPECT_NEAR(n->position().x, 30, 1e-4);
}

// A loop would leave any walk along parents or children without an end. Refusal leaves the tree as
// it was: a keeps no parent and b gains no child.
TEST_F(NodeTest, RefusesCycles) {
    auto a = Node::create(), b = Node::create();
    a->addChild(b);
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->childrenCount(), 0u);
    EXPECT_TRUE(logged("would contain itself"));
}

// Until cascading is switched on at the parent, the child shows its own values. Afterwards each
// channel is multiplied by the parent's over 255: opacity 255 * 128 / 255 = 128, and green 255 * 0
// / 255 = 0, which turns yellow into red.
TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    child->setColor({255, 255, 0});
    EXPECT_EQ(child->displayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->displayedOpacity(), 128);
    EXPECT_EQ(child->displayedColor(), (Color3B{255, 0, 0}));
}

}  // namespace
