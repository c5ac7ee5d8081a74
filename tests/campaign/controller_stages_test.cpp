#include "controller_env.h"

#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/UnlockSystem.h"
#include "engine/SpriteFrameCache.h"
#include "harbour/OilPanel.h"
#include "platform/Log.h"
#include "player/UseOrBuyPanel.h"

namespace {

using campaigntest::CampaignEnv;
namespace MWS = MainWorldSystem;

std::shared_ptr<engine::SpriteFrame> placeholderFrame(const std::string& name) {
    auto f = std::make_shared<engine::SpriteFrame>();
    f->name = name;
    f->originalSize = {10, 10};
    f->rect = {0, 0, 10, 10};
    return f;
}

class CampaignControllerTest : public CampaignEnv {
protected:
    std::vector<int> shown;  // MAINWORLD_SHOW_CAMPAIGN payloads
    void SetUp() override {
        CampaignEnv::SetUp();
        EventManager::addEventListener(EventDefines::MAINWORLD_SHOW_CAMPAIGN, this,
                                       [this](const int& a) { shown.push_back(a); });
    }
    void TearDown() override {
        EventManager::removeEventListener(EventDefines::MAINWORLD_SHOW_CAMPAIGN, this);
        CampaignEnv::TearDown();
    }
    // The stage ids of a list, each marked "L" when locked, "+" with a server record.
    static std::vector<std::string> shape(const MainStageOptData::List& list) {
        std::vector<std::string> out;
        for (const auto& r : list)
            out.push_back(std::to_string(r.id()) + (r.isLock ? "L" : "") + (r.serverData ? "+" : ""));
        return out;
    }
};

TEST_F(CampaignControllerTest, StageListIsRecordedRunThenNextThenOneLocked) {
    struct Case {
        const char* what;
        int campaign;
        std::vector<StageData> records;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no records", 1, {}, {"100101", "100102L"}},
        {"next is the last stage", 1, {record(100101), record(100102)}, {"100101+", "100102+", "100103"}},
        {"all recorded", 1, {record(100101), record(100102), record(100103)}, {"100101+", "100102+", "100103+"}},
        {"gap before a record", 2, {record(100201), record(100203), record(100101)}, {"100201+", "100202", "100203L"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shape(MainStageOptData::processData(c.campaign, c.records)), c.expected) << c.what;
    }
    // The later of two records for one stage counts.
    const auto& list = MainStageOptData::processData(1, {record(100101, 1), record(100101, 4)});
    EXPECT_EQ(list[0].todayCount(), 4);
}

TEST_F(CampaignControllerTest, SpecialMapOpensOneCampaignAfterTheFurthestRecord) {
    auto keys = [](const MainStageOptData::SpecialResult& r) {
        std::vector<int> k;
        for (const auto& [c, rec] : r.map) k.push_back(c * 10 + (rec.serverData ? 1 : 0));
        return k;
    };
    auto r = MainStageOptData::processSpecialData(0, {});
    EXPECT_TRUE(r.map.empty());
    EXPECT_EQ(r.current, 0);

    r = MainStageOptData::processSpecialData(1, {});
    EXPECT_EQ(keys(r), (std::vector<int>{10}));
    EXPECT_EQ(r.current, 1);

    r = MainStageOptData::processSpecialData(2, {record(100001, 2)});
    EXPECT_EQ(keys(r), (std::vector<int>{11, 20}));
    EXPECT_EQ(r.current, 2);
    EXPECT_EQ(MainStageOptData::getSpecialCount(1), 2);
    EXPECT_EQ(MainStageOptData::getSpecialCount(2), 0);

    r = MainStageOptData::processSpecialData(1, {record(100001)});
    EXPECT_EQ(keys(r), (std::vector<int>{11}));
    EXPECT_EQ(r.current, 1);

    platform::Log::clear();
    r = MainStageOptData::processSpecialData(1, {record(100099)});
    EXPECT_TRUE(platform::Log::contains("StageSepcialData is nil, id:100099"));
    EXPECT_TRUE(r.map.empty());
}

TEST_F(CampaignControllerTest, EnteringTheMapSetsCurrentAreaCampaignAndLookArea) {
    MWS::initCampaign({}, {}, 0);
    EXPECT_EQ(MWS::getCurrentArea(), 10);
    EXPECT_EQ(MWS::getCurrentCampaign(), 1);
    EXPECT_TRUE(MWS::getwinCampaignList().empty());
    EXPECT_EQ(MWS::getLookArea(), 10);

    // The last campaign of area 10 won: the next area and the next campaign.
    MWS::initCampaign({100103, 100203}, {}, 100203);
    EXPECT_EQ(MWS::getCurrentArea(), 11);
    EXPECT_EQ(MWS::getCurrentCampaign(), 3);
    EXPECT_EQ(MWS::getwinCampaignList(), (std::vector<int>{1, 2}));
    EXPECT_EQ(MWS::getLookArea(), 10);  // remembered from the first visit

    // The very last campaign: both stay.
    MWS::initCampaign({100103, 100203, 110302}, {}, 110302);
    EXPECT_EQ(MWS::getCurrentArea(), 11);
    EXPECT_EQ(MWS::getCurrentCampaign(), 3);
    EXPECT_EQ(shown.back(), 10);
}

TEST_F(CampaignControllerTest, PendingUnlockShowChoosesTheLookArea) {
    // The map consumes a pending show once it has drawn the icons: each visit raises it anew.
    auto& pending = UnlockSystem::shared().CampaignOpen;
    pending = true;
    MWS::initCampaign({100103}, {}, 100103);
    EXPECT_EQ(MWS::getLookArea(), 11);  // first visit with a show pending
    MWS::clearLookArea();
    pending = false;
    MWS::initCampaign({100103}, {}, 100103);
    EXPECT_EQ(MWS::getLookArea(), 10);
    pending = true;
    MWS::initCampaign({100103, 100203}, {}, 100203);
    EXPECT_EQ(MWS::getLookArea(), 11);  // later visit with one pending: the current area
}

TEST_F(CampaignControllerTest, AreaArrowsAndMovesStayWithinReach) {
    MWS::initCampaign({}, {}, 0);  // current area 10
    MWS::checkAreaVisible(10);
    MWS::checkAreaEnable(10);
    // No area before 10: its arrow and lock hidden. Area 11 lies beyond reach: its lock shows.
    MainWorldCampaignUI* hud = MainWorldCampaignUI::shown();
    ASSERT_NE(hud, nullptr);
    auto visible = [&](const char* name) { return hud->root()->getChild(name)->isVisible(); };
    EXPECT_FALSE(visible("btn_areaLeft"));
    EXPECT_FALSE(visible("areaLeft_l"));
    EXPECT_FALSE(visible("btn_areaRight"));
    EXPECT_TRUE(visible("areaRight_l"));

    shown.clear();
    MWS::upArea();
    MWS::downArea();  // 11 is beyond the current area
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(MWS::getLookArea(), 10);

    MWS::initCampaign({100203}, {}, 100203);  // current area 11
    MWS::downArea();
    EXPECT_EQ(MWS::getLookArea(), 11);
    EXPECT_EQ(shown.back(), 11);
    MWS::upArea();
    EXPECT_EQ(MWS::getLookArea(), 10);
}

// The next area's arrow, locked, says the area is not open yet when tapped where it is drawn.
TEST_F(CampaignControllerTest, TheLockedAreaArrowSaysTheAreaIsNotOpen) {
    MWS::initCampaign({}, {}, 0);  // current area 10; 11 lies beyond reach
    MWS::checkAreaVisible(10);
    MWS::checkAreaEnable(10);
    MainWorldCampaignUI* hud = MainWorldCampaignUI::shown();
    ASSERT_NE(hud, nullptr);
    engine::Node* locked = hud->root()->getChild("areaRight_l");
    ASSERT_TRUE(locked && locked->isVisible());
    tap(locked);
    EXPECT_EQ(lastToast(), "This area is not open yet");
}

TEST_F(CampaignControllerTest, FightCheckLimits) {
    PlayerOptData::setOil(10);
    const StageRow* capped = StageDataLib::getDataById(100103);  // 10 oil, 5 a day
    const StageRow* free = StageDataLib::getDataById(100101);    // no daily limit
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, record(100103, 4), false)), MWS::CheckOK);  // oil just enough
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, record(100103, 5), false)), MWS::CountLimit);
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, std::nullopt, false)), MWS::CheckOK);
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(free, record(100101, 99), false)), MWS::CheckOK);
    PlayerOptData::setOil(9);
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, record(100103, 5), false)), MWS::OilLimit);
}

