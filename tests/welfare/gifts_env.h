#pragma once
// The welfare gifts beside the centre in the running client against the stand-in: the scenario
// with the player's registration day, the seven-day event's switch and the sections of the gifts
// a fixture sets, and the moves of the home icons.

#include "welfare_env.h"

#include "support/NodeCheck.h"

#include "harbour/BaseUI.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

namespace welfaretest {

class GiftsEnv : public WelfareEnv {
protected:
    // 2026-01-01 00:00 in the server's zone (UTC+8).
    static constexpr long long kNewYear = 1767196800;

    virtual int regDayCount() const { return 1; }
    virtual int vipLevel() const { return 0; }
    // The sections of the gifts ("sevenday", "limitwar", "nextday", "comeback").
    virtual nlohmann::json gifts() const { return nlohmann::json::object(); }
    nlohmann::json player() const override {
        nlohmann::json p = WelfareEnv::player();
        p["regdaycount"] = regDayCount();
        p["viplevel"] = vipLevel();
        return p;
    }
    std::string scenario() const override {
        auto s = nlohmann::json::parse(WelfareEnv::scenario());
        // The seven-day exchange from 30 December to 5 January.
        s["switches"] = {{{"index", 10}, {"enable", true}, {"start", kNewYear - 2 * 86400}, {"end", kNewYear + 5 * 86400 - 1}}};
        const nlohmann::json sections = gifts();
        for (const auto& [k, v] : sections.items()) s[k] = v;
        return s.dump();
    }

    // A home icon's tap, as its row in the HUD gives it.
    static void tapIcon(const char* widget) {
        for (const BaseUI::ActivityIcon& icon : BaseUI::activityIcons())
            if (std::string_view(icon.widget) == widget && icon.open) return icon.open();
        ADD_FAILURE() << "no open function for " << widget;
    }
    static bool iconOnline(const char* widget) {
        for (const BaseUI::ActivityIcon& icon : BaseUI::activityIcons())
            if (std::string_view(icon.widget) == widget) return icon.online && icon.online();
        return false;
    }
    static void tapAt(engine::Vec2 p) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(n->isVisibleInTree());
        tapAt(testsupport::boxCentre(n));
    }
    static engine::Node* under(engine::Node* root, std::string_view path) {
        engine::Node* n = root;
        while (n && !path.empty()) {
            const auto slash = path.find('/');
            n = toolkit::findWidget(n, path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return n;
    }
    static std::string labelOf(engine::Node* root, std::string_view path) {
        auto* l = dynamic_cast<engine::Label*>(under(root, path));
        return l ? l->string() : std::string("<no label>");
    }
    static bool shown(engine::Node* root, std::string_view path) {
        engine::Node* n = under(root, path);
        return n && n->isVisibleInTree();
    }
    static engine::Node* findNamedIn(engine::Node* root, std::string_view name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (const auto& c : root->children())
            if (engine::Node* n = findNamedIn(c.get(), name)) return n;
        return nullptr;
    }
    static std::string topLayout() {
        const BasePanel* top = BasePanel::topPanel();
        return top ? top->layoutName() : std::string();
    }
    static bool enabled(engine::Node* root, std::string_view path) {
        auto* b = dynamic_cast<engine::Button*>(under(root, path));
        return b && b->isEnabled();
    }
};

}  // namespace welfaretest
