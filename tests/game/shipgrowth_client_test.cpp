// The whole client against the stand-in as the level-30 player with blueprints, pieces and paper:
// the shipyard from the harbour's shipyard building, a ship built from a blueprint, a blueprint
// composed from its pieces, blueprints researched into paper, and a blueprint exchanged for paper
// from the home screen's blueprint button, a training kept and a skill upgraded by hand and
// automatically from the dock, each answered by the stand-in from the player's record.

#include "client_env.h"

#include "support/NodeCheck.h"
#include "support/StandinEnv.h"

#include "harbour/BuildingOptData.h"
#include "harbour/CanUseSystem.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/PaperTables.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "ships/DockPanel.h"
#include "ships/ShipOptData.h"
#include "toolkit/AlertFrame.h"

#include <algorithm>

namespace {

using clienttest::ClientTest;

// Every test starts from the same stock of paper, ships, blueprints and pieces, and the amounts
// checked in the tests are worked out from it. Changing a number in SetUp means going through
// those sums again.
class ShipGrowthClientTest : public ClientTest {
protected:
    // The base set-up runs first, then the record is changed. All of this happens before logIn,
    // which each test calls itself, so a test can still add to the scenario, as some do with bag
    // items.
    void SetUp() override {
        ClientTest::SetUp();
        // The starting point for the paper sums: research brings 300 + 40 = 340, an exchange
        // leaves 300 - 240 = 60.
        player()["juniorpaper"] = 300;
        player()["seniorpaper"] = 100;
        // The papers map a blueprint id to its number of copies: two of 3, one each of 4 and 5.
        // Ship 501 is the fleet and its captain ship, while 502 stays outside the fleet.
        scenario()["ships"] = nlohmann::json::parse(R"({
            "list": [{"id": "501", "shipid": 20505, "level": 30, "name": "Resolute"},
                     {"id": "502", "shipid": 10100, "level": 20, "name": "Aurora"}],
            "fleet": ["501"], "captain": "501", "papers": {"3": 2, "5": 1, "4": 1}})");
        // Twelve pieces of 101 are enough for one blueprint of ten, three of 102 are too few for
        // one of five. The earlier exchange of blueprint 3 raises its next price.
        scenario()["growth"] = nlohmann::json::parse(R"({"pieces": {"101": 12, "102": 3}, "charged": {"3": 1}})");
    }
    // Opens the shipyard as a player would, by tapping its building in the harbour, and returns
    // once the panel is there.
    void openShipyard() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_SHIPFACTORY);
        // Stops here if the building is missing, before the iterator is used.
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
        ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the shipyard";
        play(5);
    }
    // Looks for name only beneath group, since one name serves several groups and some buttons
    // bear the name of their group. A null root or a missing step gives null.
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    // Rows are counted from 1. The row is looked up at each call, and null comes back if the
    // panel, its list or the item is missing.
    static engine::Node* cell(int i) {
        ShipyardPanel* y = ShipyardPanel::instance();
        ListItem* item = y && y->list() ? y->list()->getItemAt(i) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    // A blueprint without a record counts as 0 copies, so a test need not know whether the last
    // copy removes the record or leaves it at zero.
    static int copies(int paperId) {
        const PaperOptData::Record* r = PaperOptData::getPaperById(paperId);
        return r ? r->serverData.count() : 0;
    }
    // Each tab is a group with its own "btn". The steps played afterwards let the rows of the new
    // tab appear before a test looks for them.
    void selectTab(const char* widget) {
        tap(in(ShipyardPanel::instance()->layout(), widget, "btn"));
        play(3);
    }
    // The harbour's dock building, until the dock is open.
    void openDock() {
        const auto& views = BaseScene::getBuildingList();
        auto yard = views.find(BUILD_YARD);
        ASSERT_NE(yard, views.end());
        tap(yard->second->dio());
        ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; })) << "the dock";
        play(5);
    }
};

TEST_F(ShipGrowthClientTest, TheShipyardBuildingOpensTheShipyardOnTheServersBlueprints) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    EXPECT_EQ(topLayout(), "panel_paper");
    // One request for the pieces and one for the blueprints, counted over login and opening
    // together: neither list is asked for twice.
    EXPECT_EQ(received("DcePaperPieceList"), 1);
    EXPECT_EQ(received("DcePaperList"), 1);
    std::vector<int> ids;
    // The shop row has no blueprint to name, so it is written as 0.
    for (const auto& e : ShipyardPanel::instance()->buildList()) ids.push_back(e.shop ? 0 : e.paperId);
    // This order gives the row numbers used by the other tests: cell(1) is blueprint 4, cell(2) is
    // 3, cell(3) is 5, and the shop comes last.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 5, 0}));
    // Twelve Arden pieces of ten: the compose tab's badge.
    EXPECT_TRUE(CanUseSystem::getShipUseFlag());
}

