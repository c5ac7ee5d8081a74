// The camp battle against the stand-in, on the test clock: the harbour's button from 300 s before
// the start, entering the map from the harbour, moves and attacks with their cool-downs, the order
// of the per-second step, scouting and the blood buff with their refusals (a purchase of no kind
// among them), fight notices and the other camps' captures that the stand-in's timetable plays.

#include "campbattle_env.h"

#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "engine/Sprite.h"

#include "campbattle.pb.h"
#include "social.pb.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace camptest;

class OpeningTest : public CampEnv {
protected:
    OpeningTest() { m_time = at(19, 54, 50); }
};

TEST_F(OpeningTest, TheHarbourOffersTheBattleFromFiveMinutesBeforeItsStart) {
    BaseUI* ui = BaseUI::current();
    seconds(3);
    EXPECT_FALSE(CampBattleSystem::isStart());
    EXPECT_FALSE(shown(ui->widget("topLeft", "btn_pacific")));
    // 19:55:00 is 300 s before the start: from then on the button shows.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::isStart(); }, 30 * 12));
    EXPECT_GE(PlayerOptData::getOldServerTime(), at(19, 55));
    EXPECT_LE(PlayerOptData::getOldServerTime(), at(19, 55, 1));
    ASSERT_TRUE(playUntil([ui] { return shown(ui->widget("topLeft", "btn_pacific")); }, 30 * 2));
    // Before the start the server keeps the player out: the lobby counts down to 20:00.
    tapNode(ui->widget("topLeft", "btn_pacific/btn"));
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return CampBattleRankListPanel::getInstance() != nullptr; }));
    EXPECT_TRUE(playUntil([] { return !covered(); }, 30));
    EXPECT_FALSE(CampBattleSystem::battle().isOpen());
    seconds(1.1);
    engine::Node* enter = CampBattleRankListPanel::getInstance()->getChild("btn_enter");
    ASSERT_TRUE(shown(enter));
    EXPECT_TRUE(shown(toolkit::findWidget(enter, "txt_time")));
    EXPECT_FALSE(shown(toolkit::findWidget(enter, "txt_enter")));
    // Between four and five minutes to go, as hours, minutes and seconds.
    const long long left = at(20, 0) - PlayerOptData::getOldServerTime();
    ASSERT_GE(left, 240);
    ASSERT_LT(left, 300);
    const int secs = static_cast<int>(left - 240);
    EXPECT_EQ(text(toolkit::findWidget(enter, "txt_time")), "00:04:" + std::to_string(secs / 10) + std::to_string(secs % 10));
}

class LowLevelTest : public OpeningTest {
protected:
    void adjust(nlohmann::json& j) const override { j["player"]["level"] = 9; }
};

TEST_F(LowLevelTest, APlayerBelowTheLevelIsNotOffered) {
    ASSERT_LT(PlayerOptData::getLevel(), CampBattleBaseDataLib::getData().reqLevel);
    seconds(15);
    EXPECT_FALSE(CampBattleSystem::isStart());
    EXPECT_FALSE(shown(BaseUI::current()->widget("topLeft", "btn_pacific")));
}

class UnaskedStateTest : public CampEnv {
protected:
    UnaskedStateTest() { m_time = at(19, 0); }
};

TEST_F(UnaskedStateTest, AStateMessageNothingAskedForIsTakenAndOpensTheLobby) {
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr; }, 30 * 5));
    DseCampBattleData pushed;
    pushed.set_starttime("|20|00");
    CampData* camp = pushed.add_camplist();
    camp->set_campid(2);
    camp->set_resource(700);
    server().sendToAll(pushed);
    ASSERT_TRUE(playUntil([] { return CampBattleRankListPanel::getInstance() != nullptr; }, 30 * 2));
    EXPECT_EQ(CampBattleSystem::battle().getServerCampList().at(2).resource(), 700);
    EXPECT_EQ(CampBattleSystem::battle().getStartTime(), (std::vector<std::string>{"20", "00"}));
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr);
}

class MapTest : public CampEnv {};

