/*
 * Follows toasts on the alert layer of a running game, from their arrival to their removal. Each
 * test puts them up through the GlobalSystem helpers, moves time with seconds() and frames(), and
 * reads position, opacity and child nodes from liveToasts(), which lists the oldest first. Further
 * tests cover names quoted in a toast, which must fit on one line, and two kinds of passing label,
 * of which the number pop-up stays out of that list.
 */
#include "engine/Font.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "toolkit/GlobalSystem.h"
#include "toolkit/Velmora.h"
#include "platform/Platform.h"
#include "support/AppEnv.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

using GlobalSystem::liveToasts;
using GlobalSystem::Wind_Words;

class ToastTest : public testsupport::AppEnv {
protected:
    // A desktop that keeps its chosen server asks the web service nothing on the login screen, so
    // the login flow adds no toast of its own.
    void beforeLaunch() override { platform::Platform::setTarget("mac"); }
    void SetUp() override {
        AppEnv::SetUp();
        enterGame();
    }
    // Heights in the order of liveToasts(), oldest first, so a well-formed stack reads from the
    // highest to the lowest.
    static std::vector<float> ys() {
        std::vector<float> out;
        for (const auto& t : liveToasts()) out.push_back(t->position().y);
        return out;
    }
    // Null for a coloured toast, which holds a node named "row" in place of "text".
    static engine::Label* text(engine::Node* toast) { return toast->getChildByName<engine::Label>("text"); }
};

TEST_F(ToastTest, NewestStandsLowestAndEachNewToastPushesTheOthersUp) {
    for (int i = 0; i < 5; ++i) Wind_Words(nullptr, "t" + std::to_string(i), 255, 0, 0, 0, 0);
    // The newest stands at 61 and each toast above it is 61 higher, so the first of five is at 5 *
    // 61 = 305.
    EXPECT_THAT(ys(), testing::ElementsAre(305, 244, 183, 122, 61));
    Wind_Words(nullptr, "sixth", 255, 0, 0, 0, 0);
    // The stack has no limit at five: the sixth toast pushes the first up to 366 and none is
    // dropped.
    EXPECT_THAT(ys(), testing::ElementsAre(366, 305, 244, 183, 122, 61));
    for (const auto& t : liveToasts()) EXPECT_EQ(t->parent(), alertLayer());
}

TEST_F(ToastTest, AnEndedToastLeavesTheOthersInPlaceUntilTheNextArrives) {
    Wind_Words(nullptr, "a", 255, 0, 0, 0, 0);
    seconds(1);
    Wind_Words(nullptr, "b", 255, 0, 0, 0, 0);
    seconds(1);
    Wind_Words(nullptr, "c", 255, 0, 0, 0, 0);
    // A pointer of the test's own, so that the toast can still be asked for its parent once the
    // layer has let it go.
    auto oldest = liveToasts().front();
    seconds(1.5);  // 3.5 s after the first
    // The extra frame lets a toast whose time has just run out be taken off its layer.
    frames(1);
    EXPECT_EQ(oldest->parent(), nullptr);
    // The second and third toast are 2.5 s and 1.5 s old now and stand where they stood before the
    // first one went.
    EXPECT_THAT(ys(), testing::ElementsAre(122, 61));
    Wind_Words(nullptr, "d", 255, 255, 255, 0, 0);
    EXPECT_THAT(ys(), testing::ElementsAre(183, 122, 61));
}

TEST_F(ToastTest, HoldsThenFadesStripAndTextTogetherThenIsGone) {
    Wind_Words(nullptr, "fade", 255, 0, 0, 0, 0);
    auto toast = liveToasts().front();
    auto* strip = toast->getChildByName("strip");
    ASSERT_NE(strip, nullptr);
    // At 1.5 s the toast is still fully shown, at 2.5 s it is partway through its fade, and at 3.5
    // s it is gone.
    seconds(1.5);
    EXPECT_EQ(toast->opacity(), 255);
    seconds(1);
    EXPECT_GT(toast->opacity(), 0);
    EXPECT_LT(toast->opacity(), 255);
    // The fade runs on the toast and reaches strip and text through it, so the three values must
    // agree at any moment of it.
    EXPECT_EQ(strip->displayedOpacity(), toast->opacity());
    EXPECT_EQ(text(toast.get())->displayedOpacity(), toast->opacity());
    seconds(1);
    frames(1);
    EXPECT_EQ(toast->parent(), nullptr);
    EXPECT_TRUE(liveToasts().empty());
}

TEST_F(ToastTest, KeepsTheGivenXAndIgnoresTheParent) {
    auto panel = engine::Node::create();
    alertLayer()->parent()->addChild(panel);
    Wind_Words(panel.get(), "plunder", 255, 0, 0, 100, 0);
    auto toast = liveToasts().front();
    EXPECT_EQ(toast->parent(), alertLayer());
    // The x of 100 is kept, while the height comes from the stack: 0 was passed and the toast
    // stands at 61.
    EXPECT_FLOAT_EQ(toast->position().x, 100);
    EXPECT_FLOAT_EQ(toast->position().y, 61);
}

