// The window backend draws a scene of every common node kind where the node tree says, and the
// node tree itself does not depend on the backend.

#include "SdlEnv.h"

#include "engine/Placeholder.h"

#include "engine/Animation.h"
#include "engine/ClippingNode.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using engine::Vec2;
using sdltest::Rgb;

// Black doubles as the expected colour where nothing is drawn, so the probes for clipped, hidden
// or empty places compare against it.
constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kYellow{255, 255, 0}, kCyan{0, 255, 255};
const std::string kBlock = "\u2588\u2588";  // two full blocks: solid where the text is

// The test scene, centred nowhere in particular: each part sits apart from the others.
std::shared_ptr<engine::Scene> buildScene() {
    using namespace engine;
    auto scene = Scene::create();

    // Layers are placed by their lower left corner, so this one covers x 20 to 220 and y 20 to
    // 120. The veil covers only x 20 to 120 of it, which leaves plain white at (170, 70) and the
    // mix at (70, 70): red and green there are 255 * (1 - 128/255) = 127.
    auto white = LayerColor::create({255, 255, 255, 255}, 200, 100);
    white->setPosition(20, 20);
    scene->addChild(white);
    auto veil = LayerColor::create({0, 0, 255, 128}, 100, 100);  // half opacity over the white
    veil->setPosition(20, 20);
    scene->addChild(veil);

    // The clip region is x 400 to 520 and y 300 to 420 in the scene. The probes on the red sprite
    // at x 505 and x 535 lie 15 to either side of its right edge.
    auto clip = ClippingNode::create({0, 0, 120, 120});
    clip->setName("clip");
    clip->setPosition(400, 300);
    scene->addChild(clip);
    // The group's origin stands at (460, 360) in the scene. Its quarter turn is clockwise, so what
    // points up in the group points right on the screen, at twice the length. The red sprite's
    // offset (0, 30) therefore becomes (60, 0), which puts its centre at (520, 360), exactly on
    // the clip's edge.
    auto group = Node::create();
    group->setName("group");
    group->setPosition(60, 60);
    group->setScale(2);
    group->setRotation(90);
    clip->addChild(group);
    auto arrow = Sprite::create("#arrow.png");
    arrow->setName("arrow");
    group->addChild(arrow);
    auto red = Sprite::create("#red.png");  // half of it lies beyond the clip's right edge
    red->setName("red");
    red->setPosition(0, 30);
    group->addChild(red);

    auto label = Label::create(kBlock, "", 40);
    label->setName("label");
    label->setPosition(700, 100);
    scene->addChild(label);

    // The atlas has to lack this frame: the test expects the placeholder's fill colour here.
    auto missing = Sprite::create("#missing_frame.png");
    missing->setName("missing");
    missing->setPosition(800, 400);
    scene->addChild(missing);

    auto duo = Sprite::create("#duo.png");
    duo->setName("duo");
    duo->setFlippedX(true);
    duo->setPosition(200, 500);
    scene->addChild(duo);

    // With 10 wide insets and a 200 by 100 size centred on (1000, 500), the picture spans x 900 to
    // 1100 and y 450 to 550. The corner probe (905, 545) is the middle of a 10 by 10 corner, so it
    // turns another colour if corners are stretched with the rest.
    auto nine = Scale9Sprite::create("#nine.png", {10, 10, 10, 10});
    nine->setName("nine");
    nine->setContentSize({200, 100});
    nine->setPosition(1000, 500);
    scene->addChild(nine);

    // The bar fills from its left end and is centred on x 600. At 25 percent the probe at 575 is
    // still filled, while the centre at 600 already belongs to the hidden part.
    auto bar = ProgressBar::create("#red.png");
    bar->setName("bar");
    bar->setScale(2);
    bar->setPercentage(25);
    bar->setPosition(600, 500);
    scene->addChild(bar);
    return scene;
}