TEST_F(MapTest, EnteringShowsTheFleetsPortTheCampsAndTheirCounts) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    EXPECT_EQ(sent("DceEnterCampBattle"), 1);
    EXPECT_TRUE(CampBattleSystem::battle().isOpen());
    EXPECT_FALSE(covered());
    EXPECT_EQ(CampBattleSystem::battle().getCurrentPortId(), 4);
    EXPECT_EQ(CampBattleScene::instance()->markerPort(), 4);
    EXPECT_EQ(port(4)->camp, 1);
    EXPECT_EQ(port(8)->camp, 2);
    EXPECT_EQ(port(6)->camp, 0);
    // Counts: only the own camp's ports other than its centre, no scouting running.
    EXPECT_TRUE(shown(CampBattleScene::instance()->portNode(4)->portNum.get()));
    EXPECT_EQ(CampBattleScene::instance()->portNode(4)->portNum->string(), "12");
    EXPECT_FALSE(shown(CampBattleScene::instance()->portNode(1)->portNum.get()));
    EXPECT_FALSE(shown(CampBattleScene::instance()->portNode(8)->portNum.get()));
    // Markers on the neighbours of port 4 but not on its camp centre.
    EXPECT_NE(CampBattleScene::instance()->portNode(5)->optTypeIcon, nullptr);
    EXPECT_NE(CampBattleScene::instance()->portNode(31)->optTypeIcon, nullptr);
    EXPECT_EQ(CampBattleScene::instance()->portNode(1)->optTypeIcon, nullptr);
    EXPECT_EQ(CampBattleScene::instance()->portNode(8)->optTypeIcon, nullptr);
    // A port's marker bobs from the icon's top edge up to 30 px over it, also on port 31, next to
    // the fleet, which holds a boss: the boss's timer stands 20 px over the boss's name.
    const CampBattleScene::PortNode* five = CampBattleScene::instance()->portNode(5);
    ASSERT_TRUE(five->optTypeIcon && !five->boss);
    const CampBattleScene::PortNode* boss = CampBattleScene::instance()->portNode(31);
    ASSERT_TRUE(boss->boss && boss->optTypeIcon && boss->bossTime);
    auto* bossName = boss->boss->getChildByName<engine::Label>("name");
    ASSERT_NE(bossName, nullptr);
    EXPECT_FLOAT_EQ(boss->bossTime->position().y - bossName->position().y, 20.f);
    for (int frame = 0; frame < 30; ++frame) {
        for (const CampBattleScene::PortNode* p : {five, boss}) {
            const float top = p->icon->position().y + p->icon->contentSize().height / 2;
            EXPECT_FLOAT_EQ(p->optTypeIcon->position().x, p->icon->position().x - 2);
            EXPECT_GE(p->optTypeIcon->position().y, top - 0.01f) << p->node->name();
            EXPECT_LE(p->optTypeIcon->position().y, top + 30.01f) << p->node->name();
        }
        play(1);
    }
    // Names stand on the icon's bottom edge and counts, 18 or 24 points alike, half the name's
    // 35.7-high box and 5 px under the name's centre.
    for (int id : {4, 31, 1}) {
        const CampBattleScene::PortNode* p = CampBattleScene::instance()->portNode(id);
        ASSERT_EQ(p->portName->fontSize(), id == 1 ? 24 : 18) << id;
        EXPECT_FLOAT_EQ(p->portName->position().y, p->icon->position().y - p->icon->contentSize().height / 2) << id;
        EXPECT_FLOAT_EQ(p->portNum->position().y, p->portName->position().y - 35.7f / 2 - 5) << id;
    }
    // The HUD: three camps, ports less their centre, the current port, the buffs.
    EXPECT_EQ(text(hud("ziyuan", "txt_res2")), "1500");
    EXPECT_EQ(text(hud("ziyuan", "txt_port1")), "2");
    EXPECT_EQ(text(hud("bottomLeft", "txt_current")), CampBattleMapDataLib::getDataById(4)->name);
    EXPECT_TRUE(shown(hud("topRight", "buff")));
    EXPECT_EQ(text(hud("buff", "txt_buff2")), lang("ui_campBattle_buff2", "- 5%"));
}