TEST_F(CampaignControllerTest, ShortOfOilOffersTheItemOrThePurchase) {
    PlayerOptData::setOil(0);
    const MainStageOptData stage(StageDataLib::getDataById(100101), std::nullopt, false);
    MWS::sendNormalBattle(stage, CampaignDataLib::getDataById(1), 50, 100);
    ASSERT_NE(OilPanel::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance(), nullptr);
    OilPanel::close();
    givenBag(1076, 1);
    MWS::sendNormalBattle(stage, CampaignDataLib::getDataById(1), 50, 100);
    EXPECT_EQ(OilPanel::instance(), nullptr);
    ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 3);
    EXPECT_FALSE(MWS::getNormalStageData().has_value());
}

TEST_F(CampaignControllerTest, OpeningACampaignPlaysItsTalkFirst) {
    using Stages = MainWorldStageSelectNormalPanel;
    auto title = [] { return Stages::shown()->getChild<engine::Label>("txt_title")->string(); };
    // Campaign 1 has an opening talk; its stage 100103, won with a star, has a stage talk.
    ASSERT_TRUE(UnlockSystem::Campaign_Talk_Check(1));
    DseStageList msg;
    msg.set_type(1);
    msg.set_campaignid(1);
    *msg.add_stage() = record(100101);
    *msg.add_stage() = record(100102);
    *msg.add_stage() = record(100103, 0, 1);
    MWS::openCampaignPanel(msg);
    ASSERT_NE(UnlockSystem::talkNode(), nullptr);
    EXPECT_FALSE(UnlockSystem::Campaign_Talk_Check(1));  // marked seen as it starts
    EXPECT_EQ(Stages::shown(), nullptr);
    const MainStageOptData won(StageDataLib::getDataById(100103), record(100103, 0, 1), false);
    EXPECT_TRUE(UnlockSystem::Stage_Talk_Check(won));
    while (UnlockSystem::talkNode()) UnlockSystem::advanceTalk();
    // Then the stage talks of the stages won are marked seen and the stage list opens.
    EXPECT_FALSE(UnlockSystem::Stage_Talk_Check(won));
    ASSERT_NE(Stages::shown(), nullptr);
    EXPECT_EQ(title(), "Harbour Breakout");
    EXPECT_EQ(UnlockSystem::shared().StageCount, 3);
    EXPECT_EQ(MWS::campaign(), CampaignDataLib::getDataById(1));

    Stages::close();
    BasePanel::flushClosed();
    DseStageList second;
    second.set_type(1);
    second.set_campaignid(2);
    MWS::openCampaignPanel(second);  // no talk due
    EXPECT_EQ(UnlockSystem::talkNode(), nullptr);
    ASSERT_NE(Stages::shown(), nullptr);
    EXPECT_EQ(title(), "Reef Passage");
    EXPECT_EQ(UnlockSystem::shared().StageCount, 2);
}

