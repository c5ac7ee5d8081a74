// The challenge hub and the arena as a player reaches them on the desktop: the whole client in a
// real window (software renderer on a private X server) against the in-process stand-in game
// server and web service of the sample scenario, the player raised to level 30. Mouse clicks take
// the player from the harbour's challenge button to the hub, from its arena card to the arena
// screen, and to its exchange page; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"

namespace {

class ArenaDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ArenaDesktopTest() : HarbourDesktopEnv("velmora-arena") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 30; }
};

TEST_F(ArenaDesktopTest, TheHubAndTheArenaOpenFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();

    // The challenge button: the stage list and the arena standing, then the hub.
    click(ui->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    const sdltest::Picture cards = shot("2-hub.png");
    EXPECT_EQ(sdltest::clearedSamples(cards, 1136, 640), 0);
    EXPECT_GT(changed(cards, harbour, hub->layout()->cascadeBoundingBox(), 24), 20) << "the hub covers the harbour";
    // The first cards stand inside the window, side by side.
    for (int i = 0; i < 3; ++i) {
        const engine::Rect box = hub->cardNode(hub->order()[static_cast<size_t>(i)])->cascadeBoundingBox();
        EXPECT_GE(box.origin.x, 0) << i;
        EXPECT_LE(box.origin.x + box.size.width, 1136) << i;
        EXPECT_GE(box.origin.y, 0) << i;
    }

    // The arena card: the arena screen over the hub, scrolled to the player's row.
    click(toolkit::findWidget(hub->cardNode(ActiveGamePanel::Card::Arena), "liteBack"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena";
    play(30);
    ArenaPanel* arena = ArenaPanel::GetPanel();
    const sdltest::Picture fights = shot("3-arena.png");
    EXPECT_EQ(sdltest::clearedSamples(fights, 1136, 640), 0);
    EXPECT_GT(changed(fights, cards, arena->layout()->cascadeBoundingBox(), 24), 60) << "the arena covers the hub";
    ASSERT_NE(arena->list(), nullptr);
    EXPECT_FALSE(arena->list()->getDisplayItems().empty());
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the fight list";

    // The exchange tab.
    click(toolkit::findWidget(arena->getChild("btn_2"), "btn"));
    ASSERT_TRUE(playUntil([arena] { return arena->page() == ArenaPanel::Page::Exchange; }));
    play(15);
    const sdltest::Picture exchange = shot("4-exchange.png");
    EXPECT_EQ(sdltest::clearedSamples(exchange, 1136, 640), 0);
    EXPECT_GT(changed(exchange, fights, arena->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the exchange";
}

}  // namespace

namespace {

// The hub's close button, clicked where it is drawn (over the end of the row of cards), closes it.
TEST_F(ArenaDesktopTest, TheHubsCloseButtonClosesIt) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    shot("5-hub-close.png");
    engine::Node* close = toolkit::findWidget<engine::Button>(ActiveGamePanel::instance()->getChild("topRight"), "btn_close");
    ASSERT_NE(close, nullptr);
    click(close);
    EXPECT_TRUE(playUntil([] { return ActiveGamePanel::instance() == nullptr; }, 30)) << "the hub closes";
    EXPECT_EQ(BasePanel::topPanel(), nullptr);
}

}  // namespace
