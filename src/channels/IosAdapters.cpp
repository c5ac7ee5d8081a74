// The iOS channels other than the App Store: the SDK's answers arrive in global functions the
// shell calls by name.

#include "channels/AdapterState.h"
#include "channels/ChannelAdapters.h"
#include "channels/ChannelFrame.h"
#include "channels/ChannelIds.h"
#include "channels/HostShell.h"
#include "toolkit/Alerts.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "login/LoginAccounts.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

using namespace ChannelFrame;

namespace {

const IODefines::Values& io() { return IODefines::values(); }

// "uid,token" of the 91 store and iTools; "0", nothing or no comma is a cancel.
void commaAnswer(const platform::BridgeArgs& a) {
    // A call without arguments is read as an empty text, so text(0) isn't asked for a value that
    // isn't there.
    const std::string answer = a.values.empty() ? std::string() : a.text(0);
    auto p = commaPair(answer);
    // p is tested before it is dereferenced below. "55,abc" passes and logs in with openid 55 and
    // token abc.
    if (a.values.empty() || answer == "0" || !p) return sdkFailed();
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"pf_openid", p->openid},
               {"token", p->token}, {"origin", origin()}, {"uniqueCode", LoginSystem::getUniqueCode()}},
              {});
}



// The bill number of the 91 store or iTools, then the SDK's purchase. The pack travels with
// its own request, so two purchases in flight never swap products.
void storeBill(const char* path, const char* cls, const char* method, bool overlay, int packId,
               const std::string& price, const std::string& name) {
    BillFlow flow;
    // One flag drives both overlay settings: 91 passes false, iTools true. For iTools the frame is
    // meant to last until the pay result, which the shell reports through
    // payResultCallBackForIOSItools.
    flow.overlay = overlay;
    flow.overlayUntilPayResult = overlay;
    flow.httpErrorToast = nullptr;
    // Copies price and name, but cls and method are copied as bare pointers. They must outlive the
    // request, which the string literals passed by both callers do.
    flow.onOk = [=](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        HostShell::ios(cls, method,
                       {{"sale_id", std::to_string(packId)}, {"sale", price}, {"billNo", text(content, "billno")},
                        {"name", name}});
    };
    postBill(path,
             {{"openid", io().openid}, {"region", region()}, {"uid", io().uid}, {"deviceType", model()},
              {"itemId", std::to_string(packId)}, {"origin", origin()}},
             flow);
}

}  // namespace

namespace PlatformIOS91 {
// Only starts the SDK's login; the answer arrives later in the global LoginRequestForIOS91, where
// commaAnswer() posts the login. On another channel nothing happens.
void LoginRequest() {
    if (Channels::loginChannel() == Channels::IOS91_SERVER) HostShell::ios("SDK91Helper", "LoginFor91");
}
void Logout() {
    if (Channels::loginChannel() == Channels::IOS91_SERVER) HostShell::ios("SDK91Helper", "LogoutFor91");
}
void pay(int packId, const std::string& price, const std::string& name) {
    // The same channel guard as for login, so no bill is requested for a store this build doesn't
    // use.
    if (Channels::loginChannel() != Channels::IOS91_SERVER) return;
    storeBill("baidu91/billno", "SDK91Helper", "buyFor91", false, packId, price, name);
}
}  // namespace PlatformIOS91

namespace PlatformIOSItools {
// Its answer comes through LoginRequestForIOSItools, which shares commaAnswer() with the 91 store.
void LoginRequest() {
    if (Channels::loginChannel() == Channels::IOSITOOLS_SERVER) HostShell::ios("SDKIToolsHelper", "loginITools");
}
void Logout() {
    if (Channels::loginChannel() == Channels::IOSITOOLS_SERVER) HostShell::ios("SDKIToolsHelper", "logoutITools");
}
void pay(int packId, const std::string& price, const std::string& name) {
    if (Channels::loginChannel() != Channels::IOSITOOLS_SERVER) return;
    storeBill("itools/billno", "SDKIToolsHelper", "payForITools", true, packId, price, name);
}
}  // namespace PlatformIOSItools

