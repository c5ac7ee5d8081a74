/*
 * Shows modal message boxes, one at a time, and binds them to the game's restart, quit and
 * download actions. The alert helpers all go through openAlert, which builds the node tree, hands
 * it to the main scene's alert layer and keeps only a weak reference in a shared state record. A
 * button click detaches the alert first and runs its action afterwards, so that action may open
 * the next alert. The record also holds the download address, which is read when a button is
 * pressed and not when the alert is built. load() resets the record and installs the hooks through
 * which the network services raise alerts.
 */
#include "frame/Alerts.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/GlobalSystem.h"
#include "frame/MainScene.h"
#include "frame/Velmora.h"
#include "net/NetServices.h"
#include "net/Transport.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace GlobalSystem {

namespace {

using Config_LocaleText::lang;

// Class name in JNI form, with slashes in place of dots.
constexpr const char* kShellClass = "com/tolvane/games/velmora/Velmora";
constexpr float kPanelWidth = 480;
constexpr float kButtonY = -100;
constexpr float kButtonX = 110;
constexpr int kAlertZ = 100;

struct State {
    // Weak because the alert layer owns the node: once the layer drops it, this expires by itself
    // and a new alert can open.
    std::weak_ptr<engine::Node> open;
    std::string downInstallURL;
};

// Created on first call, so it is ready even for code that runs during static initialisation.
State& state() {
    static State s;
    return s;
}

std::string font() { return std::string(Config::RES_FONT_UI_PATH); }

std::shared_ptr<engine::Button> makeButton(const char* name, const std::string& label, float x,
                                           const std::weak_ptr<engine::Node>& alert, AlertAction action) {
    auto button = engine::Button::create("#ui_btn_normal.png", "#ui_btn_pressed.png");
    button->setName(name);
    button->setPosition(x, kButtonY);
    auto text = engine::Label::create(label, font(), 24);
    text->setName(ALERT_BUTTON_TEXT);
    const engine::Size size = button->contentSize();
    // Children are placed from the button's corner, so half its size centres the label.
    text->setPosition(size.width / 2, size.height / 2);
    button->addChild(text);
    button->onClicked([alert, action = std::move(action)](engine::Button&) {
        // Keeps the alert (and this button) alive until the action has run.
        auto keep = alert.lock();
        if (!keep) return;
        // The captured action belongs to the button's handler; running a copy keeps it valid
        // whatever the removal below does to that handler.
        AlertAction run = action;
        // Detaching comes before the action: openAlert refuses while an alert is attached, so an
        // action that opens another one would otherwise get nothing.
        keep->removeFromParent(true);
        if (state().open.lock() == keep) state().open.reset();
        if (run) run();
    });
    return button;
}

// The atlases the download alerts draw with.
void addAlertAtlases() {
    // A hook, when set, gets the base path without extension and does the loading itself.
    // Otherwise the atlas is loaded here, once, and one whose .plist does not exist is passed over
    // silently.
    for (std::string base : {std::string(Config::UI_COMMON_PATH) + "ui_common", std::string(Config::UI_PATH) + "ui_frames/ui_frames"}) {
        if (appHooks().addResource) {
            appHooks().addResource(base);
            continue;
        }
        auto& cache = engine::SpriteFrameCache::instance();
        const std::string list = base + ".plist";
        if (!cache.isAtlasLoaded(list) && platform::FileSystem::exists(list))
            cache.addSpriteFramesWithFile(list, base + std::string(Config::RES_FORMAT));
    }
}

void openAndroidDownloadPage() {
    // The signature means one Java String in, nothing returned.
    platform::HostBridge::callStaticMethod(kShellClass, "turnToPage", {state().downInstallURL}, "(Ljava/lang/String;)V");
}

}  // namespace

