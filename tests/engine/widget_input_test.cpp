/*
 * Drives the text box, check box, menu label and clipping node through the running scene, as a
 * player's touches and a drawn frame would. Touches go in through the Director's touch dispatcher,
 * and results are read from the callbacks' records, the labels and frames shown, or the clip
 * rectangles handed to the backend. Each test adds its widgets to the scene that SetUp starts,
 * since the dispatcher finds them there.
 */
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Widgets.h"
#include "support/TestEnv.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

class WidgetTest : public TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void tap(Vec2 p) {
        auto& t = Director::instance().touchDispatcher();
        t.began(p);
        t.ended(p);
    }
    std::shared_ptr<Scene> scene;
};

TEST_F(WidgetTest, EditBoxEventsLimitAndDisplay) {
    auto e = EditBox::create({200, 40});
    e->setPosition(100, 100);
    e->setPlaceholder("name");
    e->setMaxLength(4);
    scene->addChild(e);
    std::vector<std::string> events;
    e->onEvent([&](EditBox& box, EditBox::Event ev) {
        // Indexed by the enum's value, so the names must stand in the order of EditBox::Event.
        const char* names[] = {"began", "changed", "ended", "return"};
        events.push_back(std::string(names[static_cast<int>(ev)]) + ":" + box.text());
    });
    EXPECT_EQ(e->displayLabel().string(), "name");

    tap({100, 100});  // a tap opens the keyboard
    EXPECT_TRUE(e->isEditing());
    // The accented letter takes two bytes in UTF-8, so the four characters kept are five bytes
    // long.
    e->typeText("Auróra");  // cut to four characters, not four bytes
    e->endEditing();
    EXPECT_EQ(events, (std::vector<std::string>{"began:", "changed:Auró", "ended:Auró", "return:Auró"}));

    e->setPasswordMode(true);
    // One star for each character: a count of bytes would give five.
    EXPECT_EQ(e->displayLabel().string(), "****");
    e->setText("longer than four");  // from code: as given, no events
    EXPECT_EQ(e->text(), "longer than four");
    EXPECT_EQ(events.size(), 4u);

    events.clear();
    // Plays a whole edit in one call: it begins with the old text still in place, then replaces it
    // rather than adding to it.
    e->enterText("ab");
    EXPECT_EQ(events, (std::vector<std::string>{"began:longer than four", "changed:ab", "ended:ab", "return:ab"}));
}

// A box of one line never wraps what is typed in it: a name of sixteen wide letters stays on one
// line, its end in view while typed, its start once the editing ends, and nothing of it is drawn
// outside the box.
TEST_F(WidgetTest, AOneLineEditBoxKeepsALongEntryOnOneLineInsideIt) {
    auto e = EditBox::create({220, 40});
    e->setPosition(200, 100);
    scene->addChild(e);
    // Both the box and the text are compared in world coordinates, because the label sits inside a
    // clipping node with a position of its own.
    const Rect box = e->nodeToWorldTransform().applyToRect({{0, 0}, e->contentSize()});
    Label& l = e->displayLabel();
    e->beginEditing();
    e->typeText("WWWWWWWWWWWWWWWW");
    ASSERT_EQ(l.lines().size(), 1u);
    // Without text wider than the box, both ends would fit and the two alignment checks below
    // would prove nothing.
    ASSERT_GT(l.textWidth(), box.size.width);
    // Measured from the drawn text's width and height, so the rectangle follows the letters
    // themselves as the label shifts.
    const Rect typing = l.nodeToWorldTransform().applyToRect({{0, 0}, {l.textWidth(), l.textHeight()}});
    EXPECT_NEAR(typing.maxX(), box.maxX(), 0.5f) << "its end in view while typed";
    e->endEditing();
    EXPECT_EQ(l.lines().size(), 1u);
    const Rect ended = l.nodeToWorldTransform().applyToRect({{0, 0}, {l.textWidth(), l.textHeight()}});
    EXPECT_NEAR(ended.minX(), box.minX(), 0.5f) << "its start once the editing ends";
    auto* clip = dynamic_cast<ClippingNode*>(l.parent());
    ASSERT_NE(clip, nullptr);
    // The label may reach past the box, so it is this clip, exactly as wide as the box, that hides
    // the rest.
    EXPECT_EQ(clip->worldClippingRegion().size.width, box.size.width);
}

TEST_F(WidgetTest, CheckBoxTogglesOnTapUnlessDisabled) {
    auto c = CheckBox::create("#on.png", "#off.png", "#off_disabled.png");
    c->setPosition(50, 50);
    scene->addChild(c);
    std::vector<bool> changes;
    c->onChanged([&](CheckBox&, bool on) { changes.push_back(on); });
    EXPECT_EQ(c->spriteFrame()->name, "off.png");
    tap({50, 50});
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(c->spriteFrame()->name, "on.png");
    c->setEnabled(false);
    // The box is still selected here, yet the disabled picture takes the place of the selected
    // one.
    EXPECT_EQ(c->spriteFrame()->name, "off_disabled.png");
    tap({50, 50});
    // A single entry shows that the tap on the disabled box neither toggled it nor called the
    // listener.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(WidgetTest, MenuItemTapsOnlyWhenTheTouchEndsOnIt) {
    int taps = 0;
    auto m = MenuItemLabel::create("Start", "", 24, [&](MenuItemLabel&) { ++taps; });
    m->setPosition(200, 200);
    scene->addChild(m);
    tap({200, 200});
    auto& t = Director::instance().touchDispatcher();
    t.began({200, 200});
    // The touch began on the item but is lifted far away, so only the earlier tap counts.
    t.ended({600, 600});
    EXPECT_EQ(taps, 1);
}

TEST_F(WidgetTest, ClippingRegionFollowsAncestorsAndNests) {
    // Keeps each clip rectangle in the order it is pushed, outer node before inner.
    struct RecordingBackend : Backend {
        std::vector<Rect> clips;
        bool pollEvents() override { return true; }
        void pushClip(const Rect& r) override { clips.push_back(r); }
        bool isHeadless() const override { return true; }
    };
    auto* rec = new RecordingBackend;
    // The Director takes ownership; the raw pointer stays good only while this backend is
    // installed.
    Director::instance().setBackend(std::unique_ptr<Backend>(rec));
    auto holder = Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2);
    scene->addChild(holder);
    auto clip = ClippingNode::create({-50, -25, 100, 50});
    clip->setPosition(10, 10);
    holder->addChild(clip);
    auto inner = ClippingNode::create({0, 0, 500, 500});
    clip->addChild(inner);
    frames(1);
    ASSERT_EQ(rec->clips.size(), 2u);
    // The holder doubles everything: x is 100 + 2 * (10 - 50) = 20, y is 50 + 2 * (10 - 25) = 20,
    // and 100x50 becomes 200x100.
    EXPECT_EQ(rec->clips[0], (Rect{20, 20, 200, 100}));
    // The inner origin is 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70. Its own size would be
    // 1000x1000, but the outer clip ends at 220 and 120, which leaves 100x50.
    EXPECT_EQ(rec->clips[1], (Rect{120, 70, 100, 50}));  // cut to the enclosing clip
}

}  // namespace
