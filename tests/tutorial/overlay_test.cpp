// The tutorial's highlight overlay over the running harbour: the guide dialogue tapped through page
// by page, the arrow beside the target, the touch layer that lets only touches on the target
// through, the dialogue-only overlay and its finishing touch, and the coloured text runs.

#include "game/client_env.h"
#include "tutorial/DialogueText.h"

#include "frame/ColorLabel.h"
#include "harbour/BaseScene.h"
#include "lineup/MarinePanel.h"
#include "engine/Sprite.h"
#include "player/PlayerOptData.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"

#include <map>
#include <string>
#include <vector>

namespace {

namespace tm = TutorialManager;
using engine::Vec2;

// Every test here logs in first and then points an overlay at a live harbour widget. The overlay
// under test is whatever tm::state().currentOverlay holds, so the helpers read that shared state
// and keep no node of their own.
class OverlayTest : public clienttest::ClientTest {
protected:
    static engine::Size screen() { return engine::Director::instance().visibleSize(); }
    // Presses and releases at one spot through the touch dispatcher instead of calling a widget
    // directly, so the overlay's touch layer gets its say before the harbour does. The two frames
    // let the result settle.
    void tapAt(Vec2 at) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(at);
        touch.ended(at);
        play(2);
    }
    void tapCentre() { tapAt({screen().width / 2, screen().height / 2}); }
    // Searches inside the current overlay alone, so a node of the same name elsewhere in the scene
    // cannot satisfy a check. Without an overlay the result is null.
    static engine::Node* overlayPart(std::string_view name) {
        return tm::state().currentOverlay ? named(name, tm::state().currentOverlay.get()) : nullptr;
    }
    // Points at a target as a step does, with the step's rows of the tables.
    static void point(const tm::Target& t, std::string_view step) {
        // Centre, width and height place the arrow and the frame, while the pass box separately
        // bounds the touches let through. The step name selects the arrow's side and the dialogue.
        // attachOverlay is given just the host, so the overlay has to be created first.
        tm::createGuideOverlay(t.centre, t.width, t.height, t.pass, step);
        tm::attachOverlay(t.host);
    }
    static std::optional<tm::Target> lineUpButton() { return tm::hudWidget({"bottomRight", "btn_marine"}); }
};

