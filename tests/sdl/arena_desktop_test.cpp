// The challenge hub and the arena as a player reaches them on the desktop: the whole client in a
// real window (software renderer on a private X server) against the in-process stand-in game
// server and web service of the sample scenario, the player raised to level 30. Mouse clicks take
// the player from the harbour's challenge button to the hub, from its arena card to the arena
// screen, and to its exchange page; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "engine/ClippingNode.h"
#include "battle/BattleScene.h"
#include "ships/ShipDataLib.h"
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

// Dragged far past its end, the row of cards rests with its last card at the window's right edge.
TEST_F(ArenaDesktopTest, DraggedToItsEndTheHubsRowEndsAtTheWindowsEdge) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(SceneSystem::currentUIAs<BaseUI>()->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    auto* window = dynamic_cast<engine::ClippingNode*>(hub->getChild("liteContainer")->parent());
    ASSERT_NE(window, nullptr);
    const engine::Rect region = window->worldClippingRegion();
    engine::Node* last = toolkit::findWidget(hub->cardNode(hub->order().back()), "liteBack");
    for (int i = 0; i < 8; ++i) drag({region.maxX() - 60, region.midY()}, {region.minX() + 60, region.midY()});
    play(30);
    shot("hub-end.png");
    EXPECT_NEAR(last->cascadeBoundingBox().maxX(), region.maxX(), 1) << "the last card at the window's edge";
    EXPECT_EQ(testsupport::screenFaults(), "");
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

namespace {

// A line-up of the scenario's own: three of the sample's ships, the second position empty.
class ArenaLineupDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ArenaLineupDesktopTest() : HarbourDesktopEnv("velmora-arena-lineup") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 30;
        scenario.raw["ships"]["fleet"] = {"503", "0", "501", "502"};
        scenario.raw["ships"]["captain"] = "501";
    }
};

// The player's own row of the fight list shows the line-up's ships, and a challenge from the row
// above is fought with them.
TEST_F(ArenaLineupDesktopTest, TheOwnRowShowsTheLineUpAndTheChallengeFightsWithIt) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    shot("1-own-row.png");

    engine::Node* own = arenaRow(m_game->uid());
    ASSERT_NE(own, nullptr);
    std::vector<std::string> shown;
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Node* panel = toolkit::findWidget(own, "ship_panel_" + std::to_string(slot));
        auto* name = toolkit::findWidget<engine::Label>(panel, "ship_name");
        ASSERT_NE(name, nullptr) << slot;
        // Drawn in the window, as the player reads it.
        const std::optional<engine::Rect> drawn = testsupport::drawnBox(name);
        ASSERT_TRUE(drawn.has_value()) << slot;
        EXPECT_GE(drawn->minX(), 0) << slot;
        EXPECT_LE(drawn->maxX(), 1136) << slot;
        shown.push_back(name->string());
    }
    const auto shipName = [](int shipid) { return ShipDataLib::getShipDataById(shipid)->name; };
    EXPECT_EQ(shown, (std::vector<std::string>{shipName(40700), shipName(20505), shipName(10101)}));

    engine::Node* target = arenaRow("2000011300");  // Yorick, just above
    ASSERT_NE(target, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(target, "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleScene::current() != nullptr && !BattleScene::state().leftUnits.empty(); }))
        << "the battle";
    std::vector<std::string> fleet;
    for (const auto& unit : BattleScene::state().leftUnits) fleet.push_back(unit->optData()->id());
    EXPECT_EQ(fleet, (std::vector<std::string>{"503", "501", "502"}));
}

}  // namespace
