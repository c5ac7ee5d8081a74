#include "globalcampbattle/GlobalCampBattleScene.h"

#include "frame/Config.h"
#include "frame/Toasts.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleUI.h"

namespace {

CampBattleScene* g_live = nullptr;

std::string path(const std::string& name) { return std::string(Config::RES_CAMPBATTLE_PATH) + name; }

// A current port the map lacks is told on every refresh until the port is there.
void noPortNode(int portId) { GlobalSystem::toast("港口位置为空:" + std::to_string(portId)); }

// The assigned-camp notice, once after an entry that assigned a camp.
void eachFrame() {
    if (!GlobalCampBattleSystem::isFirstEnter()) return;
    GlobalCampBattleSystem::setFirstEnter(false);
    openRandomCampNotice(GlobalCampBattleSystem::getCurrentCamp());
}

}  // namespace

const CampBattleScene::Battle& GlobalCampBattleScene::globalBattle() {
    // Two points narrower than the camp battle's chart: the top row's longest name, Southern Keep,
    // then stands within the window (or wholly beyond it) at the top corners, at both widths.
    static const Battle b{"globalCampBattleScene", "campBattleScene_global", {2098, 1860},
                          {path("campBattleScene_global"), path("campBattleSceneLite")},
                          &g_live, GlobalCampBattleSystem::battle, GlobalCampBattleUI::setOptPanelVisible, false, true,
                          noPortNode, eachFrame};
    return b;
}

GlobalCampBattleScene::GlobalCampBattleScene() : CampBattleScene(globalBattle()) {}

GlobalCampBattleScene* GlobalCampBattleScene::instance() { return static_cast<GlobalCampBattleScene*>(g_live); }

void GlobalCampBattleScene::load() {
    g_live = nullptr;
    SceneSystem::setPair(
        SceneSystem::Pair::GlobalCampBattle, [] { return std::make_unique<GlobalCampBattleScene>(); },
        [] { return std::make_unique<GlobalCampBattleUI>(); });
}