// Walks through one overlay's whole life: the pointer is placed but hidden, three pages are turned
// by taps, the pointer appears and the building takes the last tap.
TEST_F(OverlayTest, OnStepOneTurnsThreePagesWithTheirSpeakersThenPointsBelowTheShipyard) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    auto yard = tm::building(4);
    ASSERT_TRUE(yard);
    point(*yard, "onStep01");
    ASSERT_NE(tm::state().currentOverlay, nullptr);
    EXPECT_EQ(tm::state().currentOverlay->parent(), tm::hudContainer());

    // Nothing moved yet: the arrow stands below the building, rotated to point up.
    engine::Node* arrow = overlayPart("guide_arrow");
    ASSERT_NE(arrow, nullptr);
    const engine::Size a = arrow->contentSize();
    EXPECT_FLOAT_EQ(arrow->rotation(), 90);
    // The arrow's centre lies half the target's height, half its own height and a gap of 40 below
    // the target's centre. For a target 100 high and an arrow 60 high that is 50 + 30 + 40 = 120.
    const Vec2 at = arrow->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(at.x, yard->centre.x, 0.01);
    EXPECT_NEAR(at.y, yard->centre.y - yard->height / 2 - a.height / 2 - 40, 0.01);

    // Portraits stand 360 to either side of the screen's centre, the guide on the left and the
    // player on the right. On a screen 960 wide that gives x = 120 and x = 840.
    const float left = screen().width / 2 - 360, right = screen().width / 2 + 360;
    struct Page {
        const char* key;
        const char* portrait;
        float x;
    } pages[] = {{"onStep01_1", "guide_girl", left}, {"onStep01_2", "guide_player", right}, {"onStep01_3", "guide_girl", left}};
    // The tap at the end of each round turns to the page the next round checks, so the rounds
    // depend on their order. The state's page number counts from 1, hence i + 1.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pages[i].key);
        EXPECT_TRUE(tm::dialogueShown());
        EXPECT_EQ(tm::state().dialoguePage, i + 1);
        EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText(pages[i].key));
        // A key without a locale text comes back as the key itself, so a page reading like its key
        // means a missing text.
        EXPECT_NE(tutorialtest::pageText(), pages[i].key) << "the page has a locale text";
        EXPECT_TRUE(visible(overlayPart("guide_dim")));
        EXPECT_TRUE(visible(overlayPart("btn")));
        EXPECT_FALSE(visible(overlayPart("guide_arrow")));
        EXPECT_FALSE(visible(overlayPart("guide_frame")));
        engine::Node* face = overlayPart(pages[i].portrait);
        ASSERT_NE(face, nullptr);
        EXPECT_NEAR(face->convertToWorldSpaceAR({0, 0}).x, pages[i].x, 0.01);
        EXPECT_EQ(overlayPart(i == 1 ? "guide_girl" : "guide_player"), nullptr) << "one portrait at a time";
        if (i == 1) {
            // The player's own portrait: their camp's and their head's.
            auto* sprite = dynamic_cast<engine::Sprite*>(face);
            ASSERT_TRUE(sprite && sprite->spriteFrame());
            // Built without zero padding: camp 2 and head 103 give "person-2-3.". The closing dot
            // keeps head 3 from matching a frame name that continues as "person-2-31.".
            const std::string own = "person-" + std::to_string(PlayerOptData::getCamp()) + "-" +
                                    std::to_string(PlayerOptData::getHead() % 100) + ".";
            EXPECT_NE(sprite->spriteFrame()->name.find(own), std::string::npos) << sprite->spriteFrame()->name;
        }
        // The tap that turns the page presses nothing of the harbour.
        tapAt(yard->centre);
        // The tap landed on the shipyard itself, so a touch leaking through the dialogue would
        // open its panel. This covers the last page too, whose tap ends the dialogue.
        EXPECT_EQ(topPanel(), nullptr);
    }
    EXPECT_FALSE(tm::dialogueShown()) << "the third touch ends the dialogue";
    EXPECT_FALSE(visible(overlayPart("guide_dim")));
    // The marker must still exist and be hidden, so it is checked for null before its own
    // visibility flag is read.
    ASSERT_NE(overlayPart("btn"), nullptr);
    EXPECT_FALSE(overlayPart("btn")->isVisible()) << "the page marker goes with the dialogue";
    EXPECT_TRUE(visible(overlayPart("guide_arrow")));
    EXPECT_TRUE(visible(overlayPart("guide_frame")));

    // The pointer lets the tap on the building through: the shipyard opens.
    tapAt(yard->centre);
    ASSERT_TRUE(playUntil([] { return topPanel() != nullptr; }));
}

// Uses a pass box smaller than the button, so that a blocked touch can be told from one that
// simply missed the widget.
TEST_F(OverlayTest, OnlyTouchesInThePassBoxReachTheScreenOnceTheDialogueEnds) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    auto t = lineUpButton();
    ASSERT_TRUE(t);
    // The pass box: the button's left half, so that its right half is the outside just next to it.
    tm::Target half = *t;
    // Halving the width keeps the left edge where it was. With a button from x = 100 to 180 the
    // box ends at 140, the inside tap falls on 120 and the outside one on 142. The arrow and frame
    // still use the whole button's size.
    half.pass.size.width /= 2;
    point(half, "onStep05");
    const Vec2 inside{half.pass.midX(), half.pass.midY()};
    const Vec2 outside{half.pass.maxX() + 2, half.pass.midY()};
    // The outside point has to lie on the real button; otherwise the line-up would stay closed
    // even if the overlay let the touch through.
    ASSERT_TRUE(t->pass.containsPoint(outside));

    EXPECT_TRUE(tm::dialogueShown());
    tapAt(inside);  // the one page ends; the touch that ends it presses nothing
    EXPECT_FALSE(tm::dialogueShown());
    EXPECT_TRUE(visible(overlayPart("guide_arrow")));
    // Opening a panel can take some frames, so the check waits before concluding that the press
    // did nothing.
    play(10);
    EXPECT_EQ(MarinePanel::instance(), nullptr);

    tapAt(outside);
    play(10);
    EXPECT_EQ(MarinePanel::instance(), nullptr) << "outside the pass box the touch is consumed";
    tapAt(inside);
    EXPECT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "inside it presses the button";
}