TEST_F(ShipGrowthClientTest, ABlueprintBuildsANamedShipForItsGold) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    // Taken before the build, so its price can be checked as a difference.
    const long long gold = PlayerOptData::getGold();
    // The Kestrel (blueprint 5, third row): no ship of its class is owned, so the popup opens.
    tap(in(cell(3), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; }));
    ShipyardShipGet::instance()->editBox()->enterText("Swiftwater");
    // One step for the popup to take in the text before the button is pressed.
    play(1);
    tap(in(ShipyardShipGet::instance()->layout(), "panel_btn", "btn_blue"));
    // The scenario has two ships, so a third one is the new one.
    ASSERT_TRUE(playUntil([] { return ShipOptData::getShipList().size() == 3; })) << "the new ship";
    EXPECT_EQ(ShipyardShipGet::instance(), nullptr);
    // The only copy of blueprint 5 has been used up. It is waited for apart from the ship, as the
    // two need not change in the same step.
    ASSERT_TRUE(playUntil([] { return copies(5) == 0; }));
    EXPECT_EQ(PlayerOptData::getGold(), gold - 1500);
    EXPECT_EQ(lastToast(), lang("panel_shipyard_shipbuild_txt_windword_2"));
    bool named = false;
    // The whole list is searched, because the place of the new ship in it is not taken for
    // granted.
    for (const auto& s : ShipOptData::getShipList()) named = named || s->serverData.name() == "Swiftwater";
    EXPECT_TRUE(named);
    // Another build, of a name an owned ship bears: the client's own check refuses it.
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    tap(in(cell(2), "btn_red", "btn_red"));  // the Arden (blueprint 3): an Arden is owned, level 30 asks first
    ASSERT_TRUE(playUntil([] { return AlertFrame::instance() != nullptr; }));
    tap(in(AlertFrame::instance()->layout(), "btn_ok", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; }));
    ShipyardShipGet::instance()->editBox()->enterText("Aurora");
    play(1);
    tap(in(ShipyardShipGet::instance()->layout(), "panel_btn", "btn_blue"));
    // Read straight after the tap with no wait: the refusal is made on the spot and needs no
    // answer from the server.
    EXPECT_EQ(lastToast(), lang("panel_shipget_txt_namecheck")) << "the client's own check";
    // Still only the request of the first build, so the refused name was never sent.
    EXPECT_EQ(received("DceCreateShip"), 1);
}

TEST_F(ShipGrowthClientTest, PiecesComposeABlueprintAndCopiesResearchIntoPaper) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    selectTab("btn_2");
    // One row for each kind of piece the player holds, also for the kind that is too few to
    // compose.
    ASSERT_EQ(ShipyardPanel::instance()->composeList().size(), 2u);
    EXPECT_EQ(ShipyardPanel::instance()->composeList().front()->id, 3);  // composable first
    tap(in(cell(1), "img_blue", "bg"));
    // Two copies at the start and one composed make three.
    ASSERT_TRUE(playUntil([] { return copies(3) == 3; })) << "one more Arden blueprint";
    // 12 - 10 = 2 pieces are left.
    EXPECT_EQ(PaperOptData::getPiecePaperListById(101), 2);
    // rfind with position 0 asks whether the toast begins with this text; more may follow it.
    EXPECT_EQ(lastToast().rfind(lang("panel_PaperPanel_txt_charge_windword_0"), 0), 0u);
    // Compose all: the Kestrel's three pieces of five do not suffice.
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    // After the first composing there are two pieces of ten for one blueprint and three of five
    // for the other, so nothing can be composed and only the toast answers.
    tap(in(ShipyardPanel::instance()->layout(), "btn_all", "btn_red"));
    ASSERT_TRUE(playUntil([this] { return lastToast() == lang("panel_PaperPanel_txt_windword_5"); }));

    // Research two Ardens (grade B: 20 junior paper each).
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    selectTab("btn_3");
    const auto& list = ShipyardPanel::instance()->researchList();
    // The place of the blueprint is searched for and not assumed, as this tab has an order of its
    // own.
    const auto arden = std::find(list.begin(), list.end(), 3);
    ASSERT_NE(arden, list.end());
    // The list of ids counts from 0 and the rows from 1, hence the + 1.
    engine::Node* c = cell(static_cast<int>(arden - list.begin()) + 1);
    // Each tap picks one more copy, so two taps on the same row pick two: 2 * 20 = 40 paper.
    tap(in(c, "top_ui", "ship_name"));
    tap(in(c, "top_ui", "ship_name"));
    EXPECT_EQ(ShipyardPanel::instance()->juniorSum(), 40);
    tap(in(ShipyardPanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getJuniorpaper() == 340; })) << "the paper";
    // Three copies after composing, less the two researched, leave one.
    ASSERT_TRUE(playUntil([] { return copies(3) == 1; }));
    EXPECT_NE(lastToast().find(Config_LocaleText::lang("panel_PaperPanel_txt_windword_0_2", 40)), std::string::npos);
}

