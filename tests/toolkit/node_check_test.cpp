// The node-tree check on small trees of its own, one kind of fault each: the planted fault is
// reported, its sound neighbour is not.

#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/ContentSlider.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;

// Lines of the check that name the text.
std::vector<std::string> faultsNaming(const std::string& text, const std::vector<Node*>& popups = {}) {
    std::vector<std::string> out;
    for (const std::string& f : testsupport::checkNodeTree(nullptr, popups))
        if (f.find("\"" + text + "\"") != std::string::npos) out.push_back(f);
    return out;
}

std::shared_ptr<engine::Label> label(Node& parent, const std::string& text, Vec2 at) {
    auto l = engine::Label::create(text, "", 20);
    l->setPosition(at);
    parent.addChild(l);
    return l;
}

// An opaque bar whose bottom-left corner stands at `at`.
std::shared_ptr<engine::LayerColor> bar(Node& parent, Vec2 at, float w, float h) {
    auto b = engine::LayerColor::create({40, 40, 60, 255}, w, h);
    b->setPosition(at);
    parent.addChild(b);
    return b;
}

class Screen : public SceneSystem::ScreenObject {};

class NodeCheckTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        SceneSystem::setPair(SceneSystem::Pair::Base, [] { return std::make_unique<Screen>(); },
                             [] { return std::make_unique<Screen>(); });
        SceneSystem::initBaseScene();
    }
    // The scene and the HUD, their origin at the window's centre as the layers have it.
    static Node& scene() { return *SceneSystem::currentScene()->container(); }
    static Node& hud() { return *SceneSystem::currentUI()->container(); }
    // A list region of w x h centred at `at` (window coordinates), as a layout's list widget.
    static Node& region(Node& parent, Vec2 at, float w, float h) {
        auto clip = engine::ClippingNode::create({-w / 2, -h / 2, w, h});
        clip->setContentSize({w, h});
        clip->setPosition(at.x - 480, at.y - 320);
        auto content = engine::ClipContent::create();
        content->setContentSize({w, h});
        clip->addChild(content);
        parent.addChild(clip);
        return *content;
    }
};

// The HUD stands over the map: a place name under its bar cannot be read. A panel opened over
// both covers the map by design.
TEST_F(NodeCheckTest, ASceneLabelUnderTheHudIsCoveredAndOneUnderAPanelIsNot) {
    bar(hud(), {-480, -320}, 960, 90)->setName("bottomBar");
    label(scene(), "Amber Shoal", {0, -290});
    label(scene(), "Coral Bay", {0, 0});
    auto panel = Node::create();
    SceneSystem::winLayer()->addChild(panel);
    bar(*panel, {100, 150}, 300, 100);
    label(scene(), "Storm Quay", {250, 200});

    const auto amber = faultsNaming("Amber Shoal");
    ASSERT_EQ(amber.size(), 1u) << testsupport::screenFaults();
    EXPECT_NE(amber[0].find("is under bottomBar (colour layer) of the HUD"), std::string::npos) << amber[0];
    EXPECT_EQ(faultsNaming("Coral Bay"), std::vector<std::string>{});
    EXPECT_EQ(faultsNaming("Storm Quay"), std::vector<std::string>{});
}

// What the HUD covers of the scene is not read behind a stacked panel's dimmed backdrop (the
// tutorial keeps both live under the panel it opens), nor under a drop-down of the HUD's that the
// player opened over the scene; the HUD's plain bar over the scene stays a fault.
TEST_F(NodeCheckTest, TheHudsCoverIsNoFaultBehindAPanelsBackdropOrUnderItsOwnDropDown) {
    struct Probe : BasePanel {
        Probe() : BasePanel("alert_frame") {}
    };
    bar(hud(), {-480, -320}, 960, 90)->setName("bottomBar");
    label(scene(), "Amber Shoal", {0, -290});
    auto dropDown = bar(hud(), {-480, 200}, 300, 80);
    label(scene(), "Coral Bay", {-400, 240});
    ASSERT_EQ(faultsNaming("Amber Shoal").size(), 1u) << testsupport::screenFaults();
    ASSERT_EQ(faultsNaming("Coral Bay").size(), 1u) << testsupport::screenFaults();
    EXPECT_EQ(faultsNaming("Coral Bay", {dropDown.get()}), std::vector<std::string>{});

    new Probe();
    ASSERT_EQ(BasePanel::Panel_Stack().size(), 1u);
    ASSERT_TRUE(SceneSystem::uiLayer()->isVisible() && SceneSystem::sceneLayer()->isVisible()) << "no still";
    EXPECT_EQ(faultsNaming("Amber Shoal"), std::vector<std::string>{});
    EXPECT_EQ(faultsNaming("Coral Bay"), std::vector<std::string>{});
}

// A map larger than the window: a place wholly beyond the window is out of view, one cut by its
// edge is not; a panel's or the HUD's label has nothing beyond the window.
TEST_F(NodeCheckTest, ASceneLabelWhollyBeyondTheWindowIsOutOfViewAndOneCutByItsEdgeIsNot) {
    label(scene(), "Iron Bastion", {900, 0});
    label(scene(), "Storm Quay", {480, 0});
    label(hud(), "Awards", {900, 0});
    EXPECT_EQ(faultsNaming("Iron Bastion"), std::vector<std::string>{});
    ASSERT_EQ(faultsNaming("Storm Quay").size(), 1u) << testsupport::screenFaults();
    EXPECT_NE(faultsNaming("Storm Quay")[0].find("lies outside the screen"), std::string::npos);
    ASSERT_EQ(faultsNaming("Awards").size(), 1u) << testsupport::screenFaults();
}

