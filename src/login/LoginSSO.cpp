/*
 * Turns outside sign-ins into stored accounts. On iOS, iosCall starts the SDK and its answer goes
 * to iosSignIn; on Android, the host calls LoginRequestForAccredit by its registered name. Both
 * post to "account" and meet in accountReply, which stores the account, or puts the login channel
 * back and shows an error. The account name waits in the static State between request and reply.
 * Sharing uses the same callbacks but ends in failLater.
 */
#include "login/LoginSSO.h"

#include "engine/Director.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/LoginSystem.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "toolkit/LoadingFrame.h"

#include <algorithm>

namespace {

// The reply handlers are given only the response, so the name to store is read from here. A second
// sign-in started before the reply replaces it.
struct State {
    std::string iosAccount;      // prefix + user id of the iOS sign-in under way
    std::string userName = "9527";  // the Android module's name for the next saved account
    std::string sinaRedirect;
};
State& state() {
    static State s;
    return s;
}


// Undoes the channel a sign-in has set, so that the next login goes out under the package's own
// channel again.
void restoreChannel() { StartUp::globals().LOGIN_CHANNEL = StartUp::globals().LOGIN_PACKBAG_CHANNEL; }

// "2" WeChat's SDK text, "3" and "4" the general one, any other code none; shown one second
// later together with the overlay's end.
void failLater(const std::string& code) {
    std::string key = code == "2" ? "login_txt_errorSDK_for_WX" : (code == "3" || code == "4") ? "login_txt_errorSDK" : "";
    // The key is captured by value because the function has returned by the time this runs. An
    // empty key shows no message and only ends the overlay.
    engine::Director::instance().scheduler().scheduleOnce(
        [key](double) {
            if (!key.empty()) GlobalSystem::toastKey(key);
            LoadingFrame_Hide();
        },
        1.0);
}

// The failures are told apart in order: no response, an unreadable reply, then the server's own
// code. The flag picks how the wait ends, by hiding the overlay on iOS or by clearing the password
// panel's time-out flag otherwise.
void accountReply(const platform::HttpResponse& response, bool ios) {
    using namespace LoginSystem;
    if (ios) LoadingFrame_Hide();
    else PasswordLoginPanel::setOutTimeFlag(false);
    if (!response.ok()) {
        restoreChannel();
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error", response.error);
        return;
    }
    std::optional<nlohmann::json> reply = parseReply(response);
    if (!reply) {
        restoreChannel();
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error_3");
        return;
    }
    const int code = replyCode(*reply);
    // A missing content reads as null, which is neither object nor array, so it ends in the error
    // branch at the bottom.
    const nlohmann::json content = reply->value("content", nlohmann::json());
    if (code == 0 && content.is_object()) {
        // Has to come before the account is stored, since the name from the reply replaces the one
        // set earlier. On iOS the name was built before the request and is kept.
        if (!ios && content.contains("params") && content["params"].is_string())
            state().userName = content["params"].get<std::string>();
        const std::string openid = content.value("openid", std::string());
        // A sign-on without an open id keeps nothing: stored, the device's current account would
        // have none, and the next login would go out as a guest's and make a new guest account.
        if (openid.empty()) {
            restoreChannel();
            LoadingFrame_Hide();
            GlobalSystem::toastKey("login_txt_error_3");
            return;
        }
        // Stored as a named account, so it becomes the current one and the first of the lists. The
        // channel is still the one of this sign-in, because only the failure branches restore it.
        addOpenIdToUserList(openid, ios ? state().iosAccount : state().userName, false,
                            std::to_string(StartUp::globals().LOGIN_CHANNEL), "0");
        set(TOKEN_UNIQUE, openid);
        set(UNIQUECODE, getUniqueCode());
        PasswordLoginPanel::Close();
        LoadingFrame_Hide();
        return;
    }
    if (code == 0 && content.is_array() && content.size() > 1) {
        // Several roles are nothing this sign-on can save; the screen stays usable.
        LoadingFrame_Hide();
        return;
    }
    restoreChannel();
    LoadingFrame_Hide();
    CallWebErrorMessageShow(code);
}

// Runs when the iOS SDK answers. The channel and the account name must be in place before the
// request, because accountReply reads both.
void iosSignIn(int channel, const char* prefix, const platform::BridgeArgs& answer) {
    using namespace LoginSystem;
    // Reads one named field of the answer as text: an integer 42 becomes "42", and a missing field
    // becomes "".
    auto value = [&](const char* key) {
        auto it = answer.named.find(key);
        return it == answer.named.end() ? std::string()
               : it->second.kind() == platform::BridgeValue::Kind::Text ? it->second.text()
                                                                        : std::to_string(it->second.integer());
    };
    StartUp::globals().LOGIN_CHANNEL = channel;
    const std::string userid = value("userid");
    // The prefix keeps equal user ids of different services apart: 42 gives "QQ42" or "Weixin42".
    state().iosAccount = prefix + userid;
    const std::vector<std::string> names = getUserNameList();
    // An account already in this device's list is sent with the type "login"; a new one goes with
    // an empty type.
    const bool known = std::find(names.begin(), names.end(), state().iosAccount) != names.end();
    webPost("account",
            {{"account", userid}, {"openid", ""}, {"token", value("token")}, {"deviceType", GetModel()},
             {"channel", std::to_string(channel)}, {"origin", memberOrigin()}, {"uniqueCode", getUniqueCode()},
             {"type", known ? "login" : ""}},
            [](const platform::HttpResponse& r) { accountReply(r, true); });
    LoadingFrame_Show();
}

// A one-time call. The closure must release its own handle, which exists only once makeCallback
// has returned, so both share a holder that is filled afterwards.
void iosCall(const char* method, int channel, const char* prefix, bool redirect) {
    auto holder = std::make_shared<platform::BridgeCallback>();
    *holder = platform::HostBridge::makeCallback([holder, channel, prefix](const platform::BridgeArgs& a) {
        // Copies first: releasing drops this very closure.
        const platform::BridgeArgs answer = a;
        const int ch = channel;
        const char* pre = prefix;
        // The temporary shared pointer keeps the handle alive until releaseCallback returns, even
        // though the closure that owned the holder is gone by then.
        platform::HostBridge::releaseCallback(*std::shared_ptr<platform::BridgeCallback>(holder));
        iosSignIn(ch, pre, answer);
    });
    platform::BridgeDict dict{{"callback", *holder}};
    // Passed only for Sina, so setSinaRedirectUri has to run before sinaSSO.
    if (redirect) dict["redirectURI"] = state().sinaRedirect;
    platform::HostBridge::callClassMethod("SSOUtil", method, dict);
}

// Uses the same self-releasing holder as iosCall, but over a static Java method that takes the
// handle as an int.
void shareCall(const char* method) {
    auto holder = std::make_shared<platform::BridgeCallback>();
    *holder = platform::HostBridge::makeCallback([holder](const platform::BridgeArgs& a) {
        // Copied out first, because the release destroys the closure together with its captures.
        const std::string code = a.text(0);
        platform::HostBridge::releaseCallback(*std::shared_ptr<platform::BridgeCallback>(holder));
        ShareRequestForAccredit(code);
    });
    platform::HostBridge::callStaticMethod(LoginCallBackFunForAccredit::kTencentHelper, method, {*holder}, "(I)V");
}

}  // namespace