// What the node tree says of each node: kind, name, world box, texts.
std::string describe(engine::Node& n, int depth = 0) {
    // A turned node yields the upright box around its turned content, so rotation and scale of all
    // its parents show in these numbers.
    const engine::Rect box = n.nodeToWorldTransform().applyToRect({{0, 0}, n.contentSize()});
    // The empty string padded to twice the depth makes the indent, so a node that moves to another
    // parent level changes the text. Two decimals keep tiny float differences from counting.
    std::string out = fmt::format("{:{}}{} '{}' {:.2f},{:.2f} {:.2f}x{:.2f} visible={}", "", depth * 2,
                                  static_cast<int>(n.kind()), n.name(), box.minX(), box.minY(), box.size.width,
                                  box.size.height, n.isVisible());
    // The lines carry the text measurement: if two backends measured glyphs differently, the
    // wrapping, offsets or widths here would differ even where the node boxes agree.
    if (auto* l = dynamic_cast<engine::Label*>(&n))
        for (const auto& line : l->lines())
            out += fmt::format(" [{} at {:.2f},{:.2f} w {:.2f}]", line.text, line.offset.x, line.offset.y, line.width);
    out += "\n";
    // Children are written in list order, so a changed order counts as a difference too.
    for (const auto& c : n.children()) out += describe(*c, depth + 1);
    return out;
}

class SceneRenderTest : public sdltest::SdlEnv {
protected:
    void SetUp() override {
        SdlEnv::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be asked for here before the rest relies on the window and the directory.
        if (IsSkipped() || HasFatalFailure()) return;
        // The atlas is written first and then registered, because names with a leading "#" are
        // looked up among the registered frames when buildScene creates its sprites.
        ASSERT_TRUE(sdltest::writeAtlas(dir()));
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(dir() + "/atlas.plist"));
    }
};

TEST_F(SceneRenderTest, PixelsShowEveryPartOfTheScene) {
    auto scene = buildScene();
    engine::Director::instance().runWithScene(scene);
    // The expected colour comes from the same style function the placeholder goes by, so the test
    // follows the name's colour and holds no fixed value. The name is given without the "#".
    const engine::Color3B pc = engine::placeholderStyle("missing_frame.png", {64, 64}).fill;
    auto* label = scene->findChild<engine::Label>("label");
    // The label is centred on x 700, so its text should begin at 700 - halfText. Probes 2 inside
    // and 4 outside that edge tie the measured width to the pixels drawn.
    const float halfText = label->textWidth() / 2;

    const sdltest::Picture pic = shot();
    // The probe points are scene coordinates, and they match picture pixels one to one only at
    // this size. A wrong size therefore ends the test before any probe.
    ASSERT_EQ(pic.width(), 1136);
    ASSERT_EQ(pic.height(), 640);
    struct Case {
        const char* what;
        Vec2 at;
        Rgb expected;
    };
    const Case cases[] = {
        {"white layer", {170, 70}, kWhite},
        {"half-opaque blue layer over white", {70, 70}, {127, 127, 255}},
        {"upright top of the quarter-turned arrow, now on the right", {476, 360}, kYellow},
        {"upright bottom of the arrow, now on the left", {444, 360}, kCyan},
        {"red sprite inside the clip", {505, 360}, kRed},
        {"red sprite beyond the clip", {535, 360}, kBlack},
        {"label text", {700, 100}, kWhite},
        {"just inside the label's measured width", {700 - halfText + 2, 100}, kWhite},
        {"beyond the label's measured width", {700 - halfText - 4, 100}, kBlack},
        {"placeholder box in the colour of its name", {780, 380}, {pc.r, pc.g, pc.b}},
        {"flipped sprite: its right half on the left", {192, 500}, kBlue},
        {"flipped sprite: its left half on the right", {208, 500}, kGreen},
        {"nine-slice corner keeps its size", {905, 545}, kRed},
        {"nine-slice edge stretches", {1000, 545}, kGreen},
        {"nine-slice side stretches", {905, 500}, kGreen},
        {"nine-slice middle", {1000, 500}, kBlue},
        {"progress bar, shown quarter", {575, 500}, kRed},
        {"progress bar, hidden rest", {600, 500}, kBlack},
        {"empty background", {1100, 100}, kBlack},
    };
    for (const Case& c : cases) {
        // A failed probe does not stop the loop, so one run names each part that is wrong.
        const Rgb got = pic.at(c.at);
        EXPECT_TRUE(sdltest::near(got, c.expected)) << c.what << ": " << got << " at " << c.at.x << "," << c.at.y
                                                    << ", expected " << c.expected;
    }
}

