#pragma once
// The whole client in the harbour against the in-process stand-in, with a welfare record: the
// sign-in, oil supply, growth fund, mystery shop and monthly sign-in in a state a test claims
// from, and the moves that open the welfare centre.

#include "support/ClientStandinEnv.h"
#include "support/ScreenEnv.h"

#include "frame/Config_LocaleText.h"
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
    // The server clock at the login: 2026-01-01 10:30 in the server's zone (UTC+8), outside both
    // oil windows; the stand-in's calendar signs January's days.
    virtual long long serverTime() const { return 1767234600; }
    // The player section of the scenario; a test may change it.
    virtual nlohmann::json player() const {
        return {{"name", "Captain Ardent"}, {"level", 25}, {"viplevel", 0}, {"cash", 100}};
    }
    std::string scenario() const override {
        nlohmann::json s = {
            {"auth", {{"pass", true}, {"zone", 8}, {"time", serverTime()}}},
            {"player", player()},
            {"welfare", {{"record", welfareRecord()}, {"monthreward", {{{"type", 1}, {"id", 0}, {"count", 50}}}}}}};
        return s.dump();
    }

    // Opens the welfare centre as its home button does and waits for it.
    bool openCentre(ActivitySystem::Mode mode = ActivitySystem::Mode::First) {
        ActivitySystem::setActivityPanelFlag(true, mode);
        SocketSender::ActivityData();
        return playUntil([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; });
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
