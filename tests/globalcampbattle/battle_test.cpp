// The cross-server battle where it differs from the camp battle, through the running client: the
// camp the battle centre assigns (the map's markers, the notice once, the HUD and the summary), the
// battle centre of the level bracket, the refusal that shuts out the state, the death cool-down on
// any screen and its clearing at a home port, the loss-count buff, reports naming their ports as
// the camp battle's do, and the end request alone in its tick.

#include "globalcamp_env.h"
#include "../campbattle/report_rows.h"

#include "support/NodeCheck.h"

#include "toolkit/Alerts.h"
#include "frame/Toasts.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "social/RadioSystem.h"
#include "frame/ColorLabel.h"

#include "social.pb.h"

namespace {

using namespace globaltest;

class GlobalBattleTest : public GlobalEnv {};

TEST_F(GlobalBattleTest, TheAssignedCampDecidesTheMarkersAndIsAnnouncedOnce) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(PlayerOptData::getCamp(), 1);
    EXPECT_EQ(GlobalCampBattleSystem::getCurrentCamp(), 2);
    EXPECT_TRUE(GlobalCampBattleSystem::battle().isOpen());
    // From home port 2: port 8 of the player's own camp 1 is an enemy port here, port 9 a friend's.
    ASSERT_NE(gport(8), nullptr);
    EXPECT_EQ(gport(8)->checkCanOpt(), GlobalCampBattleSystem::OPT_ATK);
    EXPECT_EQ(gport(9)->checkCanOpt(), GlobalCampBattleSystem::OPT_MOV);
    EXPECT_FALSE(gport(4)->checkCanOpt().has_value()) << "not next to port 2";
    // The map was centred in its first frame; the notice came with it, once.
    EXPECT_FALSE(GlobalCampBattleSystem::battle().needPosition());
    EXPECT_EQ(platform::Log::count(notice(2)), 1);
    seconds(21);  // two state messages later
    EXPECT_EQ(platform::Log::count(notice(2)), 1);
    // The HUD shows the camp of this battle; the camp battle's own map is untouched.
    EXPECT_EQ(text(ghud("currentCamp", "txt_camp")), lang("panel_personinf_txt_camp_2"));
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr) << "the camp battle's HUD is not up";
    EXPECT_TRUE(CampBattlePortOptData::getPortList().empty());
    // Without a centre in the entry reply, the player's level bracket names it.
    EXPECT_EQ(GlobalCampBattleSystem::getCenterId(), 1);
}

TEST_F(GlobalBattleTest, AnAttackOpensTheCrossServerResultAndAMoveSetsTheMoveCoolDown) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    tapPort(8);  // camp 1's, the player's own camp outside this battle
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleOverPanel::instance() != nullptr; }, 30 * 3));
    EXPECT_EQ(sent("DceCenterCampBattleMove"), 1);
    EXPECT_EQ(sent("DceCampBattleMove"), 0);
    EXPECT_EQ(CampBattleOverPanel::instance(), nullptr) << "the camp battle's result stays closed";
    EXPECT_EQ(GlobalCampBattleSystem::battle().getCdType(), GlobalCampBattleSystem::CD_ATTACK);
    seconds(3.5);
    ASSERT_NE(GlobalCampBattleOverPanel::instance(), nullptr);
    EXPECT_FALSE(shown(GlobalCampBattleOverPanel::instance()->getChild("txt_honour"))) << "no honour row";
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleOverPanel::instance() == nullptr; }, 30 * 4));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().actionReady(); }, 30 * 35));
    tapPort(9);
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCurrentPortId() == 9; }, 30 * 12));
    EXPECT_EQ(GlobalCampBattleSystem::battle().getCdType(), GlobalCampBattleSystem::CD_MOVE);
    seconds(1.1);
    EXPECT_EQ(text(ghud("cd", "txt_cdTimeTitle")), lang("ui_campBattle_cdType1"));
    EXPECT_FALSE(shown(ghud("cd", "btn_clear")));
}