// The map's camp rows and the lobby's camp cards name the camps alike.
TEST_F(MapTest, TheHudAndTheLobbyNameTheCampsAlike) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    tapNode(hud("bottomRight", "btn_paihangbang/btn_paihangbang"));
    ASSERT_TRUE(playUntil([] { return CampBattleRankListPanel::getInstance() != nullptr; }, 30 * 2));
    engine::Node* page = CampBattleRankListPanel::getInstance()->getChild("panel_campRank");
    for (int camp = 1; camp <= 3; ++camp) {
        const std::string n = std::to_string(camp);
        EXPECT_EQ(text(hud("ziyuan", "txt_camp" + n)), text(toolkit::findWidget(toolkit::findWidget(page, "lite" + n), "txt_name")))
            << camp;
    }
}

TEST_F(MapTest, AMoveStartsItsCoolDownAndTheNextStateMovesTheFleet) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    tapPort(5);
    EXPECT_EQ(sent("DceCampBattleMove"), 1);
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return !CampBattleSystem::battle().actionReady(); }, 30));
    const long long replied = PlayerOptData::getOldServerTime();
    const int moveCD = CampBattleBaseDataLib::getData().moveCD;
    // moveCD + 1, of which the tick of the reply's second may already have taken one.
    const int cd = CampBattleSystem::battle().getCdTime();
    EXPECT_GE(cd, moveCD);
    EXPECT_LE(cd, moveCD + 1);
    EXPECT_TRUE(playUntil([] { return !covered(); }, 30));
    seconds(1);
    EXPECT_TRUE(shown(hud("topRight", "cd")));
    // The cool-down shown: checked below against the seconds until the fleet may move again.
    const std::string shownCd = text(hud("cd", "txt_cdTime"));
    const long long shownAt = PlayerOptData::getOldServerTime();
    // During the cool-down a tap is refused on the client.
    tapPort(31);
    EXPECT_EQ(lastToast(), lang("ui_campBattle_opt_movError"));
    EXPECT_EQ(sent("DceCampBattleMove"), 1);
    // The next state request (10 s after entering) brings the fleet to port 5.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getCurrentPortId() == 5; }, 30 * 12));
    play(20);
    EXPECT_EQ(CampBattleScene::instance()->markerPort(), 5);
    EXPECT_EQ(CampBattleScene::instance()->portNode(4)->myPoint, nullptr);
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().actionReady(); }, 30 * 12));
    EXPECT_EQ(PlayerOptData::getOldServerTime() - replied, cd);
    EXPECT_EQ(shownCd, lang("ui_campBattle_cd", PlayerOptData::getOldServerTime() - shownAt));
    EXPECT_EQ(CampBattleSystem::battle().getCdTime(), 0);
    EXPECT_FALSE(shown(hud("topRight", "cd")));
}

// Only a port's centre within 50 px acts: a click on the word "Sail" of the marker over it, higher
// up, sends nothing; a tap on the port sends the move, and the next state brings the fleet there.
TEST_F(MapTest, ATapOnAPortsCentreMovesTheFleetThereAndItsMarkersWordDoesNot) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_NO_FATAL_FAILURE(clickMarker(CampBattleScene::instance(), 5, lang("ui_campBattle_opt_mov_name")));
    play(3);
    EXPECT_EQ(sent("DceCampBattleMove"), 0);
    tapPort(5);
    EXPECT_EQ(sent("DceCampBattleMove"), 1);
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getCurrentPortId() == 5; }, 30 * 12));
}