TEST_F(SceneRenderTest, HeadlessRunGivesTheSameNodeTree) {
    auto& d = engine::Director::instance();
    auto windowed = buildScene();
    d.runWithScene(windowed);
    // Both trees run for the same number of frames before they are described, so whatever changes
    // from frame to frame has come equally far.
    frames(2);
    // The description is kept as text, since the window backend is gone by the time the second
    // tree exists.
    const std::string withWindow = describe(*windowed);
    const engine::Size frame = d.frameSize();

    d.reset();  // headless from here
    // Without this check a reset that kept the window would compare the window backend with itself
    // and pass.
    ASSERT_TRUE(d.backend().isHeadless());
    // Frame size and design resolution are set before the second scene is built and run, so both
    // trees are laid out for the same screen.
    d.setFrameSize(frame);
    const engine::ScreenRule rule = engine::Director::screenRule(frame.width, frame.height);
    d.setDesignResolution(rule.design.width, rule.design.height, engine::ResolutionPolicy::NoBorder);
    // The frames are registered again after the reset and before buildScene, so that the sprites
    // find their pictures and take their sizes from them.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(dir() + "/atlas.plist"));
    auto headless = buildScene();
    d.runWithScene(headless);
    frames(2);
    EXPECT_EQ(describe(*headless), withWindow);
}

TEST_F(SceneRenderTest, RenderTextureComesOutTheRightWayUp) {
    using namespace engine;
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    // The subtree is never added to the scene. It reaches the screen only through the texture, so
    // the pixels checked below must come from render().
    auto subtree = Node::create();
    auto low = LayerColor::create({0, 255, 0, 255}, 20, 20);
    auto high = LayerColor::create({0, 0, 255, 255}, 20, 20);
    high->setPosition(20, 20);
    subtree->addChild(low);
    subtree->addChild(high);
    // Centred on (300, 200), the texture spans x 280 to 320 and y 180 to 220. The low square's
    // middle lands on (290, 190) and the high one's on (310, 210), while (310, 190) falls in an
    // empty quarter. Drawn upside down, the green square would move up to (290, 210) and the first
    // probe would fail.
    auto rt = RenderTexture::create(40, 40);
    rt->render(*subtree);
    rt->setPosition(300, 200);
    scene->addChild(rt);
    auto fresh = RenderTexture::create(40, 40);  // never rendered: shows nothing, no placeholder
    fresh->setPosition(400, 200);
    scene->addChild(fresh);

    const sdltest::Picture pic = shot();
    EXPECT_TRUE(sdltest::near(pic.at({290, 190}), kGreen)) << pic.at({290, 190});
    EXPECT_TRUE(sdltest::near(pic.at({310, 210}), kBlue)) << pic.at({310, 210});
    EXPECT_TRUE(sdltest::near(pic.at({310, 190}), kBlack)) << pic.at({310, 190});
    EXPECT_TRUE(sdltest::near(pic.at({400, 200}), kBlack)) << pic.at({400, 200});
}