// Over a screen of the panel stack: the overlay lies on the top panel and keeps its other widgets
// from the player.
TEST_F(OverlayTest, OverTheTopPanelOnlyThePointedButtonTakesATouch) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    // Pressed before an overlay exists, so this tap reaches the HUD unfiltered and puts the
    // line-up on the panel stack.
    tap(hud("bottomRight", "btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; }));
    play(10);
    auto close = tm::topWidget({"top"});
    ASSERT_TRUE(close);
    // onStep39 has no dialogue, so the next tap meets the pass box at once instead of being spent
    // on turning a page.
    point(*close, "onStep39");
    EXPECT_EQ(tm::state().currentOverlay->parent(), tm::topPanelLayout());

    // A tap on another slot of the strip would choose it.
    const int slot = MarinePanel::instance()->currentSlot();
    // Picks slot 3 when slot 2 is current and slot 2 otherwise. The tapped slot thus differs from
    // the current one, and an unchanged slot shows that the touch was stopped.
    tap(MarinePanel::instance()->slotEntry(slot == 2 ? 3 : 2));
    play(10);
    EXPECT_EQ(MarinePanel::instance()->currentSlot(), slot) << "the touch outside the pointed button is consumed";
    tapAt(close->centre);
    EXPECT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; })) << "the pointed button closes the line-up";
}

// The rotation also tells the side: 270 stands above the target, 0 to its right, 90 below and 180
// to its left. A step name that is in no table falls back to the left side without a dialogue.
TEST_F(OverlayTest, ArrowsStandOnTheirSideAndAStepWithoutDialogueShowsThePointerAtOnce) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    auto t = lineUpButton();
    ASSERT_TRUE(t);
    struct Case {
        const char* step;
        float rotation;
        bool dialogue;
    } cases[] = {{"onStep05", 270, true}, {"onStep06", 0, true}, {"onStep07", 90, false}, {"onStep86", 180, true},
                 {"noSuchStep", 180, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The previous case's overlay goes first, so the lookups below find the parts of the new
        // one.
        tm::RemovePanel();
        point(*t, c.step);
        engine::Node* arrow = overlayPart("guide_arrow");
        ASSERT_NE(arrow, nullptr);
        const engine::Size a = arrow->contentSize();
        const Vec2 at = arrow->convertToWorldSpaceAR({0, 0});
        EXPECT_FLOAT_EQ(arrow->rotation(), c.rotation);
        Vec2 want = t->centre;
        // The gap is 40 above and below but 20 at the sides. For a target 80 wide and an arrow 60
        // wide, rotation 180 puts the arrow 40 + 30 + 20 = 90 left of the centre.
        if (c.rotation == 270) want.y += t->height / 2 + a.height / 2 + 40;
        if (c.rotation == 0) want.x += t->width / 2 + a.width / 2 + 20;
        if (c.rotation == 90) want.y -= t->height / 2 + a.height / 2 + 40;
        if (c.rotation == 180) want.x -= t->width / 2 + a.width / 2 + 20;
        EXPECT_NEAR(at.x, want.x, 0.01);
        EXPECT_NEAR(at.y, want.y, 0.01);
        EXPECT_EQ(tm::dialogueShown(), c.dialogue);
        // Without a dialogue the dimming node is not created at all, which is stricter than being
        // hidden as it is after the last page.
        EXPECT_EQ(overlayPart("guide_dim") != nullptr, c.dialogue) << "dimming only with a dialogue";
        EXPECT_EQ(visible(arrow), !c.dialogue);
        EXPECT_EQ(visible(overlayPart("guide_frame")), !c.dialogue);
    }
    // The frame stands round the target, 8 larger, and flashes.
    engine::Node* frame = overlayPart("Newbie-guide-aperture_03");
    // This is still the overlay of the last case, which has no dialogue, so its frame is already
    // showing.
    ASSERT_NE(frame, nullptr);
    const engine::Rect box = frame->boundingBox();
    // The bounding box is in the parent's coordinates; the parent's scale brings it to the
    // target's units. A target 100 wide needs a frame 108 wide.
    EXPECT_NEAR(box.size.width * frame->parent()->scaleX(), t->width + 8, 0.01);
    const uint8_t before = frame->opacity();
    play(8);
    EXPECT_NE(frame->opacity(), before);

    // The arrow below moves 20 up towards the target and back within a second.
    tm::RemovePanel();
    point(*t, "onStep07");
    engine::Node* arrow = overlayPart("guide_arrow");
    // Read before a frame is played, so y0 is the resting position. At 30 frames a second, 15
    // frames reach the top of the movement and 15 more bring it back; the tolerance of 1.5 absorbs
    // the frame steps.
    const float y0 = arrow->position().y;
    play(15);
    EXPECT_NEAR(arrow->position().y, y0 + 20, 1.5);
    play(15);
    EXPECT_NEAR(arrow->position().y, y0, 1.5);
}