TEST_F(ShipGrowthClientTest, TheHomeBlueprintButtonOpensTheExchangeAndAnExchangeCostsPaper) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    // The blueprint button can be folded away, so the button that unfolds the group is tapped only
    // when it is not visible.
    if (!visible(hud("bottomRight", "sys_btn/bag_btn/btn_paper"))) tap(hud("bottomRight", "sys_btn/open_btn/btn"));
    tap(hud("bottomRight", "sys_btn/bag_btn/btn_paper"));
    ASSERT_TRUE(playUntil([] { return PaperPanel::instance() != nullptr; })) << "the exchange";
    play(5);
    EXPECT_EQ(PaperPanel::instance()->currentTab(), PaperPanel::ADVANCED);
    // Senior rows by VIP level: Meridian (2), Halcyon (4, locked at VIP 3), Valiant (6).
    const auto& rows = PaperPanel::instance()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(PaperPanel::stateOf(*rows[0]), PaperPanel::AFFORDABLE);
    EXPECT_EQ(PaperPanel::stateOf(*rows[1]), PaperPanel::LOCKED);
    // The normal tab: the Arden was exchanged once, so its next costs 120 % of 200.
    PaperPanel::instance()->selectTab(PaperPanel::NORMAL);
    play(2);
    // The row is the fixed table entry. The price is worked out from it together with the number
    // of exchanges made so far, so the same row gives 240 now and 300 later.
    const PaperChargeRow* ardenRow = PaperChargeDataLib::getDataByPaperId(3);
    ASSERT_NE(ardenRow, nullptr);
    EXPECT_EQ(PaperPanel::costOf(*ardenRow), 240);
    ListItem* first = PaperPanel::instance()->list()->getItemAt(1);
    ASSERT_NE(first, nullptr);
    tap(in(first->view().get(), "img_blue", "bg"));
    ASSERT_TRUE(playUntil([] { return ChangePanel::instance() != nullptr; }));
    EXPECT_TRUE(visible(toolkit::findWidget(ChangePanel::instance()->layout(), "img_duihuan_1")));
    tap(in(ChangePanel::instance()->layout(), "btn_buy", "btn_red"));
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    // 300 - 240 = 60 junior paper.
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getJuniorpaper() == 60; })) << "the paper paid";
    // Two copies from the scenario and the one just exchanged.
    ASSERT_TRUE(playUntil([] { return copies(3) == 3; }));
    // Two exchanges made: the next one costs 150 % of 200 = 300, after 120 % for the second.
    EXPECT_EQ(PaperPanel::costOf(*ardenRow), 300) << "the reply's count prices the next one";
    // Now the Arden costs more than the paper left: short, not tappable.
    play(5);
    // 300 is asked and 60 is left.
    EXPECT_EQ(PaperPanel::stateOf(*ardenRow), PaperPanel::SHORT);
}

