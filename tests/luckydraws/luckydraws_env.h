#pragma once
// Fixture of the slot machine, the lucky goddess and the lucky cat: the whole client against the
// in-process stand-in of the sample scenario, whose switches put the three draws online (the
// goddess priced 20 a draw, 180 for ten, its detail pool 70006), entered into the harbour. A test
// may change the scenario first (adjust). The screens are reached as the player reaches them.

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

namespace luckytest {

class LuckyEnv : public testsupport::ClientStandinEnv {
protected:
    virtual void adjust(nlohmann::json&) const {}
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        j["switches"] = nlohmann::json::array();
        for (int index : {31, 16, 20}) {
            nlohmann::json e = {{"index", index}, {"enable", true}, {"start", 0}, {"end", 2000000000}};
            if (index == 16) e["para"] = "20|180|\n|70006";
            j["switches"].push_back(e);
        }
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
    // The harbour's activity icon: the strip folds out first.
    void tapActivity(const char* widget) {
        BaseUI* ui = BaseUI::current();
        ASSERT_NE(ui, nullptr);
        engine::Node* icon = ui->widget("topLeft", std::string(widget) + "/btn");
        ASSERT_NE(icon, nullptr) << widget;
        if (!icon->isVisibleInTree()) {
            tapNode(ui->widget("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(icon->isVisibleInTree()) << widget << " is not on the strip";
        tapNode(icon);
    }
    // Seconds of frames with the stand-in answering.
    void playSeconds(double s) { play(static_cast<int>(s * 30 + 0.5)); }

    // --- what the player sees -----------------------------------------------------------------
    static engine::Node* in(engine::Node* root, std::string_view name) {
        return root ? toolkit::findWidget(root, name) : nullptr;
    }
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        return in(in(root, group), name);
    }
    // A node made at run time (not a layout widget), by name, depth first.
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
    // Every visible label's text under a node, joined.
    static std::string shownText(engine::Node* node) {
        if (!node || !node->isVisible()) return {};
        if (auto* l = dynamic_cast<engine::Label*>(node)) return l->string();
        std::string out;
        for (const auto& c : node->children()) out += shownText(c.get());
        return out;
    }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static std::string lastToast() { return testsupport::newestToast(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    static bool covered() { return LoadingFrame::overlay() != nullptr; }
    static std::string topLayout() { return BasePanel::topPanel() ? BasePanel::topPanel()->layoutName() : ""; }
};

}  // namespace luckytest