// The blend functions SDL has no mode for are worked out by hand on the software renderer.
TEST_F(SceneRenderTest, BlendFunctionsOverAGreyBackground) {
    using namespace engine;
    struct Case {
        const char* what;
        BlendFunc blend;
        uint8_t src;
        int expected;  // of each channel over a background of 100
    };
    // The expected values follow from source s over background 100. Additive: 100 + 100 = 200.
    // Destination colour, one: 192 * 100 / 255 + 100 = 175. Destination colour, source colour
    // counts the product twice: 2 * 192 * 100 / 255 = 151, and for 128 it gives 100, the
    // background unchanged.
    const Case cases[] = {
        {"normal", BlendFunc::normal(), 192, 192},
        {"additive", BlendFunc::additive(), 100, 200},
        {"destination colour, one: brightens", BlendFunc::dstColorOne(), 192, 175},
        {"destination colour, source colour: overlay", BlendFunc::dstColorSrcColor(), 192, 151},
        {"destination colour, source colour: mid grey keeps", BlendFunc::dstColorSrcColor(), 128, 100},
    };
    auto scene = Scene::create();
    Director::instance().runWithScene(scene);
    // The ground is added first and fills the screen, so each blend has the same known background
    // beneath it.
    auto ground = LayerColor::create({100, 100, 100, 255}, 1136, 640);
    scene->addChild(ground);
    // Each case takes a column 100 wide: its layer covers x to x + 40, and the next begins at x +
    // 100. The point x + 60 is thus bare ground.
    float x = 50;
    for (const Case& c : cases) {
        auto layer = LayerColor::create({c.src, c.src, c.src, 255}, 40, 40);
        layer->setBlendFunc(c.blend);
        layer->setPosition(x, 100);
        scene->addChild(layer);
        auto sprite = Sprite::create("#grey.png");  // textured (192) the same way
        sprite->setBlendFunc(c.blend);
        sprite->setPosition(x + 20, 300);
        // The picture is a fixed 192 grey, so it can stand only for cases with that source value.
        // In the others it is hidden here and not checked below.
        if (c.src != 192) sprite->setVisible(false);
        scene->addChild(sprite);
        x += 100;
    }
    const sdltest::Picture pic = shot();
    // The second loop walks the same columns in the same order, so x must start again from the
    // same value.
    x = 50;
    for (const Case& c : cases) {
        const Rgb want{c.expected, c.expected, c.expected};
        EXPECT_TRUE(sdltest::near(pic.at({x + 20, 120}), want, 3)) << c.what << ": " << pic.at({x + 20, 120});
        if (c.src == 192) {
            EXPECT_TRUE(sdltest::near(pic.at({x + 20, 300}), want, 3)) << c.what << " (image): " << pic.at({x + 20, 300});
        }
        // The tolerance is tighter here than for the blended squares: this ground has to stay
        // untouched, which shows that a blend keeps to its own rectangle.
        EXPECT_TRUE(sdltest::near(pic.at({x + 60, 120}), {100, 100, 100}, 1)) << c.what << ": background beside it";
        x += 100;
    }
}

// A window that skips the frames nobody looks at still walks them: what it saves, and the boxes
// the clicks go by, are those of a window that shows every frame; input lands in a shown frame.
TEST_F(SceneRenderTest, FramesNobodyLooksAtAreNotShownYetSavedFramesAndDrawnBoxesStayTheSame) {
    using namespace engine;
    auto scene = buildScene();
    Director::instance().runWithScene(scene);
    auto rt = RenderTexture::create(40, 40);
    rt->setPosition(300, 100);
    scene->addChild(rt);
    auto button = Button::create("#red.png");
    button->setPosition(1000, 150);
    int clicks = 0;
    button->onClicked([&clicks](Button&) { ++clicks; });
    scene->addChild(button);
    const char* names[] = {"label", "missing", "nine", "bar", "red"};
    // The whole file is read as bytes. A file that cannot be opened gives an empty string, which
    // is why the result is checked for being non-empty before the two are compared.
    auto file = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each mode: the render texture drawn between two frames nobody looks at, then a saved frame.
    auto run = [&](bool skip, const std::string& png, std::vector<std::optional<Rect>>& boxes) {
        m_window->setSkipUnseenFrames(skip);
        frames(3);
        auto subtree = LayerColor::create({0, 255, 0, 255}, 40, 40);
        // The texture is drawn with unseen frames before and after it, so its content must last
        // until the saved frame although none of those frames is shown.
        rt->render(*subtree);
        frames(3);
        // The boxes are taken before the saved frame, so in the skipping mode they come from
        // frames that were walked but not shown.
        for (const char* n : names) boxes.push_back(Director::instance().drawnRect(*scene->findChild(n)));
        sdltest::captureFrame(png, [this] { frames(1); });
        return file(png);
    };
    std::vector<std::optional<Rect>> shownBoxes, skippedBoxes;
    const std::string shown = run(false, dir() + "/shown.png", shownBoxes);
    // The count is taken between the runs, since the first one shows every frame. The second run
    // plays six unseen frames and one saved frame, and only the last may add to it.
    const uint64_t before = backend().framesBlitted();
    const std::string skipped = run(true, dir() + "/skipped.png", skippedBoxes);
    EXPECT_EQ(backend().framesBlitted(), before + 1) << "only the saved frame is shown";
    ASSERT_FALSE(shown.empty());
    // Comparing to a plain bool keeps the raw picture bytes out of the failure message.
    EXPECT_TRUE(shown == skipped) << "the saved frames differ";
    for (size_t i = 0; i < std::size(names); ++i) {
        ASSERT_TRUE(skippedBoxes[i].has_value()) << names[i];
        EXPECT_EQ(*skippedBoxes[i], *shownBoxes[i]) << names[i];
    }

    // Skipping is still on from the second run, so the single extra blit belongs to the frame that
    // takes the click.
    const uint64_t beforeClick = backend().framesBlitted();
    click(button.get());
    frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backend().framesBlitted(), beforeClick + 1) << "the frame the click lands in is shown";
}

}  // namespace