TEST_F(GlobalBattleTest, AClickOnAPortsSailMarkerSendsNothingAndOneOnThePortMoves) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_NO_FATAL_FAILURE(clickMarker(GlobalCampBattleScene::instance(), 9, lang("ui_campBattle_opt_mov_name")));
    play(3);
    EXPECT_EQ(sent("DceCenterCampBattleMove"), 0);
    tapPort(9);
    EXPECT_EQ(sent("DceCenterCampBattleMove"), 1);
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCurrentPortId() == 9; }, 30 * 12));
}

// Scouting and the blood buff of the cross-server map go out as the cross-server purchase, each
// with its own type, and each is granted as what was bought.
TEST_F(GlobalBattleTest, ScoutingAndTheBloodBuffAreBoughtEachWithItsType) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);  // the purchases show from the first refresh
    if (!shown(ghud("topRight", "optPanel"))) tapNode(ghud("topRight", "optBtn/btn"));
    ASSERT_TRUE(shown(ghud("topRight", "optPanel")));
    tapNode(ghud("optPanel", "btn_detect/btn"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getDetectTime() > 0; }, 30 * 3)) << "scouting";
    EXPECT_EQ(GlobalCampBattleSystem::battle().getBloodTimes(), 0);
    ASSERT_TRUE(playUntil([] { return !covered(); }, 30));
    tapNode(ghud("optPanel", "btn_blood/btn"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getBloodTimes() > 0; }, 30 * 3)) << "the blood buff";
    EXPECT_EQ(sent("DceCenterCampBattleBuy"), 2);
    EXPECT_EQ(sent("DceCampBattleBuy"), 0);
}

class DeathTest : public GlobalEnv {
protected:
    void adjustGlobal(nlohmann::json& g) const override {
        g["timetable"] = nlohmann::json::array({{{"at", 10}, {"notice", {"1001", "Lantern Bay", "0", "3", "1"}}}});
    }
};

TEST_F(DeathTest, ADeathAtAHomePortOffersTheClearingAndAClearedCoolDownAllowsMovesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleDeadMsgPanel::instance() != nullptr; }, 30 * 15));
    EXPECT_EQ(GlobalCampBattleDeadMsgPanel::instance()->killer(), "Corsair Vane") << "the camp battle's NPC table";
    EXPECT_EQ(GlobalCampBattleSystem::battle().getCdType(), GlobalCampBattleSystem::CD_DEAD);
    EXPECT_FALSE(GlobalCampBattleSystem::battle().actionReady());
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCurrentPortId() == 2; }, 30 * 12));
    // The notice covers the map; behind it the clearing waits.
    GlobalCampBattleDeadMsgPanel::onCloseBtnClicked();
    ASSERT_TRUE(playUntil([] { return shown(ghud("cd", "btn_clear")); }, 30 * 2));
    EXPECT_EQ(text(ghud("cd", "txt_cdTimeTitle")), lang("ui_campBattle_cdType3"));
    EXPECT_EQ(text(ghud("cd", "btn_clear/txt_name")), lang("ui_campBattle_cdClear", 20));
    EXPECT_FALSE(shown(ghud("topRight", "optBtn")));
    EXPECT_FALSE(shown(ghud("topRight", "optPanel")));
    tapNode(ghud("cd", "btn_clear/btn"));
    ASSERT_TRUE(GlobalSystem::alertOpen());
    engine::Node* ok = toolkit::findWidget(GlobalSystem::openAlertNode(), GlobalSystem::ALERT_OK);
    ASSERT_NE(ok, nullptr);
    tapNode(toolkit::findWidget(ok, GlobalSystem::ALERT_OK_BUTTON));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCdTime() == 0; }, 30 * 3));
    EXPECT_EQ(sent("DceClearCenterCampBattleCD"), 1);
    EXPECT_TRUE(GlobalCampBattleSystem::battle().actionReady());
    EXPECT_EQ(GlobalCampBattleSystem::battle().getCdType(), GlobalCampBattleSystem::CD_CLEARED);
    play(31);
    EXPECT_EQ(GlobalCampBattleSystem::battle().getCdTime(), 0);
    EXPECT_FALSE(shown(ghud("topRight", "cd")));
    EXPECT_TRUE(shown(ghud("topRight", "optBtn"))) << "the options come back as the player left them";
    EXPECT_TRUE(shown(ghud("topRight", "optPanel")));
    tapPort(9);
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCurrentPortId() == 9; }, 30 * 12));
}

