// The oil field as a player reaches it on the desktop: the whole client in a real window (software
// renderer on a private X server) against the in-process stand-in game server and web service of
// the sample scenario, the player raised to level 30 with a run of four stages cleared. Mouse
// clicks take the player from the harbour's challenge button to the hub; a drag brings its
// oil-field card into view, whose click opens the defence screen, and its sweep button the sweep
// dialog, and its reward button the stage chests; the saved frames show each screen. At 12:30:05 of the server's day the hub's question
// card opens the running question round.

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOilFieldPopups.h"
#include "guard/GuardOptData.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/GuardRewardPreviews.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"

namespace {

class GuardDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    GuardDesktopTest() : HarbourDesktopEnv("velmora-guard") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 30;
        scenario.raw["guard"] = {{"curstage", 2}, {"maxstage", 4}};
        if (m_questionRound) {
            scenario.time = 1765756800LL - 8 * 3600 + 12 * 3600 + 30 * 60 + 5;  // 12:30:05 in the server's zone
            scenario.raw["question"] = nlohmann::json::object();
        }
    }
    bool m_questionRound = false;
};

TEST_F(GuardDesktopTest, TheOilFieldOpensFromTheHubsCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    const sdltest::Picture cards = shot("1-hub.png");

    // The oil-field card lies beyond the window's right edge until the row is dragged left.
    engine::Node* card = toolkit::findWidget(hub->cardNode(ActiveGamePanel::Card::Defence), "liteBack");
    ASSERT_NE(card, nullptr);
    const engine::Vec2 first = centre(toolkit::findWidget(hub->cardNode(hub->order().front()), "liteBack"));
    drag(first, {first.x - 400, first.y});
    const engine::Rect box = card->cascadeBoundingBox();
    EXPECT_LE(box.origin.x + box.size.width, 1136) << "dragged into view";
    click(card);
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the oil field";
    play(30);
    GuardOilFieldPanel* field = GuardOilFieldPanel::instance();
    ASSERT_NE(GuardOptData::getGuardData(), nullptr);
    EXPECT_EQ(GuardOptData::getGuardData()->data.curstage(), 2);
    const sdltest::Picture screen = shot("2-oilfield.png");
    EXPECT_EQ(sdltest::clearedSamples(screen, 1136, 640), 0);
    EXPECT_GT(changed(screen, cards, field->layout()->cascadeBoundingBox(), 24), 60) << "the oil field covers the hub";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the oil field";

    // Stages 1 to 4 cleared, the run at 2: the sweep dialog.
    click(toolkit::findWidget<engine::Button>(field->getChild("skipBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardSkipPanel::instance() != nullptr; })) << "the sweep dialog";
    play(15);
    const sdltest::Picture dialog = shot("3-sweep.png");
    EXPECT_EQ(sdltest::clearedSamples(dialog, 1136, 640), 0);
    EXPECT_GT(changed(dialog, screen, GuardSkipPanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(GuardSkipPanel::instance()->box()->text(), "4");
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the sweep dialog";

    // The reward button: every stage chest of the field.
    click(GuardSkipPanel::instance()->getChild("closeBt"));
    ASSERT_TRUE(playUntil([] { return GuardSkipPanel::instance() == nullptr; }));
    click(toolkit::findWidget<engine::Button>(field->getChild("rewardBt"), "btn"));
    ASSERT_TRUE(playUntil([] { return GuradOilShowPanel::instance() != nullptr; })) << "the stage chests";
    play(15);
    const sdltest::Picture chests = shot("4-chests.png");
    EXPECT_EQ(sdltest::clearedSamples(chests, 1136, 640), 0);
    EXPECT_GT(changed(chests, screen, GuradOilShowPanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the stage chests";
}

class GuardQuestionDesktopTest : public GuardDesktopTest {
protected:
    GuardQuestionDesktopTest() { m_questionRound = true; }
};

TEST_F(GuardQuestionDesktopTest, TheQuestionRoundOpensFromTheHubsCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    engine::Node* card = toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Question), "liteBack");
    ASSERT_NE(card, nullptr);
    bringHubCardIntoView(card);
    const sdltest::Picture cards = shot("5-hub-question.png");
    click(card);
    ASSERT_TRUE(playUntil([] { return GuardQuestionPanel::instance() && GuardQuestionPanel::instance()->running(); }))
        << "the question round";
    play(30);
    GuardQuestionPanel* round = GuardQuestionPanel::instance();
    EXPECT_EQ(round->currentQuestion(), 1);
    const sdltest::Picture screen = shot("6-question.png");
    EXPECT_EQ(sdltest::clearedSamples(screen, 1136, 640), 0);
    EXPECT_GT(changed(screen, cards, round->layout()->cascadeBoundingBox(), 24), 60) << "the round covers the hub";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the question round";
}

}  // namespace
