// The whole client against the stand-in: the daily question round from the challenge hub, its
// waiting screen and countdowns, questions and answers on the clock, a short list and a missing
// question, the result with its reward; and the oil field's two reward previews.

#include "game/hub_client.h"

#include "arena/ActiveGamePanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/GuardQuestionShowPanel.h"
#include "guard/GuardRewardPreviews.h"
#include "guard/GuardSystem.h"
#include "guard/QuestionDataLib.h"
#include "harbour/CanUseSystem.h"
#include "net/PacketIds.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"

#include "auth.pb.h"

#include <functional>
#include <string>

namespace {

using clienttest::HubClientTest;
using Card = ActiveGamePanel::Card;
using Config_LocaleText::lang;

// The scenario's raw server time for a time of its day (2025-12-15) on the display clock (UTC+8).
long long displayAt(int h, int m, int s) { return 1765756800LL - 8 * 3600 + h * 3600LL + m * 60LL + s; }

// These are the exact colours the labels are compared with: green, yellow and red for verdicts and
// countdowns, kOwn for the player's own entry in the ranking.
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kOwn{0, 204, 255};

bool same(engine::Color3B a, engine::Color3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Drives the question round through the real screens. The clock decides where a round stands: it
// runs from 12:30:00 to 12:40:00 with 30 seconds a question, so 12:39:10 is 550 seconds in, 18
// whole questions gone, question 19 with 20 seconds left. A test writes its scenario and start
// time first, then logs in. The helpers that hold ASSERT checks must be called inside
// ASSERT_NO_FATAL_FAILURE, because a failed ASSERT leaves only the helper and the test would run
// on.
class QuestionClientTest : public HubClientTest {
protected:
    void SetUp() override {
        HubClientTest::SetUp();
        // A time inside the round, the first second of question 3, for tests that set none of
        // their own.
        scenario()["auth"]["time"] = displayAt(12, 31, 0);
    }
    // Writes the same key as SetUp, so the last call before logIn decides.
    void startAt(int h, int m, int s) { scenario()["auth"]["time"] = displayAt(h, m, s); }
    void openHub() {
        // The tap is skipped when the hub is already open, which lets a test enter the round a
        // second time after closing the question screen.
        if (!ActiveGamePanel::instance()) tap(hud("bottomRight", "btn_ship/btn"));  // the HUD is under an open hub
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(5);
    }
    void tapCard(Card c) {
        ASSERT_NO_FATAL_FAILURE(tapHubCard(c));
        play(2);
    }
    // The round from the hub's card, running at the question of the clock.
    void enterRound() {
        ASSERT_NO_FATAL_FAILURE(openHub());
        ASSERT_NO_FATAL_FAILURE(tapCard(Card::Question));
        // An existing panel is not enough: the waiting screen is the same panel with running()
        // false. The instance is tested first because the condition is also polled while there is
        // no panel.
        ASSERT_TRUE(playUntil([] { return GuardQuestionPanel::instance() && GuardQuestionPanel::instance()->running(); }))
            << "the question round";
    }
    // Dereferences without a check, and widget(), text(), row() and the answer helpers all go
    // through it. Call them only while the panel is open, also inside a playUntil condition.
    static GuardQuestionPanel& quiz() { return *GuardQuestionPanel::instance(); }
    static engine::Node* widget(std::string_view name) { return toolkit::findWidget(quiz().layout(), name); }
    static std::string text(std::string_view name) { return labelText(widget(name)); }
    // The three answer groups use the same child names, so the search has to start at the group
    // and not at the layout.
    static std::string answerText(const char* group) { return labelText(toolkit::findWidget(widget(group), "comment_2")); }
    static engine::Button* answer(const char* group) { return toolkit::findWidget<engine::Button>(widget(group), "btn"); }
    static engine::Button* closeButton() {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(widget("frame"), "main"), "btn_close");
    }
    // The label is the number between two localized pieces, so the expected text is built the same
    // way and holds in whichever language is loaded.
    static std::string questionTitle(int q) { return lang("panel_question_txt_di") + std::to_string(q) + lang("panel_question_txt_ti"); }
    static std::string secondsLeft(int s) { return std::to_string(s) + lang("panel_question_txt_miao"); }
    static engine::Color3B colourOf(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        // A null or non-label node gives a default colour instead of a crash, so a missing widget
        // is seen only through the comparison that follows.
        return l ? l->color() : engine::Color3B{};
    }
    // A floating text under the node whose text begins with the prefix.
    static engine::Label* floating(engine::Node* root, const std::string& prefix) {
        // With several matches the last one in tree order wins, since the walk does not stop at
        // the first.
        engine::Label* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            auto* l = dynamic_cast<engine::Label*>(n);
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // Callers need that for texts whose tail changes, such as a countdown's seconds.
            if (l && l->string().rfind(prefix, 0) == 0) found = l;
            for (const auto& c : n->children()) walk(c.get());
        };
        if (root) walk(root);
        return found;
    }
    // Null while no such verdict is on screen. A wrong answer and no answer share the second text,
    // so verdict(false) covers both. The search is in the alert layer, not in the question panel,
    // so it still works after that panel has closed.
    static engine::Label* verdict(bool right) {
        return floating(SceneSystem::alertLayer(), lang(right ? "panel_question_txt_window_comment_1" : "panel_question_txt_window_comment_2"));
    }
    // Matches the whole text, unlike floating(), and counts every occurrence, so a verdict shown
    // twice can be told from one shown once.
    static int count(engine::Node* root, const std::string& text) {
        int n = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* x) {
            if (auto* l = dynamic_cast<engine::Label*>(x); l && l->string() == text) ++n;
            for (const auto& c : x->children()) walk(c.get());
        };
        if (root) walk(root);
        return n;
    }
    // The rank counts from 1, as the widget names do.
    static std::string row(int rank, const char* cell) {
        return labelText(toolkit::findWidget(widget("comment_sort_" + std::to_string(rank)), cell));
    }
};

