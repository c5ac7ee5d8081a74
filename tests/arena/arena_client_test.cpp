// The whole client against the stand-in: the challenge hub from the harbour's button, the arena
// screen from its card, a challenge played to its result screen with the rank climbed, the
// standing the stand-in sends after it, and the arena exchange.

#include "game/client_env.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "player/UseOrBuyPanel.h"
#include "toolkit/List.h"

#include "engine/ClippingNode.h"
#include "support/ScreenEnv.h"

#include <cmath>

#include "net/PacketIds.h"

#include "arena.pb.h"
#include "battle.pb.h"
#include "support/NodeCheck.h"
#include "support/StandinEnv.h"

namespace {

using clienttest::ClientTest;

class ArenaClientTest : public ClientTest {
protected:
    void openHub() {
        if (!ActiveGamePanel::instance()) tap(hud("bottomRight", "btn_ship/btn"));  // the HUD is under an open hub
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(5);
    }
    void openArena() {
        ASSERT_NO_FATAL_FAILURE(openHub());
        engine::Node* card = ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Arena);
        ASSERT_NE(card, nullptr);
        tap(toolkit::findWidget(card, "liteBack"));
        ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena screen";
        play(30);  // the scroll to the own row settles
    }
    void openExchange() {
        ASSERT_NO_FATAL_FAILURE(openArena());
        ArenaPanel* arena = ArenaPanel::GetPanel();
        tap(toolkit::findWidget<engine::Button>(arena->getChild("btn_2"), "btn"));
        play(5);
        ASSERT_EQ(arena->page(), ArenaPanel::Page::Exchange);
    }
    // The built cell of the fight list that shows the uid, or null.
    static engine::Node* cellOf(const std::string& uid) {
        ArenaPanel* panel = ArenaPanel::GetPanel();
        if (!panel || !panel->list()) return nullptr;
        const auto& rows = panel->page() == ArenaPanel::Page::TopTen ? ArenaSystem::getTop10List() : ArenaSystem::getItemList();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].serverData.uid() == uid) {
                ListItem* item = panel->list()->getItemAt(static_cast<int>(i) + 1);
                return item ? item->view().get() : nullptr;
            }
        return nullptr;
    }
    static std::string bottom(const char* label) {
        return labelText(toolkit::findWidget(toolkit::findWidget(ArenaPanel::GetPanel()->layout(), "bottom"), label));
    }
    static std::string blockText(engine::Node* holder) {
        std::string out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n)) out += l->string();
            for (const auto& c : n->children()) walk(c.get());
        };
        if (holder) walk(holder);
        return out;
    }
};

