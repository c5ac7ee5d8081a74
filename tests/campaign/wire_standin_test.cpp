// The campaign against the in-process stand-in game server over a loopback socket.
#include "controller_env.h"

#include "support/StandinEnv.h"
#include "battle/BattleHandlers.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/AtlasSystem.h"
#include "campaign/CampaignRequests.h"
#include "shipgrowth/PaperDataLib.h"
#include "frame/IODefines.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace standin {
void registerCampaignReplies(Server& server);
}

namespace {

using campaigntest::CampaignEnv;
namespace MWS = MainWorldSystem;

// Each test runs against its own server, started and stopped by the fixture. Replies arrive only
// while frames are played, so a test sends a request and then waits with playUntil for the effect
// it expects before reading any state.
class CampaignStandinTest : public CampaignEnv {
protected:
    void SetUp() override {
        CampaignEnv::SetUp();
        auto scenario = standin::parseScenario(R"({"campaign": {
            "won": [100103], "last": 100201, "cash": 25, "resetCost": 20,
            "stages": [{"stageID": 100101, "star": 3}, {"stageID": 100102, "star": 2},
                       {"stageID": 100103, "star": 1, "todayCount": 2}, {"stageID": 100201, "star": 3, "todayCount": 5}],
            "owned": [2]}})");
        // Stops here on a scenario that does not parse, because dereferencing the empty optional
        // below would be undefined.
        ASSERT_TRUE(scenario.has_value());
        testsupport::startStandin(server, [] {
            registerCampaignHandlers();
            registerBattleHandlers();
        }, *scenario);
        // A fatal assertion inside a called function returns from that function only, so without
        // this check SetUp would go on to connect after a failed server start.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(GameConnection::start());
    }
    void TearDown() override {
        // The server goes first, while the environment that CampaignEnv set up is still there.
        testsupport::stopStandin(server);
        CampaignEnv::TearDown();
    }
    // The default limit is 900 frames, thirty seconds at 30 frames a second. A condition that
    // never comes true ends in a failed assertion, not in a hang.
    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 30) {
        return testsupport::playUntil(*server, cond, maxFrames, 20);
    }
    std::unique_ptr<standin::Server> server;
};

TEST_F(CampaignStandinTest, ProgressStageListAndAPurchaseFromTheServer) {
    SocketSender::enterMainWorld();
    ASSERT_TRUE(playUntil([] { return !MWS::getAllLastList().empty(); }));
    EXPECT_EQ(MWS::getCurrentCampaign(), 2);
    // The recorded stars of campaign 1 are 3 + 2 + 1 = 6 out of 9. The 3 stars of stage 100201
    // belong to campaign 2 and must not be counted here.
    EXPECT_EQ(StageDataLib::getAreaAllStarByCampaign(1), (StarSum{6, 9}));

    MWS::sendEnterCampaign(2, MWS::BATTLE_TYPE_NORMAL);
    // The wait has to come before the list is read: begin() + 1 below is valid only once the list
    // holds at least the campaign's own card.
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }));
    // The stage list's cards after the campaign's own.
    const MainStageOptData::List opened(BattleSweepSystem::stageList().begin() + 1, BattleSweepSystem::stageList().end());
    ASSERT_EQ(opened.size(), 3u);  // 100201 recorded, 100202 next, 100203 locked
    EXPECT_EQ(opened[0].todayCount(), 5);
    EXPECT_TRUE(opened[2].isLock);

    // Stage 100201 sells no refills: buy for a stage that does, through the server's answer.
    SocketSender::DResetStageCount(100103);
    // The first purchase costs 20 of the 25 diamonds. No toast is expected before it, so any toast
    // ends this wait.
    ASSERT_TRUE(playUntil([] { return !GlobalSystem::liveToasts().empty(); }));
    EXPECT_EQ(lastToast(), lang("BuyStageCountPanel_txt_wind_0"));
    SocketSender::DResetStageCount(100103);  // 5 diamonds left: refused
    // Waits for the text, not just for a toast: the one from the first purchase may still be live
    // and would end the wait before the second answer came.
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("BuyStageCountPanel_txt_wind_1"); }));
}