TEST_F(QuestionClientTest, ARoundFromTheHubRunsToItsResultWithTheRankingAndReward) {
    startAt(12, 39, 10);
    // Answer 3 is set as the right one for id 120, the last question, so answer A is expected to
    // be wrong there. Id 119 has no entry, and the test expects A to be right for it.
    scenario()["question"] = nlohmann::json::parse(R"({"answers": {"120": 3},
        "ranking": [{"uid": "u1", "name": "Mira", "score": 5}, {"uid": "u2", "name": "Bram", "score": 0}]})");
    player()["militaryranktype"] = 16;  // one right of the round's kind: a tenth more gold
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(enterRound());
    EXPECT_EQ(received("DceQuestionList"), 1);
    EXPECT_TRUE(CanUseSystem::getGuardQuestionUseFlag()) << "the HUD's mark";

    // 12:39:1x: question 19 of the list, one to come, the ranking with the player third.
    EXPECT_EQ(text("comment_title"), questionTitle(19));
    // Twenty questions less the nineteen reached leave one.
    EXPECT_EQ(text("comment_4_number"), "1" + lang("panel_question_txt_dao"));
    // Question n of the default list has id 100 + n, so question 19 is row 119.
    const QuestionRow* q19 = QuestionDataLib::getQuestionDataById(119);
    ASSERT_NE(q19, nullptr);
    EXPECT_FALSE(q19->question.empty());
    EXPECT_EQ(text("comment_comment"), q19->question);
    EXPECT_EQ(answerText("btn_b"), q19->answerB);
    EXPECT_EQ(row(1, "wanjia"), "Mira");
    EXPECT_TRUE(same(colourOf(toolkit::findWidget(widget("comment_sort_1"), "fenshu")), kGreen));
    EXPECT_EQ(row(3, "wanjia"), "Captain Ardent");
    // Third place would otherwise be in the colours of the top three; the own colour has to take
    // precedence over them.
    EXPECT_TRUE(same(colourOf(toolkit::findWidget(widget("comment_sort_3"), "wanjia")), kOwn)) << "own entry, even in the top three";
    // Two rivals and the player make three entries, so the fourth row has nothing to show.
    EXPECT_FALSE(visible(widget("comment_sort_4")));

    // A right answer: one answer per question, the buttons stay off until the next one.
    tap(answer("btn_a"));
    // The answer travels to the peer, so its arrival is waited for before the buttons are looked
    // at.
    ASSERT_TRUE(playUntil([&] { return received("DceQuestionAnswer") == 1; }));
    for (const char* g : {"btn_a", "btn_b", "btn_c"}) EXPECT_FALSE(answer(g)->isEnabled()) << g;
    // A tap on a disabled button. That it sent nothing is checked only after question 20 has come,
    // when a second answer would have had time to arrive.
    tap(answer("btn_b"));
    // The verdict is tied to the change of question, not to the tap, so this waits out the rest of
    // question 19.
    ASSERT_TRUE(playUntil([] { return verdict(true) != nullptr; })) << "the green verdict with question 20";
    EXPECT_TRUE(same(verdict(true)->color(), kGreen));
    EXPECT_EQ(received("DceQuestionAnswer"), 1);
    EXPECT_EQ(text("comment_title"), questionTitle(20));
    EXPECT_EQ(text("comment_3_number"), secondsLeft(30));
    EXPECT_TRUE(answer("btn_a")->isEnabled());
    // One right answer makes the score 1, which passes Bram's 0 and lifts the player from third to
    // second.
    ASSERT_TRUE(playUntil([] { return text("comment_1_number") == "1"; })) << "the live ranking";
    EXPECT_EQ(text("comment_2_number"), "2");

    // A wrong answer to the last; at 12:40:00 the screen closes and the final ranking opens the result.
    tap(answer("btn_a"));
    ASSERT_TRUE(playUntil([] { return GuardQuestionShowPanel::instance() != nullptr; })) << "the result";
    EXPECT_EQ(GuardQuestionPanel::instance(), nullptr);
    // The question panel is already gone here, but its last verdict is still in the alert layer.
    EXPECT_NE(verdict(false), nullptr);
    // The flag must be down again once the result is open, or a later ranking could be taken for
    // the final one.
    EXPECT_FALSE(GuardSystem::getGuardQuestionShowPanelFlag());
    GuardQuestionShowPanel& result = *GuardQuestionShowPanel::instance();
    play(10);
    EXPECT_EQ(testsupport::screenFaults(result.layout()), "") << "on the result";
    const auto shown = [&](const char* name) { return labelText(result.getChild(name)); };
    // The result has its own layout: the same widget names carry other values than in the round.
    // Here the first holds one right of twenty, the second the score and the third the rank.
    EXPECT_EQ(shown("comment_1_number"), Config_LocaleText::lang("panel_question_show_txt_comment_3", 1, 20));
    EXPECT_EQ(shown("comment_2_number"), "1");
    EXPECT_EQ(shown("comment_3_number"), "2");
    // Level 30: 1000 a point; the rank's right adds a tenth.
    EXPECT_EQ(shown("comment_4_number"), "1100");
    // The confirm button closes the result at once, so the reference above must not be used after
    // this tap.
    tap(toolkit::findWidget<engine::Button>(result.getChild("btn_confirm"), "btn_red"));
    EXPECT_EQ(GuardQuestionShowPanel::instance(), nullptr);
    playSeconds(3);
    EXPECT_FALSE(CanUseSystem::getGuardQuestionUseFlag()) << "the mark goes at 12:40:00";
}

