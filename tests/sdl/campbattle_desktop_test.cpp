// The camp battle as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in of the sample
// scenario during its battle. The harbour's camp battle button opens the port map with its HUD; a
// click on a port next to the fleet sails there; the HUD's rank button opens the lobby on its
// merit ranking and its shop; the report list reads its rows; the saved frames show the map, the
// HUD, the purchase panel, the lobby's pages and the reports.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleUI.h"
#include "campbattle/map_reading.h"
#include "campbattle/report_rows.h"
#include "frame/Config_LocaleText.h"
#include "player/PlayerOptData.h"
#include "support/NodeCheck.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/LoadingFrame.h"

#include "social.pb.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class CampBattleDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    CampBattleDesktopTest() : HarbourDesktopEnv("velmora-campbattle") {}
    // 20:05 on Wednesday 7 January 2026 in the server's zone: five minutes into the battle.
    void adjustScenario(standin::Scenario& scenario) override { scenario.time = 1767744000 - 8 * 3600 + 20 * 3600 + 5 * 60; }
    // The harbour, once it shows its camp battle button.
    void toTheButton() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(playUntil([ui] {
            engine::Node* b = ui->widget("topLeft", "btn_pacific");
            return b && b->isVisibleInTree();
        }, 30 * 10)) << "the harbour's camp battle button";
        play(10);
    }
    // The button's click, then the port map.
    void intoTheMap() {
        click(SceneSystem::currentUIAs<BaseUI>()->widget("topLeft", "btn_pacific/btn"));
        ASSERT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
            << "the port map";
    }
};

TEST_F(CampBattleDesktopTest, TheHarbourLeadsToThePortMapDuringABattle) {
    ASSERT_NO_FATAL_FAILURE(toTheButton());
    const sdltest::Picture harbour = shot("1-harbour.png");

    ASSERT_NO_FATAL_FAILURE(intoTheMap());
    play(45);  // the map centres on the fleet's port; the first refresh shows the purchases
    const sdltest::Picture map = shot("2-port-map.png");
    EXPECT_LE(sdltest::clearedSamples(map, 1136, 640), 2) << "the chart covers the window";
    CampBattleScene* scene = CampBattleScene::instance();
    ASSERT_NE(scene, nullptr);
    // The chart covers the window and runs beyond it: what it changed is sampled in the window.
    EXPECT_GT(changed(map, harbour, engine::Rect{0, 0, 1136, 640}, 24), 60);
    engine::Node* info = CampBattleUI::getInstance()->widget("topRight");
    EXPECT_GT(changed(map, harbour, info->cascadeBoundingBox(), 12), 5);

    // A click on the neighbouring port of the fleet's camp sails there.
    const CampBattleScene::PortNode* five = scene->portNode(5);
    ASSERT_NE(five, nullptr);
    click(five->icon.get());
    ASSERT_TRUE(playUntil([] { return !CampBattleSystem::battle().actionReady(); }, 30 * 5)) << "the move's answer";
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getCurrentPortId() == 5; }, 30 * 15)) << "the state after the move";
    play(30);
    const sdltest::Picture moved = shot("3-moved.png");
    EXPECT_EQ(scene->markerPort(), 5);
    EXPECT_GT(changed(moved, map, scene->background()->cascadeBoundingBox(), 24), 10);

    // The HUD's rank button: the lobby, its merit ranking of the player's camp and its shop.
    click(CampBattleUI::getInstance()->widget("bottomRight", "btn_paihangbang/btn_paihangbang"));
    ASSERT_TRUE(playUntil([] { return CampBattleRankListPanel::getInstance() != nullptr; })) << "the lobby";
    play(10);
    CampBattleRankListPanel* lobby = CampBattleRankListPanel::getInstance();
    click(toolkit::findWidget(toolkit::findWidget(lobby->getChild("top"), "btn_zhangong"), "btn"));
    ASSERT_TRUE(playUntil([lobby] { return !lobby->meritRows().empty(); }, 30 * 5)) << "the merit ranking";
    play(20);
    const sdltest::Picture merit = shot("4-merit.png");
    EXPECT_GT(changed(merit, moved, lobby->getChild("panel_zhangongRank")->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the merit ranking";
    click(toolkit::findWidget(toolkit::findWidget(lobby->getChild("top"), "btn_charge"), "btn"));
    ASSERT_TRUE(playUntil([lobby] { return !lobby->goods().empty(); }, 30 * 5)) << "the camp shop";
    play(20);
    shot("5-camp-shop.png");
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the camp shop";
}

// The report list's tabs select for a touch that ends on the tab: not for one begun on a tab and
// lifted 300 points away, nor for one the engine takes away.
TEST_F(CampBattleDesktopTest, AReportTabSelectsOnlyForATapThatEndsOnIt) {
    ASSERT_NO_FATAL_FAILURE(toTheButton());
    ASSERT_NO_FATAL_FAILURE(intoTheMap());
    play(45);
    click(CampBattleUI::getInstance()->widget("bottomRight", "btn_zhanbao/btn_zhanbao"));
    ASSERT_TRUE(playUntil([] { return CampBattleReportListPanel::instance() != nullptr; })) << "the reports";
    play(10);
    CampBattleReportListPanel* reports = CampBattleReportListPanel::instance();
    ASSERT_EQ(reports->tab(), 0);
    engine::Node* defences = reports->getChild("ckb_2");
    ASSERT_NO_FATAL_FAILURE(pressLiftedAway(defences, {0, -300}));
    play(5);
    EXPECT_EQ(reports->tab(), 0) << "a press lifted elsewhere";
    ASSERT_NO_FATAL_FAILURE(cancelledPress(defences));
    play(5);
    EXPECT_EQ(reports->tab(), 0) << "a cancelled press";
    click(defences);
    play(5);
    EXPECT_EQ(reports->tab(), 2) << "a tap";
}

// Where the map opens every name on the chart reads under the HUD; the report list, filled with a
// report of each kind and one naming a player of sixty lines, shows each row's title and text in
// the list (the frames saved: the map and the reports).
TEST_F(CampBattleDesktopTest, TheMapWhereItOpensAndTheReportsRead) {
    ASSERT_NO_FATAL_FAILURE(toTheButton());
    ASSERT_NO_FATAL_FAILURE(intoTheMap());
    play(45);
    shot("8-port-map-where-it-opens.png");
    EXPECT_EQ(camptest::unreadableNames(*CampBattleScene::instance()), "") << "where the map opens";
    const auto report = [this](int id, const std::vector<std::string>& params) {
        DseBroadcast b;
        b.set_type(2);
        b.set_id(id);
        for (const std::string& p : params) b.add_param(p);
        m_game->sendToAll(b);
    };
    report(20, {"Hale Everett", "1001", "120", "0"});
    report(15, {"Isolde Marr", "1", "6", "0"});
    report(14, {"1002", "3", "6", "12", "1", "9", "1"});
    report(13, {camptest::sixtyLineName(), "2", "9", "6"});
    report(12, {"Hale Everett", "3", "6", "15", "0"});
    report(11, {"6", "Tobin Crane", "2", "10", "20", "0"});
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBattleReportList(0).size() == 6; }, 30 * 5));
    click(CampBattleUI::getInstance()->widget("bottomRight", "btn_zhanbao/btn_zhanbao"));
    ASSERT_TRUE(playUntil([] { return CampBattleReportListPanel::instance() != nullptr; })) << "the reports";
    play(10);
    shot("9-reports.png");
    EXPECT_EQ(testsupport::screenFaults(), "");
    const std::vector<camptest::DrawnRow> rows = camptest::drawnReportRows(CampBattleReportListPanel::instance());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].title, Config_LocaleText::lang("ui_campBattle_report_lite_atkTitle"));
    EXPECT_EQ(rows[1].title, Config_LocaleText::lang("ui_campBattle_report_lite_defTitle"));
    EXPECT_EQ(rows[2].lines, (std::vector<std::string>{"Tobin Crane", "line 2"})) << "the name of sixty lines, from its top";
    for (const camptest::DrawnRow& r : rows) {
        EXPECT_EQ(r.faults, "") << r.title;
        EXPECT_FALSE(r.lines.empty()) << r.title;
    }
}

