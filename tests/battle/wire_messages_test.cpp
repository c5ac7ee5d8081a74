/*
 * Drives the client's battle messages over a real connection to a test peer, in both directions.
 * Requests go out through the senders, are carried by a step of the client and are read back from
 * the peer's frames; replies are sent by the peer and show up as events, overlay changes or a
 * result screen. Tests that count requests flush first, so that only their own are left. The tests
 * that need screens install layouts, texts and tables on top, and the teardown takes these away
 * again only when they were installed.
 */
#include "fixture_two_vs_two.h"

#include "battle/BattleHandlers.h"
#include "battle/BattleRequests.h"
#include "battle/BattleSystem.h"
#include "campaign/BattleSweepSystem.h"
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "platform/FileSystem.h"
#include "player/ItemDataLib.h"
#include "support/GamePeer.h"
#include "support/ScreenEnv.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/DemoSystem.h"

#include <string>
#include <vector>

namespace {

using testsupport::GamePeer;

class WireTest : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        BattleSystem::load();
        connectAndAuth();
    }
    // Panels are closed and flushed while their scene still exists, then the scene is cleared and
    // the systems behind them are reloaded. The battle state is reset in either case, before the
    // connection goes down.
    void TearDown() override {
        if (m_screens) {
            BasePanel::CloseAllPanel();
            BasePanel::flushClosed();
            SceneSystem::clearScene();
            BattleSweepSystem::load();
            ItemDataLib::load();
            platform::FileSystem::load();
        }
        BattleSystem::load();
        NetEnv::TearDown();
    }

    // The installed layouts, texts and item table, and a running scene for the screens a reply opens.
    void showScreens() {
        // Set before anything is loaded, so the teardown cleans up even if a later step here
        // fails.
        m_screens = true;
        // The search path comes before the steps that read files: "normal/config/" below is
        // relative to it.
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        Config_LocaleText::load();
        LayoutLoader::load();
        FileManager::load();
        GlobalSystem::loadToasts();
        BasePanel::load();
        SceneSystem::load();
        BattleSweepSystem::load();
        BattleSweepResultPanel::load();
        Config_LocaleText::init();
        ItemDataLib::load();
        ItemDataLib::processData("normal/config/", "item.txt");
        testsupport::runMainScene();
    }
    bool m_screens = false;

    // The battle requests the client has sent since the last call.
    std::vector<DceBattleStart> sent() {
        std::vector<DceBattleStart> out;
        // The condition never holds, so this waits out the full 0.2 seconds and gives frames still
        // on their way time to arrive. Taking the frames empties the peer's list, and those of
        // other names are dropped with it, so a test cannot look for them afterwards.
        peer().waitFor([] { return false; }, 0.2);
        for (const auto& f : peer().takeFrames()) {
            if (f.name() != "DceBattleStart") continue;
            DceBattleStart m;
            EXPECT_TRUE(m.ParseFromString(f.body));
            out.push_back(m);
        }
        return out;
    }
    void flush() {
        // A step first sends what is still queued; otherwise it would turn up among the requests
        // of the test.
        steps(1);
        (void)sent();
    }
};

TEST_F(WireTest, BuildersFillEveryFieldTheirRowNamesAndKeepTheRest) {
    flush();
    // The piece id is given as 4101.9 and goes out cut to 4101.
    SocketSender::enterRobbertyBattle(8, "2000000001", 4101.9);
    SocketSender::enterSweepBattle(1, "10101", 0, 2);
    SocketSender::enterSweepBattle(1);  // nothing given: the previous values go out again
    SocketSender::enterOilBattle();
    SocketSender::enterBattle(3, "77", 12);
    steps(1);
    auto m = sent();
    // All five requests go out in one step, each with the values it had when it was asked for,
    // although later ones change the same fields.
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].partpieceid(), 4101);
    EXPECT_EQ(m[0].sweep(), 0);
    EXPECT_EQ(m[1].targetid(), "10101");
    EXPECT_EQ(m[1].sweep(), 2);
    // The 4101 of the raid before does not carry over into the sweep.
    EXPECT_EQ(m[1].partpieceid(), 0);
    EXPECT_EQ(m[2].targetid(), "10101");
    EXPECT_EQ(m[2].sweep(), 2);
    EXPECT_EQ(m[3].type(), 9);
    // The oil fight clears the target: the "10101" of the sweeps before it must not go out again.
    EXPECT_EQ(m[3].targetid(), "");
    EXPECT_EQ(m[4].rank(), 12);
    // The own rank was left out of the call and goes out as 0.
    EXPECT_EQ(m[4].selfrank(), 0);
    EXPECT_GE(recorded().overlayShows, 1);  // the oil fight's overlay
}