TEST_F(MapTest, AnAttackOnAPortOfAnotherCampShowsTheFightAndItsLongerCoolDown) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    // 20 s into the battle camp 3 takes port 6, next to the fleet: the state of 20 s shows it.
    ASSERT_TRUE(playUntil([] { return port(6) && port(6)->camp == 3; }, 30 * 25));
    play(2);
    ASSERT_NE(CampBattleScene::instance()->portNode(6)->optTypeIcon, nullptr);
    EXPECT_EQ(port(6)->checkCanOpt(), CampBattleSystem::OPT_ATK);
    const int before = CampBattleSystem::battle().getMorale();
    tapPort(6);
    ASSERT_TRUE(playUntil([] { return CampBattleOverPanel::instance() != nullptr; }, 30 * 2));
    const int battleCD = CampBattleBaseDataLib::getData().battleCD;
    EXPECT_GE(CampBattleSystem::battle().getCdTime(), battleCD);
    EXPECT_LE(CampBattleSystem::battle().getCdTime(), battleCD + 1);
    EXPECT_GT(before, 0);
    CampBattleOverPanel* over = CampBattleOverPanel::instance();
    EXPECT_FALSE(shown(over->getChild("battleOver")));
    // The lines face each other: the defender's ships mirrored and one image width left of their
    // places, each firing mirrored 30 px to its left; the attacker's fire 30 px to their right.
    seconds(1.05);
    engine::Node* ships = over->getChild("shipBattle");
    ASSERT_NE(ships, nullptr);
    std::vector<engine::Sprite*> flashes;
    for (const auto& c : ships->children())
        if (c->name().rfind("battle_fire", 0) == 0) flashes.push_back(dynamic_cast<engine::Sprite*>(c.get()));
    const float leftX[] = {-624.5f, -566.5f, -504.5f, -566.5f, -624.5f}, rightX[] = {93.5f, 35.45f, -26.5f, 35.45f, 93.5f};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        for (bool left : {true, false}) {
            auto* ship = dynamic_cast<engine::Sprite*>(over->getChild((left ? "left_ship" : "right_ship") + std::to_string(i)));
            ASSERT_NE(ship, nullptr);
            EXPECT_EQ(ship->isFlippedX(), !left);
            const float x = left ? leftX[i - 1] : rightX[i - 1] - ship->contentSize().width;
            EXPECT_NEAR(ship->position().x, x, 0.01);
            const float fireX = left ? x + 30 : x - 30;
            const auto flash = std::find_if(flashes.begin(), flashes.end(), [&](engine::Sprite* f) {
                return f && std::abs(f->position().x - fireX) < 0.01f && std::abs(f->position().y - ship->position().y) < 0.01f;
            });
            ASSERT_NE(flash, flashes.end()) << (left ? "left" : "right");
            EXPECT_EQ((*flash)->isFlippedX(), !left);
        }
    }
    seconds(2.05);
    EXPECT_TRUE(shown(over->getChild("battleOver")));
    // The first attack: 50 merit with 20 extra of the first row, 4 more attacks earn extra.
    EXPECT_EQ(text(over->getChild("txt_zhangong")), "+ 30");
    EXPECT_EQ(text(over->getChild("txt_erwai")), "+20");
    EXPECT_EQ(text(over->getChild("txt_erwaiCount")), lang("ui_campBattle_over_ewaiCount", 4));
    EXPECT_EQ(text(over->getChild("txt_honour")), "+ 12");
    EXPECT_EQ(over->streak(), nullptr);  // a streak of one
    EXPECT_FALSE(shown(over->getChild("txt_kill")));
    seconds(2.6);
    EXPECT_EQ(CampBattleOverPanel::instance(), nullptr);
}

TEST_F(MapTest, TheStepRunsTheCoolDownBeforeTheSyncEveryTenSeconds) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const int first = sent("DceCampBattleData");
    const long long start = PlayerOptData::getOldServerTime();
    ASSERT_TRUE(playUntil([&] { return sent("DceCampBattleData") > first; }, 30 * 12));
    const long long one = PlayerOptData::getOldServerTime();
    ASSERT_TRUE(playUntil([&] { return sent("DceCampBattleData") > first + 1; }, 30 * 12));
    EXPECT_EQ(PlayerOptData::getOldServerTime() - one, 10);
    EXPECT_LE(one - start, 10);
    // Away from the map the sync stops; the cool-down still runs.
    tapNode(hud("bottomRight", "btn_return/btn_return"));
    ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && CampBattleUI::getInstance() == nullptr; }));
    const int away = sent("DceCampBattleData");
    seconds(12);
    EXPECT_EQ(sent("DceCampBattleData"), away);
    EXPECT_TRUE(CampBattleSystem::battle().isOpen());
    // A sync answered after the return does not pull the player back to the map.
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr);
    EXPECT_NE(BaseUI::current(), nullptr);
    EXPECT_TRUE(CampBattlePortOptData::getPortList().empty());
}