namespace PlatformAS {
// Hides the loading frame before the SDK takes over. The answer comes in
// LoginRequestForASCallBack, and a later AsRestart call restarts the client.
void LoginRequestForAS() {
    LoadingFrame_Hide();
    HostShell::ios("AsHelper", "Login");
}
void SwitchRequestForAS() { HostShell::ios("AsHelper", "LoginOut"); }
// The pack travels to the service inside userInfo, and the SDK gets the bill number with copies of
// name and price. The price is sent as a number, not as the text storeBill() uses.
void PayRequestForAS(const std::string& name, int packId, int price) {
    BillFlow flow;
    flow.payService = true;
    flow.onOk = [name, price](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        HostShell::ios("AsHelper", "Pay", {{"order", text(content, "billno")}, {"price", price}, {"name", name}});
    };
    postBill("i4/billno", {{"userInfo", payUserInfo(packId)}}, flow);
}
}  // namespace PlatformAS

namespace PlatformIApple {
// Works as the AS login does, with its answer in LoginRequestForIAppleCallBack.
void LoginRequestForIApple() {
    LoadingFrame_Hide();
    HostShell::ios("IAppleHelper", "Login");
}
void SwitchRequestForIApple() { HostShell::ios("IAppleHelper", "Loginout"); }
// No bill request is made: the SDK is called at once, and the pack id reaches it only inside
// extra.
void PayRequestForIApple(const std::string& name, int packId, int price) {
    HostShell::ios("IAppleHelper", "Pay", {{"price", price}, {"name", name}, {"extra", payUserInfo(packId)}});
}
}  // namespace PlatformIApple

namespace PlatformHM {
// The price is converted by fen() and widened to a long long for the dictionary. The channel is
// added to the user info with an underscore, and the order is time and openid, such as "1700_abc".
// The name isn't used.
void PayRequestForHM(const std::string&, int packId, int price) {
    HostShell::ios("HMHelper", "Pay",
                   {{"price", static_cast<long long>(fen(price))}, {"productid", packId},
                    {"extra", payUserInfo(packId) + "_" + channel()},
                    {"order", serverTime() + "_" + io().openid}});
}
}  // namespace PlatformHM

namespace Channels {

// Connects the names the shell calls with the handlers of all channels here, whichever one the
// build uses. It must run before an SDK is asked to log in, or the answer would find no function.
// The names have to match the shell's letter for letter.
void registerIosGlobals() {
    auto restart = [](const platform::BridgeArgs&) { GlobalSystem::restart(); };
    auto hide = [](const platform::BridgeArgs&) { LoadingFrame_Hide(); };
    HostShell::onGlobal("LoginRequestForIOS91", commaAnswer);
    HostShell::onGlobal("LogoutRequestForIOS91", restart);
    HostShell::onGlobal("payResultCallBackForIOS91", hide);
    HostShell::onGlobal("LoginRequestForIOSItools", commaAnswer);
    HostShell::onGlobal("LogoutRequestForIOSItools", restart);
    HostShell::onGlobal("payResultCallBackForIOSItools", hide);
    // Kuaiyong gives a token alone, so no pf_openid is sent. A missing argument, an empty text and
    // "0" all count as a failed login.
    HostShell::onGlobal("LoginRequestForKuaiyong", [](const platform::BridgeArgs& a) {
        const std::string token = a.values.empty() ? std::string() : a.text(0);
        if (token.empty() || token == "0") return sdkFailed();
        postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"token", token},
                   {"origin", origin()}, {"uniqueCode", LoginSystem::getUniqueCode()}},
                  {});
    });
    HostShell::onGlobal("logoutAndRestart", restart);
    HostShell::onGlobal("exitToGame", [](const platform::BridgeArgs&) { GlobalSystem::exit(); });
    HostShell::onGlobal("LoginRequestForTongbu", [](const platform::BridgeArgs& a) {
        const std::string user = a.text(0);
        // Tongbu passes user and token as two arguments, not as one comma text; a missing second
        // one reads as empty and fails below.
        const std::string token = a.values.size() > 1 ? a.text(1) : std::string();
        if (token.empty() || token == "0") return sdkFailed();
        // The user is stored only after the token has passed the test, so a failed login leaves
        // the earlier value alone. It is also sent as pf_openid.
        LoginSystem::set(LoginSystem::TOKEN_UNIQUE, user);
        postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"token", token},
                   {"origin", origin()}, {"uniqueCode", LoginSystem::getUniqueCode()}, {"pf_openid", user}},
                  {});
    });
    HostShell::onGlobal("exitToLogin", hide);
    HostShell::onGlobal("LoginRequestForASCallBack", statusMapAnswer);
    HostShell::onGlobal("AsRestart", restart);
    HostShell::onGlobal("LoginRequestForIAppleCallBack", statusMapAnswer);
    HostShell::onGlobal("IAppleRestart", restart);
}

}  // namespace Channels
