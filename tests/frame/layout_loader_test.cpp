// Layouts from files to widget trees: defaults, name lookup, widgets by type, button sounds, and
// reading each file once.

#include "engine/Audio.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "frame/AudioManager.h"
#include "frame/ConfigAtlas.h"
#include "frame/LayoutLoader.h"
#include "frame/LayoutParser.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "support/FrameEnv.h"

#include <gtest/gtest.h>

namespace {

using LayoutLoader::Group;

// Parsed layouts outlive a single load, so the argument-free LayoutLoader::load() runs on both
// sides of each test to forget them. Without it, a test that writes a layout under a name used
// earlier could be given the earlier records.
class LayoutTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        // Layouts that no test writes, such as "cell" and "widgets", are found through this extra
        // search path. Those made with writeRes go into the resource folder instead.
        platform::FileSystem::addSearchPath(std::string(VELMORA_FIXTURES_DIR) + "/layout/");
        platform::KeyValueStore::open(resDir());
        LayoutLoader::load();
        AudioManager::load();
    }
    void TearDown() override {
        LayoutLoader::load();
        platform::KeyValueStore::load();
        FrameEnv::TearDown();
    }

    // Takes the bare name: the folder is added here, and the loader adds the ".layout" extension.
    static std::shared_ptr<Group> layout(const std::string& name) {
        return LayoutLoader::load(std::string(Config::LAYOUT_PATH) + name);
    }

    // Puts the tree on screen and taps the point.
    void tap(const std::shared_ptr<Group>& root, engine::Vec2 p) {
        // Each tap makes a new scene around the same root, so whatever was set on the widgets,
        // such as a button's kind, still holds at the next tap. Began and ended at one point make
        // a complete press.
        auto scene = engine::Scene::create();
        scene->addChild(root);
        engine::Director::instance().runWithScene(scene);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }

    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> out;
        // The cast is valid only while the headless audio is in use. It keeps its calls in order,
        // so the result lists the effects in the order they were played.
        for (auto& c : static_cast<engine::HeadlessAudio&>(engine::audio()).calls())
            if (c.op == "playEffect") out.push_back(c.file);
        return out;
    }

    // Joins the captured lines so that a failed expectation can show the whole log.
    static std::string logText() {
        std::string all;
        for (const auto& l : platform::Log::captured()) all += l + "\n";
        return all;
    }

    static std::string sound(int id) { return std::string(Config::RES_AUDIO_PATH) + std::string(AudioManager::soundFile(id)); }
};

// The empty name is looked up too, and must give null rather than the root itself. A layout with
// no children is valid, so no error may be logged.
TEST_F(LayoutTest, EmptyChildrenGiveAnEmptyRootThatFindsNothing) {
    auto root = layout("empty");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->isRoot());
    EXPECT_EQ(root->childrenCount(), 0u);
    EXPECT_EQ(root->position(), engine::Vec2(0, 0));
    for (const char* name : {"", "background", "btn_red"}) EXPECT_EQ(root->getChild(name), nullptr) << name;
    EXPECT_FALSE(logged("##########Error:"));
}

TEST_F(LayoutTest, RecordsWithoutPlacementSitAtTheOriginOfTheirNode) {
    auto root = layout("cell");
    // A button's record builds two widgets of one name: a Group, and the Button inside it. Getting
    // at the button therefore takes two lookups, the first for the node and the second within it.
    auto* node = root->getChild<Group>("btn_red");
    ASSERT_TRUE(node);
    auto* button = node->getChild<engine::Button>("btn_red");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->position(), engine::Vec2(0, 0));
    EXPECT_EQ(button->opacity(), 255);
    auto* group = root->getChild<Group>("group_b");
    ASSERT_TRUE(group);
    // A group without a size stays at 0 by 0; it is not stretched to hold its children.
    EXPECT_EQ(group->contentSize(), engine::Size(0, 0));
    EXPECT_EQ(group->position(), engine::Vec2(0, 0));
}

