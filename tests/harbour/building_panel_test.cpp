/*
 * Opens the building panel through BuildingSystem::openBuilding and checks its tabs, labels,
 * selection bar and buttons by widget name. The fixture fills the player's values and then the
 * building records, because the records handed to openBuilding come from BuildingOptData. Most
 * helpers look widgets up through the panel's instance and so need an open panel. The last test
 * also goes online, to read which messages and ship screens the buttons cause.
 */
#include "harbour_env.h"

#include "engine/Widgets.h"
#include "ships/ShipSystem.h"

namespace {

using harbourtest::HarbourEnv;

class BuildingPanelTest : public HarbourEnv {
protected:
    // The building level 3 has to be set before processData, which takes it into the records; the
    // LV:3 label and the level 4 upgrade in the tests rest on it.
    void SetUp() override {
        HarbourEnv::SetUp();
        givenPlayer(30, 4321, 3);
        PlayerOptData::setCash(88);
        BuildingOptData::processData();
    }
    static BuildingPanel* panel() { return BuildingPanel::instance(); }
    // A missing child or one that is no label gives an empty string, so a comparison with real
    // text fails instead of crashing.
    static std::string text(std::string_view name) {
        auto* l = dynamic_cast<engine::Label*>(panel()->getChild(name));
        return l ? l->string() : std::string();
    }
    // A missing widget also counts as not shown, so a false result alone does not prove that the
    // name exists.
    static bool shown(std::string_view name) {
        engine::Node* n = panel()->getChild(name);
        return n && n->isVisibleInTree();
    }
    static void tapTab(std::string_view tab) { tap(toolkit::findWidget(panel()->getChild(tab), "btn")); }
    static engine::Node* goButton() {
        return toolkit::findWidget(toolkit::findWidget(panel()->getChild("middle"), "btn_red"), "btn_red");
    }
    // Counts direct children only; a bar left behind by a tab switch would make the count 2.
    static size_t barsOn(std::string_view tab) {
        size_t n = 0;
        for (const auto& c : panel()->getChild(tab)->children())
            if (c->name() == "selection_bar") ++n;
        return n;
    }
};

TEST_F(BuildingPanelTest, StaffBuildingHasNoTab) {
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_STAFF));
    EXPECT_EQ(panel(), nullptr);
    // A null record is what getOptDataById gives for an unknown id, so opening with it must be
    // harmless too.
    BuildingSystem::openBuilding(nullptr);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(BuildingPanelTest, TabsShowTheNextUpgradeOfTheirBuilding) {
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_TECH));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->selected(), BUILD_TECH);
    EXPECT_EQ(toolkit::findWidget<engine::Label>(panel()->getChild("btn_wharf"), "txt_name")->string(), "Dock");
    EXPECT_EQ(text("gem"), "88");
    EXPECT_EQ(text("coin"), "4321");
    EXPECT_EQ(text("building_lvl"), "LV:3");
    EXPECT_EQ(text("upgrade_need_lvl"), lang("panel_building_centerLv"));
    // The building stands at level 3, so the panel has to show the cost and required level of
    // entry 4.
    const BuildingLevelEntry* next = BuildingDataLib::getDataByIdAndLv(BUILD_TECH, 4);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(text("upgrade_reality_money"), std::to_string(next->upgradeCost));
    EXPECT_EQ(text("upgrade_reality_lvl"), std::to_string(next->upgradeReqlvl));
    EXPECT_EQ(text("upgrade_introduce"), BuildingLib::getDataById(BUILD_TECH)->desc);

    tapTab("btn_command");
    EXPECT_EQ(panel()->selected(), BUILD_CENTER);
    EXPECT_EQ(text("upgrade_need_lvl"), lang("panel_building_leaderLv"));
    // The level table has no required level for BUILD_CENTER; the tab shows the upgrade's own
    // level, 3 + 1 = 4, under the leader label.
    EXPECT_EQ(text("upgrade_reality_lvl"), "4");
    EXPECT_EQ(toolkit::findWidget<engine::Label>(toolkit::findWidget(panel()->getChild("middle"), "btn_red"),
                                                 "txt_name")
                  ->string(),
              lang("panel_building_supply"));
}

