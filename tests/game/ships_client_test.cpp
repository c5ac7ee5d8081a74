// The whole client against the stand-in as the level-30 player with a fleet of four ships: the
// dock from the harbour's dock building, and an upgrade, a remould, an advance, retirements and a
// ship put into the fleet, each answered by the stand-in from the player's record.

#include "client_env.h"

#include "support/StandinEnv.h"

#include "harbour/BuildingOptData.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "ships/AdvancedEffectPanel.h"
#include "ships/DockPanel.h"
#include "ships/RetiredPanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"
#include "ships/ShipTables.h"

namespace {

using clienttest::ClientTest;

class ShipsClientTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        scenario()["ships"] = nlohmann::json::parse(R"({
            "list": [{"id": "501", "shipid": 20505, "level": 30, "name": "Resolute"},
                     {"id": "502", "shipid": 10100, "level": 20, "name": "Aurora"},
                     {"id": "503", "shipid": 40700, "level": 12, "name": "Swift"},
                     {"id": "504", "shipid": 30400, "level": 8, "name": "Albatross", "trainItems": 2}],
            "fleet": ["501", "503"], "captain": "501"})");
    }
    // The dock building of the harbour, tapped as the player taps it, until the dock is open.
    void openDock() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_YARD);
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
        ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; })) << "the dock";
        play(5);
    }
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& e : DockPanel::instance()->entries()) out.push_back(e.isbottom ? "bottom" : e.ship->serverData.id());
        return out;
    }
    static engine::Node* row(int i) {
        ListItem* item = DockPanel::instance()->list()->getItemAt(i);
        return item ? item->view().get() : nullptr;
    }
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    // The row of a ship on the current tab.
    static engine::Node* rowOf(const std::string& id) {
        const auto ids = listed();
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return row(static_cast<int>(i) + 1);
        return nullptr;
    }
    static int level(const std::string& id) {
        auto r = ShipOptData::getShipDataByServerId(id);
        return r ? r->serverData.level() : 0;
    }
    void selectTab(const char* widget) {
        tap(in(DockPanel::instance()->layout(), widget, "btn"));
        play(3);
    }
};

TEST_F(ShipsClientTest, TheDockBuildingOpensTheDockOnTheServersShips) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    EXPECT_EQ(topLayout(), "panel_dock");
    EXPECT_EQ(received("DceShipList"), 1);
    EXPECT_EQ(received("DceSoldierList"), 1);
    // The fleet's two ships first (in the model's order), the others, the way to the shipyard.
    EXPECT_EQ(listed(), (std::vector<std::string>{"501", "503", "504", "502", "bottom"}));
    selectTab("btn_ships_retired");
    EXPECT_EQ(listed(), (std::vector<std::string>{"504", "502"}));
    selectTab("btn_jineng");
    EXPECT_EQ(listed().size(), 4u);
}

TEST_F(ShipsClientTest, AnUpgradeIsPaidInGoldAndTheRowShowsTheNewLevel) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    const long long gold = PlayerOptData::getGold();
    tap(in(rowOf("502"), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipupgradePanel::instance() != nullptr; }));
    play(5);
    tap(in(ShipupgradePanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return level("502") == 21; })) << "the ship's update";
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getGold() < gold; })) << "the player's record";
    EXPECT_EQ(PlayerOptData::getGold(), gold - ShipUpgradeLib::getUpgradeDataByLevel(21)->costOf(3));
    EXPECT_EQ(lastToast(), lang("panel_shipupgrade_bottom_txt_windword_1"));
    EXPECT_TRUE(ShipupgradePanel::instance()->buttonsTouchable());
    tap(in(ShipupgradePanel::instance()->layout(), "btn_back", "back"));
    play(5);
    EXPECT_EQ(DockPanel::instance(), nullptr);
}

// The upgrade's reply is lost with the connection (the server drops it instead of answering):
// the buttons look locked while the reply is awaited, and come back once the client has made a
// new connection, on which that reply can no longer come; the next press upgrades the ship.
TEST_F(ShipsClientTest, AnUpgradeWhoseReplyIsLostWithTheConnectionIsUnlockedByTheNextConnection) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    tap(in(rowOf("502"), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipupgradePanel::instance() != nullptr; }));
    play(5);
    engine::Node* screen = ShipupgradePanel::instance()->layout();
    auto* red = dynamic_cast<engine::Button*>(in(screen, "btn_red", "btn_red"));
    auto* blue = dynamic_cast<engine::Button*>(in(screen, "btn_blue", "btn_blue"));
    ASSERT_TRUE(red && blue);
    testsupport::dropOnNext(game(), ID_DceUpgradeShip);
    tap(red);
    ASSERT_TRUE(playUntil([] { return received("DceUpgradeShip") == 1; }));
    for (engine::Button* b : {red, blue}) {
        EXPECT_FALSE(b->isEnabled()) << b->name();
        EXPECT_EQ(b->color(), (engine::Color3B{128, 128, 128})) << b->name() << " drawn as it is: locked";
    }
    ASSERT_TRUE(playUntil([] { return ShipupgradePanel::instance()->buttonsTouchable(); }, 30 * 15))
        << "still locked after the client connected again";
    EXPECT_TRUE(blue->isEnabled());
    EXPECT_EQ(red->color(), (engine::Color3B{255, 255, 255}));
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    tap(red);
    ASSERT_TRUE(playUntil([] { return level("502") == 21; })) << "the second press";
    EXPECT_EQ(received("DceUpgradeShip"), 2);
}

