// Marks that a record or a screen of another feature redraws through an event, read as the player
// sees them in the whole client against the in-process stand-in: the research centre's after a bag,
// the month card's after its claim, the challenge button's question mark as the hub opens in the
// question round, and the camp battle HUD's rank mark when a promotion comes in reach.

#include "support/ClientStandinEnv.h"

#include "arena/ActiveGamePanel.h"
#include "campbattle/CampBattleUI.h"
#include "channels/MonthCardPanel.h"
#include "engine/Widgets.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/ScienceDataLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "platform/Clock.h"

#include "auth.pb.h"
#include "player.pb.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// 2026-01-07 00:00 in the server's zone (+8), a camp battle day, as a raw server time.
constexpr long long kMidnight = 1767744000 - 8 * 3600;
constexpr long long at(int h, int m) { return kMidnight + h * 3600LL + m * 60LL; }

class MovedMarksTest;

struct Case {
    const char* name;
    void (*adjust)(nlohmann::json& scenario);
    void (*enter)(MovedMarksTest&);  // to the screen that shows the mark
    void (*act)(MovedMarksTest&);    // what the player or the server does
    bool (*mark)();                  // the mark as drawn
    bool after;                      // the mark once the act is done; the opposite before it
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MovedMarksTest : public testsupport::ClientStandinEnv, public ::testing::WithParamInterface<Case> {
public:
    using ClientStandinEnv::play;
    using ClientStandinEnv::playUntil;
    using ClientStandinEnv::server;

    static bool drawn(engine::Node* n) { return n && n->isVisibleInTree(); }
    static engine::Node* hud(std::string_view group, std::string_view path) {
        return BaseUI::current() ? BaseUI::current()->widget(group, path) : nullptr;
    }
    // A tap where the widget is drawn, and the frames of its touch.
    void tapOn(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tap(n);
        play(2);
    }
    // What the server sends unasked to the client.
    void push(const google::protobuf::Message& m) {
        server().eachConnection([&](standin::Connection& c) { c.send(m); });
    }
    void pushBag() {
        server().eachConnection([this](standin::Connection& c) { server().account().sendBag(c); });
    }
    void pushRecord() {
        server().eachConnection([this](standin::Connection& c) { server().account().sendRecord(c); });
    }
    DseUserData& serverRecord() { return *dynamic_cast<DseUserData*>(server().account().record()); }

    // The client's one-second ticks since the harbour showed.
    int ticks = 0;

protected:
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        GetParam().adjust(j);
        return j.dump();
    }
    void SetUp() override {
        ClientStandinEnv::SetUp();
        EventManager::addEventListener(EventDefines::EVENT_SECOND_REFRESH, this, [this] { ++ticks; });
    }
    void TearDown() override {
        EventManager::removeEventListener(EventDefines::EVENT_SECOND_REFRESH, this);
        ClientStandinEnv::TearDown();
    }
};

void inTheHarbour(MovedMarksTest&) {}

// --- the research centre: a bag that brings the research item the next levels ask for ------------

int researchItems() {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(ScienceDataLib::RESEARCH_ITEM);
    return item ? item->serverData.count : 0;
}
void researchScenario(nlohmann::json& j) {
    j["player"]["level"] = 20;
    j["player"]["gold"] = "1000000";
    j["harbour"] = {{"science", {9, 9, 9, 9, 9}}};  // each science's level 10 asks for 5 research items
    // Every item of the item table, and four research items.
    nlohmann::json items = nlohmann::json::array();
    std::ifstream table(std::string(VELMORA_RES_DIR) + "/normal/config/item.txt");
    std::string line;
    for (int row = 0; std::getline(table, line); ++row)
        if (row >= 2 && !line.empty()) items.push_back({{"id", std::stoi(line)}, {"count", 1 + row % 7}});
    items.push_back({{"id", ScienceDataLib::RESEARCH_ITEM}, {"count", 4}});
    j["bag"] = {{"items", items}};
}
// The research centre's levels come with its screen; the player closes it.
void openAndCloseResearchCentre(MovedMarksTest& t) {
    const auto& views = BaseScene::getBuildingList();
    auto it = views.find(BUILD_TECH);
    ASSERT_NE(it, views.end());
    ASSERT_NO_FATAL_FAILURE(t.tapOn(it->second->dio()));
    ASSERT_TRUE(t.playUntil([] { return ScienceCenterPanel::instance() != nullptr; })) << "the research centre";
    ASSERT_EQ(researchItems(), 4);
    ASSERT_GT(WarehouseOptData::getBagitemList().size(), 30u) << "the whole bag came with it";
    t.play(10);  // its opening grows it in
    ASSERT_NO_FATAL_FAILURE(t.tapOn(ScienceCenterPanel::instance()->getChild("top")));
    ASSERT_TRUE(t.playUntil([] { return ScienceCenterPanel::instance() == nullptr; })) << "its close button";
}
void fifthResearchItemArrives(MovedMarksTest& t) {
    t.server().account().give(ScienceDataLib::RESEARCH_ITEM, 1);
    t.pushBag();
    ASSERT_TRUE(t.playUntil([] { return researchItems() == 5; })) << "the bag";
}
bool researchCentreMark() {
    BaseScene* s = BaseScene::shown();
    if (!s) return false;
    auto it = s->titleList().find(BUILD_TECH);
    return it != s->titleList().end() && MovedMarksTest::drawn(it->second->flagImg());
}

// --- the month card: claimed on its screen --------------------------------------------------------

