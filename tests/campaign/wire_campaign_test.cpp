#include "controller_env.h"

#include "arena/ArenaSystem.h"
#include "battle/WeatherSystem.h"
#include "player/PlayerOptData.h"
#include "campaign/AtlasMainPanel.h"
#include "medals/MedalTables.h"
#include "campaign/AtlasSystem.h"
#include "campaign/CampaignRequests.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "shipgrowth/PaperDataLib.h"
#include "campaign/UnlockSystem.h"
#include "frame/IODefines.h"
#include "platform/Log.h"
#include "frame/Toasts.h"
#include "support/ScreenEnv.h"
#include "toolkit/SceneSystem.h"

namespace {

using campaigntest::CampaignEnv;
namespace MWS = MainWorldSystem;

class CampaignWireTest : public CampaignEnv {
protected:
    // The weather list the next battle would choose from, as the weather service logs it.
    static std::string weatherList() {
        auto layer = engine::Node::create();
        WeatherSystem::randomWeatherByList(*layer);
        const auto lines = platform::Log::captured();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("weather:", 0) == 0) return it->substr(8);
        return "?";
    }
    // The server's accepted outcome of a stage fight of that kind, the player attacking.
    static DseBattleStart outcome(int type) {
        DseBattleStart m;
        m.set_type(type);
        m.mutable_atktac()->set_uid(IODefines::uid());
        m.mutable_deftac()->set_uid("200101");
        return m;
    }
    // Leaves the battle as a result screen's close button does, and lets the switch run.
    void leaveBattle() {
        BattleSystem::existBattle();
        steps(12);
    }
};

TEST_F(CampaignWireTest, RequestsCarryTheirFields) {
    online();
    SocketSender::enterMainWorld();  // the home HUD's campaign button
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceAllLastID"}));

    MWS::sendEnterCampaign(2, MWS::BATTLE_TYPE_NORMAL);
    auto list = lastSent<DceStageList>("DceStageList");
    EXPECT_EQ(list.campaignid(), 2);
    EXPECT_EQ(list.type(), 1);

    SocketSender::DResetStageCount(100103);
    EXPECT_EQ(lastSent<DceResetStageCount>("DceResetStageCount").stageid(), 100103);

    AtlasSystem::setAtlasPanelType(2);
    SocketSender::OwnedPaper();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceOwnedPaper"}));
    EXPECT_EQ(AtlasSystem::getAtlasPanelType(), 1);
    SocketSender::OwnedPaper(2);
    EXPECT_EQ(AtlasSystem::getAtlasPanelType(), 2);
}

TEST_F(CampaignWireTest, SpecialTabOpensAtLevelSeventeen) {
    online();
    PlayerOptData::setLevel(16);
    MWS::sendEnterSpecial();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(lastToast(), lang("ui_main_function_scientific", 17));
    PlayerOptData::setLevel(17);
    MWS::sendEnterSpecial();
    const auto m = lastSent<DceStageList>("DceStageList");
    EXPECT_TRUE(m.has_campaignid()) << "campaign 0 is sent, not left out";
    EXPECT_EQ(m.campaignid(), 0);
    EXPECT_EQ(m.type(), 2);
}