// The finish handler destroys the overlay whose touch is being handled, so the overlay code must
// not rely on its own nodes once the handler returns.
TEST_F(OverlayTest, TheDialogueOnlyOverlaysTouchCallsItsFinishWhichMayRemoveIt) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    int finished = 0;
    // This call takes the host itself, so no attachOverlay follows. The handler captures the local
    // counter by reference and must not run after the test ends.
    tm::createDialogueOnlyOverlay("onStep80_3", [&finished] {
        ++finished;
        tm::RemovePanel();  // the overlay whose handler runs goes away
    }, tm::hudContainer());
    ASSERT_NE(tm::state().currentOverlay, nullptr);
    EXPECT_EQ(tm::state().currentOverlay->parent(), tm::hudContainer());
    EXPECT_TRUE(tm::dialogueShown());
    EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText("onStep80_3"));
    engine::Node* girl = overlayPart("guide_girl");
    ASSERT_NE(girl, nullptr);
    EXPECT_NEAR(girl->convertToWorldSpaceAR({0, 0}).x, screen().width / 2 - 360, 0.01);
    EXPECT_EQ(overlayPart("guide_arrow"), nullptr) << "no pointer";

    tapCentre();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    // Searches without a root, which shows that the node has left the scene and not merely the
    // shared state.
    EXPECT_EQ(named("tutorial_overlay"), nullptr);
    EXPECT_FALSE(tm::dialogueShown());
    tapCentre();
    play(5);
    EXPECT_EQ(finished, 1) << "a second touch reaches nothing of it";
}

// In this variant the dimming and the pointer show together from the start, as there is no
// dialogue to wait for.
TEST_F(OverlayTest, TheScoutingOverlayDimsAllButTheCardAndLetsOnlyItsTouchesThrough) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    auto t = lineUpButton();
    ASSERT_TRUE(t);
    const engine::Rect card = t->pass;
    tm::createScoutingOverlay(card.size, card, t->host);
    ASSERT_NE(tm::state().currentOverlay, nullptr);
    EXPECT_FALSE(tm::dialogueShown());
    // Nothing dims the card: every band lies outside it.
    int bands = 0;
    // The dimming is made of bands around the card rather than one sheet with a hole, so each
    // child is tested against the card's centre. Opacity 150 of 255 leaves the harbour visible
    // beneath.
    for (const auto& n : named("guide_dim", tm::state().currentOverlay.get())->children()) {
        ++bands;
        const engine::Rect b = n->cascadeBoundingBox();
        EXPECT_FALSE(b.containsPoint(t->centre));
        EXPECT_EQ(n->opacity(), 150);
    }
    // Without this count the loop would also pass on an empty dimming node.
    EXPECT_GE(bands, 2);
    engine::Node* arrow = overlayPart("guide_arrow");
    ASSERT_NE(arrow, nullptr);
    // The arrow stands right of the card: with the card's edge at 300 and an arrow 60 wide, its
    // centre is at 300 + 30 + 20 = 350.
    EXPECT_NEAR(arrow->convertToWorldSpaceAR({0, 0}).x, card.maxX() + arrow->contentSize().width / 2 + 20, 0.01);

    tapAt({t->pass.maxX() + 3, t->pass.midY()});
    play(10);
    EXPECT_EQ(MarinePanel::instance(), nullptr);
    tapAt({t->pass.midX(), t->pass.midY()});
    EXPECT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; }));
}

