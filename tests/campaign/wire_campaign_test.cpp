#include "controller_env.h"

#include "campaign/CampaignRequests.h"

namespace {

using campaigntest::CampaignEnv;
namespace MWS = MainWorldSystem;

class CampaignWireTest : public CampaignEnv {};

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

    int atlasKind = 0;
    CampaignHandlers::atlasHooks().setAtlasPanelType = [&](int k) { atlasKind = k; };
    SocketSender::OwnedPaper();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceOwnedPaper"}));
    EXPECT_EQ(atlasKind, 1);
    SocketSender::OwnedPaper(2);
    EXPECT_EQ(atlasKind, 2);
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
    EXPECT_EQ(m.campaignid(), 0);
    EXPECT_EQ(m.type(), 2);
}

TEST_F(CampaignWireTest, ProgressAndStageListRepliesReachTheController) {
    std::vector<int> opened;
    int hubLists = 0;
    MWS::hooks().openNormalStagePanel = [&](const CampaignRow*, const MainStageOptData::List& l, int c) {
        opened.push_back(c);
        opened.push_back(static_cast<int>(l.size()));
    };
    StageCountSystem::hooks().activeGameData = [&](const DseStageList&) { ++hubLists; };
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
    EXPECT_EQ(opened, (std::vector<int>{2, 3}));

    DseStageList hub;
    hub.set_type(3);
    serverSends(hub);
    EXPECT_EQ(hubLists, 1);
    EXPECT_EQ(opened.size(), 2u);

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
    // The battle reads the stage's look and the campaign's enemy fleet through its hooks.
    MWS::setOpenCampain(1);
    EXPECT_EQ(BattleSystem::hooks().normalStage()->name, "Outer Buoys");
    EXPECT_EQ(BattleSystem::hooks().campaignTeamName(), "Pirate Squadron");

    MWS::reCallPanel(1);
    const auto again = lastSent<DceStageList>("DceStageList");
    EXPECT_EQ(again.campaignid(), 1);
    EXPECT_EQ(again.type(), 1);

    // No fights left: a toast and no request.
    const MainStageOptData spent(StageDataLib::getDataById(100103), record(100103, 3), false);
    MWS::sendNormalBattle(spent, CampaignDataLib::getDataById(1), 100, 200);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(lastToast(), lang("panel_MainWorldStageSelectNormalPanel_txt_WindWord"));
}

TEST_F(CampaignWireTest, LeavingAFightRebuildsTheMapThenReopensTheList) {
    bool unlockDue = false;
    MWS::hooks().campaignOpen = [&] { return unlockDue; };
    online();
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MWS::BakeData{1, 2, nullptr});
    BattleSystem::hooks().returnToCampaign(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceAllLastID", "DceStageList"}));
    unlockDue = true;  // the unlock show reopens nothing itself
    BattleSystem::hooks().returnToCampaign(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceAllLastID"}));

    int specialOpens = 0;
    MWS::hooks().openSpecialStagePanel = [&](const StageSpecialRow* row) { specialOpens += row ? 1 : 0; };
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE,
                                    MWS::BakeData{2, std::nullopt, StageSpecialDataLib::getDataById(100001)});
    BattleSystem::hooks().returnToCampaign(BattleSystem::BATTLE_TYPE_MAIN_SPECIAL);
    const auto m = lastSent<DceStageList>("DceStageList");
    EXPECT_EQ(m.type(), 2);
    EXPECT_EQ(m.campaignid(), 0);
    EXPECT_EQ(specialOpens, 1);
}

TEST_F(CampaignWireTest, AtlasRepliesGoToTheAtlasHooks) {
    std::vector<std::string> calls;
    auto& h = CampaignHandlers::atlasHooks();
    h.openAtlasPanel = [&](const DseOwnedPaper& m) { calls.push_back("open" + std::to_string(m.ownedpaper_size())); };
    h.showMsg = [&](const DseAddOwnedPaper& m) { calls.push_back("show" + std::to_string(m.paperid())); };
    h.addPkg = [&](const DseAddOwnedPaper& m) { calls.push_back("keep" + std::to_string(m.paperid())); };
    h.showMedalMsg = [&](const DseAddSoulOwnedPaper& m) { calls.push_back("medal" + std::to_string(m.paperid())); };
    online();
    DseOwnedPaper owned;
    owned.add_ownedpaper(7);
    serverSends(owned);
    DseAddOwnedPaper add;
    add.set_paperid(5);
    serverSends(add);
    BattleSystem::flags().isStart = true;
    serverSends(add);
    DseAddSoulOwnedPaper medal;
    medal.set_paperid(9);
    serverSends(medal);
    BattleSystem::flags().isStart = false;
    EXPECT_EQ(calls, (std::vector<std::string>{"open1", "show5", "keep5", "medal9"}));
}

}  // namespace
