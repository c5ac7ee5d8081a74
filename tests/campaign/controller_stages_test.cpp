#include "controller_env.h"

#include "platform/Log.h"

namespace {

using campaigntest::CampaignEnv;
namespace MWS = MainWorldSystem;

class CampaignControllerTest : public CampaignEnv {
protected:
    std::vector<int> shown;  // MAINWORLD_SHOW_CAMPAIGN payloads
    void SetUp() override {
        CampaignEnv::SetUp();
        EventManager::addEventListener(EventDefines::MAINWORLD_SHOW_CAMPAIGN, this,
                                       [this](const std::any& a) { shown.push_back(std::any_cast<int>(a)); });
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
    bool pending = true;
    MWS::hooks().campaignOpen = [&] { return pending; };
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
    std::vector<std::string> arrows;
    MWS::hooks().setUpAndDownVisible = [&](int side, bool on) { arrows.push_back("v" + std::to_string(side) + (on ? "+" : "-")); };
    MWS::hooks().setUpAndDownEnable = [&](int side, bool on) { arrows.push_back("e" + std::to_string(side) + (on ? "+" : "-")); };
    MWS::initCampaign({}, {}, 0);  // current area 10
    MWS::checkAreaVisible(10);
    MWS::checkAreaEnable(10);
    EXPECT_EQ(arrows, (std::vector<std::string>{"v1-", "v2+", "e2-"}));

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

TEST_F(CampaignControllerTest, FightCheckLimits) {
    PlayerOptData::setOil(10);
    const StageRow* capped = StageDataLib::getDataById(100103);  // 10 oil, 3 a day
    const StageRow* free = StageDataLib::getDataById(100101);    // no daily limit
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, record(100103, 2), false)), MWS::CheckOK);  // oil just enough
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, record(100103, 3), false)), MWS::CountLimit);
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, std::nullopt, false)), MWS::CheckOK);
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(free, record(100101, 99), false)), MWS::CheckOK);
    PlayerOptData::setOil(9);
    EXPECT_EQ(MWS::FightCheck(MainStageOptData(capped, record(100103, 3), false)), MWS::OilLimit);
}

TEST_F(CampaignControllerTest, ShortOfOilOffersTheItemOrThePurchase) {
    std::vector<std::string> opened;
    MWS::hooks().open = [&](std::string_view what, int arg) { opened.push_back(std::string(what) + std::to_string(arg)); };
    PlayerOptData::setOil(0);
    const MainStageOptData stage(StageDataLib::getDataById(100101), std::nullopt, false);
    MWS::sendNormalBattle(stage, CampaignDataLib::getDataById(1), 50, 100);
    givenBag(1076, 1);
    MWS::sendNormalBattle(stage, CampaignDataLib::getDataById(1), 50, 100);
    EXPECT_EQ(opened, (std::vector<std::string>{"OilPanel0", "AlertLueduolingBuy3"}));
    EXPECT_FALSE(MWS::getNormalStageData().has_value());
}

TEST_F(CampaignControllerTest, OpeningACampaignPlaysItsTalkFirst) {
    std::vector<std::string> calls;
    std::function<void()> talkDone;
    MWS::hooks().campaignTalkCheck = [&](int c) { return c == 1; };
    MWS::hooks().localAddCampaignTalkCurrent = [&](int c) { calls.push_back("seen" + std::to_string(c)); };
    MWS::hooks().campaignTalk = [&](int, std::function<void()> done) { talkDone = std::move(done); };
    MWS::hooks().localAddStageTalk = [&](const MainStageOptData::List&) { calls.push_back("stageTalks"); };
    MWS::hooks().openNormalStagePanel = [&](const CampaignRow* row, const MainStageOptData::List& list, int c) {
        calls.push_back("open" + std::to_string(c) + ":" + std::to_string(list.size()) + (row ? row->name : ""));
    };
    DseStageList msg;
    msg.set_type(1);
    msg.set_campaignid(1);
    MWS::openCampaignPanel(msg);
    EXPECT_EQ(calls, (std::vector<std::string>{"seen1"}));
    ASSERT_TRUE(talkDone);
    talkDone();
    EXPECT_EQ(calls, (std::vector<std::string>{"seen1", "stageTalks", "open1:2Harbour Breakout"}));
    EXPECT_EQ(MWS::campaign(), CampaignDataLib::getDataById(1));

    calls.clear();
    msg.set_campaignid(2);
    MWS::openCampaignPanel(msg);  // no talk due
    EXPECT_EQ(calls, (std::vector<std::string>{"stageTalks", "open2:2Reef Passage"}));
}

TEST_F(CampaignControllerTest, SpecialListBuildsTheSpecialMap) {
    int refreshed = 0;
    EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, &refreshed, [&](const std::any&) { ++refreshed; });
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
    int specialOpens = 0;
    MWS::hooks().openSpecialStagePanel = [&](const StageSpecialRow*) { ++specialOpens; };
    online();
    MWS::reCallPanel(1);
    MWS::reCallPanel(2);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(specialOpens, 0);

    MWS::BakeData special;
    special.type = 2;
    special.specialBaseData = StageSpecialDataLib::getDataById(100001);
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, special);
    MWS::reCallPanel(2);
    EXPECT_EQ(specialOpens, 1);
    // The stage screen's close button forgets it.
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, MWS::BakeData{2, std::nullopt, nullptr});
    MWS::reCallPanel(2);
    EXPECT_EQ(specialOpens, 1);
}

TEST_F(CampaignControllerTest, ListenersRegisterOnceAndRebuildFromTheStoredProgress) {
    MWS::init();  // again: the fixture has registered them already
    std::vector<std::pair<int, std::vector<int>>> processes;
    MWS::hooks().updateProcess = [&](int area, const std::vector<int>& won) { processes.emplace_back(area, won); };
    online();
    DseAllLastID all;
    all.add_stagelist(100103);
    all.set_laststageid(100103);
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_ENTER, static_cast<const DseAllLastID*>(&all));
    EXPECT_EQ(shown.size(), 1u);

    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_UPDATEPROCESS);
    ASSERT_EQ(processes.size(), 1u);
    EXPECT_EQ(processes[0].first, MWS::getCurrentArea());
    EXPECT_EQ(processes[0].second, (std::vector<int>{1}));

    // The map of the current mode is rebuilt from what the server sent last, without a request.
    MWS::reLoadCampaign();
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(MWS::getAllLastList(), (std::vector<int>{100103}));
    EXPECT_EQ(MWS::getLastStagaID(), 100103);
}

}  // namespace
