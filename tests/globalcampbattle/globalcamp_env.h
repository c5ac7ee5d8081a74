#pragma once
// Fixture of the cross-server camp battle: the camp battle's fixture (the whole client against
// the in-process stand-in of the sample scenario, Wednesday 7 January 2026, zone +8) with a
// "globalcampbattle" section: the window 20:00 to 20:30 of the shipped settings, the player
// (own camp 1) placed by the battle centre in camp 2 on its home port 2. A test changes the
// section in adjustGlobal before the client starts.

#include "../campbattle/campbattle_env.h"

#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattlePortOptData.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"
#include "globalcampbattle/GlobalCampBattleScene.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"

namespace globaltest {

using camptest::at;

class GlobalEnv : public camptest::CampEnv {
protected:
    virtual void adjustGlobal(nlohmann::json&) const {}
    void adjust(nlohmann::json& j) const override {
        j["globalcampbattle"] = {
            {"start", {20, 0}},
            {"end", {20, 30}},
            {"camp", 2},
            {"assigned", true},
            {"port", 2},
            {"morale", 100},
            {"moralelimit", 100},
            {"camps",
             {{{"camp", 1}, {"resource", 900}, {"ports", {1, 8, 4}}},
              {{"camp", 2}, {"resource", 1500}, {"ports", {2, 9}}},
              {{"camp", 3}, {"resource", 900}, {"ports", {3, 11}}}}},
            {"result", {{"defendnum", 2}, {"killnum", 1}, {"occupynum", 1}, {"rank", 4}}},
        };
        adjustGlobal(j["globalcampbattle"]);
    }

    // The harbour's cross-server button, then the map.
    void enterMap() {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(playUntil([ui] {
            engine::Node* b = ui->widget("topLeft", "btn_global_pacific");
            return b && b->isVisibleInTree();
        }, 30 * 5)) << "the harbour shows no cross-server button";
        tapNode(ui->widget("topLeft", "btn_global_pacific/btn"));
        ASSERT_TRUE(playUntil([] { return GlobalCampBattleUI::getInstance() != nullptr; })) << "the cross-server map";
        play(20);  // the map centres on the fleet's port
        // The assigned camp's notice, when the entry announced one, closed by its button.
        if (GlobalCampBattleRandomCampPanel* n = GlobalCampBattleRandomCampPanel::instance()) {
            tapNode(toolkit::findWidget(n->getChild("btn_ok"), "btn_red"));
            ASSERT_TRUE(playUntil([] { return GlobalCampBattleRandomCampPanel::instance() == nullptr; }, 30)) << "the notice closes";
        }
    }
    static engine::Node* ghud(std::string_view group, std::string_view name) {
        return GlobalCampBattleUI::getInstance() ? GlobalCampBattleUI::getInstance()->widget(group, name) : nullptr;
    }
    void tapPort(int id) {
        ASSERT_NE(GlobalCampBattleScene::instance(), nullptr);
        const CampBattleScene::PortNode* p = GlobalCampBattleScene::instance()->portNode(id);
        ASSERT_NE(p, nullptr) << id;
        tapAt(p->node->convertToWorldSpace({0, 0}));
    }
    static const CampBattlePortOptData* gport(int id) { return GlobalCampBattlePortOptData::getPort(id); }
    static std::string notice(int camp) {
        return "GlobalCampBattleRandomCampPanel: camp " + std::to_string(camp);
    }
};

}  // namespace globaltest