// Of the syncs in flight when the player leaves, only the answer to the last one, coming within a
// sync's interval, is dropped: a sync the server never answers costs no later state message the
// server sends of its own accord, which brings the map back as any state message of a running
// battle does.
TEST_F(MapTest, OnlyTheAnswerToTheSyncLeftBehindIsDropped) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const standin::Server::Reply answer = server().reply(ID_DceCampBattleData);
    ASSERT_TRUE(answer);
    // The server keeps the syncs it is sent without answering them until told.
    std::vector<standin::Connection*> held;
    server().on(ID_DceCampBattleData, [&held](standin::Connection& c, google::protobuf::Message&) { held.push_back(&c); });
    DceCampBattleData request;
    const auto leaveWithASyncInFlight = [&] {
        const int before = sent("DceCampBattleData");
        ASSERT_TRUE(playUntil([&] { return sent("DceCampBattleData") > before && !held.empty(); }, 30 * 12));
        tapNode(hud("bottomRight", "btn_return/btn_return"));
        ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && CampBattleUI::getInstance() == nullptr; }));
    };

    // Answered two seconds late: the answer does not pull the player back to the map.
    ASSERT_NO_FATAL_FAILURE(leaveWithASyncInFlight());
    seconds(2);
    for (standin::Connection* c : held) answer(*c, request);
    held.clear();
    seconds(2);
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr);
    EXPECT_NE(BaseUI::current(), nullptr);
    // The state the server then sends unasked is taken: the battle runs, so the map shows again.
    server().eachConnection([&](standin::Connection& c) { answer(c, request); });
    ASSERT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr; })) << "the unasked state message";
    play(20);

    // Never answered: a sync's interval on, the server's own state message is not taken for it.
    ASSERT_NO_FATAL_FAILURE(leaveWithASyncInFlight());
    held.clear();
    seconds(12);
    EXPECT_EQ(CampBattleUI::getInstance(), nullptr);
    server().eachConnection([&](standin::Connection& c) { answer(c, request); });
    EXPECT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr; })) << "the unasked state message was dropped";
    server().on(ID_DceCampBattleData, answer);
}

TEST_F(MapTest, ScoutingAndTheBloodBuffArePaidOnceAndRefusedWhileTheyRun) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);  // the purchases show from the first refresh
    const CampBattleBaseRow& base = CampBattleBaseDataLib::getData();
    tapNode(hud("optPanel", "btn_detect/btn"));
    EXPECT_TRUE(covered());
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getDetectTime() > 0; }, 30));
    EXPECT_TRUE(playUntil([] { return !covered(); }, 30));
    EXPECT_EQ(lastToast(), lang("ui_campbattle_detectTimeSucc", base.detectTime));
    // Scouting shows every port's count, the enemy's and the centres' too.
    EXPECT_TRUE(shown(CampBattleScene::instance()->portNode(8)->portNum.get()));
    EXPECT_TRUE(shown(CampBattleScene::instance()->portNode(1)->portNum.get()));
    tapNode(hud("optPanel", "btn_detect/btn"));
    EXPECT_EQ(lastToast(), lang("ui_campbattle_detectTimeUse"));
    EXPECT_EQ(sent("DceCampBattleBuy"), 1);

    const std::string price = text(hud("optPanel", "btn_blood/txt_name"));
    EXPECT_EQ(price, std::to_string(base.bloodCost));
    tapNode(hud("optPanel", "btn_blood/btn"));
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBloodTimes() > 0; }, 30));
    EXPECT_EQ(lastToast(), lang("ui_campbattle_bloodTimeSucc", base.bloodCostMorale));
    EXPECT_TRUE(playUntil([] { return !covered(); }, 30));
    EXPECT_EQ(CampBattleSystem::battle().getBloodTimes(), base.bloodTimes);
    EXPECT_NE(CampBattleScene::instance()->portNode(4)->headEffect, nullptr);
    tapNode(hud("optPanel", "btn_blood/btn"));
    EXPECT_EQ(lastToast(), lang("ui_campbattle_bloodTimeUse"));
    EXPECT_EQ(sent("DceCampBattleBuy"), 2);
    // The next state carries the purchase: the next buff costs one step more.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBloodUseTimes() == 1; }, 30 * 12));
    seconds(1);
    EXPECT_EQ(text(hud("optPanel", "btn_blood/txt_name")), std::to_string(base.bloodCost + base.bloodCostPlus));
}

