// The camp battle's other screens against the stand-in: the report list with its cap of 50 and
// its four tabs, the lobby outside the battle's window with its camp ranking, countdown and
// camp shop, and the rules.

#include "campbattle_env.h"
#include "report_rows.h"
#include "support/NodeCheck.h"

#include "frame/ColorLabel.h"
#include "frame/TimeText.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperTables.h"
#include "shop/ShopTables.h"
#include "welfare/ActivityPanel.h"
#include "common.pb.h"
#include "social.pb.h"

#include <functional>

namespace {

using namespace camptest;

DseBroadcast report(int id, std::vector<std::string> params) {
    DseBroadcast b;
    b.set_type(2);
    b.set_id(id);
    for (auto& p : params) b.add_param(p);
    return b;
}

class ReportsTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override { j["campbattle"]["timetable"] = nlohmann::json::array(); }
};

TEST_F(ReportsTest, TheListKeepsTheFiftyNewestAndItsTabsFilterThem) {
    // Reports that came before the map was shown are not kept.
    server().sendToAll(report(11, {"6", "Hale Everett", "3", "10", "20", "0"}));
    play(5);
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_TRUE(CampBattleSystem::battle().getBattleReportList(0).empty());
    for (int i = 0; i < 30; ++i) server().sendToAll(report(11, {"6", "Hale Everett", "3", "10", "20", "0"}));
    for (int i = 0; i < 20; ++i) server().sendToAll(report(12, {"Tobin Crane", "2", "4", "15", "0"}));
    server().sendToAll(report(14, {"1002", "3", "6", "12", "1", "9", "1"}));
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBattleReportList(3).size() == 1; }, 30 * 3));
    EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(0).size(), 50u);
    EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(1).size(), 29u) << "the oldest attack report made room";
    EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(2).size(), 20u);
    EXPECT_TRUE(CampBattleSystem::battle().getBattleReportList(4).empty());

    tapNode(hud("bottomRight", "btn_zhanbao/btn_zhanbao"));
    play(3);
    CampBattleReportListPanel* list = CampBattleReportListPanel::instance();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tab(), 0);
    EXPECT_EQ(list->shownReports().size(), 50u);
    tapNode(list->getChild("ckb_2"));
    play(2);
    EXPECT_EQ(list->tab(), 2);
    EXPECT_EQ(list->shownReports().size(), 20u);
    EXPECT_TRUE(shown(toolkit::findWidget(toolkit::findWidget(list->getChild("ckb_2"), "ckb"), "normal")));
    EXPECT_FALSE(shown(toolkit::findWidget(toolkit::findWidget(list->getChild("ckb_all"), "ckb"), "normal")));
    tapNode(list->getChild("ckb_3"));
    play(2);
    ASSERT_EQ(list->shownReports().size(), 1u);
    // The template's pieces with the parameters' texts in their colours: the NPC and both camps.
    const BroadcastEntry& e = list->shownReports()[0];
    EXPECT_EQ(e.pkgParam.at(1), CampBattleNPCDataLib::getDataById(1002)->name);
    EXPECT_EQ(e.pkgParam.at(3), CampBattleMapDataLib::getDataById(6)->name);
    EXPECT_EQ(e.color.at(2), CampBattleSystem::COLOR_16_LIST[3]);
    EXPECT_EQ(e.color.at(5), CampBattleSystem::COLOR_16_LIST[1]);
    CampBattleReportListPanel::onCloseBtnClicked();
    play(2);
    EXPECT_EQ(CampBattleReportListPanel::instance(), nullptr);
}

// A template piece that reads as a number no int holds names no parameter slot: it is drawn as it
// stands, not as the slot its value wraps to.
TEST_F(ReportsTest, APieceBeyondTheSlotsStandsAsItIs) {
    BroadcastEntry e;
    e.type = 2;
    e.pieces = {"4294967297", " took ", "1"};
    e.pkgParam = {{1, "Gull Point"}};
    const auto block = CampBattleReportListScreen::reportText(e);
    std::vector<std::string> runs;
    for (const auto& l : block->labelList()) runs.push_back(l->string());
    EXPECT_EQ(runs, (std::vector<std::string>{"4294967297", " took ", "Gull Point"}));
}

// The report list as the player reads it, in the window's default size and in the 3:2 one: each
// row's kind title and the lines of its text, drawn within the list's region and read from the top
// of the row. A name of sixty lines shows its first lines; a report that wraps shows both lines.
using ReportRowsTest = AtWindowSize<ReportsTest>;