class CampBattleEndDesktopTest : public CampBattleDesktopTest {
protected:
    // 20:29:50: ten seconds before the battle's end.
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.time = 1767744000 - 8 * 3600 + 20 * 3600 + 29 * 60 + 50;
    }
};

// The server goes away while the end request waits for its result: the connection alert stands
// over the map uncovered, and its Reconnect, clicked where it is drawn, brings the end summary.
TEST_F(CampBattleEndDesktopTest, TheConnectionAlertAtTheEndTakesTheClick) {
    ASSERT_NO_FATAL_FAILURE(toTheButton());
    ASSERT_NO_FATAL_FAILURE(intoTheMap());
    // The chart dragged down to the boss's port by the fleet: its marker, name, boss and timer.
    play(20);
    drag({800, 420}, {450, 250});
    shot("5-boss-port.png");
    const double mono = platform::clock().monotonicSeconds();
    m_game->followClock(PlayerOptData::getOldServerTime(), mono - std::floor(mono));
    int asked = 0;
    bool answering = false;
    m_game->on(ID_DceCampBattleResult, [&asked, &answering, answer = m_game->reply(ID_DceCampBattleResult)](
                                           standin::Connection& c, google::protobuf::Message& m) {
        ++asked;
        if (answering) answer(c, m);
    });
    ASSERT_TRUE(playUntil([&asked] { return asked > 0; }, 30 * 20)) << "the end request";
    ASSERT_TRUE(playUntil([&asked] { return asked > 1; }, 30 * 2));
    testsupport::ServerAway away(*m_game);
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); }, 30 * 5)) << "the connection alert";
    play(30 * 5);  // five seconds of ticks that ask for the end
    shot("6-connection-alert-at-the-end.png");
    EXPECT_EQ(LoadingFrame::overlay(), nullptr) << "the overlay covers the alert";
    away.back();
    answering = true;
    click(toolkit::findWidget<engine::Button>(AlertFrame::instance()->getChild(GlobalSystem::ALERT_CANCEL),
                                              GlobalSystem::ALERT_CANCEL_BUTTON));
    ASSERT_TRUE(playUntil([] { return CampBattleEndPanel::instance() != nullptr; }, 30 * 5)) << "the end summary";
    play(20);
    shot("7-summary-after-reconnect.png");
    EXPECT_FALSE(GlobalSystem::alertOpen());
}

}  // namespace