// A purchase that names nothing to buy is refused, not taken for the blood buff.
TEST_F(MapTest, APurchaseOfNoKindIsRefused) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);
    const int cash = PlayerOptData::getCash();
    SocketSender::send(SocketSender::cleared<DceCampBattleBuy>(ID_DceCampBattleBuy));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("ui_campBattle_buyError1"); }, 30 * 2)) << lastToast();
    const int syncs = sent("DceCampBattleData");
    ASSERT_TRUE(playUntil([syncs] { return sent("DceCampBattleData") > syncs; }, 30 * 12));
    play(5);
    EXPECT_EQ(CampBattleSystem::battle().getBloodTimes(), 0);
    EXPECT_EQ(CampBattleSystem::battle().getBloodUseTimes(), 0);
    EXPECT_EQ(PlayerOptData::getCash(), cash);
}

class PoorTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        j["player"]["cash"] = 10;
        j["campbattle"]["morale"] = 20;
    }
};

TEST_F(PoorTest, PurchasesBeyondTheDiamondsOrTheMoraleAreRefusedOnTheClient) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);
    tapNode(hud("optPanel", "btn_detect/btn"));
    EXPECT_EQ(lastToast(), lang("ui_campBattle_buyError3"));
    tapNode(hud("optPanel", "btn_blood/btn"));
    EXPECT_EQ(lastToast(), lang("ui_campBattle_buyError3"));
    EXPECT_EQ(sent("DceCampBattleBuy"), 0);
    EXPECT_FALSE(covered());
}

class LowMoraleTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override { j["campbattle"]["morale"] = 20; }
};

TEST_F(LowMoraleTest, ABloodBuffNeedsMoreMoraleThanItCosts) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);
    tapNode(hud("optPanel", "btn_blood/btn"));
    EXPECT_EQ(lastToast(), lang("ui_campBattle_buyError4"));
    EXPECT_EQ(sent("DceCampBattleBuy"), 0);
}

TEST_F(MapTest, TheOtherCampsFightNoticeAndReportsReachTheHud) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    // At 40 s a player of camp 3 fights the fleet: the quick message and the morale.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getMorale() == 70; }, 30 * 50));
    ASSERT_EQ(CampBattleUI::getInstance()->quickMessages().size(), 1u);
    EXPECT_EQ(CampBattleUI::getInstance()->quickMessages()[0]->string(),
              lang("ui_campBattle_msg_battle", "Hale Everett", "Gull Point"));
    // The camp broadcasts of 30 s and 50 s are kept as reports, newest first.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getBattleReportList(0).size() == 2; }, 30 * 15));
    EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(0)[0].id, 12);
    EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(2).size(), 1u);
    EXPECT_EQ(CampBattleSystem::battle().getBattleReportList(3).size(), 1u);
    EXPECT_TRUE(CampBattleSystem::battle().getBattleReportList(1).empty());
}

// The notice's text in one colour: the runs of that colour joined (a run may wrap onto the next
// line).
std::string runsIn(engine::Node* content, engine::Color3B colour) {
    std::string out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() == colour) out += l->string();
        for (const auto& c : n->children()) walk(c.get());
    };
    if (content) walk(content);
    return out;
}

class DeadTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        j["campbattle"]["timetable"] = nlohmann::json::array(
            {{{"at", 5}, {"notice", {"1001", "Gull Point", "0", "2", "1"}}}});
    }
};