// Every step with a dialogue has its pages' texts in the locale, looked up at the harbour entry.
TEST_F(OverlayTest, EveryDialoguePageHasALocaleText) {
    // The texts are built on entering the harbour, so the tables cannot be checked before the
    // login.
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_TRUE(tm::state().dialogueTextsBuilt);
    const char* oneGuidePage[] = {
        "onStep05",       "onStep06",       "onStep09",       "onStep16",       "onStep20",       "onStep24",
        "onStep28",       "onStep30",       "onStep35",       "onStep38",       "onStep42",       "onStep49",
        "onStep50",       "onStep52",       "onStep55",       "onStep58",       "onStep64",       "onStep69",
        "onStep71",       "onStep76",       "onStep80_3",     "onStep85",       "onStep86",       "onStep91",
        "onStep97",       "lvl8_onStep04",  "lvl9_onStep05",  "lvl9_onStep06",  "lvl10_onStep04", "lvl10_onStep08",
        "lvl10_onStep12", "lvl10_onStep16", "lvl10_onStep18", "lvl12_onStep05", "lvl12_onStep06", "lvl13_onStep05",
        "lvl14_onStep05", "lvl18_onStep05", "lvl19_onStep05", "lvl19_onStep06", "lvl19_onStep07", "lvl19_onStep09",
        "lvl19_onStep10", "lvl19_onStep12", "lvl20_onStep04", "lvl20_onStep05"};
    for (const char* step : oneGuidePage) {
        // For a one-page step the step name doubles as the locale key; steps with several pages
        // add _1, _2 and so on. A new one-page step belongs in this list as well.
        EXPECT_EQ(tm::dialogueSpeakers(step), std::vector<int>{tm::SPEAKER_GUIDE}) << step;
        // Stops the test on a wrong count, because the next lines index the first text.
        ASSERT_EQ(tm::dialogueTexts(step).size(), 1u) << step;
        EXPECT_EQ(tm::dialogueTexts(step)[0], lang(step));
        EXPECT_NE(tm::dialogueTexts(step)[0], step) << "no locale text";
    }
    EXPECT_EQ(tm::dialogueTexts("onStep66"), (std::vector<std::string>{lang("onStep66_1"), lang("onStep66_2")}));
    EXPECT_NE(lang("onStep66_2"), "onStep66_2");
    EXPECT_EQ(tm::dialogueSpeakers("onStep01"), (std::vector<int>{tm::SPEAKER_GUIDE, tm::SPEAKER_PLAYER, tm::SPEAKER_GUIDE}));
    // A step without a dialogue: no speaker and one empty text.
    EXPECT_TRUE(tm::dialogueSpeakers("onStep07").empty());
    // The text list has one entry even here, so its size does not tell whether a step has a
    // dialogue; the speaker list does.
    EXPECT_EQ(tm::dialogueTexts("onStep07"), std::vector<std::string>{""});
}

// A run opens with # and six hex digits of either case and closes at the next #. In "a #ff0000b#"
// the marker ends after the sixth digit, so the b is text although it is a hex digit too. An
// unclosed run keeps its colour to the end of the text.
TEST(OverlayText, ColouredRunsTakeTheirColourAndTheRestIsWhite) {
    const engine::Color3B white{255, 255, 255}, red{255, 0, 0}, teal{0, 0x80, 0x80};
    struct Run {
        std::string text;
        engine::Color3B colour;
    };
    struct Case {
        const char* text;
        std::vector<Run> runs;
    } cases[] = {
        {"Build #FF0000ships# now", {{"Build ", white}, {"ships", red}, {" now", white}}},
        {"plain", {{"plain", white}}},
        {"#008080open run", {{"open run", teal}}},
        {"a #ff0000b#", {{"a ", white}, {"b", red}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ColorLabel label(450, 150, 20);
        tm::appendColourText(label, c.text);
        // Neighbouring pieces of one colour read as one run.
        std::vector<Run> runs;
        // The label may split a run into several pieces, so neighbours of equal colour are joined
        // before comparing. The test therefore fixes text and colours, not where the pieces are
        // cut.
        for (const auto& l : label.labelList()) {
            if (runs.empty() || !(runs.back().colour == l->color())) runs.push_back({"", l->color()});
            runs.back().text += l->string();
        }
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].colour, c.runs[i].colour);
        }
    }
}

TEST(OverlayText, ALongTextBreaksBetweenWordsWithinTheBox) {
    ColorLabel label(450, 150, 20);
    tm::appendColourText(label, "Welcome to your harbour, Commander! Every fleet begins in the #FFD740shipyard#. Let us "
                                "build your first ship there, and then many more.");
    // Pieces of one line need exactly the same y to share a key. Keys ascend and y grows upwards,
    // which is why the top line comes last.
    std::map<float, std::string> lines;  // by height, top line last
    for (const auto& l : label.labelList()) {
        lines[l->position().y] += l->string();
        // Position plus width is the piece's right edge, held to the box width of 450 with half a
        // unit for rounding.
        EXPECT_LE(l->position().x + l->contentSize().width, 450.5f) << l->string();
    }
    // With a single line nothing would have wrapped, and the checks on line ends would prove
    // little.
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    // Walks from the largest y down, which is reading order.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        EXPECT_NE(it->second.front(), ' ') << it->second;
        EXPECT_NE(it->second.back(), ' ') << "a line ends at a word: " << it->second;
        // A break swallows the space between two words, so one space is put back per break. The
        // comparison below then shows that no word was lost, doubled or cut, and that the colour
        // markers are gone.
        joined += (joined.empty() ? "" : " ") + it->second;
    }
    EXPECT_EQ(joined, "Welcome to your harbour, Commander! Every fleet begins in the shipyard. Let us build your first "
                      "ship there, and then many more.");
}

}  // namespace
