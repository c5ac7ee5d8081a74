#pragma once
// Fixture of the Valentine gift event and the red envelopes: the whole client against the
// in-process stand-in, entered into the harbour on 2026-02-14 04:00 UTC (12:00 in the server's
// zone, UTC+8). The Valentine event (30) runs from the day before; the red envelopes (25) started
// four server days ago, so envelope 1 is the day's. A test may change the scenario and the
// device's zone before the client starts (adjust, deviceOffset). The screens are reached from
// their HUD icons.

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseUI.h"
#include "player/PlayerOptData.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace eventtest {

inline constexpr long long kLogin = 1771041600;         // 2026-02-14 04:00:00 UTC
inline constexpr long long kValentineStart = 1770998400;  // 2026-02-14 00:00 in the server's zone
inline constexpr long long kValentineEnd = 1771603200;
inline constexpr long long kRedBagStart = 1770652800;   // 2026-02-10 00:00 in the server's zone
inline constexpr long long kRedBagEnd = 1771257600;

class EventsEnv : public testsupport::ClientStandinEnv {
protected:
    virtual void adjust(nlohmann::json&) const {}
    virtual long long loginTime() const { return kLogin; }
    virtual int deviceOffset() const { return 0; }
    void beforeLaunch() override { clock().setUtcOffsetSeconds(deviceOffset()); }

    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["auth"]["time"] = loginTime();
        j["switches"] = {{{"index", 30}, {"enable", true}, {"start", kValentineStart}, {"end", kValentineEnd}},
                         {{"index", 25}, {"enable", true}, {"start", kRedBagStart}, {"end", kRedBagEnd}}};
        j["player"]["cash"] = 200;
        j["valentine"] = {{"roses", 1},
                          {"prices", {{"2", 20}, {"3", 180}}},
                          {"drops", {{{"type", 4}, {"id", 0}, {"count", 20}},
                                     {{"type", 1}, {"id", 1076}, {"count", 2}},
                                     {{"type", 3}, {"id", 0}, {"count", 5000}},
                                     {{"type", 10}, {"id", 100601}, {"count", 3}},
                                     {{"type", 2}, {"id", 101}, {"count", 1}},
                                     {{"type", 1}, {"id", 1121}, {"count", 1}},
                                     {{"type", 4}, {"id", 0}, {"count", 50}}}}};
        j["redbag"] = {{"envelopes", {{{"cash", 100}, {"gold", "2000"}, {"state", 4}},
                                      {{"cash", 0}, {"gold", "12345678"}, {"state", 4}},
                                      {{"cash", 0}, {"gold", "1234567"}, {"state", 4}},
                                      {{"cash", 30}, {"gold", "0"}, {"state", 5}}}}};
        adjust(j);
        return j.dump();
    }

    // --- moves --------------------------------------------------------------------------------
    static void tapAt(engine::Vec2 p) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tapAt(testsupport::boxCentre(n));
    }
    static engine::Node* hudIcon(const char* widget) {
        BaseUI* ui = BaseUI::current();
        return ui ? ui->widget("topLeft", std::string(widget) + "/btn") : nullptr;
    }
    // Whether the HUD lists the icon among the open events (on the folded strip or not).
    static bool offered(std::string_view widget) {
        const auto& icons = BaseUI::activityIcons();
        for (int i : BaseUI::activityList())
            if (icons[static_cast<std::size_t>(i)].widget == widget) return true;
        return false;
    }
    // The harbour's activity icon: the strip folds out first.
    void tapActivity(const char* widget) {
        engine::Node* icon = hudIcon(widget);
        ASSERT_NE(icon, nullptr) << widget;
        if (!icon->isVisibleInTree()) {
            tapNode(BaseUI::current()->widget("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(icon->isVisibleInTree()) << widget << " is not on the strip";
        tapNode(icon);
    }
    // Plays until the busy overlay is gone.
    bool settled() {
        return playUntil([] { return LoadingFrame::overlay() == nullptr; });
    }
    void playSeconds(double s) { play(static_cast<int>(s * 30 + 0.5)); }

    // --- what the player sees -----------------------------------------------------------------
    static engine::Node* in(engine::Node* root, std::string_view name) {
        return root ? toolkit::findWidget(root, name) : nullptr;
    }
    static engine::Node* named(engine::Node* root, std::string_view name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (const auto& c : root->children())
            if (engine::Node* n = named(c.get(), name)) return n;
        return nullptr;
    }
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    static std::string shownText(engine::Node* node) {
        if (!node || !node->isVisible()) return {};
        if (auto* l = dynamic_cast<engine::Label*>(node)) return l->string();
        std::string out;
        for (const auto& c : node->children()) out += shownText(c.get());
        return out;
    }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static bool enabled(engine::Node* n) {
        auto* b = dynamic_cast<engine::Button*>(n);
        return b && b->isEnabled();
    }
    static std::string lastToast() { return testsupport::newestToast(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    static std::string topLayout() { return BasePanel::topPanel() ? BasePanel::topPanel()->layoutName() : ""; }
};

}  // namespace eventtest