TEST_F(CampaignWireTest, ProgressAndStageListRepliesReachTheController) {
    online();

    DseAllLastID all;
    all.add_stagelist(100103);
    *all.add_stagedatalist() = record(100101, 0, 2);
    all.set_laststageid(100201);
    serverSends(all);
    EXPECT_EQ(MWS::getAllLastList(), (std::vector<int>{100103}));
    EXPECT_EQ(MWS::getLastStagaID(), 100201);
    EXPECT_EQ(MWS::getCurrentCampaign(), 2);
    EXPECT_EQ(StageDataLib::getAreaAllStarByCampaign(1), (StarSum{8, 9}));

    DseStageList list;
    list.set_type(1);
    list.set_campaignid(2);
    *list.add_stage() = record(100201, 1, 3);
    serverSends(list);
    ASSERT_NE(MainWorldStageSelectNormalPanel::shown(), nullptr);
    EXPECT_EQ(MWS::campaign(), CampaignDataLib::getDataById(2));
    EXPECT_EQ(UnlockSystem::shared().StageCount, 3);
    MainWorldStageSelectNormalPanel::close();

    // The hub's list goes to the arena's slots, not to the campaign.
    PlayerOptData::setLevel(30);
    DseStageList hub;
    hub.set_type(3);
    StageData* done = hub.add_stage();
    done->set_stageid(1);
    done->set_todaycount(2);
    serverSends(hub);
    EXPECT_EQ(ArenaSystem::GetPirateAllCount(), 4);
    EXPECT_EQ(ArenaSystem::GetLineAllCount(), 6);
    EXPECT_EQ(MainWorldStageSelectNormalPanel::shown(), nullptr);

    DseStageData one;
    *one.mutable_stage() = record(100201);
    serverSends(one);  // accepted and ignored
}

TEST_F(CampaignWireTest, StageFightIsRequestedAndTheListReopensAfterIt) {
    PlayerOptData::setOil(100);
    online();
    MWS::initCampaign({}, {}, 0);
    const MainStageOptData stage(StageDataLib::getDataById(100102), record(100102, 1, 2), false);
    MWS::sendNormalBattle(stage, CampaignDataLib::getDataById(1), 60, 120);
    const auto fight = lastSent<DceBattleStart>("DceBattleStart");
    EXPECT_EQ(fight.type(), 1);
    EXPECT_EQ(fight.targetid(), "100102");
    EXPECT_EQ(MWS::oldStar(), 2);
    ASSERT_TRUE(MWS::getNormalStageData().has_value());
    EXPECT_EQ(MWS::getNormalStageData()->id(), 100102);
    // The server's outcome sets the fight up with the stage's weathers and names the enemy fleet
    // after the campaign.
    MWS::setOpenCampain(1);
    BattleSystem::init();
    serverSends(outcome(BattleSystem::BATTLE_TYPE_MAIN_PVE));
    ASSERT_NE(BattleSystem::getRightTeam(), nullptr);
    EXPECT_EQ(BattleSystem::getRightTeam()->name, "Pirate Squadron");
    EXPECT_EQ(weatherList(), "1,2");
    steps(12);  // the battle scene is up
    BattleSystem::clearBattle();

    MWS::reCallPanel(1);
    const auto again = lastSent<DceStageList>("DceStageList");
    EXPECT_EQ(again.campaignid(), 1);
    EXPECT_EQ(again.type(), 1);

    // No fights left: a toast and no request.
    const MainStageOptData spent(StageDataLib::getDataById(100103), record(100103, 5), false);
    MWS::sendNormalBattle(spent, CampaignDataLib::getDataById(1), 100, 200);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(lastToast(), lang("panel_MainWorldStageSelectNormalPanel_txt_WindWord"));
}