TEST_F(BuildingPanelTest, PurchaseLabelsBelongToTheRefineryTab) {
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_OILFACTORY));
    EXPECT_TRUE(shown("purchase_command"));
    EXPECT_TRUE(shown("purchase_times"));
    // Both labels were seen on the refinery tab first, which proves that the names are right
    // before their absence is checked here.
    for (const char* tab : {"btn_command", "btn_scientific", "btn_wharf", "btn_shipyard"}) {
        tapTab(tab);
        EXPECT_FALSE(shown("purchase_command")) << tab;
        EXPECT_FALSE(shown("purchase_times")) << tab;
    }
}

TEST_F(BuildingPanelTest, OneBarAndOnePictureWhateverTheSwitching) {
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_YARD));
    EXPECT_EQ(barsOn("btn_wharf"), 1u);
    seconds(1);
    // The pointer is kept so that the next check can tell the same bar from a rebuilt one.
    engine::Node* bar = panel()->selectionBar();
    tapTab("btn_wharf");  // the selected tab keeps its bar, filled
    EXPECT_EQ(panel()->selectionBar(), bar);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ProgressBar*>(bar)->percentage(), 100);
    // The switches end on the dock again. The sum over all five tabs finds bars left elsewhere,
    // and the dock's own count shows where the one bar sits.
    for (const char* tab : {"btn_shipyard", "btn_command", "btn_shipyard", "btn_wharf"}) tapTab(tab);
    size_t bars = 0;
    for (const char* tab : {"btn_command", "btn_oil_refinery", "btn_scientific", "btn_wharf", "btn_shipyard"})
        bars += barsOn(tab);
    EXPECT_EQ(bars, 1u);
    EXPECT_EQ(barsOn("btn_wharf"), 1u);
    EXPECT_EQ(panel()->getChild("upgradeImg")->children().size(), 1u);

    // Closed on the dock and opened again on it: the dock tab with a new bar.
    tap(panel()->getChild("top"));
    BasePanel::flushClosed();
    EXPECT_EQ(panel(), nullptr);
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_YARD));
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->selected(), BUILD_YARD);
    EXPECT_EQ(barsOn("btn_wharf"), 1u);
}

TEST_F(BuildingPanelTest, ButtonsSendForTheSelectedBuilding) {
    online();
    // The ship screens each go-to button makes pending, in order.
    std::vector<int> shipModes;
    // Reads the pending ship screen and clears it, so that a later call does not record the same
    // mode twice.
    const auto pending = [&] {
        if (const auto mode = ShipSystem::pendingScreen()) shipModes.push_back(*mode);
        ShipSystem::SetShipSystem_Open(std::nullopt);
    };
    // Drops whatever was pending before the first tap.
    pending();
    shipModes.clear();
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_SHIPFACTORY));
    tap(toolkit::findWidget(toolkit::findWidget(panel()->getChild("middle"), "btn_blue"), "btn_blue"));
    EXPECT_EQ(lastSent<DceUpgradeBuild>("DceUpgradeBuild").id(), BUILD_SHIPFACTORY);
    tap(goButton());
    pending();
    // The upgrade message is absent here because lastSent has already used it up; sent likewise
    // hands over just what came since the previous read.
    EXPECT_EQ(sent(), (std::vector<std::string>{"DcePaperList", "DceShipList"}));
    tapTab("btn_scientific");
    tap(goButton());
    // The science button leaves no ship screen pending, which is why shipModes ends with two
    // entries for three go-to taps.
    pending();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceScienceList"}));
    EXPECT_TRUE(ScienceSystem::isOpenFlag());
    tapTab("btn_wharf");
    tap(goButton());
    pending();
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceShipList"}));
    EXPECT_EQ(shipModes, (std::vector<int>{ShipSystem::SHIPSYSTEM_SHIPYARD, ShipSystem::SHIPSYSTEM_DOCK}));

    // The server's answer is only logged.
    DseUpgradeBuild reply;
    reply.set_ret(2);
    reply.set_id(BUILD_SHIPFACTORY);
    serverSends(reply);
    EXPECT_TRUE(platform::Log::contains("==========result:2"));
}

}  // namespace
