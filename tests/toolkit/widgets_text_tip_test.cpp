/*
 * Floating texts and the tip bubble are checked on a bare scene, without the game's screens around
 * them. The fixture registers sprite frames of known widths, so that glyph choice and row
 * positions can be compared as exact numbers. A text is put on the scene, started, and followed by
 * moving time on in steps; a null parent afterwards shows that it took itself off. A tip attaches
 * itself to the node it is given and stays there until hide().
 */
#include "toolkit/ColorText.h"
#include "toolkit/Tip.h"

#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "frame/LayoutLoader.h"
#include "support/TestEnv.h"

namespace {

using components::ColorText;

class WidgetsTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        LayoutLoader::load();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        // A coloured glyph's frame is its plain name, an underscore and the colour: '+' in red
        // takes add_red, 'g' without a colour takes gold. No gems_red is added, and the fallback
        // to the plain glyph is tested through that gap.
        for (auto [name, w] : {std::pair{"add_red", 20.f}, {"1_red", 20.f}, {"2_red", 20.f}, {"gold", 30.f},
                               {"gems", 30.f}, {"7_gold", 20.f}})
            addFrame(name, w);
    }
    void addFrame(const std::string& name, float w) {
        auto f = std::make_shared<engine::SpriteFrame>();
        f->name = name;
        f->originalSize = {w, 30};
        engine::SpriteFrameCache::instance().addSpriteFrame(f);
    }
    static std::vector<std::string> frames(const ColorText& t) {
        std::vector<std::string> out;
        for (auto& s : t.imgs()) out.push_back(s->spriteFrame()->name);
        return out;
    }
    std::shared_ptr<engine::Scene> scene;
};

TEST_F(WidgetsTest, ColorTextLaysItsGlyphsInOneCentredRow) {
    auto t = ColorText::create({{"+12", "red"}, {"g", ""}});
    EXPECT_EQ(frames(*t), (std::vector<std::string>{"add_red", "1_red", "2_red", "gold"}));
    // Widths 20, 20, 20, 30: the row spans -45 to 45.
    std::vector<float> xs;
    // Each x is a glyph's centre: -45 + 10 gives -35, then come -15 and 5, and the last glyph, 30
    // wide from 15 to 45, centres on 30.
    for (auto& s : t->imgs()) {
        xs.push_back(s->position().x);
        EXPECT_FALSE(s->isVisible());
    }
    EXPECT_EQ(xs, (std::vector<float>{-35, -15, 5, 30}));

    // A colour the glyph lacks gives the plain glyph; a character without a glyph is left out.
    auto c = ColorText::create({{"c?", "red"}});
    EXPECT_EQ(frames(*c), std::vector<std::string>{"gems"});
}

TEST_F(WidgetsTest, QuickTextWaitsItsDelayThenRisesGrowsAndGoes) {
    auto t = ColorText::create({{"7", "gold"}});
    t->setPosition(100, 100);
    scene->addChild(t);
    // Time adds up over the checks: hidden at 0.4 s, shown at 0.6 s, 300 above its start at 0.9 s,
    // gone by 1.9 s.
    t->quick({.upTo = {}, .hold = {}, .delay = 0.45});
    seconds(0.4);
    EXPECT_FALSE(t->imgs().front()->isVisible());
    seconds(0.2);
    EXPECT_TRUE(t->imgs().front()->isVisible());
    seconds(0.3);
    EXPECT_FLOAT_EQ(t->position().y, 400);
    EXPECT_FLOAT_EQ(t->scale(), 1.2f);
    seconds(1.0);
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_TRUE(t->imgs().empty());
}

TEST_F(WidgetsTest, SlowTextLivesOnePointFourSeconds) {
    auto t = ColorText::create({{"1", "red"}});
    scene->addChild(t);
    t->slow();
    seconds(1.3);
    // The checks at 1.3 s and 1.5 s bracket the 1.4 s of life: still on the scene but fading, then
    // gone.
    ASSERT_NE(t->parent(), nullptr);
    EXPECT_FLOAT_EQ(t->position().y, 100);
    EXPECT_LT(t->imgs().front()->opacity(), 255);
    seconds(0.2);
    EXPECT_EQ(t->parent(), nullptr);
}

TEST_F(WidgetsTest, SkillNameRisesAndGoes) {
    auto s = components::SkillNameText::create("Broadside");
    scene->addChild(s);
    s->quick();
    seconds(0.4);
    EXPECT_FLOAT_EQ(s->position().y, 300);
    seconds(1.0);
    EXPECT_EQ(s->parent(), nullptr);
}

TEST_F(WidgetsTest, TipIsSizedToItsTextAndLimitedByMaxWidth) {
    components::Tip::Options o;
    o.maxWidth = 200;
    components::Tip tip(std::string(300, 'w'), components::Tip::DIR_LEFT, 300, 200, scene.get(), o);
    ASSERT_NE(tip.panel(), nullptr);
    EXPECT_EQ(tip.panel()->parent(), scene.get());
    auto* back = tip.panel()->getChild<engine::Node>("diban");
    ASSERT_NE(back, nullptr);
    // The text is held to the 200 of maxWidth, and the bubble adds 50 to it.
    EXPECT_FLOAT_EQ(back->contentSize().width, 250);
    EXPECT_TRUE(logged("textWidth: 200"));
    // Arrow on the left of the anchor side, bubble to its right, overlapping the arrow by 10.
    auto* arrow = tip.panel()->getChild<engine::Node>("jiantou_you");
    const float A = arrow->contentSize().width;
    EXPECT_FLOAT_EQ(arrow->position().x, A / 2);
    // Half of the bubble's 250 is 125, so its left edge lies at A - 10, inside the arrow that ends
    // at A.
    EXPECT_FLOAT_EQ(back->position().x, 125 + A - 10);
    EXPECT_FLOAT_EQ(arrow->rotation(), 90);

    tip.hide();
    EXPECT_EQ(tip.panel(), nullptr);
    EXPECT_EQ(scene->childrenCount(), 0u);
    tip.hide();  // already hidden: nothing
}

TEST_F(WidgetsTest, TipWithTitleStacksTitleOverContent) {
    components::Tip::Options o;
    o.title = "Range";
    components::Tip tip("Twelve miles", components::Tip::DIR_UP, 0, 0, scene.get(), o);
    auto* title = tip.panel()->getChild<engine::Label>("txt_biaoti");
    auto* content = tip.panel()->getChild<engine::Label>("txt_neirong");
    auto* back = tip.panel()->getChild<engine::Node>("diban");
    const float th = title->textHeight();
    // Content, title, a gap of 30 between them, and the same 50 that the bubble adds to its width.
    EXPECT_FLOAT_EQ(back->contentSize().height, content->dimensions().height + th + 30 + 50);
    EXPECT_LT(back->position().y, 0);  // DIR_UP: the bubble hangs below the anchor
    EXPECT_FLOAT_EQ(title->position().y - content->position().y, th + 30);
}

}  // namespace