TEST_F(ArenaClientTest, AChallengeClimbsTheRankAndTheArenaOpensAgainWithTheNewStanding) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    // Level 30: every gated card is open; the pirates have their six attempts, the arena five.
    EXPECT_EQ(hub->order().front(), ActiveGamePanel::Card::Pirate);
    EXPECT_EQ(hub->order().back(), ActiveGamePanel::Card::Placeholder);
    EXPECT_EQ(ArenaSystem::GetPirateAllCount(), 6);
    const std::string status = blockText(toolkit::findWidget(hub->cardNode(ActiveGamePanel::Card::Arena), "comment"));
    EXPECT_NE(status.find("5"), std::string::npos) << status;

    ASSERT_NO_FATAL_FAILURE(openArena());
    EXPECT_EQ(bottom("comment_1"), lang("panel_arena_txt_comment_1") + "120");
    EXPECT_EQ(bottom("comment_3"), lang("panel_arena_txt_comment_3") + "5");
    // The fight list: the four players above, the own row fifth, the enemy below it.
    const auto& items = ArenaSystem::getItemList();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(ArenaPanel::index(), 5);
    EXPECT_EQ(items[5].type, ArenaSystem::ROW_ENEMY);
    engine::Node* own = cellOf(game().uid());
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(visible(toolkit::findWidget(own, "btn_fight")));
    EXPECT_TRUE(visible(toolkit::findWidget(own, "comment_panel")));
    // Scrolled so that the row above the own one comes first: the first two are out of view.
    EXPECT_GE(ArenaPanel::GetPanel()->list()->getHeadIndex(), 2);

    engine::Node* target = cellOf("2000011300");  // Yorick, rank 118
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(labelText(toolkit::findWidget(target, "tet_rank")), "118");
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(target, "btn_fight"), "btn_red"));
    EXPECT_FALSE(busy()) << "the touch lock alone waits for the reply";
    EXPECT_TRUE(SceneSystem::isLock());
    // An arena fight has the arena's music.
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; })) << "the battle";
    EXPECT_EQ(AudioManager::currentMusic(), std::optional<int>(AudioManager::MUSIC_ARENA_UI));
    ASSERT_TRUE(playUntil([] { return BattleOverPvpWinPanel::instance() != nullptr; })) << "the won screen";
    EXPECT_EQ(ArenaPanel::GetPanel(), nullptr);
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
    // Two places climbed, with the honour of the target's bracket.
    engine::Node* won = BattleOverPvpWinPanel::instance()->layout();
    EXPECT_EQ(labelText(toolkit::findWidget(won, "middle_comment")), lang("panel_game_over_pvp_1"));
    EXPECT_EQ(labelText(toolkit::findWidget(won, "middle_mingci")), "2");
    EXPECT_EQ(labelText(toolkit::findWidget(toolkit::findWidget(won, "right_item"), "txt_name")), "Yorick");
    // The stand-in's standing after the fight: rank 118, four fights left.
    ASSERT_TRUE(playUntil([] { return ArenaSystem::getRankData() && ArenaSystem::getRankData()->rank() == 118; }));
    EXPECT_EQ(ArenaSystem::remainCount(), 4);

    // Leaving the battle: the harbour again, then the hub and the arena with the new rank.
    BattleSystem::existBattle();
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena again";
    play(10);
    EXPECT_NE(ActiveGamePanel::instance(), nullptr);
    EXPECT_EQ(bottom("comment_1"), lang("panel_arena_txt_comment_1") + "118");
    EXPECT_EQ(bottom("comment_3"), lang("panel_arena_txt_comment_3") + "4");
}

// A challenge refused because the standing has changed (5) or is being refreshed (11), with the
// arena screen open: the code's text, and the arena asked for again for its fight page. The
// challenge waits under the touch lock, which the reply's hide of the busy overlay lowers.
TEST_F(ArenaClientTest, AChallengeRefusedForTheStandingAsksForTheArenaAgain) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openArena());
    int code = 0;
    refuseFights(code, BattleSystem::BATTLE_TYPE_ARENA);
    for (int refusal : {5, 11}) {
        SCOPED_TRACE(refusal);
        code = refusal;
        const int asked = received("DceEnterArena");
        engine::Node* target = cellOf("2000011300");
        ASSERT_NE(target, nullptr);
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(target, "btn_fight"), "btn_red"));
        EXPECT_FALSE(busy()) << "the touch lock alone waits for the reply";
        EXPECT_TRUE(SceneSystem::isLock());
        const std::string text = lang("battleResult_" + std::to_string(refusal));
        ASSERT_TRUE(playUntil([&] { return lastToast() == text && received("DceEnterArena") == asked + 1; }))
            << "toast " << lastToast() << ", arena asked " << received("DceEnterArena") - asked;
        ASSERT_TRUE(playUntil([] { return !busy(); }));
        play(30);
        EXPECT_FALSE(SceneSystem::isLock());
        EXPECT_EQ(battleHud(), nullptr);
        ASSERT_NE(ArenaPanel::GetPanel(), nullptr);
        EXPECT_EQ(ArenaPanel::GetPanel()->page(), ArenaPanel::Page::Fight);
    }
}