// Two lookups with different rules are compared here. getChild prefers a direct child, and the
// later one among equals, while childNamed gives the widget registered first. For "btn_red" on the
// root the former yields the outer node and the latter the button inside it.
TEST_F(LayoutTest, NamesAreFoundAsTheLookupRulesSay) {
    auto root = layout("cell");
    // Two direct children named "background": the later one.
    auto* bg = root->getChild<engine::Sprite>("background");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->position(), engine::Vec2(5, 6));
    EXPECT_EQ(bg->name(), "background");
    // The root's direct child wins over the button of the same name inside it; the node gives the button.
    auto* node = root->getChild<Group>("btn_red");
    ASSERT_TRUE(node);
    EXPECT_NE(node->getChild<engine::Button>("btn_red"), nullptr);
    EXPECT_EQ(root->childNamed("btn_red"), node->getChild("btn_red"));  // descendants register first
    // A name inside one node: found from the root and that node, not from a sibling node.
    EXPECT_NE(root->getChild<engine::Label>("txt_name"), nullptr);
    // Both calls must return the very same label, since pointers are compared.
    EXPECT_EQ(node->getChild("txt_name"), root->getChild("txt_name"));
    auto* sibling = root->getChild<Group>("group_b");
    ASSERT_TRUE(sibling);
    EXPECT_EQ(sibling->getChild("txt_name"), nullptr);
    EXPECT_NE(sibling->getChild<engine::Sprite>("icon"), nullptr);
    // Lookups of the wrong type give null rather than a bad cast.
    EXPECT_EQ(root->getChild<engine::Label>("background"), nullptr);
}

TEST_F(LayoutTest, ImagePathsNameFramesByFileName) {
    auto root = layout("cell");
    auto* icon = root->getChild<engine::Sprite>("icon");
    ASSERT_TRUE(icon && icon->spriteFrame());
    EXPECT_EQ(icon->spriteFrame()->name, "gem.png");  // folder dropped, .jpg read as a .png frame
    auto* button = root->getChild<Group>("btn_red")->getChild<engine::Button>("btn_red");
    EXPECT_EQ(button->spriteFrame()->name, "Red-button_03.png");
}

// Four taps give only three sounds, because the last one lands on a button with alpha 0. The
// button at (0, 200) is tapped twice with its kind changed in between, which shows that the sound
// is chosen at the press and not fixed at loading.
TEST_F(LayoutTest, ButtonKindsChooseThePressSound) {
    auto root = layout("widgets");
    auto* close = root->getChild<LayoutLoader::LayoutButton>("btn_close");
    auto* ok = root->getChild<LayoutLoader::LayoutButton>("btn_ok");
    ASSERT_TRUE(close && ok);
    EXPECT_EQ(close->btnKind(), LayoutLoader::BTN_KIND_CLOSE);
    EXPECT_EQ(ok->btnKind(), LayoutLoader::BTN_KIND_NORMAL);

    tap(root, {-300, 200});
    tap(root, {0, 200});
    ok->setBtnKind(LayoutLoader::BTN_KIND_BATTLE);  // a screen's fight button, set after loading
    tap(root, {0, 200});
    tap(root, {300, 200});  // alpha 0: no sound
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{sound(AudioManager::SOUND_CLOSE_BTN),
                                                          sound(AudioManager::SOUND_BTN),
                                                          sound(AudioManager::SOUND_BATTLE_BTN)}));
    EXPECT_TRUE(logged("child btn type = 1"));
    EXPECT_TRUE(logged("child btn type = 2"));
}