class RefusedClearTest : public DeathTest {
protected:
    void adjustGlobal(nlohmann::json& g) const override {
        DeathTest::adjustGlobal(g);
        g["clearcd"] = 3;
    }
};

class RefusedClearCodeTest : public DeathTest {
protected:
    void adjustGlobal(nlohmann::json& g) const override {
        DeathTest::adjustGlobal(g);
        g["clearcd"] = 4;
    }
};

// The text of the base key followed by the code: the text has no place for it, so the code
// comes after it.
TEST_F(RefusedClearCodeTest, AnyOtherRefusalOfTheClearingIsToldWithItsCode) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCdType() == GlobalCampBattleSystem::CD_DEAD &&
                                      GlobalCampBattleSystem::battle().getCdTime() > 0; }, 30 * 15));
    GlobalCampBattleSystem::clearCD();
    ASSERT_TRUE(playUntil([] { return sent("DceClearCenterCampBattleCD") == 1 && !covered(); }, 30 * 3));
    EXPECT_EQ(lastToast(), lang("ui_globalCampBattle_clearCDError") + "4");
    EXPECT_GT(GlobalCampBattleSystem::battle().getCdTime(), 0);
}

TEST_F(RefusedClearTest, ARefusedClearingLeavesTheCoolDownRunning) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCdType() == GlobalCampBattleSystem::CD_DEAD &&
                                      GlobalCampBattleSystem::battle().getCdTime() > 0; }, 30 * 15));
    GlobalCampBattleSystem::clearCD();  // what the alert's OK calls
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_oil_txt_windword_2"); }, 30 * 3));
    EXPECT_GT(GlobalCampBattleSystem::battle().getCdTime(), 0);
    EXPECT_FALSE(GlobalCampBattleSystem::battle().actionReady());
}

TEST_F(GlobalBattleTest, AFleetDestroyedWhileOnAnotherScreenGetsOnlyTheDeadCoolDown) {
    // In the harbour, without entering: the fight notice of a destroyed fleet arrives.
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr; }, 30 * 5));
    DseCenterCampBattleMsg msg;
    msg.set_id(1);
    for (const char* p : {"Hale Everett", "Lantern Bay", "0", "3", "0"}) msg.add_param(p);
    server().sendToAll(msg);
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCdTime() > 0; }, 30 * 2));
    EXPECT_EQ(GlobalCampBattleSystem::battle().getCdType(), GlobalCampBattleSystem::CD_DEAD);
    EXPECT_FALSE(GlobalCampBattleSystem::battle().actionReady());
    EXPECT_EQ(GlobalCampBattleDeadMsgPanel::instance(), nullptr);
}

TEST_F(GlobalBattleTest, TheHubsCardEntersTheMapAndTheEntryClosesTheHub) {
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tapHubCard(ActiveGamePanel::Card::GlobalCampBattle));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleUI::getInstance() != nullptr; })) << "the cross-server map";
    EXPECT_EQ(sent("DceEnterCenterCampBattle"), 1);
    BasePanel::flushClosed();
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr);
}

TEST_F(GlobalBattleTest, AStateMessageNothingAskedForIsTakenAndOpensTheLobby) {
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr; }, 30 * 5));
    DseCenterCampBattleData pushed;
    pushed.set_camp(3);
    pushed.set_deathnum(4);
    server().sendToAll(pushed);
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRankListPanel::getInstance() != nullptr; }, 30 * 2));
    EXPECT_EQ(GlobalCampBattleSystem::getCurrentCamp(), 3);
    EXPECT_EQ(GlobalCampBattleSystem::getDeathnum(), 4);
    EXPECT_EQ(GlobalCampBattleUI::getInstance(), nullptr);
}