// The challenge's touch lock has no time-out: it waits for the reply. A reply lost with a broken
// connection is made good by the reconnect, whose auth answer lifts the lock.
TEST_F(ArenaClientTest, AChallengeReplyLostWithTheConnectionLeavesTheLockToTheReconnect) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openArena());
    game().on(ID_DceBattleStart, [](standin::Connection&, google::protobuf::Message&) {});
    engine::Node* target = cellOf("2000011300");
    ASSERT_NE(target, nullptr);
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(target, "btn_fight"), "btn_red"));
    playSeconds(11);
    EXPECT_TRUE(SceneSystem::isLock());
    testsupport::breakConnections(game());
    ASSERT_TRUE(playUntil([] { return !SceneSystem::isLock(); })) << "the reconnect's auth answer";
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
    EXPECT_NE(ArenaPanel::GetPanel(), nullptr);
}

TEST_F(ArenaClientTest, NoFightsLeftOffersThePurchaseAndSendsNothing) {
    scenario()["arena"] = {{"remaincount", 0}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openArena());
    const auto& items = ArenaSystem::getItemList();
    ASSERT_FALSE(items.empty());
    // A foe's row in view: its fight button is drawn.
    auto fight = [](engine::Node* row) { return toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"); };
    engine::Director::instance().measureDrawn();
    engine::Node* cell = nullptr;
    for (const auto& r : items) {
        engine::Node* row = r.serverData.uid() != game().uid() ? cellOf(r.serverData.uid()) : nullptr;
        if (row && testsupport::drawnBox(fight(row))) {
            cell = row;
            break;
        }
    }
    ASSERT_NE(cell, nullptr);
    tap(fight(cell));
    play(5);
    EXPECT_NE(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 2);
    EXPECT_EQ(received("DceBattleStart"), 0);
}

TEST_F(ArenaClientTest, TheExchangeListsItsRewardsByPlaceAndAnExchangeRefreshesTheCountsInPlace) {
    player()["level"] = 30;
    scenario()["arena"] = {{"rank", 8}, {"score", 1000}, {"exchanged", {{"2", 2}}}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openExchange());
    ArenaPanel* arena = ArenaPanel::GetPanel();
    // Places 1, 2, 3, 10: the one-time reward, the limited one, the level-gated one, the plain one.
    std::vector<std::string> ids;
    for (const ArenaExchangeRow* r : arena->exchangeRows()) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "2", "4", "1"}));
    auto cell = [&](int i) { return arena->list()->getItemAt(i)->view().get(); };
    auto count = [&](int i, const char* label) {
        return labelText(toolkit::findWidget(toolkit::findWidget(cell(i), "comment_panel_1"), label));
    };
    // The one-time reward: its rank line, no price, no description; a count of 1.
    EXPECT_TRUE(visible(toolkit::findWidget(cell(1), "comment_panel")));
    EXPECT_FALSE(visible(toolkit::findWidget(cell(1), "panel_1")));
    EXPECT_FALSE(visible(toolkit::findWidget(cell(1), "comment")));
    EXPECT_EQ(count(1, "comment_2"), "1");
    // Three allowed, two taken: one left.
    EXPECT_EQ(count(2, "comment_1"), lang("panel_arena_charge_title_3"));
    EXPECT_EQ(count(2, "comment_2"), "1");
    // Unlimited, level 40 needed: only the level line.
    EXPECT_FALSE(visible(toolkit::findWidget(toolkit::findWidget(cell(3), "comment_panel_1"), "comment_2")));
    EXPECT_TRUE(visible(toolkit::findWidget(toolkit::findWidget(cell(3), "comment_panel_1"), "comment_3")));
    // Unlimited without a level: no count line at all.
    EXPECT_FALSE(visible(toolkit::findWidget(toolkit::findWidget(cell(4), "comment_panel_1"), "comment_3")));

    // The last steel crate: taken, its count drops to 0 in place and the success toast shows.
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(cell(2), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_arena_txt_comment_window_1"); })) << "the exchange";
    EXPECT_TRUE(platform::Log::contains("standin: arena exchange 2 count 1 res 0")) << "one unit asked for";
    EXPECT_EQ(count(2, "comment_2"), "0");
    // Again: nothing left to take.
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(cell(2), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_arena_txt_comment_11"); })) << "the refusal";
    // The level-gated barrels at level 30.
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(cell(3), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_arena_txt_comment_window_5"); })) << "the level";
}

// The hub's row of cards and the arena's exchange rows at the window's default size and at 960.
class ArenaRowsTest : public ArenaClientTest, public ::testing::WithParamInterface<float> {
protected:
    void beforeLaunch() override {
        ArenaClientTest::beforeLaunch();
        engine::Director::instance().setFrameSize({GetParam(), 640});
    }
    static engine::Rect windowOf(engine::Node* content) {
        return static_cast<engine::ClippingNode*>(content->parent())->worldClippingRegion();
    }
    // A drag by `by` from `from` in steps of 20 points, released, and the rows settling.
    void drag(engine::Vec2 from, engine::Vec2 by) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(from);
        const int steps = static_cast<int>(std::max(std::fabs(by.x), std::fabs(by.y)) / 20);
        for (int i = 1; i <= steps; ++i) {
            touch.moved(from + engine::Vec2{by.x * static_cast<float>(i) / static_cast<float>(steps),
                                            by.y * static_cast<float>(i) / static_cast<float>(steps)});
            play(1);
        }
        touch.ended(from + by);
        playSeconds(3);
    }
};

// Dragged past its end, the row rests with its last card's picture at the window's right edge,
// as it rests with the first card's at the left edge before.
TEST_P(ArenaRowsTest, TheHubsRowRestsWithItsEndCardsAtTheWindowsEdges) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ActiveGamePanel* hub = ActiveGamePanel::instance();
    engine::Node* row = hub->getChild("liteContainer");
    ASSERT_NE(row, nullptr);
    const engine::Rect window = windowOf(row);
    auto picture = [hub](ActiveGamePanel::Card c) { return toolkit::findWidget(hub->cardNode(c), "liteBack"); };
    engine::Node* first = picture(hub->order().front());
    engine::Node* last = picture(hub->order().back());
    EXPECT_NEAR(first->cascadeBoundingBox().minX(), window.minX(), 1);
    EXPECT_EQ(testsupport::screenFaults(), "") << "at the start";

    drag(testsupport::boxCentre(first), {-3000, 0});
    EXPECT_NEAR(last->cascadeBoundingBox().maxX(), window.maxX(), 1) << "the last card at the window's right edge";
    EXPECT_EQ(testsupport::screenFaults(), "") << "at the end";
}