TEST_F(ToastTest, TextIsColouredOnlyWithTheColourFlag) {
    struct Case {
        int r, g, b;
        bool flag;
        engine::Color3B expected;
    };
    // Without the flag the colour passed is ignored and the text is white, whatever r, g and b
    // say.
    const Case cases[] = {
        {255, 0, 0, false, {255, 255, 255}},
        {255, 0, 0, true, {255, 0, 0}},
        {253, 205, 122, true, {253, 205, 122}},
        {0, 255, 0, false, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        Wind_Words(nullptr, "colour", c.r, c.g, c.b, 0, 0, c.flag);
        // Toasts of the earlier cases are still up, so the newest is taken from the back of the
        // list.
        const engine::Color3B got = text(liveToasts().back().get())->color();
        EXPECT_EQ(got, c.expected) << c.r << "," << c.g << "," << c.b << " flag " << c.flag;
    }
    GlobalSystem::globalWindWords("plain");
    EXPECT_EQ(text(liveToasts().back().get())->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(text(liveToasts().back().get())->string(), "plain");
}

TEST_F(ToastTest, ColouredToastCentresItsSegmentsOnTheOrigin) {
    GlobalSystem::Wind_Words_Multi_Color(nullptr, 0, 0, {{"Medal ", 255, 255, 255}, {"Gold", 255, 200, 0}});
    auto toast = liveToasts().front();
    auto* row = toast->getChildByName("row");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childrenCount(), 2u);
    auto* first = static_cast<engine::Label*>(row->children()[0].get());
    auto* second = static_cast<engine::Label*>(row->children()[1].get());
    const float w1 = first->contentSize().width, w2 = second->contentSize().width;
    ASSERT_GT(w1, 0);
    // In the toast's space: from -(w1 + w2) / 2 to +(w1 + w2) / 2, the second right after the first.
    const float left = row->position().x + first->boundingBox().minX();
    const float right = row->position().x + second->boundingBox().maxX();
    EXPECT_NEAR(left, -(w1 + w2) / 2, 1e-3);
    EXPECT_NEAR(right, (w1 + w2) / 2, 1e-3);
    EXPECT_NEAR(second->boundingBox().minX(), first->boundingBox().maxX(), 1e-3);
    EXPECT_EQ(second->color(), (engine::Color3B{255, 200, 0}));
    // Partway through the fade: the opacity has to pass through the row to reach the labels.
    seconds(2.5);
    EXPECT_EQ(first->displayedOpacity(), toast->opacity());
    EXPECT_LT(first->displayedOpacity(), 255);
}

// Without its art the strip is drawn at its own size: it holds the longest toasts, plain and
// coloured, and a short one keeps the strip's width.
TEST_F(ToastTest, TheStripHoldsItsWholeText) {
    GlobalSystem::toastKey("panel_oil_txt_windword_5");
    GlobalSystem::Wind_Words_Multi_Color(nullptr, 0, 0,
                                         {{Config_LocaleText::lang("panel_formation_windWord7"), 255, 255, 255},
                                          {" Heavy Turret", 160, 32, 240}});
    Wind_Words(nullptr, "OK", 255, 0, 0, 0, 0);
    ASSERT_EQ(liveToasts().size(), 3u);
    for (const auto& toast : liveToasts()) {
        auto* strip = toast->getChildByName("strip");
        ASSERT_NE(strip, nullptr);
        // A plain toast holds "text", a coloured one "row"; one of the two must be there.
        engine::Node* shown = toast->getChildByName("text") ? toast->getChildByName("text") : toast->getChildByName("row");
        ASSERT_NE(shown, nullptr);
        // Strip and words sit under different nodes, so both are compared as rectangles in world
        // space.
        const engine::Rect plate = strip->nodeToWorldTransform().applyToRect({{0, 0}, strip->contentSize()});
        const engine::Rect words = shown->cascadeBoundingBox();
        EXPECT_LE(plate.minX(), words.minX());
        EXPECT_GE(plate.maxX(), words.maxX());
        EXPECT_LE(plate.minY(), words.minY());
        EXPECT_GE(plate.maxY(), words.maxY());
        // 520 is the least width, which the short "OK" keeps; a longer text widens the strip
        // beyond it.
        EXPECT_GE(strip->contentSize().width, 520);
    }
    EXPECT_GT(liveToasts().front()->getChildByName("strip")->contentSize().width, 520) << "the long toast's strip grows";
}

// A name another player chose, as a toast quotes it: one line, whole when a player could type it,
// cut with an ellipsis (between characters, never inside one) when one line runs past the width
// that keeps the toast in the window. The game's own two-line toast keeps both lines.
TEST_F(ToastTest, AQuotedNameIsOneLineThatKeepsTheToastInTheWindow) {
    std::string sixty = "Isolde Marr";
    for (int i = 2; i <= 60; ++i) sixty += "\nline " + std::to_string(i);
    std::string wideCjk;
    for (int i = 0; i < 300; ++i) wideCjk += "海";
    struct Case {
        std::string name, quoted;  // quoted empty: cut with an ellipsis
    };
    // The quoted name is the first line that is not blank, without the line break. Sixteen W's or
    // eight CJK characters must come through whole; 400 W's and 300 CJK characters are too wide
    // for one line.
    const Case cases[] = {
        {sixty, "Isolde Marr"},
        {"\n  \r\nWren Dalby\nline 2", "Wren Dalby"},
        {std::string(16, 'W'), std::string(16, 'W')},
        {"海海海海海海海海", "海海海海海海海海"},
        {std::string(400, 'W'), ""},
        {wideCjk, ""},
    };
    // Measures with the toast's own font and size, since the limit is a width on screen and not a
    // number of characters.
    const auto width = [](const std::string& s) {
        return engine::Font::measure(std::string(Config::RES_FONT_UI_PATH), GlobalSystem::TOAST_FONT_SIZE, s).width;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 16));
        const std::string q = GlobalSystem::quotedName(c.name);
        if (!c.quoted.empty()) {
            EXPECT_EQ(q, c.quoted);
            continue;
        }
        ASSERT_GT(q.size(), 3u);
        // The ellipsis takes three bytes in UTF-8, hence the 3 here and below.
        EXPECT_EQ(q.substr(q.size() - 3), "…");
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with the part that was kept.
        EXPECT_EQ(c.name.rfind(q.substr(0, q.size() - 3), 0), 0u) << "the name's own beginning";
        // A CJK character is three bytes, so a remainder would mean a cut inside one. For the W's
        // any length passes.
        EXPECT_EQ((q.size() - 3) % (c.name == wideCjk ? 3 : 1), 0u) << "whole characters";
        EXPECT_LE(width(q), GlobalSystem::QUOTED_NAME_WIDTH);
        // The cut must not take more than needed: what is left comes within one wide character and
        // the ellipsis of the limit.
        EXPECT_GT(width(q), GlobalSystem::QUOTED_NAME_WIDTH - width("海…"));
    }
    // The sixty-line name adds no line to the toast that quotes it, while the line break in the
    // next toast's own text is kept.
    Wind_Words(nullptr, Config_LocaleText::lang("panel_friends_panel_send_wind_word_1", GlobalSystem::quotedName(sixty)),
               255, 0, 0, 0, 0);
    Wind_Words(nullptr, "Senior paper gained: 2\nJunior paper gained: 3", 255, 0, 0, 0, 0);
    ASSERT_EQ(liveToasts().size(), 2u);
    EXPECT_EQ(text(liveToasts()[0].get())->lines().size(), 1u);
    EXPECT_EQ(text(liveToasts()[1].get())->lines().size(), 2u);
}