TEST_F(QuestionClientTest, TheWaitingScreenCountsDownAndStartsWithTheClock) {
    // Twenty seconds before the round, so the panel opens in its waiting state.
    startAt(12, 29, 40);
    // An empty object leaves the round at its defaults: twenty questions, ids from 101.
    scenario()["question"] = nlohmann::json::object();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tapCard(Card::Question));
    ASSERT_NE(GuardQuestionPanel::instance(), nullptr) << "the waiting screen";
    EXPECT_FALSE(quiz().running());
    EXPECT_FALSE(visible(widget("btn_a")));
    EXPECT_FALSE(visible(widget("comment_sort_name")));
    // The list is not asked for while waiting; the request belongs to the start of the round.
    EXPECT_EQ(received("DceQuestionList"), 0);
    // Only the part before the seconds is fixed, and it stays the same through the last minute, so
    // any second of the countdown matches.
    const std::string countdown = lang("panel_question_txt_show_time") + "00:";
    ASSERT_TRUE(playUntil([&] { return floating(quiz().layout(), countdown) != nullptr; })) << "the floating countdown";
    EXPECT_TRUE(same(floating(quiz().layout(), countdown)->color(), kRed));

    // 12:30:00: the list and the ranking, then question 1 with 19 to come.
    ASSERT_TRUE(playUntil([] { return quiz().running(); }));
    EXPECT_EQ(received("DceQuestionList"), 1);
    EXPECT_EQ(text("comment_title"), questionTitle(1));
    EXPECT_EQ(text("comment_4_number"), "19" + lang("panel_question_txt_dao"));
    EXPECT_EQ(text("comment_comment"), QuestionDataLib::getQuestionDataById(101)->question);
    // The seconds left change colour at 20 and at 10.
    const struct {
        // Each pair stands on both sides of a change: 21 is still green and 20 already yellow, 11
        // still yellow and 10 already red. The values must fall, as the countdown does; one
        // already passed would not be seen again in this question.
        int left;
        engine::Color3B colour;
    } steps[] = {{21, kGreen}, {20, kYellow}, {11, kYellow}, {10, kRed}};
    for (const auto& s : steps) {
        ASSERT_TRUE(playUntil([&] { return text("comment_3_number") == secondsLeft(s.left); })) << s.left;
        EXPECT_TRUE(same(colourOf(widget("comment_3_number")), s.colour)) << s.left;
    }

    // Closing and entering again within the same question gives its buttons back.
    tap(answer("btn_c"));
    EXPECT_FALSE(answer("btn_a")->isEnabled());
    tap(closeButton());
    EXPECT_EQ(GuardQuestionPanel::instance(), nullptr);
    // The last step above left ten seconds of question 1, so the second entry has to finish within
    // them for the title check to hold.
    ASSERT_NO_FATAL_FAILURE(enterRound());
    EXPECT_EQ(text("comment_title"), questionTitle(1));
    // The disabled state belonged to the closed panel; the new one starts with its buttons on.
    EXPECT_TRUE(answer("btn_a")->isEnabled());

    // No answer to question 1: the yellow verdict with question 2.
    ASSERT_TRUE(playUntil([] { return text("comment_title") == questionTitle(2); }));
    EXPECT_NE(verdict(false), nullptr);
}