namespace IosSSO {
void qqSSO() { iosCall("QQSSO", StartUp::QQ_IOS_SERVER, "QQ", false); }
void wxSSO() { iosCall("WXSSO", StartUp::WX_IOS_SERVER, "Weixin", false); }
void sinaSSO() { iosCall("SINASSO", StartUp::SINA_IOS_SERVER, "Sina", true); }
void setSinaRedirectUri(const std::string& uri) { state().sinaRedirect = uri; }
// Drops only the pending account name; the redirect address stays.
void load() {
    state().iosAccount.clear();
}
}  // namespace IosSSO

namespace LoginCallBackFunForAccredit {
const std::string& userName() { return state().userName; }
void load() {
    // The redirect address is carried over the reset, so it may be set before or after this call.
    // The user name goes back to its default.
    std::string redirect = state().sinaRedirect;
    state() = State{};
    state().sinaRedirect = redirect;
    using platform::BridgeArgs;
    // The host finds these handlers by name, so the texts must match what its side calls. Unlike
    // the one-time callbacks above, they are not released after an answer.
    platform::HostBridge::registerCallback("SetUserNameForOurChannel",
                                           [](const BridgeArgs& a) { SetUserNameForOurChannel(a.text(0)); });
    platform::HostBridge::registerCallback("LoginRequestForAccredit",
                                           [](const BridgeArgs& a) { LoginRequestForAccredit(a.text(0)); });
    platform::HostBridge::registerCallback("ShareRequestForAccredit",
                                           [](const BridgeArgs& a) { ShareRequestForAccredit(a.text(0)); });
    platform::HostBridge::registerCallback("LoginForGetWeiXinUserName",
                                           [](const BridgeArgs& a) { LoginForGetWeiXinUserName(a.text(0), a.text(1)); });
}
}  // namespace LoginCallBackFunForAccredit

// accountReply uses this name for the next account that is not from iOS, unless the reply brings
// its own.
void SetUserNameForOurChannel(const std::string& name) { state().userName = name; }

void LoginRequestForAccredit(const std::string& answer) {
    using namespace LoginSystem;
    // A single character is an error code: "2" puts the channel back and shows the WeChat message
    // a second later, and no request is sent.
    if (answer.size() == 1) {
        restoreChannel();
        failLater(answer);
        return;
    }
    std::string account, token;
    // Splits at the first bar only, so "u1|t|x" gives the account "u1" and the token "t|x".
    if (std::size_t bar = answer.find('|'); bar != std::string::npos) {
        account = answer.substr(0, bar);
        token = answer.substr(bar + 1);
    }
    webPost("account",
            {{"openid", ""}, {"account", account}, {"token", token}, {"deviceType", getDeviceName()},
             {"channel", memberChannel()}, {"origin", memberOrigin()}, {"uniqueCode", getUniqueCode()}},
            LoginForAccreditRequestCallBack);
}

void LoginForAccreditRequestCallBack(const platform::HttpResponse& response) { accountReply(response, false); }

void LoginForGetWeiXinUserName(const std::string&, const std::string&) {}

void ShareMsgToQQ() { shareCall("shareForQQ"); }
void ShareMsgToWeiXin() { shareCall("shareForWX"); }
void ShareMsgToSina() {}

// Every share code comes this way, not just failures: "1" shows no message and only hides the
// overlay after a second.
void ShareRequestForAccredit(const std::string& code) { failLater(code); }
