/*
 * Wraps AlertFrame in ready-made alerts for common cases and connects them to the network code.
 * The alert functions all go through openAlert(), which refuses when an alert is open or there is
 * no layer to show it in, and a refusal is not queued for later. The only state kept here is the
 * download address, which has to be set before a download button is pressed. load() clears it and
 * installs the hooks through which the game connection raises alerts and restarts.
 */
#include "toolkit/Alerts.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Funnel.h"
#include "toolkit/GlobalSystem.h"
#include "frame/GuiManager.h"
#include "toolkit/Velmora.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "net/Transport.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/SceneSystem.h"

namespace GlobalSystem {

namespace {

using Config_LocaleText::lang;

constexpr const char* kShellClass = "com/tolvane/games/velmora/Velmora";

struct State {
    std::string downInstallURL;
};

State& state() {
    static State s;
    return s;
}

// The atlases the download alerts draw with.
void addAlertAtlases() {
    GuiManager::addResource(
        {std::string(Config::UI_COMMON_PATH) + "ui_common", std::string(Config::UI_PATH) + "ui_frames/ui_frames"});
}

void openAndroidDownloadPage() {
    // The signature string declares one Java String argument and no return value; it must change
    // together with the argument list.
    platform::HostBridge::callStaticMethod(kShellClass, "turnToPage", {state().downInstallURL}, "(Ljava/lang/String;)V");
}

}  // namespace

bool openAlert(const std::string& text, const std::string& okLabel, const std::string& cancelLabel, AlertAction onOk,
               AlertAction onCancel) {
    // A refused alert drops both of its actions, so a caller that must go on has to look at the
    // result.
    if (AlertFrame::instance()) return false;
    // Panels stack in the win layer; without one the alert would open where nobody sees it.
    if (!SceneSystem::winLayer()) {
        platform::Log::write("GlobalSystem: no alert layer yet, alert not shown");
        return false;
    }
    return AlertFrame::open(text, okLabel, cancelLabel, std::move(onOk), std::move(onCancel)) != nullptr;
}

engine::Node* openAlertNode() {
    AlertFrame* open = AlertFrame::instance();
    return open ? open->layout() : nullptr;
}

bool alertOpen() { return AlertFrame::instance() != nullptr; }

void alertNormal(const std::string& text, AlertAction onOk) {
    openAlert(text, lang("alert_ok"), lang("alert_cancel"), std::move(onOk));
}

void alertOK(const std::string& text, AlertAction onOk) { openAlert(text, lang("alert_ok"), "", std::move(onOk)); }

void alertCancel(const std::string& text) { openAlert(text, "", lang("alert_cancel")); }

void alertRestart() {
    // Both steps come before the alert, as a touch lock or the busy overlay would keep its buttons
    // out of reach. They take effect even when the alert itself is refused because another is
    // open.
    SceneSystem::setAllTouchEnable(true);
    NetServices::LoadingFrame_Hide();
    openAlert(lang("alert_conectFail"), lang("alert_restart"), lang("alert_content"), [] { restart(); },
              [] { resetAskTryConnect(); });
}

void alertDownLoad() {
    addAlertAtlases();
    openAlert(
        lang("alert_newVersion"), lang("alert_download"), lang("alert_quit"),
        [] {
            // Read when the button is pressed, so an address set while the alert is open still
            // counts.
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

const std::string& downInstallURL() { return state().downInstallURL; }
void setDownInstallURL(const std::string& url) { state().downInstallURL = url; }

// This files a request with Velmora and returns, so the code after the call still runs.
void restart() { Velmora::requestRestart(); }

void exit() { Velmora::requestExit(); }

void loadAlerts() { state() = State{}; }

void load() {
    loadToasts();
    loadAlerts();
    // The funnel's step of the first player record.
    BasicWatcher::setUserDataStep("GlobalSystem.checkEnterGame", [](google::protobuf::Message&) { checkEnterGame(); });
    // The game connection's alerts and restart.
    NetServices::Services& net = NetServices::services();
    // With these hooks the connection code need not call this module by name. alertOK hands its
    // action on, so the connection's follow-up waits until the player has pressed the button.
    net.alertRestart = [] { alertRestart(); };
    net.alertOK = [](const std::string& text, std::function<void()> onOk) { alertOK(text, std::move(onOk)); };
    net.restart = [] { restart(); };
}

}  // namespace GlobalSystem