// Returns false, dropping the text and both actions, when an alert is already up or there is no
// layer yet; nothing is queued. An empty label leaves out that button.
bool openAlert(const std::string& text, const std::string& okLabel, const std::string& cancelLabel, AlertAction onOk,
               AlertAction onCancel) {
    if (alertOpen()) return false;
    engine::Node* layer = MainScene::alertLayer();
    if (!layer) {
        platform::Log::write("GlobalSystem: no alert layer yet, alert not shown");
        return false;
    }
    auto alert = engine::Node::create();
    alert->setName(ALERT_NODE);

    // A dimmed backdrop over the whole screen that takes every touch: the alert is modal.
    const engine::Size visible = engine::Director::instance().visibleSize();
    auto backdrop = engine::LayerColor::create({0, 0, 0, 150}, visible.width, visible.height);
    backdrop->setName("backdrop");
    // The alert's origin is taken to be the middle of the screen, so the backdrop starts half a
    // screen left and down: for 960 x 640 at (-480, -320).
    backdrop->setPosition(-visible.width / 2, -visible.height / 2);
    backdrop->setTouchHandler([](engine::Node&, const engine::Touch&) { return true; });
    backdrop->setTouchEnabled(true);
    alert->addChild(backdrop);

    auto panel = engine::Scale9Sprite::create("#ui_frames_bg.png");
    panel->setName("panel");
    panel->setContentSize({kPanelWidth, 320});
    alert->addChild(panel);

    auto title = engine::Label::create(lang("alert_title"), font(), 28, {}, engine::TextAlign::Center);
    title->setName(ALERT_TITLE);
    title->setPosition(0, 120);
    alert->addChild(title);

    // Wraps at 480 - 60 = 420, which leaves 30 on either side of the panel; height 0 sets no fixed
    // height.
    auto content = engine::Label::create(text, font(), 24, {kPanelWidth - 60, 0}, engine::TextAlign::Center);
    content->setName(ALERT_TEXT);
    content->setPosition(0, 20);
    alert->addChild(content);

    // Two buttons sit at x = -110 and 110; a single one is centred at 0.
    const bool both = !okLabel.empty() && !cancelLabel.empty();
    // The buttons are children of the alert, so a shared pointer in their handlers would form a
    // cycle and the alert would never be freed.
    std::weak_ptr<engine::Node> weak = alert;
    if (!okLabel.empty()) alert->addChild(makeButton(ALERT_OK, okLabel, both ? -kButtonX : 0, weak, std::move(onOk)));
    if (!cancelLabel.empty())
        alert->addChild(makeButton(ALERT_CANCEL, cancelLabel, both ? kButtonX : 0, weak, std::move(onCancel)));

    layer->addChild(alert, kAlertZ);
    state().open = alert;
    return true;
}

// A node that is still alive but has no parent counts as closed, which covers the time a click
// handler holds it. The pointer is not owning, so don't store it.
engine::Node* openAlertNode() {
    auto open = state().open.lock();
    if (!open || !open->parent()) return nullptr;
    return open.get();
}

bool alertOpen() { return openAlertNode() != nullptr; }

void alertNormal(const std::string& text, AlertAction onOk) {
    openAlert(text, lang("alert_ok"), lang("alert_cancel"), std::move(onOk));
}

void alertOK(const std::string& text, AlertAction onOk) { openAlert(text, lang("alert_ok"), "", std::move(onOk)); }

void alertCancel(const std::string& text) { openAlert(text, "", lang("alert_cancel")); }

// Touch is enabled and the loading frame hidden before the alert is requested, so both happen even
// if openAlert then refuses because another alert is up.
void alertRestart() {
    if (appHooks().setAllTouchEnable) appHooks().setAllTouchEnable(true);
    NetServices::LoadingFrame_Hide();
    openAlert(lang("alert_conectFail"), lang("alert_restart"), lang("alert_content"), [] { restart(); },
              [] { resetAskTryConnect(); });
}

void alertDownLoad() {
    // Must come first, as openAlert creates its button and panel sprites from frame names straight
    // away.
    addAlertAtlases();
    openAlert(
        lang("alert_newVersion"), lang("alert_download"), lang("alert_quit"),
        [] {
            // Read at the click, so an address set while the alert is showing is the one used.
            const std::string& url = state().downInstallURL;
            if (platform::Platform::isAndroid()) {
                openAndroidDownloadPage();
            } else if (platform::Platform::isIos()) {
                platform::HostBridge::callClassMethod("IOSPayUtil", "jumpToCommentArea",
                                                      {{"ios7url", url}, {"ios6url", url}});
            }
        },
        [] { exit(); });
}

void alertUpdate(const std::string& size) {
    addAlertAtlases();
    openAlert(lang("alert_update", size), lang("alert_download"), lang("alert_quit"), [] { openAndroidDownloadPage(); },
              [] { exit(); });
}

// Refers to the live string: later calls to the setter change what the caller sees, and
// loadAlerts() empties it.
const std::string& downInstallURL() { return state().downInstallURL; }
void setDownInstallURL(const std::string& url) { state().downInstallURL = url; }

void restart() { Velmora::requestRestart(); }

// Inside this namespace a plain exit() means this request and hides the C library's exit(int).
void exit() { Velmora::requestExit(); }

// Forgets the open alert and the download address, but does not take a node still on the layer off
// it.
void loadAlerts() { state() = State{}; }

void load() {
    loadTimeText();
    loadToasts();
    loadAlerts();
    // The game connection's alerts and restart.
    NetServices::Services& net = NetServices::services();
    // The hooks capture nothing, so calling load() again merely replaces them with equal ones.
    net.alertRestart = [] { alertRestart(); };
    net.alertOK = [](const std::string& text, std::function<void()> onOk) { alertOK(text, std::move(onOk)); };
    net.restart = [] { restart(); };
}

}  // namespace GlobalSystem