// The exchange page's rows are lower than the fight list's, whose rows made the list: pulled past
// either end, they rest with the first row at the window's top and the last at its foot.
TEST_P(ArenaRowsTest, TheExchangeRowsRestAtTheWindowsEnds) {
    player()["level"] = 30;
    scenario()["arena"] = {{"rank", 8}, {"score", 1000}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openExchange());
    ArenaPanel* arena = ArenaPanel::GetPanel();
    List* list = arena->list();
    ASSERT_GE(list->rowCount(), 4);
    const engine::Rect window = windowOf(arena->getChild("huadong"));
    const float half = ArenaPanel::EXCHANGE_HEIGHT / 2;
    auto rowCentre = [list](int index) {
        for (const auto& d : list->getDisplayItems())
            if (d.item && d.index == index) {
                engine::Node& v = *d.item->view();
                return v.parent()->convertToWorldSpace(v.position()).y;
            }
        return -1e9f;
    };
    const engine::Vec2 middle{window.midX(), window.midY()};
    drag(middle, {0, -200});  // pulled down past the start
    EXPECT_NEAR(rowCentre(1) + half, window.maxY(), 1) << "the first row at the window's top";
    EXPECT_EQ(testsupport::screenFaults(), "") << "at the start";
    drag(middle, {0, 1200});  // pushed up past the end
    EXPECT_NEAR(rowCentre(list->rowCount()) - half, window.minY(), 1) << "the last row at the window's foot";
    EXPECT_EQ(testsupport::screenFaults(), "") << "at the end";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArenaRowsTest, ::testing::Values(1136.f, 960.f));

}  // namespace