TEST_F(GlobalBattleTest, ReportsNameCampBattlePortsAndStayApartFromTheCampBattles) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    DseBroadcast b;
    b.set_type(2);
    b.set_id(13);
    for (const char* p : {"Tobin Crane", "2", "7", "6"}) b.add_param(p);
    server().sendToAll(b);
    ASSERT_TRUE(playUntil([] { return !GlobalCampBattleSystem::battle().getBattleReportList(0).empty(); }, 30 * 2));
    const BroadcastEntry e = GlobalCampBattleSystem::battle().getBattleReportList(0).front();
    ASSERT_TRUE(e.pkgParam.count(3));
    EXPECT_EQ(e.pkgParam.at(3), "Amber Shoal") << "the camp battle map's port 7, as the camp battle names it";
    EXPECT_TRUE(CampBattleSystem::battle().getBattleReportList(0).empty());
    GlobalCampBattleReportListPanel::open();
    ASSERT_NE(GlobalCampBattleReportListPanel::instance(), nullptr);
    EXPECT_EQ(GlobalCampBattleReportListPanel::instance()->shownReports().size(), 1u);
    EXPECT_EQ(CampBattleReportListPanel::instance(), nullptr);
    EXPECT_EQ(platform::Log::count("======pkg:1"), 1);
}

// The cross-server rows wrap at their wider block, drawn to fit beside the title in both window
// sizes: a report wider than the camp battle's block stays on one line, read whole within the list.
using GlobalReportRowsTest = camptest::AtWindowSize<GlobalEnv>;

TEST_P(GlobalReportRowsTest, ARowWiderThanTheCampBattlesStaysOnOneLineWithinTheList) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const std::string sixty = camptest::sixtyLineName(), wide(16, 'W');
    for (const auto& params : {std::vector<std::string>{wide, "3", "6", "12", "1", "9", "0"},
                               std::vector<std::string>{sixty, "2", "7", "6"}}) {
        DseBroadcast b;
        b.set_type(2);
        b.set_id(params.size() == 7 ? 14 : 13);
        for (const std::string& p : params) b.add_param(p);
        server().sendToAll(b);
    }
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getBattleReportList(0).size() == 2; }, 30 * 2));
    tapNode(ghud("bottomRight", "btn_zhanbao/btn_zhanbao"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleReportListPanel::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "");
    const std::vector<camptest::DrawnRow> rows = camptest::drawnReportRows(GlobalCampBattleReportListPanel::instance());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, lang("ui_campBattle_report_lite_othTitle"));
    EXPECT_EQ(rows[0].lines, (std::vector<std::string>{"Tobin Crane", "line 2"}));
    EXPECT_EQ(rows[1].lines, (std::vector<std::string>{wide + " of Glory broke into Gull Point (12) against Justice (9)."}));
    for (const camptest::DrawnRow& r : rows) EXPECT_EQ(r.faults, "") << r.title;
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, GlobalReportRowsTest, ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}),
                         camptest::windowName);

// The cross-server chart read as the camp battle's is: where it opens and at its four corners. The
// player fights for camp 2 from its home port, the chart against its right edge.
class GlobalChartReadingTest : public camptest::AtWindowSize<GlobalEnv> {
protected:
    void readTheChart() {
        ASSERT_NO_FATAL_FAILURE(enterMap());
        seconds(1.1);
        std::string hud;
        std::istringstream faults(testsupport::screenFaults());
        for (std::string line; std::getline(faults, line);)
            if (line.rfind("globalCampBattleUI:", 0) == 0) hud += line + "\n";
        EXPECT_EQ(hud, "");
        EXPECT_EQ(chartFaults(GlobalCampBattleScene::instance()), "");
    }
};

TEST_P(GlobalChartReadingTest, TheChartsNamesReadWhereItOpensAndAtItsCorners) { readTheChart(); }

INSTANTIATE_TEST_SUITE_P(WindowSizes, GlobalChartReadingTest,
                         ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}), camptest::windowName);