TEST_P(ReportRowsTest, EachRowShowsItsTitleAndTextWithinTheList) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const std::string sixty = sixtyLineName(), wide(16, 'W');
    server().sendToAll(report(13, {"Tobin Crane", "2", "9", "6"}));
    server().sendToAll(report(12, {sixty, "3", "6", "15", "0"}));
    server().sendToAll(report(14, {wide, "3", "6", "12", "1", "9", "0"}));
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBattleReportList(0).size() == 3; }, 30 * 3));
    tapNode(hud("bottomRight", "btn_zhanbao/btn_zhanbao"));
    ASSERT_TRUE(playUntil([] { return CampBattleReportListPanel::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "");
    const std::vector<DrawnRow> rows = drawnReportRows(CampBattleReportListPanel::instance());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title, lang("ui_campBattle_report_lite_othTitle"));
    EXPECT_EQ(rows[0].lines, (std::vector<std::string>{wide + " of Glory broke into Gull Point (12)",
                                                       "against Justice (9)."}));
    EXPECT_EQ(rows[1].title, lang("ui_campBattle_report_lite_defTitle"));
    EXPECT_EQ(rows[1].lines, (std::vector<std::string>{"Tobin Crane", "line 2"}));
    EXPECT_EQ(rows[2].title, lang("ui_campBattle_report_lite_othTitle"));
    EXPECT_EQ(rows[2].lines, (std::vector<std::string>{"Tobin Crane of Iron holds Storm Quay with 6 ships."}));
    for (const DrawnRow& r : rows) EXPECT_EQ(r.faults, "") << r.title;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ReportRowsTest, ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}),
                         camptest::windowName);

class LobbyTest : public CampEnv {
protected:
    LobbyTest() { m_time = at(19, 59, 30); }
    void openLobby() {
        BaseUI* ui = BaseUI::current();
        ASSERT_TRUE(playUntil([ui] { return shown(ui->widget("topLeft", "btn_pacific")); }, 30 * 5));
        tapNode(ui->widget("topLeft", "btn_pacific/btn"));
        ASSERT_TRUE(playUntil([] { return CampBattleRankListPanel::getInstance() != nullptr; }));
        play(15);
    }
    static CampBattleRankListPanel* lobby() { return CampBattleRankListPanel::getInstance(); }
    static engine::Node* enter(std::string_view n) {
        return toolkit::findWidget(lobby()->getChild("btn_enter"), n);
    }
};

TEST_F(LobbyTest, TheCampsStandInRankOrderAndTheEnterButtonWaitsForTheStart) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    EXPECT_EQ(lobby()->page(), 1);
    engine::Node* page = lobby()->getChild("panel_campRank");
    const auto x = [page](int camp) { return toolkit::findWidget(page, "lite" + std::to_string(camp))->position().x; };
    EXPECT_LT(x(2), x(1));
    EXPECT_LT(x(1), x(3));
    EXPECT_EQ(text(toolkit::findWidget(toolkit::findWidget(page, "lite1"), "txt_gangkou")), lang("ui_campBattle_campLite_port", 2));
    EXPECT_EQ(text(lobby()->getChild("txt_time")), lang("ui_campBattle_campLite_time", "20"));
    seconds(1.1);
    ASSERT_TRUE(shown(lobby()->getChild("btn_enter")));
    EXPECT_FALSE(shown(enter("txt_enter")));
    // A tap while the countdown shows does nothing.
    tapNode(enter("btn_back"));
    play(3);
    EXPECT_EQ(sent("DceEnterCampBattle"), 1);
    // At the start the button offers the entry. The stand-in's fixed clock has not reached the
    // start yet: it refuses, and the state message after the refusal opens a new lobby.
    ASSERT_TRUE(playUntil([] { return shown(enter("txt_enter")); }, 30 * 90));
    EXPECT_GE(PlayerOptData::getOldServerTime(), at(20, 0));
    EXPECT_FALSE(shown(enter("txt_time")));
    tapNode(enter("btn_back"));
    EXPECT_EQ(sent("DceEnterCampBattle"), 2);
    EXPECT_EQ(lobby(), nullptr);
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return lobby() != nullptr; }, 30 * 3));
    EXPECT_FALSE(CampBattleSystem::battle().isOpen());
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr);
}

