// The challenge hub: its cards' order and gates by level, the question round's window on the
// exact seconds, taps and drags on the row, and the HUD badge its close button sets.

#include "arena_env.h"

#include "frame/Toasts.h"
#include "harbour/CanUseSystem.h"
#include "toolkit/SceneSystem.h"

#include "guard.pb.h"
#include "player.pb.h"

#include <functional>

namespace {

using namespace arenatest;
using Card = ActiveGamePanel::Card;

class HubTest : public ArenaEnv {
protected:
    ActiveGamePanel& openHub(int level) {
        PlayerOptData::setLevel(level);
        ActiveGamePanel::open();
        EXPECT_NE(ActiveGamePanel::instance(), nullptr);
        return *ActiveGamePanel::instance();
    }
    static void closeHub() {
        ActiveGamePanel::closePanelOnClick();
        BasePanel::flushClosed();
    }
    static engine::Node* card(Card c) { return ActiveGamePanel::instance()->cardNode(c); }
    static std::string textUnder(engine::Node* n) {
        std::string out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* x) {
            if (auto* l = dynamic_cast<engine::Label*>(x)) out += l->string();
            for (const auto& c : x->children()) walk(c.get());
        };
        if (n) walk(n);
        return out;
    }
    static std::string status(Card c) { return textUnder(toolkit::findWidget(card(c), "comment")); }
    static engine::Vec2 centre(engine::Node* n) { return testsupport::boxCentre(n); }
    // A card beyond the screen's edge is dragged into view first, as the player does.
    void tapCard(Card c) {
        engine::Node* back = toolkit::findWidget(card(c), "liteBack");
        ASSERT_NE(back, nullptr);
        const float by = centre(back).x - engine::Director::instance().visibleSize().width / 2;
        if (by > 300) {
            const engine::Vec2 from = centre(toolkit::findWidget(card(ActiveGamePanel::instance()->order().front()), "liteBack"));
            auto& touch = engine::Director::instance().touchDispatcher();
            touch.began(from);
            for (int i = 1; i <= 20; ++i) touch.moved({from.x - by / 20 * static_cast<float>(i), from.y});
            touch.ended({from.x - by, from.y});
            frames(10);  // the row settles within the second: the round's window goes by the second
        }
        tap(back);
        frames(2);  // the card's action runs on the next frame
    }
};