TEST_F(ShipGrowthClientTest, ADockShipIsTrainedAndItsRollKeptThenASkillUpgradedTwoWays) {
    // The items are added before logIn, so the player has them from the start. 1402 is what the
    // skill upgrades use up.
    scenario()["bag"]["items"].push_back({{"id", 1401}, {"count", 3}});
    scenario()["bag"]["items"].push_back({{"id", 1402}, {"count", 5}});
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    tap(in(DockPanel::instance()->layout(), "btn_ships_train", "btn"));
    play(3);
    // The Aurora (502) is the second row; its training button opens the training screen.
    ASSERT_EQ(DockPanel::instance()->entries()[1].ship->serverData.id(), "502");
    tap(in(DockPanel::instance()->list()->getItemAt(2)->view().get(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training screen";
    play(5);
    tap(in(TrainPanel::instance()->layout(), "btn_blue", "btn_blue"));
    // A training roll first waits in lasthp and does not count for the ship yet.
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance()->record()->serverData.traindata().lasthp() == 2; }));
    play(3);
    engine::Node* right = toolkit::findWidget(TrainPanel::instance()->layout(), "panel_right");
    EXPECT_TRUE(visible(toolkit::findWidget(right, "panel_add_1")));
    tap(in(TrainPanel::instance()->layout(), "btn_red", "btn_red"));
    // Keeping the roll moves it: hp becomes 2, and lasthp goes back to 0, as checked below.
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance()->record()->serverData.traindata().hp() == 2; })) << "kept";
    play(3);
    EXPECT_EQ(lastToast(), lang("panel_train_txt_windword_7"));
    EXPECT_EQ(TrainPanel::instance()->record()->serverData.traindata().lasthp(), 0);
    TrainPanel::instance()->closePanel();
    play(5);

    // The skills tab: the Aurora's normal skill (1101, level 1, 100 proficiency to level 2).
    tap(in(DockPanel::instance()->layout(), "btn_jineng", "btn"));
    play(3);
    // Fetched after the change of tab, so it is the row of the skills tab and not the training row
    // used above.
    engine::Node* row = DockPanel::instance()->list()->getItemAt(2)->view().get();
    tap(in(toolkit::findWidget(row, "jineng"), "normal_skill", "bg"));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() != nullptr; })) << "the skill screen";
    play(5);
    tap(in(SkillPanel::instance()->layout(), "btn_red", "btn_red"));
    // One item gives 50 of the 100 proficiency needed, so exactly one more completes the level.
    // That is the 1 shown in the result popup below.
    ASSERT_TRUE(playUntil([this] { return lastToast() == lang("panel_skill_txt_windword_5") + "50"; }));
    EXPECT_EQ(received("DceUpgradeSkill"), 1);
    // Automatically: the rest of the level for one more item, and the result popup says so.
    SkillPanel::instance()->onAutoUpgrade();
    ASSERT_TRUE(playUntil([] { return SkillUpResultPanel::instance() != nullptr; })) << "the result";
    play(3);
    // The next level is a skill id of its own: 1101 becomes 1102.
    EXPECT_EQ(ShipOptData::getShipDataByServerId("502")->serverData.skillid(), 1102);
    EXPECT_EQ(labelText(toolkit::findWidget(SkillUpResultPanel::instance()->layout(), "comment_3")), "1");
}