// Alignment must move the text inside the box and never the box itself. Both labels span x from
// -200 to -80, a width of 120, centred on y = -40.
TEST_F(LayoutTest, ShadowedRightAndPlainLeftLabelsCoverTheSameBox) {
    auto root = layout("cell");
    auto* right = root->getChild<LayoutLoader::ShadowLabel>("txt_right");
    auto* left = root->getChild<engine::Label>("txt_left");
    ASSERT_TRUE(right && left);
    // The left label must be a plain one, so that the comparison really is between the two label
    // classes.
    EXPECT_EQ(dynamic_cast<LayoutLoader::ShadowLabel*>(left), nullptr);
    EXPECT_EQ(right->boundingBox(), left->boundingBox());
    EXPECT_FLOAT_EQ(left->boundingBox().minX(), -200);
    EXPECT_FLOAT_EQ(left->boundingBox().maxX(), -80);
    EXPECT_FLOAT_EQ(left->boundingBox().midY(), -40);
    // Right-aligned text ends at the box's right edge; left-aligned starts at its left.
    ASSERT_EQ(right->lines().size(), 1u);
    // Line offsets count from the box's left edge, so start plus width equals the box width of 120
    // when the text ends at the right edge.
    EXPECT_FLOAT_EQ(right->lines()[0].offset.x + right->lines()[0].width, 120);
    EXPECT_FLOAT_EQ(left->lines()[0].offset.x, 0);
    EXPECT_EQ(left->color(), (engine::Color3B{0, 255, 0}));

    // The black copy lies 2 lower, behind the text, and follows a text change.
    auto& shadow = right->shadow();
    EXPECT_EQ(shadow.color(), engine::Colors::Black);
    EXPECT_LT(shadow.localZOrder(), 0);
    EXPECT_EQ(shadow.position(), engine::Vec2(0, -2));
    right->setString("12345");
    EXPECT_EQ(shadow.string(), "12345");
    // A new text has a new width, which shifts the start of a right-aligned line. The shadow has
    // to be laid out again as well, not just given the new string.
    EXPECT_EQ(shadow.lines()[0].offset, right->lines()[0].offset);
}

// A caption too long for its button is drawn smaller, on one line within the button, its shadow
// with it; one that fits keeps its size, and so does a text set later that fits.
TEST_F(LayoutTest, ACaptionThatDoesNotFitItsButtonShrinksToFit) {
    auto root = layout("captions");
    engine::Node *longOne = root->getChild("btn_long"), *shortOne = root->getChild("btn_short");
    ASSERT_TRUE(longOne && shortOne);
    auto* button = longOne->findChild<engine::Button>("btn_blue");
    auto* caption = longOne->findChild<LayoutLoader::ShadowLabel>("txt_name");
    auto* fits = shortOne->findChild<engine::Label>("txt_name");
    ASSERT_TRUE(button && caption && fits);
    // The size asked for is 22; drawnFontSize tells what is really used after shrinking.
    EXPECT_LT(caption->drawnFontSize(), 22);
    ASSERT_EQ(caption->lines().size(), 1u);
    // Button and caption may have different parents, so both rectangles are taken to world
    // coordinates before their edges are compared.
    const engine::Rect own = button->nodeToWorldTransform().applyToRect({{0, 0}, button->contentSize()});
    // Built from the laid-out line and not from the label's box, which may be wider than the text
    // it holds.
    const engine::Rect text = caption->nodeToWorldTransform().applyToRect(
        {caption->lines()[0].offset.x, caption->lines()[0].offset.y, caption->lines()[0].width, caption->lineHeight()});
    EXPECT_GE(text.minX(), own.minX());
    EXPECT_LE(text.maxX(), own.maxX());
    EXPECT_EQ(caption->shadow().drawnFontSize(), caption->drawnFontSize());
    EXPECT_EQ(fits->drawnFontSize(), 22);
    caption->setString("Go");
    // The shrinking does not stick: each new text is fitted starting from the size of 22, so a
    // short one returns to it.
    EXPECT_EQ(caption->drawnFontSize(), 22);
}

// A caption the layout puts on its button greys with the disabled button, and is white again once
// the button is enabled.
TEST_F(LayoutTest, ACaptionOnItsButtonGreysWithTheDisabledButton) {
    auto root = layout("captions");
    engine::Node* group = root->getChild("btn_short");
    ASSERT_TRUE(group);
    auto* button = group->findChild<engine::Button>("btn_red");
    auto* caption = group->findChild<engine::Label>("txt_name");
    ASSERT_TRUE(button && caption);
    // displayedColor is what appears on screen, after the button's state has been applied. The
    // bound of 200 leaves the exact grey open and only asks for something clearly below white's
    // 255.
    button->setEnabled(false);
    EXPECT_LT(caption->displayedColor().r, 200);
    button->setEnabled(true);
    EXPECT_EQ(caption->displayedColor(), (engine::Color3B{255, 255, 255}));
}