// Lines of a tall block that run into the block below are a small share of either block; the
// blank corner of a block beside a short last line hides nothing.
TEST_F(NodeCheckTest, LinesRunningIntoTheBlockBelowOverlapAndABlankCornerDoesNot) {
    auto block = [](Node& parent, const std::string& text, Vec2 topLeft) {
        auto l = label(parent, text, topLeft);
        l->setAnchorPoint({0, 1});
        return l;
    };
    // Twelve lines each, the last of the upper block on the first of the lower.
    std::string upperText = "Senior", lowerText = "2nd: 50 diamonds*1;";
    for (int i = 2; i <= 12; ++i) {
        upperText += "\npaper*" + std::to_string(i);
        lowerText += "\nrow " + std::to_string(i);
    }
    auto upper = block(scene(), upperText, {-400, 300});
    const float line = upper->lineHeight();
    auto lower = block(scene(), lowerText, {-400, 300 - 11 * line});
    const auto runs = faultsNaming(upper->string());
    ASSERT_EQ(runs.size(), 1u) << testsupport::screenFaults();
    EXPECT_NE(runs[0].find("line 12"), std::string::npos) << runs[0];
    EXPECT_NE(runs[0].find(lower->string()), std::string::npos) << runs[0];

    block(scene(), "a long first line of the note\nend", {0, 300});
    block(scene(), "beside", {60, 300 - line});
    EXPECT_EQ(faultsNaming("beside"), std::vector<std::string>{});
}

// A list shows its rows from its start; an empty strip at an end while rows exist that it does not
// draw, or while its content runs past the other end, is what a player finds wrong.
TEST_F(NodeCheckTest, AListOrSliderAtRestWithAnEmptyStripWhileMoreContentExists) {
    // A row past the second is built but hides itself: the list draws two of its rows.
    struct Row : ListItem {
        Node::Ptr v = Node::create();
        Node::Ptr view() override { return v; }
        void setData(const std::any&, int index) override { v->setVisible(index <= 2); }
    };
    std::vector<std::shared_ptr<List>> lists;
    auto list = [&lists](Node& container, int rows, std::optional<int> shown) {
        List::Options o;
        o.container = &container;
        o.direction = List::DIRECTION_V;
        o.donot_play = true;
        o.item_width = 400;
        o.item_height = 100;
        o.max_display = shown;
        o.create_item_func = [] { return std::make_shared<Row>(); };
        listNumbers(o, [rows] { return rows; });
        lists.push_back(List::create(o));
    };
    // Two of four rows drawn in a region for four, and two rows of two.
    list(region(scene(), {250, 320}, 400, 400), 4, 2);
    list(region(scene(), {710, 320}, 400, 400), 2, std::nullopt);
    // A slider's row of cards whose last card carries a node past its picture (as a card's text
    // holder may): dragged to its end, the last picture stops short of the window; a row without
    // one ends at the window's edge.
    auto cards = [](Vec2 at, bool overhang) {
        Node& row = region(hud(), at, 300, 100);
        for (int i = 0; i < 5; ++i) bar(row, {-150.f + 100 * i, -50}, 100, 100);
        if (overhang) {
            auto holder = Node::create();
            holder->setContentSize({80, 10});
            holder->setPosition(350, 0);
            row.addChild(holder);
        }
        utils::registerContentSlider(row.shared_from_this(), 30, 1);
    };
    cards({250, 100}, true);
    cards({710, 100}, false);
    for (float x : {250.f, 710.f}) drag({x + 100, 100}, {x - 200, 100}, 10);
    seconds(1);

    const std::vector<std::string> faults = testsupport::checkNodeTree();
    ASSERT_EQ(faults.size(), 2u) << testsupport::screenFaults();
    EXPECT_NE(faults[0].find("list"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("strip of 200 at its end (rows 1 to 2 of 4 drawn) while rows after it are not drawn"),
              std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("slider"), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("(100,50 300x100) rests with an empty strip of 80 at its end while its content runs past "
                             "its start"),
              std::string::npos)
        << faults[1];
}

// Rows scroll along the list's axis: a row cut at the top or bottom edge is on its way in or out,
// text beside the region is misplaced however far its row sticks out.
TEST_F(NodeCheckTest, TextBesideAVerticalListIsCutAndARowScrolledPastItsEdgeIsNot) {
    Node& rows = region(scene(), {480, 320}, 600, 300);
    rows.setDragAxis(engine::DragAxis::Vertical);
    auto cell = [&rows](float y) {
        auto c = Node::create();
        c->setPosition(0, y);
        rows.addChild(c);
        return c;
    };
    auto reports = cell(100);
    label(*reports, "Defence", {-400, 0});
    label(*reports, "Tobin Crane holds Storm Quay", {-250, 0});
    auto scrolled = cell(-150);
    label(*scrolled, "Coral Bay", {0, 0});

    EXPECT_EQ(faultsNaming("Defence").size(), 1u) << testsupport::screenFaults();
    const auto text = faultsNaming("Tobin Crane holds Storm Quay");
    ASSERT_EQ(text.size(), 1u) << testsupport::screenFaults();
    EXPECT_NE(text[0].find("starts left of its list (180,170 600x300)"), std::string::npos) << text[0];
    EXPECT_EQ(faultsNaming("Coral Bay"), std::vector<std::string>{});
}

}  // namespace
