/*
 * Runs one sign-in at a time through the host's SDK helper: press shows the overlay, arms a
 * time-out and hands over a callback, which leads to onQQAnswer or onWXAnswer. An answer of
 * exactly one character is a status code; otherwise signedIn keeps the text and closes the panel.
 * The state is static, so the kept answer outlives the panel.
 */
#include "login/LoginForQQPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "login/LoginSystem.h"
#include "login/LoginUI.h"
#include "platform/HostBridge.h"
#include "toolkit/LoadingFrame.h"

#include <string>

using Config_LocaleText::lang;

namespace {

constexpr const char* kTencentHelper = "com/tolvane/games/velmora/TencentHelper";

struct State {
    // True while an answer is awaited. Either answer handler sets it to false, and the time-out
    // then does nothing.
    bool outTime = true;
    std::optional<std::string> answer;
    int run = 0;  // a time-out armed in an earlier run of the module does nothing
};
State& st() {
    static State s;
    return s;
}

// The kind is "1" for QQ and "2" for WeChat. The answer is kept before Close brings the login
// screen back, so getLoginData already has it by then.
void signedIn(const std::string& kind, const std::string& answer) {
    LoginSystem::setTenChannel(kind);
    st().answer = answer;
    LoginForQQPanel::Close();
    LoadingFrame_Hide();
}

}  // namespace

void LoginForQQPanel::load() {
    SinglePanel::load();
    // The count has to survive the reset below. A timer armed in run 3 finds run 4 and leaves the
    // new run's overlay alone.
    const int run = st().run + 1;
    st() = State{};
    st().run = run;
}

void LoginForQQPanel::open() { openOne(); }

LoginForQQPanel::LoginForQQPanel() : SinglePanel("panel_login_for_qq") {
    setShadowClose(false);
    initBtn();
}

std::string LoginForQQPanel::getLoginData() { return st().answer.value_or(""); }

void LoginForQQPanel::initBtn() {
    // A group missing from the layout is skipped, and the other button still works.
    auto wire = [this](const char* group, const char* key, bool weixin) {
        engine::Node* g = need(group);
        if (!g) return;
        if (auto* l = toolkit::findWidget<engine::Label>(g, "name")) l->setString(lang(key));
        // Captures only the flag and not the panel, because press is static.
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [weixin] { press(weixin); });
    };
    wire("btn_weixin", "btn_login_panel_for_tt_weixin", true);
    wire("btn_qq", "btn_login_panel_for_tt_qq", false);
}

void LoginForQQPanel::press(bool weixin) {
    LoadingFrame_Show();
    st().outTime = true;
    const int run = st().run;
    engine::Director::instance().scheduler().scheduleOnce(
        [run](double) {
            if (st().run != run || !st().outTime) return;
            LoadingFrame_Hide();
            GlobalSystem::toastKey("login_txt_errorSDK");
        },
        SDK_TIMEOUT);
    // The host gets the callback as an integer handle, which is why the signature is "(I)V": one
    // int in, nothing back.
    auto cb = platform::HostBridge::makeCallback([weixin](const platform::BridgeArgs& args) {
        if (weixin)
            onWXAnswer(args.text(0));
        else
            onQQAnswer(args.text(0));
    });
    platform::HostBridge::callStaticMethod(kTencentHelper, weixin ? "loginForWX" : "loginForQQ",
                                           {platform::BridgeValue(cb)}, "(I)V");
}

void LoginForQQPanel::onQQAnswer(const std::string& answer) {
    st().outTime = false;
    if (answer.size() != 1) {
        signedIn("1", answer);
        return;
    }
    LoginUI::clearQQLogin();
}

void LoginForQQPanel::onWXAnswer(const std::string& answer) {
    st().outTime = false;
    if (answer.size() != 1) {
        signedIn("2", answer);
        return;
    }
    // This code has its own message and returns before clearQQLogin, unlike the other
    // one-character codes.
    if (answer == "2") {
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_errorSDK_for_WX");
        return;
    }
    LoadingFrame_Hide();
    LoginUI::clearQQLogin();
}

void LoginForQQPanel::onCloseBtnClicked() { Close(); }

void LoginForQQPanel::Close() {
    close();
    LoginUI::Visibale(true);
}
