/*
 * Sends player records to a connected client and checks that the first one enters the harbour with
 * its HUD, that a later one keeps the same scene, and that tapping the research centre leads to
 * the science panel.
 */
#include "harbour_env.h"

#include "harbour/BaseUI.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplyPanel.h"
#include "harbour/SupplySystem.h"

#include <algorithm>

namespace {

using harbourtest::HarbourEnv;

class EnterHarbourTest : public HarbourEnv {
protected:
    void SetUp() override {
        HarbourEnv::SetUp();
        BaseUI::load();
        SupplySystem::load();
        SupplyPanel::load();
        OilPanel::load();
        // This has to follow the base SetUp, which installs a factory that yields no HUD.
        BaseScene::uiFactory() = {};  // the real home HUD
    }
    void TearDown() override {
        // The base clears the scene and closes the panels first, so the HUD and supply modules are
        // reset when nothing on screen uses them.
        HarbourEnv::TearDown();
        BaseUI::load();
        SupplySystem::load();
        SupplyPanel::load();
        OilPanel::load();
    }
    static DseUserData record(int level) {
        DseUserData r;
        r.set_name("Captain Ardent");
        r.set_level(level);
        r.set_gold("125000");
        r.set_cash(680);
        r.set_oil(100);
        r.set_viplevel(3);
        // This value becomes the serverData of the building records, read back as 2 for the dock.
        r.set_buildlevels(2);
        return r;
    }
};

TEST_F(EnterHarbourTest, FirstPlayerRecordEntersTheHarbourWithItsHud) {
    online();
    ASSERT_EQ(SceneSystem::currentSceneAs<BaseScene>(), nullptr);
    serverSends(record(20));
    BaseScene* scene = SceneSystem::currentSceneAs<BaseScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(BaseScene::shown(), scene);
    EXPECT_NE(SceneSystem::currentUIAs<BaseUI>(), nullptr);
    EXPECT_EQ(scene->container()->parent(), SceneSystem::sceneLayer());
    ASSERT_EQ(BaseScene::getBuildingList().size(), 6u);
    EXPECT_EQ(BaseScene::getBuildingList().at(BUILD_YARD)->optData().serverData, 2);
    EXPECT_EQ(BaseScene::shown()->titleList().at(BUILD_OILFACTORY)->txt()->string(), "Oil Refinery");
    const auto after = sent();
    EXPECT_NE(std::find(after.begin(), after.end(), "DceCenterRecovery"), after.end());

    // A later record refreshes the records and builds no second harbour.
    serverSends(record(21));
    EXPECT_EQ(SceneSystem::currentSceneAs<BaseScene>(), scene);
    // The earlier read took the messages of the first entry, so this list holds just what the
    // second record caused.
    const auto later = sent();
    EXPECT_EQ(std::count(later.begin(), later.end(), "DceCenterRecovery"), 0);
}

TEST_F(EnterHarbourTest, TappingTheResearchCentreOpensTheScienceCentre) {
    online();
    serverSends(record(20));
    // Throws away the messages of entering, so that the next check sees the tap alone.
    sent();
    tapBuilding(BUILD_TECH);
    EXPECT_EQ(sent(), (std::vector<std::string>{"DcePropList", "DceScienceList"}));
    DseScienceList list;
    // The panel opens on this reply, not on the tap; it carries one level for each of the five
    // sciences.
    for (int l : {1, 2, 3, 4, 5}) list.add_levels(l);
    serverSends(list);
    ASSERT_NE(ScienceCenterPanel::instance(), nullptr);
    EXPECT_EQ(BasePanel::topPanel(), ScienceCenterPanel::instance());
}

}  // namespace