TEST_F(ShipsClientTest, ARemouldAndTheAdvanceToSSAreAnsweredFromTheRecord) {
    player()["level"] = 55;
    player()["seniorpaper"] = 10;
    scenario()["bag"]["items"].push_back({{"id", 1246}, {"count", 2}});
    // The result arrives before the advanced ship: the screen still shows the advance step.
    scenario()["ships"]["updateFirst"] = false;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    ASSERT_TRUE(playUntil([] { return WarehouseOptData::getBagitemById(ShipSystem::ADVANCE_ITEM) != nullptr; }));

    // The Aurora's first remould costs gold only.
    tap(in(rowOf("502"), "btn_blue", "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ShiptransformPanel::instance() != nullptr; }));
    play(5);
    tap(in(ShiptransformPanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipOptData::getShipDataByServerId("502")->baseData->id == 10101; }));
    play(10);
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_2"));
    EXPECT_EQ(ShiptransformPanel::instance()->nextStage()->id, 10102);
    tap(in(ShiptransformPanel::instance()->layout(), "btn_back", "back"));
    play(5);

    // The Resolute's advance: the celebration for its S row, the SS ship afterwards.
    ASSERT_NO_FATAL_FAILURE(openDock());
    tap(in(rowOf("501"), "btn_blue", "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ShiptransformPanel::instance() != nullptr; }));
    play(5);
    tap(in(ShiptransformPanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return AdvancedEffectPanel::instance() != nullptr; })) << "the celebration";
    EXPECT_EQ(AdvancedEffectPanel::instance()->shipId(), 20505);
    EXPECT_EQ(ShipOptData::getShipDataByServerId("501")->baseData->id, 20506);
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getSeniorpaper() == 0; }));
    ASSERT_TRUE(playUntil([] { return WarehouseOptData::getBagitemById(ShipSystem::ADVANCE_ITEM) == nullptr; }));
    playSeconds(4);
    tap(in(AdvancedEffectPanel::instance()->layout(), "confirmBt", "btn_red"));
    play(5);
    EXPECT_EQ(AdvancedEffectPanel::instance(), nullptr);
    EXPECT_EQ(ShiptransformPanel::instance()->nextStage(), nullptr);
}

TEST_F(ShipsClientTest, RetirementsAndTheirRefusalsComeBackAsTheDocksToasts) {
    player()["cash"] = 20;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());
    selectTab("btn_ships_retired");
    // A diamond retirement without the diamonds: the server refuses.
    tap(in(rowOf("504"), "btn_red", "btn_red"));
    ASSERT_NE(RetiredPanel::instance(), nullptr);
    tap(in(RetiredPanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([this] { return lastToast() == lang("panel_dock_retired_txt_windword_8"); }));
    EXPECT_EQ(listed().size(), 2u);
    // An ordinary one: the ship leaves the list and the gold of its levels comes back, 80 % of it.
    const long long gold = PlayerOptData::getGold();
    long long paid = 0;
    for (int l = 1; l <= 8; ++l) paid += ShipUpgradeLib::getUpgradeDataByLevel(l)->costOf(4);
    tap(in(rowOf("504"), "btn_blue", "btn_blue"));
    ASSERT_NE(RetiredPanel::instance(), nullptr);
    tap(in(RetiredPanel::instance()->layout(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipOptData::getShipDataByServerId("504") == nullptr; }));
    play(5);
    EXPECT_EQ(lastToast(), lang("panel_dock_retired_txt_windword_2"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"502"}));
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getGold() == gold + (paid * 8 + 9) / 10; }));
}

TEST_F(ShipsClientTest, AChosenShipJoinsTheFleetAndARefusalClosesTheList) {
    player()["level"] = 29;  // seven slots open, the eighth from 30
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openDock());  // the lists of the owned ships and the fleet
    DockPanel::onCloseBtnClicked();
    play(3);
    // Slot 8 is not open at level 29: the server refuses, the list closes, the fleet stays.
    ShipChangePanel::open(8, {});
    ListItem* first = ShipChangePanel::instance()->list()->getItemAt(1);
    tap(in(first->view().get(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() == nullptr; }));
    play(3);
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(ShipOptData::getSoliderList().size(), 2u);
    // Slot 3 is.
    ShipChangePanel::open(3, {});
    first = ShipChangePanel::instance()->list()->getItemAt(1);
    const std::string chosen = ShipChangePanel::instance()->entries().front().ship->serverData.id();
    tap(in(first->view().get(), "btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([&] { return ShipOptData::isInFleet(chosen); })) << "the fleet list";
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(ShipOptData::getSoliderList().size(), 3u);
}

}  // namespace
