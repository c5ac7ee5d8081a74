// The camp battle's other screens against the stand-in: the report list with its cap of 50 and
// its four tabs, the lobby outside the battle's window with its camp ranking, countdown and
// camp shop, and the rules.

#include "campbattle_env.h"

#include "frame/ColorLabel.h"
#include "frame/TimeText.h"
#include "player/PlayerOptData.h"
#include "shop/ShopTables.h"
#include "social.pb.h"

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
    EXPECT_TRUE(CampBattleSystem::getBattleReportList(0).empty());
    for (int i = 0; i < 30; ++i) server().sendToAll(report(11, {"6", "Hale Everett", "3", "10", "20", "0"}));
    for (int i = 0; i < 20; ++i) server().sendToAll(report(12, {"Tobin Crane", "2", "4", "15", "0"}));
    server().sendToAll(report(14, {"1002", "3", "6", "12", "1", "9", "1"}));
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::getBattleReportList(3).size() == 1; }, 30 * 3));
    EXPECT_EQ(CampBattleSystem::getBattleReportList(0).size(), 50u);
    EXPECT_EQ(CampBattleSystem::getBattleReportList(1).size(), 29u) << "the oldest attack report made room";
    EXPECT_EQ(CampBattleSystem::getBattleReportList(2).size(), 20u);
    EXPECT_TRUE(CampBattleSystem::getBattleReportList(4).empty());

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
    EXPECT_FALSE(CampBattleSystem::isOpen());
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr);
}

TEST_F(LobbyTest, TheCampShopSellsForCampScoreWithinItsLimits) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    tapNode(toolkit::findWidget(toolkit::findWidget(lobby()->getChild("top"), "btn_charge"), "btn"));
    ASSERT_TRUE(playUntil([] { return !lobby()->goods().empty(); }, 30 * 3));
    std::vector<int> ids;
    for (const ShopRow* r : lobby()->goods()) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<int>{102, 101, 103})) << "by order";
    EXPECT_EQ(text(lobby()->getChild("panel_charge")->getChildByName("txt_sw")), "500");
    // A level above the player's is refused first.
    lobby()->buy(*ShopDataLib::getShopDataById(103));
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_2"));
    EXPECT_EQ(sent("DceBuy"), 0);
    lobby()->buy(*ShopDataLib::getShopDataById(102));
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::getCampbattlescore() == 440; }, 30 * 3));
    EXPECT_TRUE(lastToast().rfind(lang("panel_shop_txt_windword_0"), 0) == 0) << lastToast();
    EXPECT_TRUE(playUntil([] { return !covered(); }, 30));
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