// The server's clock steps over the first second of question 4: the move to it still happens, once.
TEST_F(QuestionClientTest, AClockThatStepsOverAQuestionsStartStillMovesOnOnce) {
    // 75 seconds into the round: question 3 with 15 seconds left.
    startAt(12, 31, 15);
    scenario()["question"] = nlohmann::json::object();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(enterRound());
    ASSERT_TRUE(playUntil([] { return text("comment_3_number") == secondsLeft(1); })) << "12:31:29";
    EXPECT_EQ(text("comment_title"), questionTitle(3));
    // Taken before the jump, so that the checks below count only what the move to question 4
    // sends.
    const int beats = received("DceHeartbeat"), ranks = received("DceQuestionRank");
    auto& beat = game().make<DseHeartbeat>(ID_DseHeartbeat);
    // The new time is 91 seconds into the round, question 4, while the last one seen was 89,
    // question 3. Second 90, on which question 4 begins, is never shown.
    beat.set_time(static_cast<std::int32_t>(displayAt(12, 31, 31)));
    game().sendToAll(beat);
    ASSERT_TRUE(playUntil([] { return text("comment_title") == questionTitle(4); }));
    play(10);
    // The question went unanswered, so the verdict is the second text; a move made twice would
    // leave two of them.
    EXPECT_EQ(count(SceneSystem::alertLayer(), lang("panel_question_txt_window_comment_2")), 1) << "one verdict";
    EXPECT_EQ(received("DceHeartbeat"), beats + 1);
    EXPECT_EQ(received("DceQuestionRank"), ranks + 1);
    EXPECT_TRUE(answer("btn_a")->isEnabled());
    // Three more seconds inside question 4, so that a late second move would show in the count.
    playSeconds(3);
    EXPECT_EQ(received("DceQuestionRank"), ranks + 1) << "no second move";
}

