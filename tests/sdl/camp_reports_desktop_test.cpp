// The camp battle's map and its reports as a player sees them in the window (1136 by 640, the
// software renderer on a private X server) against the in-process stand-in during its battle: the
// chart where it opens, every name on it readable under the HUD; the report list with a report of
// each kind and one naming a player of sixty lines, each row's title and text drawn in the list.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleUI.h"
#include "campbattle/map_reading.h"
#include "campbattle/report_rows.h"
#include "frame/Config_LocaleText.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"

#include "social.pb.h"

#include <string>
#include <vector>

namespace {

class CampReportsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    CampReportsDesktopTest() : HarbourDesktopEnv("velmora-camp-reports") {}
    // 20:05 on Wednesday 7 January 2026 in the server's zone: five minutes into the battle.
    void adjustScenario(standin::Scenario& scenario) override { scenario.time = 1767744000 - 8 * 3600 + 20 * 3600 + 5 * 60; }
    void intoTheMap() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        ASSERT_TRUE(playUntil([ui] {
            engine::Node* b = ui->widget("topLeft", "btn_pacific");
            return b && b->isVisibleInTree();
        }, 30 * 10)) << "the harbour's camp battle button";
        play(10);
        click(ui->widget("topLeft", "btn_pacific/btn"));
        ASSERT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
            << "the port map";
        play(45);  // the map centres on the fleet's port; the first refresh shows the purchases
    }
    void report(int id, const std::vector<std::string>& params) {
        DseBroadcast b;
        b.set_type(2);
        b.set_id(id);
        for (const std::string& p : params) b.add_param(p);
        m_game->sendToAll(b);
    }
};

TEST_F(CampReportsDesktopTest, TheMapWhereItOpensAndTheReportsReadInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(intoTheMap());
    shot("1-port-map.png");
    EXPECT_EQ(camptest::unreadableNames(*CampBattleScene::instance()), "") << "where the map opens";

    std::string sixty = "Tobin Crane";
    for (int i = 2; i <= 60; ++i) sixty += "\nline " + std::to_string(i);
    report(20, {"Hale Everett", "1001", "120", "0"});
    report(15, {"Isolde Marr", "1", "6", "0"});
    report(14, {"1002", "3", "6", "12", "1", "9", "1"});
    report(13, {sixty, "2", "9", "6"});
    report(12, {"Hale Everett", "3", "6", "15", "0"});
    report(11, {"6", "Tobin Crane", "2", "10", "20", "0"});
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBattleReportList(0).size() == 6; }, 30 * 5));
    click(CampBattleUI::getInstance()->widget("bottomRight", "btn_zhanbao/btn_zhanbao"));
    ASSERT_TRUE(playUntil([] { return CampBattleReportListPanel::instance() != nullptr; })) << "the reports";
    play(10);
    shot("2-reports.png");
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

}  // namespace