TEST_F(WireTest, TheServerOutcomeAndRoundsBecomeBattleEventsAndFightAgainAsksAgain) {
    std::vector<std::string> seen;
    // The listeners note the events in the order they come; -1 would stand for an event without
    // its message.
    EventManager::addEventListener(EventDefines::BATTLE_ENTER, &seen, [&](const DseBattleStart* const& m) {
        seen.push_back("enter star " + std::to_string(m ? m->star() : -1));
    });
    EventManager::addEventListener(EventDefines::BATTLE_START, &seen, [&](const DseBattleInfo* const& m) {
        seen.push_back("rounds " + std::to_string(m ? m->info().roundlist_size() : -1));
    });
    flush();
    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    steps(1);
    auto req = sent();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].type(), 1);
    EXPECT_EQ(req[0].targetid(), "10101");
    EXPECT_EQ(BattleSystem::getBattleType(), 1);

    // Connecting may have hidden the overlay already, so only the growth from here on counts.
    const int hidesBefore = recorded().overlayHides;
    peer().send(fixture::battleStart());
    peer().send(fixture::battleInfo());
    steps(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter star 3", "rounds 3"}));
    EXPECT_GT(recorded().overlayHides, hidesBefore);

    // Takes no arguments: type and target come from the stage fight asked for above. That request
    // was already taken by sent(), so exactly one new one is expected.
    BattleSystem::quickFight();
    steps(1);
    req = sent();
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].targetid(), "10101");
    EXPECT_EQ(req[0].type(), 1);
}

// Fight-again asks for the last stage fought, the prologue's first fight under way or not.
TEST_F(WireTest, FightAgainDuringThePrologueAsksForTheLastStage) {
    showScreens();
    flush();
    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    DemoSystem::play();
    EventManager::dispatchGameEvent(EventDefines::DEMO_STEP, DemoSystem::DEMO_FIRST);
    ASSERT_TRUE(DemoSystem::RUNNING());
    // The prologue is running while the battle type reads as a stage fight; in this state
    // fight-again has to find its target.
    ASSERT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    BattleSystem::quickFight();
    steps(1);
    const auto req = sent();
    ASSERT_FALSE(req.empty());
    EXPECT_EQ(req.back().targetid(), std::to_string(fixture::STAGE_ID));
    // Ends the prologue here, since the teardown does not reset it.
    DemoSystem::load();
}

TEST_F(WireTest, SweepResultsGoToTheirScreenAsCopiesAndAnEmptyListOpensNothing) {
    showScreens();
    DseBattleStartBySweep none;
    peer().send(none);
    steps(2);
    EXPECT_EQ(BattleSweepResultPanel::instance(), nullptr);
    DseBattleStartBySweep two;
    *two.add_battlelist() = fixture::battleStart(1, 3);
    DseBattleStart second = fixture::battleStart(1, 2);
    // A gold figure of its own tells the second battle's row from the first's.
    second.set_gold(450);
    *two.add_battlelist() = second;
    peer().send(two);
    peer().send(DseBattleStartBySweep());  // the shared prototype is emptied again
    steps(2);
    auto* result = BattleSweepResultPanel::instance();
    ASSERT_NE(result, nullptr);
    // One title row per battle, each followed by its reward row.
    const auto& rows = result->listNode()->children();
    // Two battles give four rows: title, reward, title, reward. Index 2 is therefore the title of
    // the second battle.
    ASSERT_EQ(rows.size(), 4u);
    auto* title = dynamic_cast<LayoutLoader::Group*>(rows[2].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getChild<engine::Label>("txt_battle")->string(),
              Config_LocaleText::lang("panel_sweep_result_title", 2));
    EXPECT_EQ(title->getChild<engine::Label>("txt_gold")->string(), "450");
}

}  // namespace
