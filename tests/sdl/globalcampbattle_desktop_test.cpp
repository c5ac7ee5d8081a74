// The cross-server camp battle as a player reaches it on the desktop: the whole client in a real
// window (software renderer on a private X server) against the in-process stand-in of the sample
// scenario during the battle, the player placed in camp 2. The harbour's cross-server button
// opens the cross-server port map with its HUD; a click on a port next to the fleet sails there;
// the saved frames show the harbour, the map with the HUD and the map after the move.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "globalcampbattle/GlobalCampBattleScene.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

class GlobalCampBattleDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    GlobalCampBattleDesktopTest() : HarbourDesktopEnv("velmora-globalcampbattle") {}
    // 20:05 on Wednesday 7 January 2026 in the server's zone: five minutes into the battle.
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.time = 1767744000 - 8 * 3600 + 20 * 3600 + 5 * 60;
        scenario.raw["globalcampbattle"] = {
            {"camp", 2},
            {"port", 2},
            {"camps",
             {{{"camp", 1}, {"resource", 900}, {"ports", {1, 8, 4}}},
              {{"camp", 2}, {"resource", 1500}, {"ports", {2, 9}}},
              {{"camp", 3}, {"resource", 900}, {"ports", {3, 11}}}}},
        };
    }
};

TEST_F(GlobalCampBattleDesktopTest, TheHarbourLeadsToTheCrossServerPortMap) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(playUntil([ui] {
        engine::Node* b = ui->widget("topLeft", "btn_global_pacific");
        return b && b->isVisibleInTree();
    }, 30 * 10)) << "the harbour's cross-server button";
    play(10);
    const sdltest::Picture harbour = shot("1-harbour.png");

    click(ui->widget("topLeft", "btn_global_pacific/btn"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
        << "the cross-server port map";
    play(45);  // the map centres on the fleet's port; the first refresh shows the purchases
    const sdltest::Picture map = shot("2-port-map.png");
    EXPECT_LE(sdltest::clearedSamples(map, 1136, 640), 2) << "the chart covers the window";
    GlobalCampBattleScene* scene = GlobalCampBattleScene::instance();
    ASSERT_NE(scene, nullptr);
    // The chart covers the window and runs beyond it: what it changed is sampled in the window.
    const engine::Rect window{0, 0, 1136, 640};
    EXPECT_GT(changed(map, harbour, window, 24), 60);
    engine::Node* info = GlobalCampBattleUI::getInstance()->widget("topRight");
    EXPECT_GT(changed(map, harbour, info->cascadeBoundingBox(), 12), 5);
    // The chart runs beyond the window by design; the HUD over it must fit.
    std::string hudFaults;
    std::istringstream faults(testsupport::screenFaults());
    for (std::string line; std::getline(faults, line);)
        if (line.rfind("globalCampBattleScene:", 0) != 0) hudFaults += line + "\n";
    EXPECT_EQ(hudFaults, "") << "on the cross-server HUD";

    // A click on the neighbouring port of the camp of this battle sails there.
    const CampBattleScene::PortNode* nine = scene->portNode(9);
    ASSERT_NE(nine, nullptr);
    click(nine->icon.get());
    ASSERT_TRUE(playUntil([] { return !GlobalCampBattleSystem::battle().actionReady(); }, 30 * 5)) << "the move's answer";
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleSystem::battle().getCurrentPortId() == 9; }, 30 * 15)) << "the state after the move";
    play(30);
    const sdltest::Picture moved = shot("3-moved.png");
    EXPECT_EQ(scene->markerPort(), 9);
    EXPECT_GT(changed(moved, map, scene->background()->cascadeBoundingBox(), 24), 10);
}

}  // namespace
