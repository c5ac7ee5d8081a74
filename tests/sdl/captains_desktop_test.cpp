// The captain hall as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario, its player raised to the command centre's level. Mouse clicks
// posted to the window take the player from the login to the harbour, onto the command centre,
// through the hall's tabs and to a captain's card; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/Director.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangUpgradePanel.h"
#include "captains/JianzhangPanel.h"
#include "engine/Label.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using sdltest::Rgb;

class CaptainsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    CaptainsDesktopTest() : HarbourDesktopEnv("velmora-captains") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 55;
    }
    // From the harbour's command centre to the hall, on its recruit tab.
    void openHall() {
        ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_CENTER));
        ASSERT_TRUE(playUntil([] { return JianzhangPanel::instance() != nullptr; })) << "the captain hall";
        play(40);
    }
    // From the login to the hall, on the tab of that button.
    void openHallTab(const char* tabButton) {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        ASSERT_NO_FATAL_FAILURE(openHall());
        click(toolkit::findWidget<engine::Button>(JianzhangPanel::instance()->getChild(tabButton), "btn"));
        play(10);
    }
    static JianzhangPanel& hall() { return *JianzhangPanel::instance(); }
    // The widget of that name in the cell the hall's list shows for the entry, or null.
    static engine::Node* inRow(int index, const char* name) {
        ListItem* row = hall().list() ? hall().list()->getItemAt(index) : nullptr;
        return row ? toolkit::findWidget(row->view().get(), name) : nullptr;
    }
    // What the last frame drew of the label, or "<not drawn>".
    static std::string drawnText(engine::Node* n) {
        auto* label = dynamic_cast<engine::Label*>(n);
        if (!label) return "<no label>";
        return engine::Director::instance().drawnRect(*label) ? label->string() : "<not drawn>";
    }
};

TEST_F(CaptainsDesktopTest, ThePlayerReachesTheCaptainHallFromTheHarbourAndOpensACaptainsCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The command centre of the harbour.
    ASSERT_NO_FATAL_FAILURE(openHall());
    JianzhangPanel* hall = JianzhangPanel::instance();
    const sdltest::Picture recruit = shot("2-hall-recruit.png");
    EXPECT_EQ(sdltest::clearedSamples(recruit, 1136, 640), 0);
    EXPECT_GT(changed(recruit, harbour, hall->layout()->cascadeBoundingBox(), 24), 60) << "the hall covers the harbour";

    // The roster tab: the sample player's four captains and the end row.
    click(toolkit::findWidget<engine::Button>(hall->getChild("btn_jianzhang"), "btn"));
    play(10);
    ASSERT_EQ(hall->entries().size(), 5u);
    const sdltest::Picture roster = shot("3-hall-roster.png");
    EXPECT_EQ(sdltest::clearedSamples(roster, 1136, 640), 0);
    EXPECT_GT(changed(roster, recruit, hall->layout()->cascadeBoundingBox(), 24), 40) << "the roster replaces the map";
    for (int i = 1; i <= 3; ++i) {
        ListItem* row = hall->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        EXPECT_GT(box.size.height, 100) << i;
        EXPECT_LT(box.origin.y + box.size.height, 600) << i;  // under the tab row
    }

    // The composition tab, then the first captain's card from the roster.
    click(toolkit::findWidget<engine::Button>(hall->getChild("btn_hecheng"), "btn"));
    play(10);
    shot("4-hall-compose.png");
    click(toolkit::findWidget<engine::Button>(hall->getChild("btn_jianzhang"), "btn"));
    play(10);
    click(toolkit::findWidget(hall->list()->getItemAt(1)->view().get(), "img_bg"));
    ASSERT_TRUE(playUntil([] { return JianZhangDetailPanel::instance() != nullptr; })) << "the captain card";
    play(10);
    const sdltest::Picture card = shot("5-card.png");
    EXPECT_EQ(sdltest::clearedSamples(card, 1136, 640), 0);
    click(JianZhangDetailPanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return JianZhangDetailPanel::instance() == nullptr; }));
    play(5);
    EXPECT_NE(JianzhangPanel::instance(), nullptr);
}