namespace {

// An effect without its art adds nothing to the scene; another picture without art shows its
// placeholder. A nine-slice picture follows the same mark as a plain one, and what is drawn is
// what the node-tree check counts as drawn.
TEST_F(SceneRenderTest, AnEffectWithoutItsArtDrawsNothing) {
    auto scene = engine::Scene::create();
    // Grey fills the whole screen, so any pixel that is not this grey was drawn by one of the
    // sprites.
    auto grey = engine::LayerColor::create({100, 100, 100, 255}, 1136, 640);
    scene->addChild(grey);
    struct Case {
        std::shared_ptr<engine::Sprite> sprite;
        engine::Vec2 at;
        bool effect;
    };
    // The nine-slice pair uses one and the same picture name, so there the effect mark alone
    // decides between nothing and a placeholder.
    const Case cases[] = {
        {engine::Sprite::create("#weather_cloud_001.png"), {300, 200}, true},
        {engine::Sprite::create("#weather_cloud_002.png"), {800, 200}, false},
        {engine::Scale9Sprite::create("#reward_glow_plate.png"), {300, 450}, true},
        {engine::Scale9Sprite::create("#reward_glow_plate.png"), {800, 450}, false},
    };
    for (const Case& c : cases) {
        c.sprite->setContentSize({200, 120});
        c.sprite->setPosition(c.at);
        c.sprite->setEffect(c.effect);
        scene->addChild(c.sprite);
    }
    engine::Director::instance().runWithScene(scene);
    const sdltest::Picture pic = shot();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at ({}, {})", c.sprite->kind() == engine::NodeKind::Scale9Sprite ? "nine-slice" : "sprite",
                                 c.at.x, c.at.y));
        int drawn = 0;
        // The grid has 19 by 11 points, 209 in all, and stays 10 inside the 200 by 120 box. An
        // effect may change none of them; a placeholder must change more than 100, about half.
        for (float dx = -90; dx <= 90; dx += 10)
            for (float dy = -50; dy <= 50; dy += 10)
                drawn += !sdltest::near(pic.at({c.at.x + dx, c.at.y + dy}), Rgb{100, 100, 100}, 2);
        if (c.effect) {
            EXPECT_EQ(drawn, 0);
            EXPECT_FALSE(engine::Director::instance().drawnRect(*c.sprite).has_value());
        } else {
            EXPECT_GT(drawn, 100);
            EXPECT_TRUE(engine::Director::instance().drawnRect(*c.sprite).has_value());
        }
    }
}

