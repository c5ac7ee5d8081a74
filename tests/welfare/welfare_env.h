#pragma once
// The whole client in the harbour against the in-process stand-in, with a welfare record: the
// sign-in, oil supply, growth fund, mystery shop and monthly sign-in in a state a test claims
// from, and the moves that open the welfare centre.

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "harbour/BaseUI.h"
#include "toolkit/BasePanel.h"
#include "frame/Toasts.h"
#include "harbour/CanUseSystem.h"
#include "net/PacketIds.h"
#include "net/Transport.h"
#include "player/ItemsShowPanel.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivitySystem.h"

#include "welfare.pb.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace welfaretest {

class WelfareEnv : public testsupport::ClientStandinEnv {
protected:
    virtual nlohmann::json welfareRecord() const {
        return {{"oil_noon", false},
                {"signin", 2},
                {"signin_received", false},
                {"buy_growup", false},
                {"monthsigntake", 4},
                {"monthsign_cantake", true},
                {"misteryshop",
                 {{"freetimes", 1}, {"lastfreetime", 0}, {"shoplist", {{{"id", 1}}, {{"id", 2}}, {{"id", 3}}}}}}};
    }
    // The player section of the scenario; a test may change it.
    virtual nlohmann::json player() const {
        return {{"name", "Captain Ardent"}, {"level", 25}, {"viplevel", 0}, {"cash", 100}};
    }
    std::string scenario() const override {
        nlohmann::json s = {
            // 2026-01-01 10:30 in the server's zone, outside the oil hours: the stand-in's calendar signs
            // January's days.
            {"auth", {{"pass", true}, {"zone", 8}, {"time", 1767234600}}},
            {"player", player()},
            {"welfare", {{"record", welfareRecord()}, {"monthreward", {{{"type", 1}, {"id", 0}, {"count", 50}}}}}}};
        return s.dump();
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
    // The harbour's welfare button, as the player taps it.
    bool tapWelfareButton() {
        BaseUI* ui = BaseUI::current();
        engine::Node* b = ui ? ui->widget("bottomRight", "btn_huodong/btn") : nullptr;
        if (!b || !b->isVisibleInTree()) return false;
        tapAt(testsupport::boxCentre(b));
        return playUntil([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; });
    }

    // Opens the welfare centre as its home button does and waits for it.
    bool openCentre(ActivitySystem::Mode mode = ActivitySystem::Mode::First) {
        ActivitySystem::setActivityPanelFlag(true, mode);
        SocketSender::ActivityData();
        return playUntil([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; });
    }
    // The shown row of the tab column for a tab, or null while it has none in view.
    static ActivityRow* tabRow(int tab) {
        ActivityPanel* p = ActivityPanel::instance();
        if (!p || !p->tabList()) return nullptr;
        const auto& visible = p->visibleTabs();
        ActivityRow* found = nullptr;
        p->tabList()->runFuncDisplayItems([&](ListItem* item, int index) {
            if (item && index >= 1 && index <= static_cast<int>(visible.size()) && visible[size_t(index - 1)] == tab)
                found = dynamic_cast<ActivityRow*>(item);
        });
        return found;
    }
    // Whether a tab's row shows its red dot; none without a shown row.
    static std::optional<bool> dotOf(int tab) {
        ActivityRow* row = tabRow(tab);
        if (!row) return std::nullopt;
        engine::Node* flag = toolkit::findWidget(row->layout_.get(), "flag");
        return flag && flag->isVisible();
    }
    // The highlighted tabs.
    static std::vector<int> highlighted() {
        std::vector<int> out;
        if (const ActivityPanel* p = ActivityPanel::instance())
            for (const auto& t : p->tabs())
                if (t.isActive) out.push_back(t.id);
        return out;
    }
    // Waits for the toast and for the busy overlay to be gone.
    bool toasted(const std::string& text) {
        const bool ok = playUntil([&] { return testsupport::newestToast() == text; });
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        return ok;
    }
    static std::string lang(const std::string& key) { return Config_LocaleText::lang(key); }
    // The welfare record the client holds last, or null.
    static const DseActivityData* data() { return CanUseSystem::getActivityData(); }

};

}  // namespace welfaretest
