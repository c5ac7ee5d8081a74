#pragma once
// Fixture of the Christmas events: the whole client against the in-process stand-in of the sample
// scenario, entered into the harbour, with the stand-in's clock held at T0 (23:59:30 of the last
// day of January in the server's zone) and the two events' switches (18 the wish tree, 19 the
// treasure) set from the case: by default both run from before T0 to a day after it. A test may
// change the scenario first (adjust). The stand-in's heartbeat and its new day at midnight pull
// the client back to T0, so a test plays less than 30 s.

#include "luckydraws/luckydraws_env.h"

#include "toolkit/GlobalSystem.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "timedevents/ChristmasOptData.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/List.h"

#include <functional>

namespace christmastest {

inline constexpr long long T0 = 1801411170;  // 2027-01-31 23:59:30 +08
inline constexpr const char* TREE_PARA = "20|180|850|0|0|70006";

class ChristmasEnv : public luckytest::LuckyEnv {
protected:
    struct Period {
        long long start = T0 - 3600, end = T0 + 86400;
    };
    Period treePeriod, treasurePeriod;
    int zone = 8;
    std::function<void(nlohmann::json&)> change;

    void adjust(nlohmann::json& j) const override {
        j["auth"]["time"] = T0;
        j["auth"]["zone"] = zone;
        j["switches"] = nlohmann::json::array(
            {{{"index", 18}, {"enable", true}, {"start", treePeriod.start}, {"end", treePeriod.end}, {"para", TREE_PARA}},
             {{"index", 19}, {"enable", true}, {"start", treasurePeriod.start}, {"end", treasurePeriod.end}}});
        if (change) change(j);
    }

    // The player's raw server clock.
    static long long now() { return PlayerOptData::getOldServerTime(); }
    // Frames until the raw server clock shows t (the second's tick has run).
    bool playTo(long long t) { return playUntil([t] { return now() >= t; }, 30 * 40); }

    // Live toasts showing the text.
    static int toastsShowing(const std::string& text) {
        int n = 0;
        for (const auto& t : GlobalSystem::liveToasts())
            if (testsupport::toastText(t.get()) == text) ++n;
        return n;
    }
    static engine::Node* icon(const char* widget) {
        BaseUI* ui = BaseUI::current();
        return ui ? ui->widget("topLeft", std::string(widget) + "/btn") : nullptr;
    }
    // Whether the HUD's activity strip shows the event's icon (the strip is folded out first).
    bool onStrip(const char* widget) {
        BaseUI* ui = BaseUI::current();
        if (!ui) return false;
        engine::Node* bg = ui->widget("topLeft", "list_bg");
        engine::Node* toggle = ui->widget("topLeft", "btn_limt_active/btn");
        if (bg && !bg->isVisible() && toggle && toggle->isVisibleInTree()) {
            tapNode(toggle);
            play(10);
        }
        return shown(icon(widget));
    }
    static ListItem* row(List* list, int index) { return list ? list->getItemAt(index) : nullptr; }
    static engine::Node* rowView(List* list, int index) {
        ListItem* item = row(list, index);
        return item ? item->view().get() : nullptr;
    }
    static engine::Button* button(engine::Node* n) { return dynamic_cast<engine::Button*>(n); }
};

}  // namespace christmastest