// An id without a row leaves the previous question's texts and is answered by its id; past the
// end of a short list a question shows empty and takes no answer.
TEST_F(QuestionClientTest, AnUnknownQuestionKeepsThePreviousTextsAndAShortListEndsEmpty) {
    startAt(12, 30, 5);
    // Question 1 has a row, question 2 has an id without one, and question 3 lies past the end of
    // the list.
    scenario()["question"] = {{"list", {101, 999}}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(enterRound());
    const QuestionRow* first = QuestionDataLib::getQuestionDataById(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text("comment_comment"), first->question);
    // Guards the premise: if the table ever gained a row 999, the checks below would test
    // something else.
    ASSERT_EQ(QuestionDataLib::getQuestionDataById(999), nullptr);

    ASSERT_TRUE(playUntil([] { return text("comment_title") == questionTitle(2); }));
    EXPECT_EQ(text("comment_comment"), first->question);
    EXPECT_EQ(answerText("btn_b"), first->answerB);
    ASSERT_TRUE(answer("btn_b")->isEnabled());
    tap(answer("btn_b"));
    // The answer goes out although the texts on screen are still those of question 101: sending
    // needs the id, not the row.
    ASSERT_TRUE(playUntil([&] { return received("DceQuestionAnswer") == 1; })) << "the answer to question 999";

    ASSERT_TRUE(playUntil([] { return text("comment_title") == questionTitle(3); }));
    EXPECT_EQ(text("comment_comment"), "");
    EXPECT_EQ(answerText("btn_c"), "");
    EXPECT_FALSE(answer("btn_c")->isEnabled());
    tap(answer("btn_c"));
    // Gives a wrongly sent answer time to reach the peer before the count is read.
    play(10);
    EXPECT_EQ(received("DceQuestionAnswer"), 1);
}

// The first second of question 1 seen by a running screen (its clock set back before the start)
// gives the answer toast as every change of question does.
TEST_F(QuestionClientTest, TheStartOfQuestionOneSeenRunningGivesItsAnswerToast) {
    startAt(12, 30, 5);
    scenario()["question"] = nlohmann::json::object();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(enterRound());
    play(40);
    // Entering in the middle of question 1 shows no verdict, so the one found later can only come
    // from the clock passing 12:30:00.
    ASSERT_EQ(verdict(false), nullptr);
    auto& beat = game().make<DseHeartbeat>(ID_DseHeartbeat);
    // Two seconds before the round begins, while the panel is already running.
    beat.set_time(static_cast<std::int32_t>(displayAt(12, 29, 58)));
    game().sendToAll(beat);
    // Thirty seconds left is shown only in the first second of a question. The screen was entered
    // after 12:30:05, with at most 25 left, so the text cannot be a stale one.
    ASSERT_TRUE(playUntil([] { return text("comment_3_number") == secondsLeft(30); }, 30 * 5)) << "12:30:00";
    EXPECT_EQ(text("comment_title"), questionTitle(1));
    EXPECT_NE(verdict(false), nullptr) << "no answer: the yellow toast";
}

TEST_F(QuestionClientTest, NoRoundForThePlayerAndAScreenClosedEarlyOpenNoScreen) {
    startAt(12, 39, 45);
    // An explicitly empty list means no round for this player, unlike an empty question object,
    // which gives the default round.
    scenario()["question"] = {{"list", nlohmann::json::array()}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tapCard(Card::Question));
    ASSERT_TRUE(playUntil([] { return received("DceQuestionRank") == 1; }));
    // The peer has only received the request at this point; the reply still has to come back and
    // be handled.
    play(10);
    EXPECT_EQ(lastToast(), lang("panel_active_game_txt_comment_1"));
    EXPECT_EQ(GuardQuestionPanel::instance(), nullptr);
    // Entry ended without a screen, so no lock may stay behind to block the hub.
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(QuestionClientTest, AScreenClosedBeforeTheEndGetsNoResult) {
    // Question 20 with 15 seconds left, so the end of the round comes soon after the screen is
    // closed.
    startAt(12, 39, 45);
    scenario()["question"] = nlohmann::json::object();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(enterRound());
    tap(closeButton());
    // Read after closing, so any later request would have to come from the end of the round.
    const int ranks = received("DceQuestionRank");
    playSeconds(20);  // past 12:40:00
    EXPECT_EQ(received("DceQuestionRank"), ranks);
    EXPECT_EQ(GuardQuestionShowPanel::instance(), nullptr);
    EXPECT_FALSE(GuardSystem::getGuardQuestionShowPanelFlag());
}

// --- the oil field's reward previews ----------------------------------------------------------

class RewardPreviewClientTest : public QuestionClientTest {
protected:
    void openOilField() {
        ASSERT_NO_FATAL_FAILURE(openHub());
        ASSERT_NO_FATAL_FAILURE(tapCard(Card::Defence));
        // The panel can exist while a reply is still awaited; waiting for busy() to end keeps the
        // overlay from swallowing the next tap.
        ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !busy(); })) << "the oil field";
        play(20);
    }
    static engine::Node* field(std::string_view name) { return toolkit::findWidget(GuardOilFieldPanel::instance()->layout(), name); }
    static engine::Node* cell(engine::Node* root, const char* name) { return toolkit::findWidget(root, name); }
    // A hidden badge gives "(none)", which cannot be mistaken for a count, so one comparison
    // checks both visibility and number.
    static std::string badge(engine::Node* c, const char* badgeName, const char* countName) {
        engine::Node* b = toolkit::findWidget(c, badgeName);
        return visible(b) ? labelText(toolkit::findWidget(b, countName)) : std::string("(none)");
    }
};