// A damage digit and a button's word without their art, grown by their animations a little every
// frame: their captions are drawn at a few sizes, not at each one the scale passes through (every
// size drawn keeps a font open), and the digit still fills its box as far as it allows.
TEST_F(SceneRenderTest, ADigitAndAWordGrowingFrameByFrameAreDrawnWithAFewFonts) {
    auto scene = engine::Scene::create();
    auto digit = engine::Sprite::create("#battle_damage_number_7.png");
    digit->setContentSize({24, 32});
    digit->setPosition(568, 320);
    scene->addChild(digit);
    auto word = engine::Sprite::create("#battle_end_btn.png");
    word->setContentSize({120, 30});
    word->setPosition(250, 320);
    scene->addChild(word);
    engine::Director::instance().runWithScene(scene);
    // One frame at scale 1 comes before the count, so the fonts for the starting size are already
    // open and only those the growth adds are counted.
    frames(1);
    const std::size_t before = engine::Font::openFaces();
    for (int i = 1; i <= 200; ++i) {
        // The digit grows from 1 to 3 and the word from 1 to 2 in 200 small steps. A font for each
        // step would go far past the limit below.
        digit->setScale(1 + 0.01f * static_cast<float>(i));
        word->setScale(1 + 0.005f * static_cast<float>(i));
        frames(1);
    }
    EXPECT_EQ(backend().placeholderText(*digit), "7");
    EXPECT_EQ(backend().placeholderText(*word), "End");
    // The digit's captions from 26 px to 77 px a quarter octave apart: 8 sizes; the word's from 12
    // px to its largest, 20 px: 4. Each in the Latin and the CJK font.
    EXPECT_LE(engine::Font::openFaces() - before, 24u);

    const sdltest::Picture pic = shot();
    // At scale 3 the digit's box is 72 by 96. The scan goes 6 beyond it on each side, so ink that
    // spills over the edge is found and counted as outside.
    const engine::Rect box = digit->nodeToWorldTransform().applyToRect({{0, 0}, digit->contentSize()});
    int inside = 0, outside = 0, tallest = 0;
    for (float y = box.minY() - 6; y < box.maxY() + 6; y += 1) {
        bool row = false;
        for (float x = box.minX() - 6; x < box.maxX() + 6; x += 1) {
            // The wide tolerance also counts the softened edges of the glyph as ink.
            const bool ink = sdltest::near(pic.at({x, y}), Rgb{255, 226, 120}, 60);
            const bool in = box.containsPoint({x, y});
            inside += ink && in;
            outside += ink && !in;
            row = row || (ink && in);
        }
        // This counts the rows with ink inside the box, which measures the glyph's height. More
        // than 48 of the 96 rows must have some.
        tallest += row;
    }
    EXPECT_GT(inside, 100) << "the digit drawn";
    EXPECT_EQ(outside, 0) << "within its box";
    EXPECT_GT(tallest, box.size.height / 2) << "as large as the box allows";
}

TEST_F(SceneRenderTest, ABitmapNumberWithoutItsFontStillShowsItsDigits) {
    auto scene = engine::Scene::create();
    auto number = engine::BitmapLabel::create("8", "fnt/missing_number.fnt");
    // The enlargement gives a single digit enough pixels for the share of ink to mean something.
    number->setScale(4);
    number->setPosition(300, 300);
    scene->addChild(number);
    engine::Director::instance().runWithScene(scene);
    const sdltest::Picture pic = shot();
    const engine::Rect box = number->nodeToWorldTransform().applyToRect({{0, 0}, number->contentSize()});
    int ink = 0, samples = 0;
    // Every second pixel is sampled in both directions, starting 1 inside the box, and samples is
    // counted along in the inner loop.
    for (float x = box.origin.x + 1; x < box.origin.x + box.size.width; x += 2)
        for (float y = box.origin.y + 1; y < box.origin.y + box.size.height; y += 2, ++samples)
            ink += sdltest::near(pic.at({x, y}), Rgb{226, 230, 236}, 30);
    // Two bounds are needed: more than a twentieth shows that a digit is there, and less than half
    // rules out a solid plate in the same colour.
    EXPECT_GT(ink, samples / 20) << "the digit drawn over its box";
    EXPECT_LT(ink, samples / 2) << "and the box itself around it";
}

}  // namespace
