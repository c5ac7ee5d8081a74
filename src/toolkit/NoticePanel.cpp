/*
 * Shows the notice page in the host's web view and carries on with start-up when its button is
 * pressed. The constructor fills the labels, wires the button and asks the Android or iOS host to
 * open the page; other platforms keep the bare panel. onCloseBtnClicked takes the web view down
 * again before the panel closes.
 */
#include "toolkit/NoticePanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "toolkit/StartUpFlow.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kShell = "com/tolvane/games/velmora/Velmora";
constexpr const char* kAndgameHelper = "com/tolvane/games/velmora/AndgameHelper";
constexpr const char* kIosWebView = "FMUIWebViewBridge";

}  // namespace

NoticePanel::NoticePanel(bool fromStartUp)
    : SinglePanel("panel_notice", 0, {std::string(Config::UI_PATH) + "ui_common/ui_common"}), m_fromStartUp(fromStartUp) {
    // The button has to be the way out: closePanel alone neither removes the web view nor starts
    // the update.
    setShadowClose(false);
    initPanel();
}

std::string NoticePanel::pageAddress() {
    return StartUp::webUrl(std::string(Config::NOTICE_ADDRESS) + std::to_string(StartUp::globals().LOGIN_CHANNEL) +
                           ".html");
}

void NoticePanel::initPanel() {
    if (auto* title = need<engine::Label>("label"))
        title->setString(Config_LocaleText::lang("panel_system_seting_text_gonggao"));
    if (auto* btn = need<engine::Node>("btn")) {
        if (auto* name = toolkit::findWidget<engine::Label>(btn, "txt_name"))
            name->setString(Config_LocaleText::lang("alert_ok"));
        onClicked(toolkit::findWidget<engine::Button>(btn, "btn_yellow"), [this] { onCloseBtnClicked(); });
    }

    const std::string url = pageAddress();
    platform::Log::writef("NoticePanel: target {}", platform::Platform::target());
    if (platform::Platform::isAndroid()) {
        // The last argument is a JNI signature: one String in, nothing back.
        platform::HostBridge::callStaticMethod(kShell, "openWebview", {url}, "(Ljava/lang/String;)V");
    } else if (platform::Platform::isIos()) {
        platform::HostBridge::callClassMethod(
            kIosWebView, "createWebView",
            {{"width", "712"}, {"height", "472"}, {"offsetX", "0"}, {"offsetY", "5"}, {"url", url}});
    }

    if (StartUp::globals().LOGIN_CHANNEL == StartUp::ANDGAME_SERVER) {
        auto cb = platform::HostBridge::makeCallback([](const platform::BridgeArgs& a) {
            // The reply "1" turns music and effects on; any other text turns both off.
            const bool on = a.text() == "1";
            platform::KeyValueStore::setBool("Volume_bg_Open", on);
            platform::KeyValueStore::setBool("Volume_effect_Open", on);
            platform::KeyValueStore::flush();
        });
        // The callback crosses as an int, as the (I)V signature says.
        platform::HostBridge::callStaticMethod(kAndgameHelper, "SetMusic", {cb}, "(I)V");
    }
}

void NoticePanel::onCloseBtnClicked() {
    if (platform::Platform::isAndroid()) {
        platform::HostBridge::callStaticMethod(kShell, "removeWebView", {}, "()V");
    } else if (platform::Platform::isIos()) {
        platform::HostBridge::callClassMethod(kIosWebView, "backClicked");
    }
    // Read before closePanel, after which the panel's members may be gone.
    const bool fromStartUp = m_fromStartUp;
    closePanel();
    if (fromStartUp) startup_startup();
}