// Stage 5's chest (gift 2001): 5000 gold, three of item 1301, ten of medal piece 27.
TEST_F(RewardPreviewClientTest, TheChestButtonShowsTheNextStagesChest) {
    // With stage 4 reached, the next stage with a chest is 5.
    scenario()["guard"] = {{"curstage", 4}, {"maxstage", 4}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    ASSERT_TRUE(visible(field("chest")));
    tap(field("chest"));
    ASSERT_NE(ItemsShowPanel::instance(), nullptr);
    ItemsShowPanel& p = *ItemsShowPanel::instance();
    EXPECT_EQ(topPanel(), &p);
    play(10);
    EXPECT_EQ(testsupport::screenFaults(p.layout()), "") << "on the chest";
    EXPECT_TRUE(visible(GuardOilFieldPanel::instance()->layout())) << "the defence screen stays beneath";
    EXPECT_EQ(labelText(p.getChild("txt_introduce")), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_5", 5));
    EXPECT_FALSE(visible(p.getChild("btn_blue")));
    // With the blue button hidden, the red one has to move to the middle.
    EXPECT_FLOAT_EQ(p.getChild("btn_red")->position().x, 0);
    EXPECT_EQ(labelText(toolkit::findWidget(p.getChild("btn_red"), "txt_name")), lang("panel_PlunderOpenTen_btn_red"));
    engine::Node* middle = p.getChild("middle");
    engine::Node* gold = cell(middle, "item_1");
    EXPECT_NE(labelText(toolkit::findWidget(gold, "txt_name")).find("5000"), std::string::npos) << "the amount in the name";
    // Gold tells its amount in the name, so a badge would repeat it; the other rewards use the
    // badge.
    EXPECT_EQ(badge(gold, "tips", "count"), "(none)");
    EXPECT_EQ(badge(cell(middle, "item_2"), "tips", "count"), "3");
    EXPECT_FALSE(labelText(toolkit::findWidget(cell(middle, "item_2"), "txt_name")).empty());
    EXPECT_EQ(badge(cell(middle, "item_3"), "tips", "count"), "10");
    EXPECT_FALSE(toolkit::findWidget(cell(middle, "item_2"), "img")->children().empty()) << "the icon";
    tap(toolkit::findWidget<engine::Button>(p.getChild("btn_red"), "btn_red"));
    EXPECT_EQ(ItemsShowPanel::instance(), nullptr);
    EXPECT_EQ(topPanel(), GuardOilFieldPanel::instance());
}

// Stage 10's chest (gift 2002) has two rewards: the third cell stays hidden.
TEST_F(RewardPreviewClientTest, AChestOfTwoRewardsHidesTheThirdCell) {
    // From stage 9 the next chest is that of stage 10.
    scenario()["guard"] = {{"curstage", 9}, {"maxstage", 9}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tap(field("chest"));
    ASSERT_NE(ItemsShowPanel::instance(), nullptr);
    engine::Node* middle = ItemsShowPanel::instance()->getChild("middle");
    EXPECT_TRUE(visible(cell(middle, "item_2")));
    EXPECT_FALSE(visible(cell(middle, "item_3")));
}

TEST_F(RewardPreviewClientTest, TheRewardButtonListsEveryStageChestLowestFirst) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tap(toolkit::findWidget<engine::Button>(field("rewardBt"), "btn"));
    ASSERT_NE(GuradOilShowPanel::instance(), nullptr);
    GuradOilShowPanel& p = *GuradOilShowPanel::instance();
    EXPECT_EQ(labelText(p.getChild("txt_name")), lang("panel_oilfiled_reward_1"));
    play(10);
    EXPECT_EQ(testsupport::screenFaults(p.layout()), "") << "on the stage chests";
    // The rows in the list's order: every row layout under the list area, top first.
    std::vector<engine::Node*> rows;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        // A row is recognised by its structure, a layout group with an item1 child. The walk
        // returns there, so nothing nested inside a row is taken for another one.
        if (auto* g = dynamic_cast<LayoutLoader::Group*>(n); g && g->getChild("item1")) {
            rows.push_back(n);
            return;
        }
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(p.getChild("huadong"));
    // Tree order need not be screen order, so the rows are sorted by where they are drawn; y grows
    // upward, so the larger y comes first.
    std::sort(rows.begin(), rows.end(), [](engine::Node* a, engine::Node* b) {
        return testsupport::boxCentre(a).y > testsupport::boxCentre(b).y;
    });
    // An ASSERT, because rows[0] and rows[1] are used below. Only stages 5 and 10 have chests.
    ASSERT_EQ(rows.size(), 2u);
    const std::string title = lang("panel_active_game_defence_title") + " ";
    EXPECT_EQ(labelText(toolkit::findWidget(rows[0], "name")), title + Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 5));
    EXPECT_EQ(labelText(toolkit::findWidget(rows[1], "name")), title + Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 10));
    EXPECT_EQ(badge(toolkit::findWidget(rows[0], "item2"), "item_count", "txt_num"), "3");
    EXPECT_FALSE(visible(toolkit::findWidget(rows[1], "item3")));
    // A second press while it is open opens no second one.
    GuradOilShowPanel::open();
    // open() keeps the existing panel, so the reference p stays valid for the tap that closes it.
    EXPECT_EQ(GuradOilShowPanel::instance(), &p);
    tap(toolkit::findWidget<engine::Button>(p.getChild("btn_buy"), "btn_red"));
    EXPECT_EQ(GuradOilShowPanel::instance(), nullptr);
}

}  // namespace