// A fleet sunk by camp 0: the notice names it all the same, in the grey of the colour list's
// first entry.
class NeutralDeadTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        j["campbattle"]["timetable"] = nlohmann::json::array(
            {{{"at", 5}, {"notice", {"Hale Everett", "Gull Point", "0", "0", "0"}}}});
    }
};

TEST_F(NeutralDeadTest, AFleetSunkByCampZeroShowsTheNoticeWithTheCampInGrey) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return CampBattleDeadMsgPanel::instance() != nullptr; }, 30 * 15));
    CampBattleDeadMsgPanel* notice = CampBattleDeadMsgPanel::instance();
    EXPECT_EQ(text(notice->getChild("txt_title")), lang("ui_campBattle_deadTitle"));
    ASSERT_NE(notice->content(), nullptr);
    EXPECT_EQ(runsIn(notice->content(), engine::Color3B{193, 193, 193}), lang("panel_personinf_txt_camp_0"));
    EXPECT_EQ(runsIn(notice->content(), engine::Color3B{255, 222, 0}), "Hale Everett");
}

TEST_F(DeadTest, AFleetSunkByAComputerCampShowsTheNoticeAndTheDeadCoolDown) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return CampBattleDeadMsgPanel::instance() != nullptr; }, 30 * 15));
    EXPECT_EQ(CampBattleDeadMsgPanel::instance()->killer(), CampBattleNPCDataLib::getDataById(1001)->name);
    EXPECT_EQ(CampBattleSystem::battle().getCdTime(), CampBattleBaseDataLib::getData().deadCD);
    EXPECT_FALSE(CampBattleSystem::battle().actionReady());
    EXPECT_EQ(text(CampBattleDeadMsgPanel::instance()->getChild("txt_title")), lang("ui_campBattle_deadTitle"));
    // The killer's camp in its colour, the killer in yellow.
    std::vector<std::pair<std::string, engine::Color3B>> runs;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty() && l->color() != engine::Colors::Black)
            runs.emplace_back(l->string(), l->color());
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(CampBattleDeadMsgPanel::instance()->content());
    const std::string camp = lang("panel_personinf_txt_camp_2");
    const std::string npc = CampBattleNPCDataLib::getDataById(1001)->name;
    std::string red, yellow;  // a run may wrap onto the next line
    for (const auto& [t, c] : runs) {
        if (c == engine::Color3B{255, 39, 41}) red += t;
        if (c == engine::Color3B{255, 222, 0}) yellow += t;
    }
    EXPECT_EQ(red, camp);
    EXPECT_EQ(yellow, npc);
    tapNode(toolkit::findWidget(CampBattleDeadMsgPanel::instance()->getChild("btn_ok"), "btn_red"));
    play(3);
    EXPECT_EQ(CampBattleDeadMsgPanel::instance(), nullptr);
}

// A private line while the chat is closed shows the HUD's chat badge: 20 frames of 0.04 s, looped.
TEST_F(MapTest, APrivateLineShowsTheChatBadgeTurningThroughItsFrames) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    DseChatMsg line;
    line.set_type(2);
    line.set_uid("20001");
    line.set_name("Isolde Marr");
    line.set_content("tonight?");
    server().sendToAll(line);
    engine::Node* badge = hud("bottomLeft", "btn_chat/chat_flag");
    ASSERT_TRUE(playUntil([badge] { return shown(badge); }, 30 * 2));
    auto frame = [badge] {
        auto* s = dynamic_cast<engine::Sprite*>(badge);
        return s && s->spriteFrame() ? s->spriteFrame()->name : std::string();
    };
    std::set<std::string> seen;
    for (int i = 0; i < 30; ++i) {  // one second: the whole loop and the start of the next
        seen.insert(frame());
        play(1);
    }
    EXPECT_GE(seen.size(), 15u);
    for (const std::string& name : seen) EXPECT_EQ(name.rfind("chat_flag_", 0), 0u) << name;
    EXPECT_TRUE(seen.count("chat_flag_1.png") && seen.count("chat_flag_20.png"));
}

}  // namespace