// The same for camp 1 from its home port, the chart against its left edge: Crown Atoll stands in the
// top right corner of the wide window, the ports next to the fleet's under the card's column.
class GlobalChartOfTheFirstCampTest : public GlobalChartReadingTest {
protected:
    void adjustGlobal(nlohmann::json& g) const override {
        g["camp"] = 1;
        g["port"] = 1;
    }
};

TEST_P(GlobalChartOfTheFirstCampTest, TheChartsNamesReadWhereItOpensAndAtItsCorners) { readTheChart(); }

INSTANTIATE_TEST_SUITE_P(WindowSizes, GlobalChartOfTheFirstCampTest,
                         ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}), camptest::windowName);

class VipCardTest : public GlobalEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        GlobalEnv::adjust(j);
        j["player"]["viplevel"] = 15;
        j["player"]["militaryranktype"] = 11;
        j["player"]["militaryrankhon"] = 500;  // what the next rank asks
    }
};

TEST_F(VipCardTest, TheVipLevelStandsClearOfTheRankMark) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(shown(ghud("btn_junxian", "vip_img")));
    EXPECT_EQ(cardFaults(GlobalCampBattleUI::getInstance()), "");
}

class BuffTest : public GlobalEnv {
protected:
    void adjustGlobal(nlohmann::json& g) const override { g["buffs"] = nlohmann::json::array({{1, 550}}); }
};

TEST_F(BuffTest, TheFirstBuffShowsWithItsSignAndHundredths) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(text(ghud("buff", "txt_buff")), "Iron Resolve+5.5%");
    EXPECT_TRUE(shown(ghud("buff", "txt_buff")));
    EXPECT_FALSE(shown(ghud("buff", "txt_buffTitle2")));
    seconds(1.5);
    EXPECT_NE(ghud("topRight", "buff/buffEffect"), nullptr);
}

class LossesTest : public GlobalEnv {
protected:
    void adjustGlobal(nlohmann::json& g) const override { g["deathnum"] = 7; }
};

TEST_F(LossesTest, WithoutABuffTheLossesStillToGoShow) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(text(ghud("buff", "txt_buffTitle2")), "3");  // killTimeBuff 5, 7 losses
    EXPECT_TRUE(shown(ghud("buff", "txt_buffTitle1")));
    EXPECT_FALSE(shown(ghud("buff", "txt_buff")));
    EXPECT_EQ(GlobalCampBattleSystem::getDeathnum(), 7);
}

class RefusedEntryTest : public GlobalEnv {
protected:
    void adjustGlobal(nlohmann::json& g) const override { g["enter"] = -1; }
};

TEST_F(RefusedEntryTest, AnEntryRefusalShutsOutTheStateUntilTheNextReply) {
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr; }, 30 * 5));
    GlobalCampBattleSystem::enter();
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::isError(); }, 30 * 3));
    play(15);
    EXPECT_EQ(lastToast(), lang("ui_globalCampBattle_openError"));
    EXPECT_FALSE(covered());
    EXPECT_EQ(GlobalCampBattleUI::getInstance(), nullptr);
    EXPECT_EQ(GlobalCampBattleRankListPanel::getInstance(), nullptr);
    EXPECT_FALSE(GlobalCampBattleSystem::battle().inited()) << "the state message that followed was dropped";
    // Another code clears the error: the next state message opens the lobby.
    DseEnterCenterCampBattle other;
    other.set_res(2);
    server().sendToAll(other);
    EXPECT_TRUE(playUntil([] { return !GlobalCampBattleSystem::isError(); }, 30 * 2));
}

class EndTest : public GlobalEnv {
protected:
    EndTest() { m_time = at(20, 29, 45); }
    void adjustGlobal(nlohmann::json& g) const override { g["assigned"] = false; }
};

