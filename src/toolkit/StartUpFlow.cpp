/*
 * Carries the client from its settings to the start-up notice by asking the version service where
 * to connect and download from. Control runs from load through startup_versionSend to
 * onVersionReply, which resends after a transfer error, stops with a status text on an unusable
 * reply, or stores the reply in the shared globals and opens the notice. The VersionRequest record
 * links sender and handler: it holds the time of the last send and whether the immediate resend
 * has been spent.
 */
#include "toolkit/StartUpFlow.h"

#include "engine/Director.h"
#include "engine/Random.h"
#include "frame/Funnel.h"
#include "frame/StartUp.h"
#include "frame/Utils.h"
#include "frame/Convert.h"
#include "platform/Clock.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "toolkit/Alerts.h"
#include "toolkit/NoticePanel.h"
#include "toolkit/ResourceUpdate.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace StartUp {

void load() {
    readSettings();
    // 5, 6.
    uiInit();
    startup_versionSend();
}

namespace {

// A missing key and a value of another type both give an empty string, so callers test only for
// empty: "version": 12 reads the same as no version.
std::string text(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void onVersionReply(const platform::HttpResponse& r) {
    VersionRequest& s = versionRequest();
    Globals& g = globals();
    // A transfer error resends: the first time at once, after that no more than once a second.
    // Resent at once every time, a service that is down (its connection refused within the
    // frame) would be asked twice a frame for as long as it stays down: a busy loop of requests.
    // A status error answered, so its body decides.
    if (r.error != 0 && r.error < platform::Http::ErrorHttpStatus) {
        platform::Log::writef("startup: version request failed ({}), sending again", r.error);
        if (!s.resentAtOnce) {
            s.resentAtOnce = true;
            startup_versionSend();
            return;
        }
        // The pause counts from the last send, not from the failure: one that arrives 0.3 s after
        // sending waits 0.7 s, and one that took over a second resends now.
        const double since = platform::clock().monotonicSeconds() - s.lastSend;
        const double wait = std::clamp(1.0 - since, 0.0, 1.0);
        if (wait <= 0) {
            startup_versionSend();
            return;
        }
        // The run is captured because the client can restart during the wait; a resend left from
        // the earlier run then does nothing.
        engine::Director::instance().scheduler().scheduleOnce(
            [run = currentRun()](double) {
                if (run == currentRun()) startup_versionSend();
            },
            wait);
        return;
    }
    // With exceptions off, a malformed body parses to a discarded value, which is no object and so
    // ends in the failure text below.
    const nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    const std::optional<int> replyCode = j.is_object() && j.contains("code") ? utils::jsonInt(j["code"]) : std::nullopt;
    if (!replyCode) {
        setStatus(std::string(TXT_NET_FAIL));
        return;
    }
    const int code = *replyCode;
    if (code == 16) {
        setStatus(std::string(TXT_MAINTENANCE));
        return;
    }
    if (code != 0 || !j.contains("content") || !j["content"].is_object()) {
        setStatus(std::string(TXT_NET_FAIL));
        return;
    }
    const nlohmann::json& c = j["content"];
    g.versionFileCode = text(c, "version");
    g.webServer = text(c, "url");
    g.downInstallURL = text(c, "updateUrl");
    GlobalSystem::setDownInstallURL(g.downInstallURL);
    // Emptied first, so a later reply replaces the addresses instead of adding to them.
    g.downloadUrlList.clear();
    if (auto it = c.find("cdn"); it != c.end() && it->is_array()) {
        for (const auto& e : *it)
            if (e.is_string()) g.downloadUrlList.push_back(e.get<std::string>());
    }
    g.ActiveURL = text(c, "activeUrl");
    // Unlike the texts above, an absent payUrl or build leaves the earlier value in place.
    if (auto it = c.find("payUrl"); it != c.end() && it->is_string()) g.PayURL = it->get<std::string>();
    if (auto it = c.find("build"); it != c.end() && it->is_number()) g.ServerBuild = it->get<double>();

    // The CDN choice; the stored key is written only by the rotation.
    g.cdnNo = platform::KeyValueStore::getString(std::string(CDN_NO_KEY));
    if (g.cdnNo.empty()) g.cdnNo = "1";
    // This must come before the choice below, whose fallback to entry 1 needs a list with at least
    // one entry.
    if (g.downloadUrlList.empty()) {
        setStatus(std::string(TXT_NET_FAIL));
        return;
    }
    // The number counts from 1: with three addresses, "2" picks index 1, while "0" and "4" both
    // fall back to the first. The fallback changes the global only, not the stored key.
    long long no = Convert::wholeOr(g.cdnNo, 1);
    if (no > static_cast<long long>(g.downloadUrlList.size()) || no < 1) {
        no = 1;
        g.cdnNo = "1";
    }
    g.downloadUrl = g.downloadUrlList[static_cast<std::size_t>(no - 1)];
    g.downloadVertion = g.downloadUrl;

    if (g.versionFileCode.empty()) {
        setStatus(std::string(TXT_NET_FAIL));
        return;
    }
    if (g.webServer.empty()) {
        setStatus(std::string(TXT_NET_FAIL));  // goes on with the build's address
    } else {
        g.SERVER_ADDRESS = g.webServer + "/";
    }
    startup_localstartup();
}

}  // namespace

}  // namespace StartUp

void startup_versionSend() {
    using namespace StartUp;
    Globals& g = globals();
    const VersionRequest& s = versionRequest();
    // The service reads these values unescaped: the desktop's unique code holds ':'.
    std::string query = platform::Http::buildQueryAsIs({
        {"rnd", std::to_string(engine::Random::range(0, 10000))},
        {"channel", std::to_string(g.LOGIN_CHANNEL)},
        {"deviceType", s.deviceName},
        {"uniqueCode", s.uniqueCode},
        {"openid", platform::KeyValueStore::getString(std::string(TOKEN_UNIQUE))},
    });
    // Added after the query is built, hence the explicit "&". The two device values are read after
    // that too, so this request does not carry them.
    if (g.LOGIN_CHANNEL == APPSTORE_SERVER) {
        const int build =
            static_cast<int>(platform::HostBridge::callClassMethod("IOSPayUtil", "getBuild").value.integer());
        query += "&build=" + std::to_string(build);
        g.ClientBuild = build;
        if (build >= 3) {
            g.MACADD = platform::HostBridge::callClassMethod("SystemUtil", "getMacAdd").value.text();
            g.IDFA = platform::HostBridge::callClassMethod("SystemUtil", "getIDFA").value.text();
        }
    }
    // Stamped before the post, so that the handler measures its pause from this send however soon
    // it runs.
    versionRequest().lastSend = platform::clock().monotonicSeconds();
    platform::Http::post(webUrl("version?" + query), {}, "", onVersionReply);
}

void startup_localstartup() {
    GlobalSystem::checkLookNotice();
    NoticePanel::open(true);
}

void startup_startup() { ResourceUpdate::start(); }