TEST_F(CampaignWireTest, LeavingAFightRebuildsTheMapThenReopensTheList) {
    online();
    BattleSystem::init();
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MWS::BakeData{1, 2, nullptr});
    leaveBattle();  // a normal stage fight
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceAllLastID", "DceStageList"}));
    EXPECT_FALSE(UnlockSystem::shared().CampaignOpen);

    // A won fight at the last stage the campaign's screen listed: its unlock show is due, and
    // the show reopens nothing itself.
    auto& unlock = UnlockSystem::shared();
    unlock.StageId = 100103;
    unlock.StageCount = StageDataLib::getAreaIdById(100103).stage;
    unlock.BattleWin = true;
    leaveBattle();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceAllLastID"}));
    EXPECT_TRUE(unlock.CampaignOpen);
    EXPECT_FALSE(unlock.BattleWin);

    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE,
                                    MWS::BakeData{2, std::nullopt, StageSpecialDataLib::getDataById(100001)});
    serverSends(outcome(BattleSystem::BATTLE_TYPE_MAIN_SPECIAL));
    steps(12);  // the battle scene is up
    (void)sent();
    leaveBattle();
    const auto m = lastSent<DceStageList>("DceStageList");
    EXPECT_EQ(m.type(), 2);
    EXPECT_TRUE(m.has_campaignid());
    EXPECT_EQ(m.campaignid(), 0);
    // The card waits for the elite map that the list builds, and opens over it.
    EXPECT_EQ(MainWorldStageSelectSpecialPanel::shown(), nullptr);
    DseStageList list;
    list.set_type(2);
    list.set_campaignid(0);
    serverSends(list);
    steps(2);
    ASSERT_NE(MainWorldStageSelectSpecialPanel::shown(), nullptr);
    EXPECT_NE(MainWorldCampaignScene::shown(), nullptr);
    MainWorldStageSelectSpecialPanel::close();

    // A won special fight whose next special stage is open shows its unlock instead.
    MWS::initCampaign({100103, 100203}, {}, 100203);  // 100203 opens special stage 100002
    serverSends(outcome(BattleSystem::BATTLE_TYPE_MAIN_SPECIAL));
    steps(12);
    (void)sent();
    unlock.specialStageId = 100001;
    unlock.BattleWin = true;
    leaveBattle();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceStageList"}));
    EXPECT_TRUE(unlock.CampaignOpen);
    EXPECT_EQ(MainWorldStageSelectSpecialPanel::shown(), nullptr);
}

// The battle's exit waits behind its transition until the map it asked for is ready. When the
// connection breaks before the map's reply, the reconnect asks for nothing again: the transition
// goes on by itself after its wait, and the touches come back.
TEST_F(CampaignWireTest, AMapReplyLostWithTheConnectionHoldsTheBattlesExitOnlyForItsWait) {
    online();
    BattleSystem::init();
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MWS::BakeData{1, 2, nullptr});
    leaveBattle();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceAllLastID", "DceStageList"}));
    peer().closeConnection(true);
    steps(2);
    ASSERT_TRUE(peer().accept());
    steps(1);
    ASSERT_TRUE(peer().waitFor([&] { return peer().authText().has_value(); }));
    sendAuth(true);
    seconds(SceneSystem::TRANSITION_WAIT_LIMIT - 5);
    EXPECT_TRUE(SceneSystem::isLock()) << "the transition waits for the map";
    seconds(6);
    EXPECT_FALSE(SceneSystem::checkSceneIsLock());
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(CampaignWireTest, AtlasRepliesReachTheAtlas) {
    PaperDataLib::processData("normal/config/", "paperData.txt");
    MedalDecDataLib::processData("normal/config/", "medalData.txt");
    online();
    AtlasSystem::setAtlasPanelFlag(true);
    DseOwnedPaper owned;
    owned.add_ownedpaper(1);
    serverSends(owned);
    AtlasMainPanel* atlas = AtlasMainPanel::instance();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->shipList(1).owned, 1);
    atlas->closePanel();

    // A new blueprint is toasted at once outside a battle and kept for its end during one.
    DseAddOwnedPaper add;
    add.set_paperid(1);
    const size_t before = GlobalSystem::liveToasts().size();
    serverSends(add);
    EXPECT_EQ(GlobalSystem::liveToasts().size(), before + 1);
    BattleSystem::flags().isStart = true;
    serverSends(add);
    EXPECT_EQ(AtlasMainPanel::getPkg().size(), 1u);
    // A new medal of the atlas is toasted at once, also during a battle; one without a row is not.
    DseAddSoulOwnedPaper medal;
    medal.set_paperid(9);
    const size_t during = GlobalSystem::liveToasts().size();
    serverSends(medal);
    EXPECT_EQ(GlobalSystem::liveToasts().size(), during);
    medal.set_paperid(30601);
    serverSends(medal);
    BattleSystem::flags().isStart = false;
    ASSERT_EQ(GlobalSystem::liveToasts().size(), during + 1);
    EXPECT_NE(testsupport::toastText(GlobalSystem::liveToasts().back().get()).find(MedalDecDataLib::getDataById(30601)->name),
              std::string::npos);
}

}  // namespace
