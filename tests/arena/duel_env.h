#pragma once
// Fixture of the duel: the whole client against the stand-in, the scenario's clock, player level,
// VIP level and duel section set before launch, the harbour's duel button pressed as a player
// presses it, and a request of an open duel screen played to its reply.

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "arena/BiwuSystem.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseUI.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace dueltest {

// The sample server opened 2025-12-01 08:00 in its zone (+8); the duel opens at 00:00 of the
// 26th, 25 days after that day began.
constexpr long long kZone = 8 * 3600;
constexpr long long kOpening = 1764547200;
constexpr long long kOpen = kOpening - kZone + 25 * 86400;
// Sunday 4 January 2026, 00:00 in the server's zone.
constexpr long long kSunday = 1767484800 - kZone;

class DuelEnv : public testsupport::ClientStandinEnv {
protected:
    // A tap on the widget's centre.
    static void tap(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(testsupport::boxCentre(n));
        touch.ended(testsupport::boxCentre(n));
    }
    long long m_time = kSunday + 12 * 3600;
    int m_level = 65;
    int m_vip = 3;
    nlohmann::json m_duel = nlohmann::json::object();
    nlohmann::json m_player = nlohmann::json::object();  // more fields of the player record
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["auth"]["time"] = m_time;
        j["player"]["level"] = m_level;
        j["player"]["viplevel"] = m_vip;
        j["duel"] = m_duel;
        for (const auto& [key, value] : m_player.items()) j["player"][key] = value;
        return j.dump();
    }
    static engine::Node* button() { return BaseUI::current()->widget("topLeft", "btn_biwu"); }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static std::string lastToast() { return testsupport::newestToast(); }
    static std::string lang(std::string_view key) { return Config_LocaleText::lang(key); }
    static const BiwuSystem::MainData& record() { return *BiwuSystem::getBiwuMainData(); }
    // The harbour's duel button, then the replies of both requests.
    void start() {
        ASSERT_TRUE(playUntil([] { return shown(button()); })) << "no duel button";
        engine::Node* b = BaseUI::current()->widget("topLeft", "btn_biwu/btn");
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(testsupport::boxCentre(b));
        touch.ended(testsupport::boxCentre(b));
        EXPECT_TRUE(LoadingFrame::overlay() != nullptr);
        ASSERT_TRUE(playUntil([] { return !BiwuSystem::getBiwuPanelFlag() && LoadingFrame::overlay() == nullptr; }));
        play(10);
    }
    // A request of an open duel screen, played to its reply.
    template <class F>
    void ask(F&& send) {
        send();
        ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
        play(3);
    }
};

}  // namespace dueltest