TEST_F(EndTest, TheEndRequestGoesOutAloneAndTheSummaryShowsTheCampOfThisBattle) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(platform::Log::count(notice(2)), 0) << "no camp assigned on this entry";
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleEndPanel::instance() != nullptr; }, 30 * 20));
    // No state request went out in a tick that asked for the end.
    const int data = sent("DceCenterCampBattleData");
    seconds(3);
    EXPECT_EQ(sent("DceCenterCampBattleData"), data);
    GlobalCampBattleEndPanel* end = GlobalCampBattleEndPanel::instance();
    EXPECT_EQ(text(end->getChild("txt_camp")), lang("panel_personinf_txt_camp_2"));
    EXPECT_EQ(text(end->getChild("txt_sw")), lang("ui_globalCampBattle_EndPanel_campTitle"));
    EXPECT_EQ(text(end->getChild("txt_campReward1")), lang("ui_globalCampBattle_End_rewardDesc", "2000"));
    EXPECT_EQ(text(end->getChild("txt_campReward2")), lang("ui_globalCampBattle_End_rewardDesc", "1000"));
    EXPECT_EQ(text(end->getChild("txt_defCount")), lang("ui_campBattle_end_defCount", 2));
    EXPECT_FALSE(GlobalCampBattleSystem::battle().isOpen());
    // A second result replaces the first.
    DseCenterCampBattleResult again;
    again.set_defendnum(5);
    server().sendToAll(again);
    ASSERT_TRUE(playUntil([] {
        return GlobalCampBattleEndPanel::instance() && GlobalCampBattleEndPanel::instance()->message().defendnum() == 5;
    }, 30 * 2));
    EXPECT_EQ(GlobalCampBattleEndPanel::instance()->message().defendnum(), 5);
    EXPECT_EQ(text(GlobalCampBattleEndPanel::instance()->getChild("txt_defCount")), lang("ui_campBattle_end_defCount", 5));
}

class AwayEndTest : public EndTest {};

// The cross-server end likewise: no overlay over the connection alert every ten seconds, and no
// end request queued for each second spent away.
TEST_F(AwayEndTest, TheServerGoneAtTheEndLeavesTheConnectionAlertUsable) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_NO_FATAL_FAILURE(endWhileTheServerIsAway(ID_DceCenterCampBattleResult,
                                                    [] { return GlobalCampBattleEndPanel::instance() != nullptr; }));
    EXPECT_FALSE(GlobalCampBattleSystem::battle().isOpen());
}

class SilentEndTest : public EndTest {};

// Each tick of the end arms the ten-second time-out again and puts the overlay up: without a
// result it goes with its toast, and the next tick's request covers the map again, with no state
// request in between.
TEST_F(SilentEndTest, WithoutAResultTheOverlayTimesOutAndTheNextEndRequestPutsItUpAgain) {
    int asked = 0;  // by the server's count: the log keeps only its latest lines
    int syncs = 0;
    server().on(ID_DceCenterCampBattleResult, [&asked](standin::Connection&, google::protobuf::Message&) { ++asked; });
    ASSERT_NO_FATAL_FAILURE(enterMap());
    followClientClock();  // the heartbeat does not set the clock back before the end
    ASSERT_TRUE(playUntil([&asked] { return asked > 0; }, 30 * 30));
    EXPECT_TRUE(covered());
    const auto state = server().reply(ID_DceCenterCampBattleData);
    server().on(ID_DceCenterCampBattleData, [&syncs, state](standin::Connection& c, google::protobuf::Message& m) {
        ++syncs;
        state(c, m);
    });
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("loading_frame_error_1"); }, 30 * 12));
    EXPECT_GE(asked, 9);
    ASSERT_TRUE(playUntil([] { return !covered(); }, 30)) << "the overlay's hiding";
    ASSERT_TRUE(playUntil([] { return covered(); }, 30 * 2)) << "the next end request puts it up again";
    seconds(12);
    EXPECT_GE(asked, 22) << "one end request a second";
    EXPECT_EQ(syncs, 0) << "no state request while the end is asked for";
    EXPECT_TRUE(GlobalCampBattleSystem::battle().isOpen());
}

class LobbyTest : public GlobalEnv {
protected:
    LobbyTest() { m_time = at(19, 0); }
};

