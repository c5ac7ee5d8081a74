#include "frame/StartUp.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/Funnel.h"
#include "frame/GuiManager.h"
#include "frame/NoticePanel.h"
#include "frame/ResourceUpdate.h"
#include "frame/Utils.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "toolkit/SceneSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace StartUp {

namespace {

constexpr int kTipCount = 23;
constexpr const char* kFont = "res/normal/font/yahei_Bold.ttf";

struct State {
    Globals g;
    Hooks hooks;
    std::vector<std::string> tips;
    std::vector<int> shownTips;  // 1-based positions in tips
    std::string tip;
    std::string deviceName;  // read once for the version request
    std::string uniqueCode;
    std::string status;
    float progress = 100;
    std::shared_ptr<engine::Scene> scene;
    std::weak_ptr<engine::Node> statusLabel;
    std::weak_ptr<engine::Node> tipLabel;
    std::weak_ptr<engine::Node> bar;
    // The version request's resending after transfer errors.
    bool resentAtOnce = false;
    double lastVersionSend = 0;  // monotonic seconds
};

// Counts the runs of start-up: a resend still waiting from an earlier run does nothing.
int& runCount() {
    static int n = 0;
    return n;
}

State& st() {
    static State s;
    return s;
}

bool hasScheme(std::string_view url) { return url.find("://") != std::string_view::npos; }

std::string text(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
T* live(const std::weak_ptr<engine::Node>& w) {
    auto p = w.lock();
    return p ? dynamic_cast<T*>(p.get()) : nullptr;
}

}  // namespace

BuildSettings platformSettings() {
    BuildSettings b;
    auto raw = platform::FileSystem::readText(std::string(BUILD_FILE));
    if (!raw) {
        platform::Log::writef("startup: no build settings in {}", BUILD_FILE);
        return b;
    }
    nlohmann::json j = nlohmann::json::parse(*raw, nullptr, false);
    if (!j.is_object()) {
        platform::Log::writef("startup: build settings {} are not a JSON object", BUILD_FILE);
        return b;
    }
    auto whole = [&](const char* key) -> std::optional<int> {
        auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        if (it->is_number_integer()) return it->get<int>();
        if (it->is_string()) {
            if (auto v = Convert::asWhole(it->get<std::string>())) return static_cast<int>(*v);
        }
        platform::Log::writef("startup: build setting {} is not a whole number", key);
        return std::nullopt;
    };
    b.web = text(j, "web");
    b.downloadUrl = text(j, "downloadUrl");
    b.channel = whole("channel").value_or(0);
    b.channel_1 = whole("channel_1");
    b.active = whole("active").value_or(0);
    if (auto it = j.find("desktopUpdate"); it != j.end() && it->is_boolean()) b.desktopUpdate = it->get<bool>();
    b.marketPage = text(j, "marketPage");
    for (auto [key, flag] : {std::pair{"SHOP_V_2", &b.SHOP_V_2}, std::pair{"SHOP_V_3", &b.SHOP_V_3}})
        if (auto it = j.find(key); it != j.end() && it->is_boolean()) *flag = it->get<bool>();
    for (auto [key, scheme] : {std::pair{"webScheme", &b.webScheme}, std::pair{"activeScheme", &b.activeScheme},
                               std::pair{"payScheme", &b.payScheme}}) {
        if (!j.contains(key)) continue;
        const std::string v = text(j, key);
        if (v == "http" || v == "https") *scheme = v;
        else platform::Log::writef("startup: build setting {} is neither \"http\" nor \"https\"", key);
    }
    return b;
}

Globals& globals() { return st().g; }
Hooks& hooks() { return st().hooks; }

std::string deviceName() { return st().hooks.deviceName ? st().hooks.deviceName() : std::string(); }

std::string uniqueCode() { return st().hooks.uniqueCode ? st().hooks.uniqueCode() : std::string(); }

namespace {

std::string serviceUrl(const std::string& scheme, std::string_view base, std::string_view path) {
    if (base.empty()) return std::string(path);
    if (hasScheme(base)) return std::string(base) + std::string(path);
    return scheme + "://" + std::string(base) + std::string(path);
}

}  // namespace

std::string webUrl(std::string_view path) { return serviceUrl(st().g.webScheme, st().g.SERVER_ADDRESS, path); }
std::string activeUrl(std::string_view path) { return serviceUrl(st().g.activeScheme, st().g.ActiveURL, path); }
std::string payUrl(std::string_view path) { return serviceUrl(st().g.payScheme, st().g.PayURL, path); }
std::string payUrlOf(std::string_view base, std::string_view path) {
    return serviceUrl(st().g.payScheme, base, path);
}

void reset() {
    State& s = st();
    ++runCount();
    Hooks keep = std::move(s.hooks);
    s = State{};
    s.hooks = std::move(keep);
}

void load() {
    reset();
    State& s = st();
    // 1, 2: build settings into the globals.
    const BuildSettings b = platformSettings();
    s.g.SERVER_ADDRESS = b.web;
    s.g.LOGIN_CHANNEL = b.channel;
    s.g.LOGIN_PACKBAG_CHANNEL = b.channel;
    s.g.PAY_CHANNEL = b.channel_1;
    s.g.active = b.active;
    s.g.downloadUrl = b.downloadUrl;
    s.g.downloadVertion = b.downloadUrl;
    s.g.desktopUpdate = b.desktopUpdate;
    s.g.marketPage = b.marketPage;
    s.g.webScheme = b.webScheme;
    s.g.activeScheme = b.activeScheme;
    s.g.payScheme = b.payScheme;
    // 3: the loading tips (the key numbered 16 is not among them).
    for (int i = 1; i <= 24; ++i) {
        if (i == 16) continue;
        s.tips.push_back(Config_LocaleText::lang("LoadingTips_" + std::to_string(i)));
    }
    // 4: the device values of the version request.
    s.deviceName = deviceName();
    s.uniqueCode = uniqueCode();
    // 5, 6.
    uiInit();
    startup_versionSend();
}

void uiInit() {
    State& s = st();
    const std::string ui(Config::UI_PATH);
    GuiManager::addResource({ui + "panel_login/panel_login", ui + "panel_loading/panel_loading"});

    auto& director = engine::Director::instance();
    const engine::Size size = director.designSize();
    const float w = size.width, h = size.height;

    auto scene = engine::Scene::create();
    auto root = engine::Node::create();
    root->setName("startup_root");
    scene->addChild(root);

    auto bg = engine::Sprite::create("#picter.png");
    bg->setPosition(w / 2, h / 2);
    root->addChild(bg);
    auto barBg = engine::Sprite::create("#loading_bg.png");
    barBg->setPosition(w / 2, h / 4);
    root->addChild(barBg);
    auto bar = engine::ProgressBar::create("#loading_bg_up.png");
    bar->setName("startup_bar");
    bar->setPosition(w / 2, h / 4 + 12);
    bar->setPercentage(100);
    root->addChild(bar);
    auto statusLabel = engine::Label::create("", kFont, 26);
    statusLabel->setName("startup_status");
    statusLabel->setPosition(w / 2, h / 4 + 12);
    root->addChild(statusLabel);
    auto tipBg = engine::Sprite::create("#loading_tips_bg.png");
    tipBg->setPosition(w / 2, h / 4 - 50);
    root->addChild(tipBg);
    auto tipLabel = engine::Label::create("", kFont, 18);
    tipLabel->setName("startup_tip");
    tipLabel->setPosition(w / 2, h / 4 - 50);
    root->addChild(tipLabel);

    s.statusLabel = statusLabel;
    s.tipLabel = tipLabel;
    s.bar = bar;
    s.progress = 100;
    s.status.clear();
    showTip();
    tipLabel->setColor(engine::Colors::White);

    director.runWithScene(scene);
    s.scene = scene;
    auto win = engine::Node::create();
    win->setName("win");
    win->setPosition(w / 2, h / 2);
    root->addChild(win);
    SceneSystem::setRootScene(root);
}

void setStatus(const std::string& t) {
    st().status = t;
    if (auto* l = live<engine::Label>(st().statusLabel)) l->setString(t);
}
std::string status() { return st().status; }

void setProgress(float percent) {
    st().progress = std::clamp(percent, 0.0f, 100.0f);
    if (auto* b = live<engine::ProgressBar>(st().bar)) b->setPercentage(st().progress);
}
float progress() { return st().progress; }

void showTip() {
    State& s = st();
    if (s.tips.empty()) return;
    const int n = static_cast<int>(s.tips.size());
    if (static_cast<int>(s.shownTips.size()) >= n) s.shownTips.clear();
    int pick = 0;
    do {
        pick = engine::Random::range(1, n);
    } while (std::find(s.shownTips.begin(), s.shownTips.end(), pick) != s.shownTips.end());
    s.shownTips.push_back(pick);
    s.tip = s.tips[static_cast<std::size_t>(pick - 1)];
    if (auto* l = live<engine::Label>(s.tipLabel)) l->setString(s.tip);
}
std::string currentTip() { return st().tip; }
const std::vector<std::string>& tips() { return st().tips; }

void changeCdnURL() {
    Globals& g = st().g;
    const int count = static_cast<int>(g.downloadUrlList.size());
    const std::string stored = platform::KeyValueStore::getString(std::string(CDN_NO_KEY));
    const long long current = Convert::wholeOr(stored, 0);
    long long next = (stored.empty() || current == 0) ? 1 : current + 1;
    if (next > count || next < 1) next = 1;
    platform::KeyValueStore::setString(std::string(CDN_NO_KEY), std::to_string(next));
    if (next <= count) g.downloadUrl = g.downloadUrlList[static_cast<std::size_t>(next - 1)];
}

namespace {

void onVersionReply(const platform::HttpResponse& r) {
    State& s = st();
    Globals& g = s.g;
    // A transfer error resends: the first time at once, after that no more than once a second,
    // so that a service that is down is not asked on every frame. A status error answered, so
    // its body decides.
    if (r.error != 0 && r.error < platform::Http::ErrorHttpStatus) {
        platform::Log::writef("startup: version request failed ({}), sending again", r.error);
        if (!s.resentAtOnce) {
            s.resentAtOnce = true;
            startup_versionSend();
            return;
        }
        const double since = platform::clock().monotonicSeconds() - s.lastVersionSend;
        const double wait = std::clamp(1.0 - since, 0.0, 1.0);
        if (wait <= 0) {
            startup_versionSend();
            return;
        }
        engine::Director::instance().scheduler().scheduleOnce(
            [run = runCount()](double) {
                if (run == runCount()) startup_versionSend();
            },
            wait);
        return;
    }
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
    g.downloadUrlList.clear();
    if (auto it = c.find("cdn"); it != c.end() && it->is_array()) {
        for (const auto& e : *it)
            if (e.is_string()) g.downloadUrlList.push_back(e.get<std::string>());
    }
    g.ActiveURL = text(c, "activeUrl");
    if (auto it = c.find("payUrl"); it != c.end() && it->is_string()) g.PayURL = it->get<std::string>();
    if (auto it = c.find("build"); it != c.end() && it->is_number()) {
        const std::optional<int> build = utils::jsonInt(*it);
        if (!build) {
            setStatus(std::string(TXT_NET_FAIL));
            return;
        }
        g.ServerBuild = *build;
    }

    // The CDN choice; the stored key is written only by the rotation.
    g.cdnNo = platform::KeyValueStore::getString(std::string(CDN_NO_KEY));
    if (g.cdnNo.empty()) g.cdnNo = "1";
    if (g.downloadUrlList.empty()) {
        setStatus(std::string(TXT_NET_FAIL));
        return;
    }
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
    State& s = st();
    // The service reads these values unescaped: the desktop's unique code holds ':'.
    std::string query = platform::Http::buildQueryAsIs({
        {"rnd", std::to_string(engine::Random::range(0, 10000))},
        {"channel", std::to_string(g.LOGIN_CHANNEL)},
        {"deviceType", s.deviceName},
        {"uniqueCode", s.uniqueCode},
        {"openid", platform::KeyValueStore::getString(std::string(TOKEN_UNIQUE))},
    });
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
    s.lastVersionSend = platform::clock().monotonicSeconds();
    platform::Http::post(webUrl("version?" + query), {}, "", onVersionReply);
}

void startup_localstartup() {
    GlobalSystem::checkLookNotice();
    NoticePanel::open(true);
}

void startup_startup() { ResourceUpdate::start(); }