TEST_F(HubTest, BelowTheGatesTheCardsAreLockedAndFollowTheirOrderValues) {
    openHub(12);
    const std::vector<Card> order{Card::Pirate, Card::TransportLine, Card::Plunder, Card::Arena, Card::Defence,
                                  Card::CampBattle, Card::GlobalCampBattle, Card::Question, Card::Placeholder};
    EXPECT_EQ(ActiveGamePanel::instance()->order(), order);
    EXPECT_EQ(status(Card::Arena), lang("ui_main_function_scientific", 15));
    EXPECT_EQ(status(Card::Plunder), lang("ui_main_function_scientific", 19));
    EXPECT_EQ(status(Card::Defence), lang("ui_main_function_scientific", 25));
    EXPECT_EQ(status(Card::Pirate), lang("ui_main_function_scientific", 20));
    // The cards stand side by side from the row's left edge.
    EXPECT_FLOAT_EQ(card(Card::TransportLine)->position().x - card(Card::Pirate)->position().x, ActiveGamePanel::CARD_WIDTH);
    tapCard(Card::Arena);
    EXPECT_EQ(lastToast(), lang("ui_main_function_scientific", 15));
    EXPECT_EQ(ArenaPanel::GetPanel(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(HubTest, OpenChallengesComeFirstAndTheArenaCardOpensTheArenaOverTheHub) {
    sendData(120, 3);
    sendSlots({});
    openHub(30);
    const auto& order = ActiveGamePanel::instance()->order();
    EXPECT_EQ(std::vector<Card>(order.begin(), order.begin() + 5),
              (std::vector<Card>{Card::Pirate, Card::TransportLine, Card::Plunder, Card::Arena, Card::Defence}));
    EXPECT_EQ(status(Card::Arena), lang("panel_active_game_defence_desc_2") + "3" + lang("panel_active_game_defence_desc_2_3"));
    EXPECT_EQ(ActiveGamePanel::getGuidestep(), card(Card::Arena)) << "the arena's card, wherever it stands";
    EXPECT_EQ(ActiveGamePanel::getGuidestep_2(), card(order[3]));
    // A drag along the row runs no card.
    const engine::Vec2 from = centre(toolkit::findWidget(card(Card::Arena), "liteBack"));
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(from);
    for (int i = 1; i <= 10; ++i) touch.moved({from.x - 20.0f * static_cast<float>(i), from.y});
    touch.ended({from.x - 200, from.y});
    frames(2);
    EXPECT_EQ(ArenaPanel::GetPanel(), nullptr);
    seconds(1);  // the row springs back
    tapCard(Card::Arena);
    ASSERT_NE(ArenaPanel::GetPanel(), nullptr);
    EXPECT_NE(ActiveGamePanel::instance(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(HubTest, TheBadgeGoesOffOnlyWhenTheCloseButtonFindsNoAttemptsLeft) {
    sendData(120, 5);  // arena fights do not count
    sendSlots({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
    CanUseSystem::setGuardUseFlag(true);
    openHub(30);
    EXPECT_EQ(status(Card::Pirate), lang("panel_active_game_defence_desc_2", 0) + "0" + lang("panel_active_game_defence_desc_2_3"));
    closeHub();
    EXPECT_FALSE(CanUseSystem::getGuardUseFlag());

    sendSlots({{1, 2}});
    openHub(30);
    closeHub();
    EXPECT_TRUE(CanUseSystem::getGuardUseFlag());
}

// The open hub's question card counts down with the quiz's own countdown, each second.
TEST_F(HubTest, TheOpenQuestionCardCountsDownWithTheQuiz) {
    clockAt(at(12, 25, 4));
    openHub(12);
    const auto countdown = [] { return textUnder(toolkit::findWidget(card(Card::Question), "question_countDown")); };
    EXPECT_EQ(countdown(), lang("panel_question_txt_show_time") + "04:56");
    clockAt(at(12, 27, 0));
    seconds(1.05);  // the server's clock goes on with the second: 12:27:01
    EXPECT_EQ(countdown(), lang("panel_question_txt_show_time") + "02:59");
}

TEST_F(HubTest, TheQuestionCardFollowsTheRoundToTheSecond) {
    struct Case {
        int h, m, s;
        bool coloured;
        const char* label;  // "" for an empty countdown
        bool sortedOpen;
        const char* toast;  // after a touch outside the window; inside it the round's own screens answer
        bool asks;          // the list and the ranking are asked for; their replies give touches back
    };
    const Case cases[] = {
        {12, 25, 3, false, "", false, "panel_active_game_txt_comment_1", false},
        {12, 25, 4, true, "04:56", false, "", false},
        {12, 30, 0, true, "00:00", true, "", true},
        {12, 39, 59, true, "", true, "", true},
        {12, 40, 0, false, "", false, "panel_active_game_txt_comment_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        clockAt(at(c.h, c.m, c.s));
        openHub(12);
        engine::Node* q = card(Card::Question);
        engine::Node* holder = toolkit::findWidget(q, "imageContainer");
        EXPECT_EQ(shown(holder->findChild<engine::Node>("picture")), c.coloured);
        EXPECT_EQ(shown(holder->findChild<engine::Node>("picture_grey")), !c.coloured);
        const std::string label = c.label[0] ? lang("panel_question_txt_show_time") + c.label : "";
        EXPECT_EQ(textUnder(toolkit::findWidget(q, "question_countDown")), label);
        // With every other card locked, an open round comes first.
        EXPECT_EQ(ActiveGamePanel::instance()->order().front() == Card::Question, c.sortedOpen);
        GlobalSystem::loadToasts();
        tapCard(Card::Question);
        if (c.toast[0]) {
            EXPECT_EQ(lastToast(), lang(c.toast));
        }
        if (c.asks) {
            EXPECT_TRUE(SceneSystem::isLock()) << "until the replies";
            serverSends(DseQuestionList());  // no questions: the round's toast
            EXPECT_EQ(lastToast(), lang("panel_active_game_txt_comment_1"));
        }
        EXPECT_FALSE(SceneSystem::isLock());
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
    }
}

TEST_F(HubTest, APlayerRecordRewritesThePlunderAndDefenceLines) {
    openHub(30);
    DseUserData record;
    record.set_level(30);
    record.set_electric(7);
    record.set_guardcount(0);
    serverSends(record);
    EXPECT_EQ(status(Card::Plunder), lang("panel_active_game_lueduo_1") + "7" + lang("panel_active_game_lueduo_1_2"));
    EXPECT_EQ(status(Card::Defence), lang("panel_active_game_defence_desc_3") + "0" + lang("panel_active_game_defence_desc_2_3"));
}

TEST_F(HubTest, ASecondOpeningBuildsNothing) {
    ActiveGamePanel& hub = openHub(30);
    // No arena standing yet: no fights left to show.
    EXPECT_EQ(status(Card::Arena), lang("panel_active_game_defence_desc_2") + "0" + lang("panel_active_game_defence_desc_2_3"));
    engine::Node* first = card(Card::Arena);
    ActiveGamePanel::open();
    EXPECT_EQ(ActiveGamePanel::instance(), &hub);
    EXPECT_EQ(card(Card::Arena), first);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

}  // namespace
