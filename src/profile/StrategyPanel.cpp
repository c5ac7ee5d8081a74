/*
 * Shows the channel's help page in a web view of the host while this panel supplies the frame
 * around it. The view opens in the constructor and is not one of the panel's nodes, so the "top"
 * button asks the host to take it away and then closes the panel.
 */
#include "profile/StrategyPanel.h"

#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/StartUp.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"

namespace {
constexpr const char* kShell = "com/tolvane/games/velmora/Velmora";
constexpr const char* kIosWebView = "FMUIWebViewBridge";
}  // namespace

std::string StrategyPanel::pageAddress() {
    return StartUp::webUrl(std::string(Config::HELP_ADDRESS) + std::to_string(StartUp::globals().LOGIN_CHANNEL) + ".html");
}

void StrategyPanel::create() { openOne(); }

StrategyPanel::StrategyPanel() : SinglePanel(LAYOUT, 0, {"panel_shipyard/panel_shipyard"}) {
    setShadowClose(false);
    const std::string url = pageAddress();
    if (platform::Platform::isAndroid()) {
        // The signature says one Java string in and nothing out; it has to change together with
        // the argument list.
        platform::HostBridge::callStaticMethod(kShell, "openHelpView", {url}, "(Ljava/lang/String;)V");
    } else if (platform::Platform::isIos()) {
        platform::HostBridge::callClassMethod(
            kIosWebView, "createWebView",
            {{"url", url}, {"width", "870"}, {"height", "472"}, {"offsetX", "0"}, {"offsetY", "-2"}});
    }
    onClicked(need<engine::Button>("top"), [] {
        if (platform::Platform::isAndroid()) {
            platform::HostBridge::callStaticMethod(kShell, "removeWebView", {}, "()V");
        } else if (platform::Platform::isIos()) {
            platform::HostBridge::callClassMethod(kIosWebView, "backClicked");
        }
        // Closing the panel removes just the frame, which is why the host is told first.
        close();
    });
}