TEST_F(ToastTest, NumberPopUpRisesToTheSameFixedPointAndIsGone) {
    // Both starts end at (0, 200): the target is a fixed point, not a distance from the start.
    for (engine::Vec2 from : {engine::Vec2{0, 0}, engine::Vec2{50, 20}}) {
        auto label = GlobalSystem::Add_NumForPart(nullptr, "+12", {0, 255, 0}, from.x, from.y);
        EXPECT_EQ(label->parent(), alertLayer());
        EXPECT_FLOAT_EQ(label->fontSize(), 36);
        // The pop-up is not counted among the toasts, so it does not push them up.
        EXPECT_TRUE(liveToasts().empty());
        seconds(2);
        EXPECT_NEAR(label->position().x, 0, 1e-3);
        EXPECT_NEAR(label->position().y, 200, 1e-3);
        // After 2 s it has arrived and is invisible; the frame that follows takes it off the
        // layer.
        EXPECT_EQ(label->opacity(), 0);
        frames(1);
        EXPECT_EQ(label->parent(), nullptr);
    }
}

TEST_F(ToastTest, QuestionLabelLeavesItsOwnParentWhenItsFadeEnds) {
    auto layout = engine::Node::create();
    alertLayer()->parent()->addChild(layout);
    // The last argument sets how long the label lives, here 1 s. The note below leaves it out and
    // is still up after that second, but gone two seconds later.
    auto countdown = GlobalSystem::Wind_WordsForQuestion(layout.get(), "4:59", {255, 255, 255}, 0, 0, 1);
    auto note = GlobalSystem::Wind_WordsForQuestion(alertLayer(), "right", {0, 255, 0});
    EXPECT_EQ(countdown->parent(), layout.get());
    seconds(1);
    frames(1);
    // Each label is taken off the node it was given to: the countdown leaves the layout, and the
    // note on the alert layer is not touched.
    EXPECT_EQ(countdown->parent(), nullptr);
    EXPECT_EQ(note->parent(), alertLayer());
    seconds(2);
    EXPECT_EQ(note->parent(), nullptr);
}

}  // namespace