TEST_F(CampaignStandinTest, AMultipleSweepListsOneBattlePerAttemptLeft) {
    namespace BSS = BattleSweepSystem;
    SocketSender::enterMainWorld();
    ASSERT_TRUE(playUntil([] { return !MWS::getAllLastList().empty(); }));
    MWS::sendEnterCampaign(1, MWS::BATTLE_TYPE_NORMAL);
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }));
    const auto& cards = BSS::stageList();
    // The search skips the first card, which is the campaign's own and not a stage.
    const auto at = std::find_if(cards.begin() + 1, cards.end(), [](const MainStageOptData& s) { return s.id() == 100103; });
    ASSERT_NE(at, cards.end());
    // Held by value, since the iterator points into the shared stage list and the stage is needed
    // again for the second sweep, after the panels have closed.
    const MainStageOptData stage = *at;  // 5 attempts a day, 2 used, 100 exp and 200 gold a fight

    PlayerOptData::setOil(100);
    BSS::isOpen() = true;
    BSS::openPanel(stage, CampaignDataLib::getDataById(1), false);
    auto* panel = BattleSweepPanel::instance();
    ASSERT_NE(panel, nullptr);
    tap(toolkit::findWidget<engine::Button>(panel->need("btn_red_1"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleSweepResultPanel::instance() != nullptr; }));
    // The flush has to precede the check that the sweep panel is gone.
    BasePanel::flushClosed();
    EXPECT_EQ(BattleSweepPanel::instance(), nullptr);

    auto* result = BattleSweepResultPanel::instance();
    ASSERT_NE(result->list(), nullptr);
    ListItem* item = result->list()->getItemAt(1);
    ASSERT_NE(item, nullptr);
    // All battles share one list item whose view is the list node itself, so the rows are counted
    // below as children of that node and not as list items.
    EXPECT_EQ(item->view().get(), result->listNode());
    EXPECT_EQ(result->listNode()->parent(), result->need("huadong"));
    // Three battles, each a title and one row with the card's item.
    const auto& rows = result->listNode()->children();
    // 5 attempts less 2 used leaves 3 battles, and 3 battles with 2 nodes each make 6 children.
    ASSERT_EQ(rows.size(), 6u);
    // Titles sit at the even positions and rewards at the odd ones: battle 2 reads rows 4 and 5,
    // and its title shows number 3.
    for (size_t battle = 0; battle < 3; ++battle) {
        auto* title = dynamic_cast<LayoutLoader::Group*>(rows[battle * 2].get());
        auto* reward = dynamic_cast<LayoutLoader::Group*>(rows[battle * 2 + 1].get());
        ASSERT_TRUE(title && reward) << battle;
        EXPECT_EQ(title->getChild<engine::Label>("txt_battle")->string(),
                  lang("panel_sweep_result_title", static_cast<int>(battle) + 1));
        EXPECT_EQ(title->getChild<engine::Label>("txt_gold")->string(), "200");
        EXPECT_EQ(title->getChild<engine::Label>("txt_exp")->string(), "100");
        auto* first = reward->getChild<LayoutLoader::Group>("item_1");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getChild<engine::Label>("txt_num")->string(), "1");
        // The row has a second item slot even when there is one item to show; the slot must be
        // hidden, not absent.
        EXPECT_FALSE(reward->getChild("item_2")->isVisible());
    }
    // The 3 battles used up what was left: 5 - 2 - 3 = 0.
    EXPECT_EQ(result->need<engine::Label>("txt_num")->string(), "0/5");

    // The server counted the attempts too: another sweep of the stage gets no battles.
    BasePanel::CloseAllPanel();
    BasePanel::flushClosed();
    BSS::getRealBattleCount(1);
    BSS::sendNormalSweepBattle(stage, CampaignDataLib::getDataById(1), BSS::SWEEP_VALUE_ONE);
    // The log line proves that the answer has come. Without this wait the check for no result
    // panel would pass before the server had replied.
    ASSERT_TRUE(playUntil([] { return platform::Log::contains("DseBattleStartBySweep battles:0"); }));
    EXPECT_EQ(BattleSweepResultPanel::instance(), nullptr);
}

// The atlas opens on the server's collection, listing every blueprint of the table with the
// collected one owned.
TEST_F(CampaignStandinTest, TheAtlasOpensOnTheServersCollection) {
    // The paper table is reached through static calls and so outlives the fixture; load() runs
    // again at the end of the test for that reason.
    PaperDataLib::load();
    PaperDataLib::processData("normal/config/", "paperData.txt");
    AtlasSystem::load();
    AtlasMainPanel::load();
    AtlasSystem::open(1);
    ASSERT_TRUE(playUntil([] { return AtlasMainPanel::instance() != nullptr; }));
    const AtlasMainPanel::EntryList& all = AtlasMainPanel::instance()->shipList(1);
    ASSERT_EQ(all.entries.size(), PaperDataLib::getPaperDataList().size());
    EXPECT_EQ(all.owned, 1);
    // Compares in both directions: blueprint 2, the one in the scenario's "owned" list, must be
    // marked, and every other must not be.
    for (const AtlasEntry& e : all.entries) EXPECT_EQ(e.hav, e.paperData.id == 2) << e.paperData.id;
    EXPECT_FALSE(AtlasSystem::getAtlasPanelFlag());
    AtlasMainPanel::instance()->closePanel();
    PaperDataLib::load();
}

}  // namespace