TEST_F(LobbyTest, TheCampShopSellsForCampScoreWithinItsLimits) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    tapNode(toolkit::findWidget(toolkit::findWidget(lobby()->getChild("top"), "btn_charge"), "btn"));
    ASSERT_TRUE(playUntil([] { return !lobby()->goods().empty(); }, 30 * 3));
    std::vector<int> ids;
    for (const ShopRow* r : lobby()->goods()) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<int>{102, 101, 103, 104})) << "by order";
    EXPECT_EQ(text(lobby()->getChild("panel_charge")->getChildByName("txt_sw")), "500");
    // A level above the player's is refused first.
    lobby()->buy(*ShopDataLib::getShopDataById(103));
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_2"));
    EXPECT_EQ(sent("DceBuy"), 0);
    lobby()->buy(*ShopDataLib::getShopDataById(102));
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getCampbattlescore() == 440; }, 30 * 3));
    EXPECT_TRUE(lastToast().rfind(lang("panel_shop_txt_windword_0"), 0) == 0) << lastToast();
    EXPECT_TRUE(playUntil([] { return !covered(); }, 30));
}

TEST_F(LobbyTest, TheCampShopNamesItsGoodsByTheirRewardKind) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    tapNode(toolkit::findWidget(toolkit::findWidget(lobby()->getChild("top"), "btn_charge"), "btn"));
    ASSERT_TRUE(playUntil([] { return !lobby()->goods().empty(); }, 30 * 3));
    play(3);
    std::vector<std::string> names;
    engine::Node* area = toolkit::findWidget(lobby()->getChild("panel_charge"), "huadong");
    ASSERT_NE(area, nullptr);
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (n->name() == "item_name") names.push_back(text(n));
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(area);
    std::vector<std::string> expected;
    for (const ShopRow* r : lobby()->goods()) expected.push_back(ActivityPanel::getItemByData(r->itemType, r->itemId, 1)->name);
    EXPECT_EQ(names, expected);
    // The blueprint piece is named from its own table.
    EXPECT_EQ(names.back(), PaperPieceDataLib::getDataById(103)->name);
}

class MeritTest : public LobbyTest {
protected:
    void adjust(nlohmann::json& j) const override {
        j["campbattle"]["score"] = 150;
        nlohmann::json merit = nlohmann::json::array();
        for (int i = 0; i < 25; ++i)
            merit.push_back({{"name", "Fleet " + std::to_string(i + 1)}, {"camp", 1}, {"score", 1000 - 10 * i}, {"level", 30},
                             {"head", 102}, {"power", 9000}, {"guild", i == 0 ? "Tide" : ""}, {"militaryrank", 2}});
        merit.push_back({{"name", "Other camp"}, {"camp", 2}, {"score", 5000}});
        j["campbattle"]["merit"] = merit;
    }
    static engine::Node* merit(std::string_view n) { return toolkit::findWidget(lobby()->getChild("panel_zhangongRank"), n); }
};

TEST_F(MeritTest, TheMeritTabAsksForTheOwnCampsRankingAndShowsItsFirstTen) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_EQ(PlayerOptData::getCamp(), 1);
    platform::Log::clear();
    tapNode(toolkit::findWidget(toolkit::findWidget(lobby()->getChild("top"), "btn_zhangong"), "btn"));
    EXPECT_EQ(sent("DceRankList"), 1);
    EXPECT_EQ(text(merit("txt_currentRank")), lang("panel_rank_txt_comment_2"));
    ASSERT_TRUE(playUntil([] { return lobby()->meritRows().size() == 10u; }, 30 * 3)) << "the first ten of 26";
    const auto* first = std::any_cast<RankPlayer>(&lobby()->meritRows().front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Fleet 1");
    EXPECT_EQ(first->rank(), 1);
    for (const auto& row : lobby()->meritRows()) EXPECT_EQ(std::any_cast<RankPlayer>(row).camp(), 1);
    // Merit 150 stands behind the 25 fleets of the camp: not among the ten.
    EXPECT_EQ(text(merit("txt_currentRank")), lang("panel_rank_txt_comment_2"));
    EXPECT_EQ(text(merit("txt_zhangong")), "150");
    // Every visit of the tab asks again.
    tapNode(toolkit::findWidget(toolkit::findWidget(lobby()->getChild("top"), "btn_camp"), "btn"));
    tapNode(toolkit::findWidget(toolkit::findWidget(lobby()->getChild("top"), "btn_zhangong"), "btn"));
    EXPECT_EQ(sent("DceRankList"), 2);
}

TEST_F(LobbyTest, TheRulesOpenOverTheLobbyAndLeaveItAsItWas) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    engine::Node* link = toolkit::findWidget(lobby()->getChild("top"), "btn_desc");
    tapNode(link);
    play(3);
    ASSERT_NE(CampBattleDescPanel::instance(), nullptr);
    EXPECT_TRUE(shown(lobby()->layout()));
    CampBattleDescPanel::open();  // a second opening changes nothing
    CampBattleDescPanel::instance()->closePanel();
    play(3);
    EXPECT_EQ(CampBattleDescPanel::instance(), nullptr);
    EXPECT_NE(lobby(), nullptr);
}

}  // namespace
