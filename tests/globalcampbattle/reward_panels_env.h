#pragma once
// Fixture of the cross-server battle's camp notice, reward list and score list: the whole client
// against the in-process stand-in of the sample scenario, the player of channel 3 (brackets 301,
// 302 and 303 of the level table) at level 40, on a Saturday during the cross-server window. The
// battle centre's entry and state replies go over the wire as the centre would send them.

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "harbour/BaseUI.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"

#include "globalcampbattle.pb.h"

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
    virtual void adjust(nlohmann::json&) const {}
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["auth"]["time"] = kBattleTime;
        j["player"]["channel"] = 3;
        j["player"]["level"] = 40;
        adjust(j);
        return j.dump();
    }

    // --- the battle centre ---------------------------------------------------------------------
    // The harbour's cross-server button sends the entry; the centre answers with its entry reply
    // and the battle's state (the stand-in's game server only passes them on).
    void enterBattle(int res, int camp, int centre, int rank = 0, int merit = 0) {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr) << "the harbour";
        ASSERT_TRUE(playUntil([ui] { return shown(ui->widget("topLeft", "btn_global_pacific")); }, 30 * 5))
            << "the harbour shows no cross-server button";
        const int before = sent("DceEnterCenterCampBattle");
        tapNode(ui->widget("topLeft", "btn_global_pacific/btn"));
        ASSERT_TRUE(playUntil([before] { return sent("DceEnterCenterCampBattle") > before; }, 30 * 3)) << "the entry";
        enterReply(res, camp, centre);
        stateReply(camp == 0 ? 1 : camp, rank, merit);
    }
    void enterReply(int res, int camp, int centre) {
        DseEnterCenterCampBattle m;
        m.set_res(res);
        m.set_camp(camp);
        m.set_centerid(centre);
        server().sendToAll(m);
    }
    void stateReply(int camp, int rank, int merit) {
        DseCenterCampBattleData m;
        m.set_morale(100);
        m.set_moralelimit(100);
        m.set_score(merit);
        m.set_campbattlescore(300);
        m.set_portid(camp);
        m.set_camp(camp);
        m.set_rank(rank);
        m.set_starttime("|20|0");
        m.set_endtime("|20|30");
        m.set_rewardtime("|20|30");
        for (int c = 1; c <= 3; ++c) {
            CampData* d = m.add_camplist();
            d->set_campid(c);
            d->set_resource(1000);
            d->add_portlist()->set_portid(c);
        }
        server().sendToAll(m);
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
