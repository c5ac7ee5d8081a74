// The whole client against the stand-in: the back buttons of the screens opened from the fleet
// line-up and from the dock close what they were opened over, so the player lands in the harbour.

#include "client_env.h"

#include "captains/JianZhangChangePanel.h"
#include "captains/JianzhangPanel.h"
#include "harbour/BuildingOptData.h"
#include "lineup/MarinePanel.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "ships/DockPanel.h"
#include "ships/ShipsDetailpanelB.h"

#include <functional>

namespace {

using clienttest::ClientTest;

// Checks that one press of a back button closes a whole stack of screens. A test hands a list of
// cases to runAll, which logs in once and plays them one after another in the same session. Each
// case opens its screens through the helpers here and presses the way back; runAll then checks
// that nothing is left open and clears the panels for the next case.
class FleetBacksClientTest : public ClientTest {
public:
    // The cases' steps, taking the fixture, act through these.
    using ClientTest::play;
    using ClientTest::playUntil;
    using ClientTest::tap;

    // The level and the captains are set here because runAll logs in later, from the test's body.
    void SetUp() override {
        ClientTest::SetUp();
        player()["level"] = 55;  // the captains' page of the line-up
        scenario()["captains"] = nlohmann::json::parse(R"({
            "list": [{"id": 5013, "level": 12, "rank": 2}, {"id": 4008, "level": 8, "rank": 1}],
            "pieces": {}, "junior": 0, "senior": 0, "fleet": [5013],
            "juniorLast": 1765800000, "seniorLast": 1765800000})");
    }
    // Looks the name up inside the group, not the whole root, so a group and its button may share
    // a name, as with "btn_back" in "btn_back". A null root or a missing group gives null.
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    // The captain hall is not in this list; a case that ends there has to close it itself.
    static bool noneOpen() {
        return !MarinePanel::instance() && !DockPanel::instance() && !ShipsDetailpanelB::instance() &&
               !TrainPanel::instance() && !SkillPanel::instance() && !JianZhangChangePanel::instance();
    }
    void openLineup() {
        tap(hud("bottomRight", "btn_marine/btn_marine"));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
        play(10);
    }
    // The card opens over the line-up, which stays open under it, so a back from here has two
    // screens to close.
    void openShipCard() {
        ASSERT_NO_FATAL_FAILURE(openLineup());
        tap(toolkit::findWidget(MarinePanel::instance()->cardOf(1), "btn_exclamation"));
        ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
        play(5);
    }
    // A failed assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void openDockTab(const char* tab) {
        auto yard = BaseScene::getBuildingList().find(BUILD_YARD);
        ASSERT_NE(yard, BaseScene::getBuildingList().end());
        tap(yard->second->dio());
        ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; })) << "the dock";
        play(5);
        tap(in(DockPanel::instance()->layout(), tab, "btn"));
        play(3);
    }
    // Checks nothing on the way: the dock must be open and its tab's list must hold the row.
    static engine::Node* dockRow(int i) { return DockPanel::instance()->list()->getItemAt(i)->view().get(); }

    struct Case {
        const char* name;
        std::function<void(FleetBacksClientTest&)> openAndGoBack;
    };
    void runAll(const std::vector<Case>& cases) {
        ASSERT_NO_FATAL_FAILURE(logIn());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A fatal failure in a case returns from its lambda alone; this wrapper makes it end
            // the remaining cases too.
            ASSERT_NO_FATAL_FAILURE(c.openAndGoBack(*this));
            play(5);
            EXPECT_TRUE(noneOpen()) << "each screen under the back closes with it";
            EXPECT_EQ(topLayout(), "");
            // Comes after the checks, so it cannot hide a screen the back left open, yet keeps
            // that screen out of the next case.
            BasePanel::CloseAllPanel();
            play(5);
        }
    }
};

TEST_F(FleetBacksClientTest, TheLineupsCardsAndChoicesCloseTheLineupWithThemselves) {
    runAll({
        {"the ship card's back",
         [](FleetBacksClientTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openShipCard());
             t.tap(in(ShipsDetailpanelB::instance()->layout(), "btn_back", "back"));
         }},
        {"the back of the training opened from the ship card",
         [](FleetBacksClientTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openShipCard());
             t.tap(in(ShipsDetailpanelB::instance()->layout(), "btn_blue2", "btn_red"));
             // Line-up, ship card and training are now stacked; noneOpen passes only if the single
             // back closes all three.
             ASSERT_TRUE(t.playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training";
             t.play(5);
             t.tap(in(TrainPanel::instance()->layout(), "btn_back", "btn_back"));
         }},
        {"the captain choice's way to the hall",
         [](FleetBacksClientTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openLineup());
             t.tap(toolkit::findWidget(MarinePanel::instance()->cardOf(1), "jianzhang_bg_no"));
             engine::Node* page = named("jianzhang", MarinePanel::instance()->layout());
             t.tap(toolkit::findWidget<engine::Button>(in(page, "down", "btn_3"), "btn_red"));
             ASSERT_NE(JianZhangChangePanel::instance(), nullptr) << "the captain choice";
             t.play(5);
             JianZhangChangePanel& choice = *JianZhangChangePanel::instance();
             // The way to the hall is the list item whose index equals the entry count, so it
             // moves with the number of captains offered.
             t.tap(choice.list()->getItemAt(choice.entryCount())->view().get());
             ASSERT_TRUE(t.playUntil([] { return JianzhangPanel::instance() != nullptr; })) << "the captain hall";
             // Must precede CloseAllPanel, which would close the line-up anyway and leave this
             // proving nothing.
             EXPECT_EQ(MarinePanel::instance(), nullptr);
             // The hall is meant to be open here, but runAll expects an empty top layout after
             // every case.
             BasePanel::CloseAllPanel();
         }},
    });
}

TEST_F(FleetBacksClientTest, TheDocksGrowthScreensCloseTheDockWithThemselves) {
    runAll({
        {"the training's back",
         [](FleetBacksClientTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openDockTab("btn_ships_train"));
             t.tap(in(dockRow(2), "btn_red", "btn_red"));
             ASSERT_TRUE(t.playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training";
             t.play(5);
             t.tap(in(TrainPanel::instance()->layout(), "btn_back", "btn_back"));
         }},
        {"the skills' back",
         [](FleetBacksClientTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openDockTab("btn_jineng"));
             // Three levels deep: the row's "jineng" is found first, then "bg" within its
             // "normal_skill".
             t.tap(in(toolkit::findWidget(dockRow(2), "jineng"), "normal_skill", "bg"));
             ASSERT_TRUE(t.playUntil([] { return SkillPanel::instance() != nullptr; })) << "the skills";
             t.play(5);
             t.tap(SkillPanel::instance()->getChild("back"));
         }},
    });
}

}  // namespace