// One captain levelled once: the roster row reads the new level when the reply has come, with
// the hall left open.
TEST_F(CaptainsDesktopTest, TheRosterRowReadsTheNewLevelAfterALevelUp) {
    ASSERT_NO_FATAL_FAILURE(openHallTab("btn_jianzhang"));
    ASSERT_FALSE(hall().entries().empty());
    const int id = hall().entries().front().captain->serverData.id();
    const int before = JianZhangOptData::getDataById(id)->level();
    EXPECT_EQ(drawnText(inRow(1, "lvl")), std::to_string(before));

    click(toolkit::findWidget<engine::Button>(inRow(1, "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return JianZhangUpgradePanel::instance() != nullptr; })) << "the level-up";
    play(10);
    click(toolkit::findWidget<engine::Button>(JianZhangUpgradePanel::instance()->getChild("btn_upgrade"), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return JianZhangOptData::getDataById(id)->level() == before + 1; })) << "the reply";
    play(5);
    click(JianZhangUpgradePanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return JianZhangUpgradePanel::instance() == nullptr; }));
    play(90);  // the result's toast gone
    shot("roster-after-level-up.png");
    EXPECT_EQ(drawnText(inRow(1, "lvl")), std::to_string(before + 1));
}

// A roster row opens its captain's card for a tap on the portrait; a press the engine takes
// away, or one lifted 300 points off, opens nothing.
TEST_F(CaptainsDesktopTest, ARosterRowOpensTheCardOnlyForATapThatEndsOnIt) {
    ASSERT_NO_FATAL_FAILURE(openHallTab("btn_jianzhang"));
    ASSERT_NO_FATAL_FAILURE(cancelledPress(inRow(1, "img_bg")));
    play(10);
    EXPECT_EQ(JianZhangDetailPanel::instance(), nullptr) << "a cancelled press";
    ASSERT_NO_FATAL_FAILURE(pressLiftedAway(inRow(1, "img_bg"), {300, 0}));
    play(30);
    EXPECT_EQ(JianZhangDetailPanel::instance(), nullptr) << "a press lifted elsewhere";
    click(inRow(1, "img_bg"));
    EXPECT_TRUE(playUntil([] { return JianZhangDetailPanel::instance() != nullptr; })) << "a tap";
}

// Two captains of one grade on show in the dismissal tab: ticking that grade's box ticks both
// rows as it selects them, and unticking it clears both, so a dismissal never takes a captain
// whose row shows no tick.
class CaptainsOfOneGradeDesktopTest : public CaptainsDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        CaptainsDesktopTest::adjustScenario(scenario);
        scenario.raw["captains"]["list"].push_back({{"id", 4013}, {"level", 3}, {"rank", 1}});
    }
    // Whether each captain row on show is ticked, as drawn, by captain id.
    static std::map<int, bool> ticks() {
        std::map<int, bool> out;
        for (const auto& d : hall().list()->getDisplayItems()) {
            const auto& entries = hall().entries();
            if (!d.item || d.index < 1 || d.index > static_cast<int>(entries.size())) continue;
            const JianzhangPanel::Entry& e = entries[static_cast<size_t>(d.index - 1)];
            if (!e.captain) continue;
            auto* box = toolkit::findWidget<engine::CheckBox>(toolkit::findWidget(d.item->view().get(), "ckb"), "ckb");
            EXPECT_TRUE(box && engine::Director::instance().drawnRect(*box)) << "the box of " << e.captain->serverData.id();
            out[e.captain->serverData.id()] = box && box->isSelected();
        }
        return out;
    }
};

TEST_F(CaptainsOfOneGradeDesktopTest, TheGradeBoxTicksTheRowsItSelects) {
    ASSERT_NO_FATAL_FAILURE(openHallTab("btn_jiegu"));
    engine::Node* jiegu = hall().getChild("panel_jiegu");
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(jiegu, "btn_1"), "btn_red"));
    play(10);
    ASSERT_TRUE(hall().selectionMode());
    const std::map<int, bool> none{{4008, false}, {4013, false}, {3002, false}, {2001, false}};
    ASSERT_EQ(ticks(), none);

    engine::Node* grade4 = toolkit::findWidget(toolkit::findWidget(jiegu, "ckb_1"), "btn");
    click(grade4);
    play(5);
    shot("dismissal-grade-4-ticked.png");
    EXPECT_EQ(hall().selection(), (std::vector<int>{4008, 4013}));
    const std::map<int, bool> grade4Ticked{{4008, true}, {4013, true}, {3002, false}, {2001, false}};
    EXPECT_EQ(ticks(), grade4Ticked);

    click(grade4);
    play(5);
    EXPECT_TRUE(hall().selection().empty());
    EXPECT_EQ(ticks(), none);
}

}  // namespace
