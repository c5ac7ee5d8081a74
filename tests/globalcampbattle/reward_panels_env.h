#pragma once
// Fixture of the cross-server battle's camp notice, reward list and score list: the whole client
// against the in-process stand-in of the sample scenario, the player of channel 3 (brackets 301,
// 302 and 303 of the level table) at level 40, on a Saturday during the cross-server window. A
// test sets the battle centre's answers (the scenario's "globalcampbattle" section: entry code,
// camp and its announcement, centre, rank and merit) before the client starts (battle).

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "harbour/BaseUI.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"


#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace globaltest {

// Saturday 10 January 2026, 20:05 in the server's zone (+8): five minutes into the cross-server
// window of the settings table (20:00 to 20:30), as a raw server time.
inline constexpr long long kBattleTime = 1767744000 - 8 * 3600 + 3 * 86400 + 20 * 3600 + 5 * 60;

class RewardPanelsEnv : public testsupport::ClientStandinEnv {
protected:
    virtual void battle(nlohmann::json&) const {}
    virtual void adjust(nlohmann::json&) const {}
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["auth"]["time"] = kBattleTime;
        j["player"]["channel"] = 3;
        j["player"]["level"] = 40;
        battle(j["globalcampbattle"]);
        adjust(j);
        return j.dump();
    }

    // --- the battle centre ---------------------------------------------------------------------
    // The harbour's cross-server button; the stand-in answers as the scenario says.
    void enterBattle() {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr) << "the harbour";
        ASSERT_TRUE(playUntil([ui] { return shown(ui->widget("topLeft", "btn_global_pacific")); }, 30 * 5))
            << "the harbour shows no cross-server button";
        tapNode(ui->widget("topLeft", "btn_global_pacific/btn"));
        ASSERT_TRUE(playUntil([] {
            return (GlobalCampBattleUI::getInstance() != nullptr || GlobalCampBattleRankListPanel::instance() != nullptr) && !LoadingFrame::overlay();
        }, 30 * 10)) << "the map or the lobby";
        play(5);
    }
    // From the cross-server map back to the harbour.
    void leaveMap() {
        ASSERT_NE(GlobalCampBattleUI::getInstance(), nullptr);
        tapNode(GlobalCampBattleUI::getInstance()->widget("bottomRight", "btn_return/btn_return"));
        ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && GlobalCampBattleUI::getInstance() == nullptr; }, 30 * 10))
            << "back in the harbour";
        play(10);
    }

    // --- moves --------------------------------------------------------------------------------
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Vec2 p = testsupport::boxCentre(n);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }

    // --- what the player sees -----------------------------------------------------------------
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    // The texts of a list's built rows, by widget.
    static std::string cell(List* list, int index, std::string_view widget) {
        if (!list) return "<no list>";
        ListItem* item = list->getItemAt(index);
        if (!item) return "<no row " + std::to_string(index) + ">";
        engine::Node* w = toolkit::findWidget(item->view().get(), widget);
        return shown(w) ? text(w) : "<hidden>";
    }
};

}  // namespace globaltest