void monthCardScenario(nlohmann::json& j) {
    j["player"]["monthcardid"] = 7;
    j["player"]["monthcarddate"] = 12;
    j["player"]["monthcardreceived"] = false;
}
// The month card's screen from its HUD button, its claim, and its close: the HUD stays hidden
// under the screen.
void claimMonthCard(MovedMarksTest& t) {
    ASSERT_NO_FATAL_FAILURE(t.tapOn(MovedMarksTest::hud("topRight", "btn_month/btn")));
    ASSERT_TRUE(t.playUntil([] { return MonthCardPanel::instance() != nullptr; })) << "the month card";
    t.play(5);
    ASSERT_NO_FATAL_FAILURE(t.tapOn(toolkit::findWidget(MonthCardPanel::instance()->getChild("btn"), "btn_red")));
    ASSERT_TRUE(t.playUntil([] { return PlayerOptData::getMonthCardGet(); })) << "the claim's answer";
    engine::Node* close = MonthCardPanel::instance()->getChild("close");
    engine::Node* button = toolkit::findWidget<engine::Button>(close, "btn");
    ASSERT_NO_FATAL_FAILURE(t.tapOn(button ? button : close));
    ASSERT_TRUE(t.playUntil([] { return MonthCardPanel::instance() == nullptr; })) << "its close button";
}
bool monthCardMark() { return MovedMarksTest::drawn(MovedMarksTest::hud("topRight", "btn_month/flag")); }

// --- the question round: the challenge hub opened once the server's clock is in it --------------

void questionScenario(nlohmann::json& j) { j["auth"]["time"] = at(12, 0); }
// Right after a tick, whose own redraw of the mark would hide the hub's, the server's heartbeat
// moves the clock into the round (12:30 to 12:40) and the player taps the challenge button; the
// hub opens on the arena's answer and the player closes it, all within the second.
void hubOpensInTheRound(MovedMarksTest& t) {
    const int seen = t.ticks;
    ASSERT_TRUE(t.playUntil([&] { return t.ticks > seen; }));
    const int tick = t.ticks;
    const double mono = platform::clock().monotonicSeconds();
    t.server().followClock(at(12, 31), mono - std::floor(mono));
    DseHeartbeat beat;
    beat.set_time(static_cast<std::int32_t>(t.server().now()));
    t.push(beat);
    ASSERT_NO_FATAL_FAILURE(t.tapOn(MovedMarksTest::hud("bottomRight", "btn_ship/btn")));
    ASSERT_TRUE(t.playUntil([] { return ActiveGamePanel::instance() != nullptr; }, 20)) << "the challenge hub";
    ASSERT_EQ(PlayerOptData::getOldServerTime(), at(12, 31)) << "the heartbeat came before the hub";
    ASSERT_NO_FATAL_FAILURE(t.tapOn(toolkit::findWidget(ActiveGamePanel::instance()->layout(), "btn_close")));
    ASSERT_TRUE(t.playUntil([] { return ActiveGamePanel::instance() == nullptr; }, 5)) << "its close button";
    ASSERT_EQ(t.ticks, tick) << "a tick ran before the mark was read";
}
bool questionMark() { return MovedMarksTest::drawn(MovedMarksTest::hud("bottomRight", "btn_ship/ain_note")); }

// --- the camp battle: the record of a fight brings the honour the next rank asks for ------------

void campBattleScenario(nlohmann::json& j) {
    j["auth"]["time"] = at(20, 5);  // the battle runs from 20:00 to 20:30
    j["player"]["militaryranktype"] = 10;
    j["player"]["militaryrankhon"] = 99;  // rank 11 asks for 100 and 5,000 gold
}
void enterCampBattle(MovedMarksTest& t) {
    const auto shown = [] { return MovedMarksTest::drawn(MovedMarksTest::hud("topLeft", "btn_pacific")); };
    ASSERT_TRUE(t.playUntil(shown, 30 * 5)) << "the harbour's camp battle button";
    ASSERT_NO_FATAL_FAILURE(t.tapOn(MovedMarksTest::hud("topLeft", "btn_pacific/btn")));
    ASSERT_TRUE(t.playUntil([] { return CampBattleUI::getInstance() != nullptr; })) << "the port map";
    t.play(20);
}
void honourReachesTheNextRank(MovedMarksTest& t) {
    t.serverRecord().set_militaryrankhon(100);
    t.pushRecord();
    ASSERT_TRUE(t.playUntil([] { return PlayerOptData::getMilitaryrankhon() == 100; })) << "the record";
}
bool campRankMark() {
    CampBattleUI* ui = CampBattleUI::getInstance();
    return ui && MovedMarksTest::drawn(ui->widget("btn_junxian", "vip_img"));
}

const Case kCases[] = {
    {"ResearchCentreAfterTheBag", researchScenario, openAndCloseResearchCentre, fifthResearchItemArrives,
     researchCentreMark, true},
    {"MonthCardAfterItsClaim", monthCardScenario, inTheHarbour, claimMonthCard, monthCardMark, false},
    {"QuestionMarkAsTheHubOpensInTheRound", questionScenario, inTheHarbour, hubOpensInTheRound,
     questionMark, true},
    {"CampBattleRankMarkOnAPromotionInReach", campBattleScenario, enterCampBattle, honourReachesTheNextRank,
     campRankMark, true},
};

TEST_P(MovedMarksTest, TheMarkFollowsTheAct) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.enter(*this));
    ASSERT_EQ(c.mark(), !c.after) << "before the act";
    ASSERT_NO_FATAL_FAILURE(c.act(*this));
    EXPECT_EQ(c.mark(), c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Marks, MovedMarksTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