TEST_F(LobbyTest, OutsideTheWindowTheLobbyOpensWithTheWindowAsTheServerWritesIt) {
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr; }, 30 * 5));
    GlobalCampBattleSystem::enter();
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRankListPanel::getInstance() != nullptr; }, 30 * 3));
    EXPECT_EQ(GlobalCampBattleUI::getInstance(), nullptr);
    EXPECT_EQ(CampBattleRankListPanel::getInstance(), nullptr);
    GlobalCampBattleRankListPanel* lobby = GlobalCampBattleRankListPanel::getInstance();
    engine::Node* camp = lobby->getChild("panel_campRank");
    EXPECT_EQ(text(toolkit::findWidget(camp, "txt_desc")), lang("ui_globalCampBattle_RankPanel_desc", "20:00", "20:30"));
    engine::Node* merit = lobby->getChild("panel_zhangongRank");
    EXPECT_EQ(text(toolkit::findWidget(merit, "txt_level")),
              lang("ui_globalCampBattle_RankPanel_title", "1-49" + lang("ui_globalCampBattle_RewardPanel_ji")));
    // The countdown to 20:00 runs on the enter button.
    ASSERT_TRUE(playUntil([camp] { return shown(toolkit::findWidget(camp, "btn_enter")); }, 30 * 3));
    EXPECT_FALSE(shown(toolkit::findWidget(camp, "txt_enter")));
}

}  // namespace

namespace {

using namespace globaltest;

TEST_F(LobbyTest, TheMeritReplyFillsThePlacesItHasRowsFor) {
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr; }, 30 * 5));
    GlobalCampBattleSystem::enter();
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRankListPanel::getInstance() != nullptr; }, 30 * 3));
    GlobalCampBattleRankListPanel* lobby = GlobalCampBattleRankListPanel::getInstance();
    lobby->askMeritRank();
    EXPECT_EQ(sent("DceCenterCampBattleRankList"), 1);
    EXPECT_EQ(lobby->page(), 1) << "the page waits for the answer";
    DseRankList reply;
    reply.set_type(8);
    for (const char* name : {"Mira Vance", "Orrin Hale"}) {
        RankPlayer* p = reply.mutable_data()->add_list();
        p->set_name(name);
        p->set_score(900);
        p->set_power(52000);
        p->set_head(205);
    }
    server().sendToAll(reply);
    ASSERT_TRUE(playUntil([lobby] { return lobby->page() == 2; }, 30 * 2));
    EXPECT_FALSE(covered());
    engine::Node* page = lobby->getChild("panel_zhangongRank");
    auto place = [page](int n, const char* w) { return toolkit::findWidget(toolkit::findWidget(page, "top" + std::to_string(n)), w); };
    EXPECT_EQ(text(place(1, "txt_name")), "Mira Vance");
    EXPECT_EQ(text(place(2, "txt_zhangong")), lang("ui_globalCampBattle_RewardPanel_zhangongTile", 900));
    EXPECT_TRUE(shown(place(2, "light")));
    EXPECT_FALSE(shown(place(3, "txt_name")));
    EXPECT_FALSE(shown(place(3, "light")));
    EXPECT_TRUE(shown(place(3, "back")));
    EXPECT_EQ(lobby->meritList().size(), 2u);
}

}  // namespace

namespace {

using namespace globaltest;

class UnknownPortTest : public GlobalEnv {
protected:
    void adjustGlobal(nlohmann::json& g) const override { g["port"] = 99; }
};

TEST_F(UnknownPortTest, ACurrentPortOffTheMapIsToldOnEveryRefreshAndTheRestIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const std::string told = "港口位置为空:99";
    auto toldNow = [&told] {
        for (const auto& t : GlobalSystem::liveToasts())
            if (testsupport::toastText(t.get()) == told) return true;
        return false;
    };
    EXPECT_TRUE(toldNow());
    EXPECT_EQ(GlobalCampBattleScene::instance()->markerPort(), 0);
    EXPECT_NE(GlobalCampBattleScene::instance()->portNode(2), nullptr);
    // The toast fades; the next state message's refresh tells it again.
    ASSERT_TRUE(playUntil([&] { return !toldNow(); }, 30 * 12));
    EXPECT_TRUE(playUntil(toldNow, 30 * 12));
}

}  // namespace
