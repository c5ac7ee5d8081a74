// An arena fight as the player meets it in the window: the whole client (1136x640, software
// renderer on a private X server) against the in-process stand-in of the sample scenario, the
// player at level 30. Mouse clicks take the player from the harbour to the arena and challenge
// the fleet just above; the opening titles name both fleets, and the defeat screen's fight-again
// waits for the server's answer however long it takes.

#include "HarbourDesktopEnv.h"

#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "campaign/BattleOverPvpLostPanel.h"
#include "frame/Config_LocaleText.h"
#include "net/PacketIds.h"
#include "support/ScreenEnv.h"
#include "support/StandinEnv.h"
#include "support/TapCheck.h"
#include "toolkit/LoadingFrame.h"

#include "battle.pb.h"

#include <string>

namespace {

class ArenaFightDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ArenaFightDesktopTest() : HarbourDesktopEnv("velmora-arena-fight") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 30; }

    // From the harbour: the hub, the arena, and the fight button of the row of Yorick, ranked just
    // above the player, clicked; until the battle is up.
    void challengeYorick() {
        ASSERT_NO_FATAL_FAILURE(openArena());
        engine::Node* row = arenaRow("2000011300");
        ASSERT_NE(row, nullptr) << "Yorick's row";
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return BattleScene::current() != nullptr; })) << "the battle";
    }
    static engine::Label* fleetName(const char* side) {
        engine::Node* title = engine::Director::instance().runningScene()->findChild(side);
        return title ? toolkit::findWidget<engine::Label>(title, "txt_name") : nullptr;
    }
};

TEST_F(ArenaFightDesktopTest, TheOpeningTitlesNameBothFleets) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(challengeYorick());
    ASSERT_TRUE(playUntil([] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        return hud && hud->root()->getChild("txt_round")->isVisible();
    })) << "the opening";
    shot("opening.png");
    const std::string player = m_game->scenario().player.value("name", std::string());
    for (const auto& [side, name] : {std::pair{"speedTitleLeft", player}, std::pair{"speedTitleRight", std::string("Yorick")}}) {
        SCOPED_TRACE(side);
        engine::Label* label = fleetName(side);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), name);
        const std::optional<engine::Rect> drawn = testsupport::drawnBox(label);
        ASSERT_TRUE(drawn.has_value()) << "the name is drawn";
        EXPECT_GE(drawn->minX(), 0);
        EXPECT_LE(drawn->maxX(), 1136);
        EXPECT_GE(drawn->minY(), 0);
        EXPECT_LE(drawn->maxY(), 640);
    }
}

// A fight-again whose answer does not come holds the touch lock with no time-out of its own, and
// no toast says it failed; a broken connection's reconnect lifts the lock, the defeat screen open.
TEST_F(ArenaFightDesktopTest, TheDefeatScreensFightAgainWaitsForItsAnswerAndTheReconnectLiftsTheLock) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    loseEveryFight();  // the challenge is lost
    ASSERT_NO_FATAL_FAILURE(challengeYorick());
    ASSERT_TRUE(playUntil([] { return BattleOverPvpLostPanel::instance() != nullptr; })) << "the defeat screen";
    play(30);
    shot("defeat.png");

    // The server keeps the answer to the fight-again.
    int asked = 0;
    m_game->on(ID_DceBattleStart, [&asked](standin::Connection&, google::protobuf::Message&) { ++asked; });
    engine::Node* fight = BattleOverPvpLostPanel::instance()->getChild("btn_fight");
    ASSERT_NE(fight, nullptr);
    click(toolkit::findWidget<engine::Button>(fight, "btn_blue"));
    ASSERT_TRUE(playUntil([&asked] { return asked == 1; })) << "the fight-again asked for";
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_EQ(LoadingFrame::overlay(), nullptr) << "the touch lock alone waits";

    play(12 * 30);
    shot("waiting.png");
    const std::string timedOut = Config_LocaleText::lang("loading_frame_error_1");
    EXPECT_TRUE(SceneSystem::isLock()) << "no time-out lifts the lock";
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_NE(testsupport::newestToast(), timedOut);
    EXPECT_NE(BattleOverPvpLostPanel::instance(), nullptr);
    EXPECT_EQ(asked, 1);

    testsupport::breakConnections(*m_game);
    ASSERT_TRUE(playUntil([] { return !SceneSystem::isLock(); })) << "the reconnect's auth answer";
    EXPECT_NE(testsupport::newestToast(), timedOut);
    EXPECT_NE(BattleOverPvpLostPanel::instance(), nullptr);
}

}  // namespace