TEST_F(LayoutTest, LabelColourComesFromTheTopThreeBytes) {
    auto root = layout("cell");
    auto* name = root->getChild<engine::Label>("txt_name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->color(), (engine::Color3B{0xFF, 0xA7, 0x36}));
    EXPECT_FLOAT_EQ(name->fontSize(), 20);
    EXPECT_EQ(name->dimensions(), engine::Size(160, 30));
}

// Colours are held to the range 0 to 0xFFFFFFFF before their bytes are taken, and each record here
// would expose another treatment. Wrapped round, -310 would become 0xFFFFFECA and look almost
// white. Cut to its low 32 bits, 0x1FFA736ff would give the orange FF A7 36. Held at the ends they
// come out black and white.
TEST_F(LayoutTest, AColourOutsideThirtyTwoBitsIsHeldAtTheRangesEnds) {
    writeRes("normal/layout/colours.layout",
             "{ children = {\n"
             "  { type = \"label\", name = \"neg\", text = \"\", size = 20, align = \"left\", color = -310, width = 10, height = 10 },\n"
             "  { type = \"label\", name = \"huge\", text = \"\", size = 20, align = \"left\", color = 1e30, width = 10, height = 10 },\n"
             "  { type = \"label\", name = \"wide\", text = \"\", size = 20, align = \"left\", color = 0x1FFA736ff, width = 10, height = 10 },\n"
             "} }\n");
    auto root = layout("colours");
    EXPECT_EQ(root->getChild<engine::Label>("neg")->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(root->getChild<engine::Label>("huge")->color(), (engine::Color3B{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(root->getChild<engine::Label>("wide")->color(), (engine::Color3B{0xFF, 0xFF, 0xFF}));
}

TEST_F(LayoutTest, NineSliceSpansFromItsLeftEdgeByItsWidth) {
    auto root = layout("cell");
    // The name belongs to two widgets in this layout. childNamed returns the one registered first,
    // which is the nine-slice wanted here.
    auto* bg = dynamic_cast<LayoutLoader::NineSlice*>(root->childNamed("background"));
    ASSERT_TRUE(bg);
    EXPECT_FLOAT_EQ(bg->boundingBox().minX(), -470.5f);
    // The width is 480.6 + 470.5 = 951.1. Adding it to the left edge in floats may be slightly
    // off, hence the tolerance.
    EXPECT_NEAR(bg->boundingBox().maxX(), 480.6f, 1e-3);
    EXPECT_FLOAT_EQ(bg->boundingBox().midY(), 0);
    // The limits are kept as fields apart from the drawn size: maxw is 960 while the box is 951.1
    // wide.
    EXPECT_FLOAT_EQ(bg->maxw, 960);
    EXPECT_FLOAT_EQ(bg->maxh, 140);
}

// A disabled box shows one image whether it is ticked or not. When the layout names none, the "on"
// image stands in, so even an unticked box then looks ticked.
TEST_F(LayoutTest, CheckBoxWithoutDisabledImageShowsItsOnImageWhenDisabled) {
    auto root = layout("widgets");
    auto* plain = root->getChild<engine::CheckBox>("ckb_plain");
    auto* grey = root->getChild<engine::CheckBox>("ckb_disable");
    ASSERT_TRUE(plain && grey);
    EXPECT_EQ(plain->spriteFrame()->name, "ckb_off.png");
    for (bool checked : {false, true}) {
        plain->setSelected(checked);
        plain->setEnabled(false);
        EXPECT_EQ(plain->spriteFrame()->name, "ckb_on.png") << checked;
        grey->setSelected(checked);
        grey->setEnabled(false);
        EXPECT_EQ(grey->spriteFrame()->name, "ckb_grey.png") << checked;
        // Enables both again so that the next round selects and then disables from the same
        // starting state as the first.
        plain->setEnabled(true);
        grey->setEnabled(true);
    }
}

// A list makes two nodes: a clipping region that carries the placement, and inside it a plain node
// that carries the name and receives the items. Code that needs the region must go through
// parent(), and asking for a Group by this name gives null.
TEST_F(LayoutTest, ListNameGivesTheInnerGroupOfAClippingRegion) {
    auto root = layout("widgets");
    auto* inner = root->getChild("list_items");
    ASSERT_TRUE(inner);
    EXPECT_EQ(dynamic_cast<Group*>(inner), nullptr);
    EXPECT_EQ(inner->contentSize(), engine::Size(400, 300));
    EXPECT_EQ(inner->position(), engine::Vec2(0, 0));
    auto* region = dynamic_cast<engine::ClippingNode*>(inner->parent());
    ASSERT_TRUE(region);
    EXPECT_EQ(region->position(), engine::Vec2(10, -20));
    // The visible rectangle is centred on the region's origin: half of 400 by 300 gives a corner
    // at (-200, -150).
    EXPECT_EQ(region->clippingRegion(), engine::Rect(-200, -150, 400, 300));
}

TEST_F(LayoutTest, UnknownTypeMakesNoWidgetAndRegistersNoName) {
    auto root = layout("widgets");
    EXPECT_EQ(root->getChild("slider_volume"), nullptr);
    // The skipped record does not stop the loading: other records of the same file are still
    // built.
    EXPECT_NE(root->getChild("marker"), nullptr);
    EXPECT_TRUE(logged("record of unknown type \"slider\" skipped"));
}

// Both trees come from the same parsed records, so widgets must own their text and share nothing
// that can change.
TEST_F(LayoutTest, TwoLoadsGiveIndependentTrees) {
    auto a = layout("cell");
    auto b = layout("cell");
    auto* la = a->getChild<engine::Label>("txt_name");
    auto* lb = b->getChild<engine::Label>("txt_name");
    ASSERT_TRUE(la && lb);
    EXPECT_NE(la, lb);
    la->setString("Borealis");
    EXPECT_EQ(lb->string(), "Aurora");
    // This frees the first tree, and the pointer la with it; from here on only b may be used.
    a.reset();  // one tree gone, the other still whole
    EXPECT_EQ(b->getChild<engine::Label>("txt_name")->string(), "Aurora");
}

TEST_F(LayoutTest, AFileIsReadAndParsedOnceHoweverOftenItIsLoaded) {
    writeRes("normal/layout/once.layout", R"({ children = { { type = "node", name = "first" } } })");
    auto path = std::string(Config::LAYOUT_PATH) + "once";
    // Kept for the comparison below, which checks that later loads left the parsed records as they
    // were.
    auto records = LayoutLoader::parsed(path);
    // The tree lives only until the end of this statement, so the found pointer is compared at
    // once and not stored.
    EXPECT_NE(LayoutLoader::load(path)->getChild("first"), nullptr);
    // The file changes on disk; later loads still build from the records parsed first.
    writeRes("normal/layout/once.layout", R"({ children = { { type = "node", name = "second" } } })");
    for (int i = 0; i < 3; ++i) EXPECT_NE(LayoutLoader::load(path)->getChild("first"), nullptr);
    EXPECT_EQ(LayoutLoader::parsed(path), records);
    LayoutLoader::load();  // a client restart reads it anew
    EXPECT_NE(LayoutLoader::load(path)->getChild("second"), nullptr);
}

// Each kind of broken text must name its file and line and still yield a root, so a screen with a
// bad layout comes up empty instead of failing on null.
TEST_F(LayoutTest, MalformedLayoutIsReportedWithFileAndLineAndGivesAnEmptyRoot) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"{\n children = {\n  { type = \"node\", x = 1,\n", 4, "record not closed"},
        {"{\n children = {\n  { type \"node\" }\n }\n}", 3, "expected '=' after 'type'"},
        {"{ children = {\n { type = \"sprite\", x = 12px } } }", 2, "'12px' is not a number"},
        {"{ children = {\n\n { type = \"node\", name = 7 } } }", 3, "'name' takes a text"},
        {"{ children = { { type = \"label\", text = \"open } } }", 1, "text not closed"},
        {"-- no layout record\nchildren = {}", 2, "expected '{' to open the layout"},
        {"{ children = {} } }", 1, "after the layout"},
        {"{ kids = {} }", 1, "has no 'children'"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Every case gets its own file name, because a file is parsed once and a reused name would
        // bring back the first result.
        const std::string name = "bad" + std::to_string(n++);
        writeRes("normal/layout/" + name + ".layout", c.text);
        platform::Log::clear();
        auto root = layout(name);
        ASSERT_TRUE(root) << c.text;
        EXPECT_EQ(root->childrenCount(), 0u) << c.text;
        // Position and message are looked for separately, since some of the messages listed are
        // only a part of what is logged.
        const std::string where = "##########Error:Layout is malformed, file:normal/layout/" + name +
                                  ".layout, line:" + std::to_string(c.line) + ": ";
        EXPECT_TRUE(logged(where)) << c.text << "\n" << logText();
        EXPECT_TRUE(logged(c.message)) << c.text << "\n" << logText();
    }
}

TEST_F(LayoutTest, MissingLayoutIsLoggedAndGivesAnEmptyRoot) {
    auto root = layout("panel_nowhere");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->childrenCount(), 0u);
    EXPECT_TRUE(logged("##########Error:Layout is not Found, url:normal/layout/panel_nowhere.layout"));
}

// Covers the looser side of the notation: a comma after the last item, comments at the end of a
// line, 0x80 read as 128, and unknown fields at both levels. The unknown "extra" mixes named and
// bare values in braces and has to be stepped over whole.
TEST_F(LayoutTest, NotationTakesCommentsHexAndFractionsAndIgnoresUnknownFields) {
    writeRes("normal/layout/notation.layout",
             "-- header comment\n"
             "{ version = 3, children = { -- trailing comment\n"
             "  { type = \"node\", name = \"n\", x = -302.95, y = 17.5, alpha = 0x80, extra = { a = 1, \"b\" }, },\n"
             "} }\n");
    auto root = layout("notation");
    auto* n = root->getChild("n");
    ASSERT_TRUE(n);
    EXPECT_FLOAT_EQ(n->position().x, -302.95f);
    EXPECT_FLOAT_EQ(n->position().y, 17.5f);
    EXPECT_EQ(n->opacity(), 0x80);
    EXPECT_FALSE(logged("##########Error:"));
}

// The sprite itself is built and only its children are dropped. The line logged is 2, where the
// sprite's record opens, not 3, where the child stands.
TEST_F(LayoutTest, RecordsUnderAWidgetThatIsNoGroupAreLoggedAndNotBuilt) {
    writeRes("normal/layout/nested.layout",
             "{ children = {\n"
             " { type = \"sprite\", name = \"bg\", img = \"a/b.png\", children = {\n"
             "   { type = \"node\", name = \"inside\" } } } } }");
    auto root = layout("nested");
    EXPECT_NE(root->getChild("bg"), nullptr);
    EXPECT_EQ(root->getChild("inside"), nullptr);
    EXPECT_TRUE(logged("##########Error:Layout normal/layout/nested.layout:2: sprite record with 'children': they are not "
                       "built (only a \"node\" or a \"btn\" holds others)"));
}

// A missing field is an error in the log but not a reason to drop the widget: the sprite exists
// and is found by name, so code that looks it up still works.
TEST_F(LayoutTest, RecordMissingARequiredFieldIsLoggedWithItsLine) {
    writeRes("normal/layout/partial.layout", "{ children = {\n { type = \"sprite\", name = \"s\" } } }");
    auto root = layout("partial");
    EXPECT_NE(root->getChild("s"), nullptr);
    EXPECT_TRUE(logged("##########Error:Layout normal/layout/partial.layout:2: sprite record without 'img'"));
}

}  // namespace