// A manual upgrade whose reply never comes, outside the tutorial: after the busy overlay's
// time-out the button stays dark, so a second press is no second request while the first may
// still be answered. A new connection lifts it: the reply awaited on the old one can no longer
// come. (Under the tutorial's pointer the button comes back at the time-out instead:
// MainLineLateTest.TheSkillLessonGoesOnAfterAnUpgradeWhoseReplyWasLost.)
TEST_F(ShipGrowthClientTest, AManualSkillUpgradeWithoutItsReplyStaysLockedUntilANewConnection) {
    scenario()["bag"]["items"].push_back({{"id", 1402}, {"count", 5}});  // the skill's material
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    tap(in(DockPanel::instance()->layout(), "btn_jineng", "btn"));
    play(3);
    tap(in(toolkit::findWidget(DockPanel::instance()->list()->getItemAt(2)->view().get(), "jineng"), "normal_skill", "bg"));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() != nullptr; })) << "the skill screen";
    play(5);
    auto* upgrade = dynamic_cast<engine::Button*>(in(SkillPanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_NE(upgrade, nullptr);
    const standin::Server::Reply answer = game().reply(ID_DceUpgradeSkill);
    // A handler that does nothing: the request arrives and is counted, but no reply is sent and
    // the player's record stays as it was.
    game().on(ID_DceUpgradeSkill, [](standin::Connection&, google::protobuf::Message&) {});
    tap(upgrade);
    ASSERT_TRUE(playUntil([] { return received("DceUpgradeSkill") == 1; }));
    // Long enough for the busy overlay to give up, which the toast and the missing overlay
    // confirm.
    playSeconds(11);
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    // The overlay is gone but the button is not back, so its lock does not depend on the overlay.
    EXPECT_FALSE(upgrade->isEnabled());
    tap(upgrade);
    play(10);
    EXPECT_EQ(received("DceUpgradeSkill"), 1) << "a second press while the first may still be answered";
    // While the upgrade is pending this stays false; it turns true again together with the button
    // once the lock is lifted.
    EXPECT_FALSE(SkillPanel::instance()->isShadowClose());

    // The answer goes back before the connections are broken, so the press on the new connection
    // gets its reply.
    game().on(ID_DceUpgradeSkill, answer);
    testsupport::breakConnections(game());
    // Given a longer limit than the other waits, since the client has to notice the loss and
    // connect again first.
    ASSERT_TRUE(playUntil([] { return !SkillPanel::instance()->upgradePending(); }, 30 * 15))
        << "still locked after the client connected again";
    EXPECT_TRUE(upgrade->isEnabled());
    EXPECT_TRUE(SkillPanel::instance()->isShadowClose());
    // The button is free already, but an overlay from connecting again could still be up, so the
    // tap waits for it to go.
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    tap(upgrade);
    // 50 and not 100: only the second request was carried out, and the unanswered one left nothing
    // behind.
    ASSERT_TRUE(playUntil([] { return ShipOptData::getShipDataByServerId("502")->serverData.skilldata().skillprof() == 50; }))
        << "the press after the new connection";
    EXPECT_EQ(received("DceUpgradeSkill"), 2);
}

// Walks through the screens one after another and checks each once it has settled. The faults come
// back as text, so comparing with an empty string prints what was found, and the label tells on
// which screen.
TEST_F(ShipGrowthClientTest, EveryShipGrowthScreenReadsWell) {
    scenario()["bag"]["items"].push_back({{"id", 1401}, {"count", 3}});
    scenario()["bag"]["items"].push_back({{"id", 1402}, {"count", 5}});
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    EXPECT_EQ(testsupport::screenFaults(), "") << "build tab";
    selectTab("btn_2");
    EXPECT_EQ(testsupport::screenFaults(), "") << "compose tab";
    selectTab("btn_3");
    EXPECT_EQ(testsupport::screenFaults(), "") << "research tab";
    // Back to the first tab, because the build button tapped next belongs to its rows.
    selectTab("btn_1");
    tap(in(cell(3), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "") << "naming popup";
    // Clears the popup and the shipyard together, so the home screen's buttons can be reached
    // again.
    BasePanel::CloseAllPanel();
    play(5);

    if (!visible(hud("bottomRight", "sys_btn/bag_btn/btn_paper"))) tap(hud("bottomRight", "sys_btn/open_btn/btn"));
    tap(hud("bottomRight", "sys_btn/bag_btn/btn_paper"));
    ASSERT_TRUE(playUntil([] { return PaperPanel::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "") << "exchange";
    PaperPanel::instance()->selectTab(PaperPanel::NORMAL);
    play(2);
    // Any row that opens the popup would do; the first one of the normal tab is the one the
    // exchange test uses too.
    tap(in(PaperPanel::instance()->list()->getItemAt(1)->view().get(), "img_blue", "bg"));
    ASSERT_TRUE(playUntil([] { return ChangePanel::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "") << "exchange popup";
    BasePanel::CloseAllPanel();
    play(5);

    const auto& views = BaseScene::getBuildingList();
    tap(views.find(BUILD_YARD)->second->dio());
    ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; }));
    play(5);
    // Opened directly with the ship's record and not through the dock's rows, since only the look
    // of the screen matters here. The panel is there at once, so no wait is needed before the
    // check.
    TrainPanel::open(ShipOptData::getShipDataByServerId("502"), TrainPanel::dock);
    ASSERT_NE(TrainPanel::instance(), nullptr);
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "") << "training";
    TrainPanel::instance()->closePanel();
    play(2);
    SkillPanel::open(ShipOptData::getShipDataByServerId("502"), 1);
    ASSERT_NE(SkillPanel::instance(), nullptr);
    play(10);
    EXPECT_EQ(testsupport::screenFaults(), "") << "skills";
    // Uses up the skill items added at the start. Without them this would not bring up the result
    // popup that is checked last.
    SkillPanel::instance()->onAutoUpgrade();
    ASSERT_TRUE(playUntil([] { return SkillUpResultPanel::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "") << "auto-upgrade result";
}

}  // namespace
