/*
 * Prepares a run before the game proper: it reads the build settings into the globals, builds the
 * start-up screen and serves its status line, progress bar and tips. All of it works on one shared
 * State. readSettings begins with a reset, so globals set earlier are lost while hooks stay; it
 * also fills the tips, which is why it comes before uiInit. The screen setters store their value
 * first and touch a node only while that node is alive, so they can be called without a screen.
 * The address functions join the settings with a path.
 */
#include "frame/StartUp.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/MainScene.h"
#include "frame/Utils.h"
#include "platform/FileSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace StartUp {

namespace {

constexpr const char* kFont = "res/normal/font/yahei_Bold.ttf";
constexpr engine::Size kBarSize{600, 20};  // the loading bar drawn without its picture
// The tip line's strip drawn without its picture: as wide as the bar's back, wide enough for the
// longest tip.
constexpr engine::Size kTipStripSize{kBarSize.width + 20, 32};

// Everything that belongs to one run, so that reset can clear it by assigning a fresh value. The
// label and bar pointers are weak: the scene tree owns the nodes, and the pointers turn empty when
// the nodes are destroyed.
struct State {
    Globals g;
    Hooks hooks;
    std::vector<std::string> tips;
    std::vector<int> shownTips;  // 1-based positions in tips
    std::string tip;
    VersionRequest request;
    std::string status;
    float progress = 100;
    std::shared_ptr<engine::Scene> scene;
    std::weak_ptr<engine::Node> statusLabel;
    std::weak_ptr<engine::Node> tipLabel;
    std::weak_ptr<engine::Node> bar;
};

// The counter stands outside State because reset replaces State whole; inside it, the count would
// return to 0 with each run.
int& runCount() {
    static int n = 0;
    return n;
}

State& st() {
    static State s;
    return s;
}

bool hasScheme(std::string_view url) { return url.find("://") != std::string_view::npos; }

// A missing key and a value that is not a string both give "", so callers can't tell the two
// apart.
std::string text(const nlohmann::json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives null when the node is gone or has another type. The returned pointer owns nothing, so it
// is for immediate use and must not be stored.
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
    // The last argument turns parse exceptions off; broken text then gives a discarded value,
    // which fails the object test below and leaves the defaults in place.
    nlohmann::json j = nlohmann::json::parse(*raw, nullptr, false);
    if (!j.is_object()) {
        platform::Log::writef("startup: build settings {} are not a JSON object", BUILD_FILE);
        return b;
    }
    // Accepts a JSON integer or a string that holds one, so 42 and "42" both give 42. A missing
    // key gives nothing without a log line; a value of the wrong kind, such as 3.5, gives nothing
    // and is logged.
    auto whole = [&](const char* key) -> std::optional<int> {
        auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        if (it->is_number_integer()) {
            if (auto v = utils::jsonInt(*it)) return v;
        } else if (it->is_string()) {
            if (auto v = Convert::asInt(it->get<std::string>())) return v;
        }
        platform::Log::writef("startup: build setting {} is not a whole number", key);
        return std::nullopt;
    };
    b.web = text(j, "web");
    b.downloadUrl = text(j, "downloadUrl");
    b.channel = whole("channel").value_or(0);
    // Stays empty when the setting is missing or unfit, whereas channel and active become 0.
    b.channel_1 = whole("channel_1");
    b.active = whole("active").value_or(0);
    if (auto it = j.find("desktopUpdate"); it != j.end() && it->is_boolean()) b.desktopUpdate = it->get<bool>();
    b.marketPage = text(j, "marketPage");
    b.payHost = text(j, "payHost");
    for (auto [key, flag] : {std::pair{"SHOP_V_2", &b.SHOP_V_2}, std::pair{"SHOP_V_3", &b.SHOP_V_3}})
        if (auto it = j.find(key); it != j.end() && it->is_boolean()) *flag = it->get<bool>();
    for (auto [key, scheme] : {std::pair{"webScheme", &b.webScheme}, std::pair{"activeScheme", &b.activeScheme},
                               std::pair{"payScheme", &b.payScheme}}) {
        // A missing key keeps the default scheme silently; only a present but unusable value is
        // logged, and it keeps the default too.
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

// A base that brings its own "://" is used as it is, otherwise the scheme goes in front. Nothing
// is put between base and path, so one of them has to supply the slash. With an empty base the
// bare path is returned.
std::string serviceUrl(const std::string& scheme, std::string_view base, std::string_view path) {
    if (base.empty()) return std::string(path);
    if (hasScheme(base)) return std::string(base) + std::string(path);
    return scheme + "://" + std::string(base) + std::string(path);
}

}  // namespace

std::string webUrl(std::string_view path) { return serviceUrl(st().g.webScheme, st().g.SERVER_ADDRESS, path); }
std::string activeUrl(std::string_view path) { return serviceUrl(st().g.activeScheme, st().g.ActiveURL, path); }
std::string payUrl(std::string_view path) { return serviceUrl(st().g.payScheme, st().g.PayURL, path); }

void reset() {
    State& s = st();
    ++runCount();
    // The hooks are moved out before the state is overwritten and put back after, as they are set
    // from outside and have to outlast a run. The old scene reference, the tips and the settings
    // are dropped.
    Hooks keep = std::move(s.hooks);
    s = State{};
    s.hooks = std::move(keep);
}

VersionRequest& versionRequest() { return st().request; }
int currentRun() { return runCount(); }

void readSettings() {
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
    // Keeps the address from the build settings; changeCdnURL later changes downloadUrl but not
    // this copy.
    s.g.downloadVertion = b.downloadUrl;
    s.g.desktopUpdate = b.desktopUpdate;
    s.g.marketPage = b.marketPage;
    s.g.webScheme = b.webScheme;
    s.g.activeScheme = b.activeScheme;
    s.g.payScheme = b.payScheme;
    s.g.payHost = b.payHost;
    // 3: the loading tips (the key numbered 16 is not among them).
    for (int i = 1; i <= 24; ++i) {
        if (i == 16) continue;
        s.tips.push_back(Config_LocaleText::lang("LoadingTips_" + std::to_string(i)));
    }
    // 4: the device values of the version request.
    s.request.deviceName = deviceName();
    s.request.uniqueCode = uniqueCode();
}

void uiInit() {
    State& s = st();
    const std::string ui(Config::UI_PATH);
    // The frame resources are registered before the "#" sprites below are created from them.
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
    FileManager::coverScreenWithoutArt(*bg);
    root->addChild(bg);
    auto barBg = engine::Sprite::create("#loading_bg.png");
    barBg->setPosition(w / 2, h / 4);
    // Without art the bar and its back keep a bar's shape, not that of 64-point squares.
    if (barBg->isPlaceholder()) barBg->setContentSize({kBarSize.width + 20, kBarSize.height + 28});
    root->addChild(barBg);
    auto bar = engine::ProgressBar::create("#loading_bg_up.png");
    if (bar->isPlaceholder()) bar->setContentSize(kBarSize);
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
    if (tipBg->isPlaceholder()) tipBg->setContentSize(kTipStripSize);
    root->addChild(tipBg);
    auto tipLabel = engine::Label::create("", kFont, 18);
    tipLabel->setName("startup_tip");
    tipLabel->setPosition(w / 2, h / 4 - 50);
    root->addChild(tipLabel);

    // The pointers have to be set before showTip, which writes the tip into the label through
    // s.tipLabel.
    s.statusLabel = statusLabel;
    s.tipLabel = tipLabel;
    s.bar = bar;
    s.progress = 100;
    s.status.clear();
    showTip();
    tipLabel->setColor(engine::Colors::White);

    director.runWithScene(scene);
    s.scene = scene;
    // This node stands at the screen's centre, so its children are placed with coordinates from
    // the centre, not from the lower left corner.
    auto win = engine::Node::create();
    win->setName("win");
    win->setPosition(w / 2, h / 2);
    root->addChild(win);
    MainScene::setRootScene(root);
}

void setStatus(const std::string& t) {
    // The text is stored even when no label exists, so status() answers without a screen.
    st().status = t;
    if (auto* l = live<engine::Label>(st().statusLabel)) l->setString(t);
}
std::string status() { return st().status; }

void setProgress(float percent) {
    // The clamped value is what gets stored and shown: 120 becomes 100 and -5 becomes 0.
    st().progress = std::clamp(percent, 0.0f, 100.0f);
    if (auto* b = live<engine::ProgressBar>(st().bar)) b->setPercentage(st().progress);
}
float progress() { return st().progress; }

// Draws tips at random without repeating one until all have been shown. With 3 tips, a round may
// run 2, 3, 1; the fourth call clears the list and starts a new round, whose first tip may equal
// the last one shown.
void showTip() {
    State& s = st();
    if (s.tips.empty()) return;
    const int n = static_cast<int>(s.tips.size());
    // A full list has to be cleared before the loop, which would otherwise find no unused position
    // and never end.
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

// Moves on to the next download address and stores its 1-based number, so that the following call
// continues from there. With 3 addresses, nothing stored gives 1, a stored 2 gives 3, and a stored
// 3 gives 4, which wraps to 1.
void changeCdnURL() {
    Globals& g = st().g;
    const int count = static_cast<int>(g.downloadUrlList.size());
    const std::string stored = platform::KeyValueStore::getString(std::string(CDN_NO_KEY));
    const long long current = Convert::wholeOr(stored, 0);
    long long next = (stored.empty() || current == 0) ? 1 : current + 1;
    if (next > count || next < 1) next = 1;
    platform::KeyValueStore::setString(std::string(CDN_NO_KEY), std::to_string(next));
    // With an empty list next is 1 and count is 0, so the number is stored but downloadUrl stays
    // as it was.
    if (next <= count) g.downloadUrl = g.downloadUrlList[static_cast<std::size_t>(next - 1)];
}

}  // namespace StartUp