TEST_F(CampaignControllerTest, SpecialListBuildsTheSpecialMap) {
    int refreshed = 0;
    EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, &refreshed, [&] { ++refreshed; });
    MWS::initCampaign({100103, 100203}, {}, 100203);
    DseStageList msg;
    msg.set_type(2);
    msg.set_campaignid(0);
    *msg.add_stage() = record(100001, 1);
    MWS::openCampaignPanel(msg);
    EventManager::removeEventListener(EventDefines::EVENT_REFRESH_ITEM, &refreshed);
    EXPECT_EQ(MWS::getCurrentBattleType(), MWS::BATTLE_TYPE_SPECIAL);
    EXPECT_EQ(MWS::getCurrentSpecialCampaign(), 2);
    EXPECT_TRUE(MWS::checkSpecial(1));
    EXPECT_TRUE(MWS::checkSpecial(2));
    EXPECT_FALSE(MWS::checkSpecial(3));
    EXPECT_EQ(MWS::getCurrentArea(), 10);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(MWS::campaign(), nullptr);
}

TEST_F(CampaignControllerTest, ReCallPanelWithNothingRememberedDoesNothing) {
    using Special = MainWorldStageSelectSpecialPanel;
    online();
    MWS::reCallPanel(1);
    MWS::reCallPanel(2);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(Special::shown(), nullptr);

    MWS::BakeData special;
    special.type = 2;
    special.specialBaseData = StageSpecialDataLib::getDataById(100001);
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, special);
    MWS::reCallPanel(2);
    ASSERT_NE(Special::shown(), nullptr);
    Special::close();
    // The stage screen's close button forgets it.
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MWS::BakeData{2, std::nullopt, nullptr});
    MWS::reCallPanel(2);
    EXPECT_EQ(Special::shown(), nullptr);
}

TEST_F(CampaignControllerTest, ListenersRegisterOnceAndRebuildFromTheStoredProgress) {
    MWS::init();  // again: the fixture has registered them already
    online();
    DseAllLastID all;
    all.add_stagelist(100103);
    all.set_laststageid(100103);
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_ENTER, static_cast<const DseAllLastID*>(&all));
    EXPECT_EQ(shown.size(), 1u);

    // The world map asks for the progress when it opens: the current area flashes and campaign 1
    // (the only one won) is marked.
    for (const std::string& frame : {"area_" + std::to_string(MWS::getCurrentArea()), std::string("chapter_win_1"),
                                     std::string("chapter_win_2")})
        engine::SpriteFrameCache::instance().addSpriteFrame(placeholderFrame(frame + ".png"));
    MWS::initWorld();
    MainWorldScene* world = MainWorldScene::shown();
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world->areaPicture(), nullptr);
    EXPECT_EQ(world->campaignList().size(), 1u);

    // The map of the current mode is rebuilt from what the server sent last, without a request.
    MWS::reLoadCampaign();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(MWS::getAllLastList(), (std::vector<int>{100103}));
    EXPECT_EQ(MWS::getLastStagaID(), 100103);
}

}  // namespace
