// The Baidu, Huawei and OPPO family (login with two callbacks, pay with the global pay-end
// callback), the YYH and Youku adapters and the XY iOS adapter.

#include "channels/AdapterState.h"
#include "channels/ChannelAdapters.h"
#include "channels/ChannelFrame.h"
#include "channels/ChannelIds.h"
#include "channels/HostShell.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "toolkit/LoadingFrame.h"

using namespace ChannelFrame;
using Channels::adapterState;

namespace {

const IODefines::Values& io() { return IODefines::values(); }
// Has the shape of a shell text callback and drops the text, so it can be registered directly for
// logout and account switch events.
void restart(const std::string&) { GlobalSystem::restart(); }

// What sets one family member apart: the channel id that ours() compares and the helper class its
// SDK calls go to. The shared functions take it as a parameter, so a new member needs a constant
// and thin wrappers.
struct Member {
    int channel;
    const char* cls;
};
constexpr Member kBaidu{StartUp::BAIDU_SERVER, "BaiduHelper"};
constexpr Member kHuawei{StartUp::HUAWEI_SERVER, "HuaweiHelper"};
constexpr Member kOppo{StartUp::OPPO_SERVER, "OppoHelper"};

// Guard of the family's login, logout and pay: on a build of another channel they do nothing.
bool ours(const Member& m) { return Channels::loginChannel() == m.channel; }

// "0" means failure here, and a text that can't be split into openid and token is malformed. For
// Baidu the token part may carry a further value, the type, which is cut off before the login is
// posted.
void familyAnswer(const Member& m, const std::string& answer) {
    if (answer == "0") return sdkFailed();
    auto p = commaPair(answer);
    if (!p) return malformedAnswer();
    std::string token = p->token;
    std::string type;
    if (m.channel == kBaidu.channel) {
        if (const std::size_t comma = token.find(','); comma != std::string::npos) {
            // The type is read first, because the next line shortens token and would lose it:
            // "abc,1" gives type "1" and token "abc". Without a comma the token stays whole and
            // the type stays empty.
            type = token.substr(comma + 1);
            token = token.substr(0, comma);
        }
    }
    Members q{{"channel", channel()}, {"region", region()},   {"deviceType", model()},
              {"pf_openid", p->openid}, {"token", token}, {"origin", origin()},
              {"uniqueCode", LoginSystem::getUniqueCode()}};
    // Only Baidu's login has this member, and it is sent even when the type is empty.
    if (m.channel == kBaidu.channel) q.push_back({"type", type});
    postLogin(q, {});
}

// The login callback holds its own copy of m, so it doesn't depend on the reference when the SDK
// answers. A logout reported by the SDK later restarts the client.
void familyLogin(const Member& m) {
    if (!ours(m)) return;
    HostShell::withCallback(m.cls, "login", [m](const std::string& a) { familyAnswer(m, a); });
    HostShell::withCallback(m.cls, "registLogoutCall", restart);
}

void familyLogout(const Member& m) {
    // The shell's logout takes one callback handle; it gets one that does nothing.
    if (ours(m)) HostShell::android(m.cls, "logout", {HostShell::ignore()}, "(I)V");
}

// The result callback is registered before pay, so an early result isn't missed. args must agree
// with signature in number, order and type, since the shell finds the Java method by that
// signature.
void familyPay(const Member& m, const std::vector<platform::BridgeValue>& args, const std::string& signature) {
    HostShell::android(m.cls, "registPayCall", {HostShell::callback(payResultCallBack)}, "(I)V");
    HostShell::android(m.cls, "pay", args, signature);
}

// JNI signatures: each "Ljava/lang/String;" is one text parameter and the final V means no return
// value. They must change together with the argument lists passed to familyPay().
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kFourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// YYH and Youku: stored unique code (or the shell's id), web errors toasted, GameLogin.
LoginFlow keptCodeFlow() {
    LoginFlow f;
    f.unique = UniqueRule::StoredOrUuid;
    return f;
}

}  // namespace

namespace platformBaidu {
void LoginRequest() { familyLogin(kBaidu); }
void Logout() { familyLogout(kBaidu); }
void pay(int packId, const std::string& price) {
    if (!ours(kBaidu)) return;
    // Order text without separators: time 1700, uid 55 and random 42 give "17005542".
    const std::string order = serverTime() + io().uid + std::to_string(randomUpTo(999));
    familyPay(kBaidu, {price, order, payUserInfo(packId, region())}, kThreeTexts);
}
}  // namespace platformBaidu

namespace platformHuawei {
void LoginRequest() { familyLogin(kHuawei); }
void Logout() { familyLogout(kHuawei); }
void pay(int packId, const std::string& price, const std::string& name) {
    if (!ours(kHuawei)) return;
    // Argument order is price, order, name, user info. All four are texts, so a swap would still
    // fit the signature and go unnoticed by the bridge.
    familyPay(kHuawei, {price, serverTime() + "_" + io().openid, name, payUserInfo(packId, region())}, kFourTexts);
}
}  // namespace platformHuawei

namespace platformOppo {
void LoginRequest() { familyLogin(kOppo); }
void Logout() { familyLogout(kOppo); }
void pay(int packId, const std::string& price, const std::string& name) {
    if (!ours(kOppo)) return;
    // Time 1700, uid 55, openid abc and region 2 give the order "1700_55_abc_2".
    const std::string order = serverTime() + "_" + io().uid + "_" + io().openid + "_" + region();
    familyPay(kOppo, {price, order, name, payUserInfo(packId, region())}, kFourTexts);
}
}  // namespace platformOppo

namespace PlatformYYH {

// The answer is "status,token", and here "0" means success, the reverse of the family above.
// "0,abc" logs in with token "abc"; since only the first comma splits, further commas stay in the
// token.
void onSdkLogin(const std::string& answer) {
    const std::size_t comma = answer.find(',');
    if (comma == std::string::npos) return malformedAnswer();
    if (answer.substr(0, comma) != "0") return sdkFailed();
    LoginFlow flow = keptCodeFlow();
    // The account switch callback is handed to the login flow as a hook, so it isn't registered
    // for an answer that was refused above.
    flow.beforeAddServer = [] { HostShell::withCallback("YYHHelper", "yyhswitch", restart); };
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()},
               {"token", answer.substr(comma + 1)}, {"origin", origin()}},
              flow);
}

void LoginRequestForYYH() { HostShell::withCallback("YYHHelper", "Login", onSdkLogin); }
void SwitchRequestForYYH() { HostShell::withCallback("YYHHelper", "SwitchAccount", restart); }
// The whole order goes over as one JSON text, with the price converted by fen(). The second
// argument is a callback handle the signature demands; the client doesn't act on the result.
void PayRequestForYYH(int packId, int price) {
    const nlohmann::json order{{"waresid", packId},
                               {"price", fen(price)},
                               {"order", serverTime() + "_" + io().uid + "_" + io().openid},
                               {"extra", payUserInfo(packId)}};
    HostShell::android("YYHHelper", "Pay", {order.dump(), HostShell::ignore()}, "(Ljava/lang/String;I)V");
}

}  // namespace PlatformYYH

namespace PlatformYouKu {

// The answer is a JSON object. A missing status counts as 1 and so as a failure; only 0 goes on to
// the login.
void onSdkLogin(const std::string& answer) {
    auto j = jsonAnswer(answer);
    if (!j) return malformedAnswer();
    if (number(*j, "status", 1) != 0) return sdkFailed();
    // Both versions are optional and stored only when present. ExitRequestForYouKu() later chooses
    // its path by youkuVersion, and the flow below asks for the float callback only when youkuKit
    // is set.
    if (j->contains("version")) adapterState().youkuVersion = text(*j, "version");
    if (j->contains("sdkversion")) adapterState().youkuKit = text(*j, "sdkversion");
    LoginFlow flow = keptCodeFlow();
    flow.beforeState = [] {
        if (adapterState().youkuKit) HostShell::withCallback("YouKuHelper", "setFloat", restart);
    };
    postLogin({{"channel", channel()}, {"region", region()}, {"pf_openid", text(*j, "YouKuuid")},
               {"deviceType", model()}, {"token", text(*j, "token")}, {"origin", origin()}},
              flow);
}

void LoginRequestForYouKu() { HostShell::withCallback("YouKuHelper", "Login", onSdkLogin); }
void SwitchRequestForYouKu() { HostShell::withCallback("YouKuHelper", "SwitchAccount", restart); }

// With a known version the SDK handles the exit and the client quits when its callback arrives.
// Otherwise the client shows its own alert and quits on its callback.
void ExitRequestForYouKu() {
    if (adapterState().youkuVersion) {
        HostShell::withCallback("YouKuHelper", "ExitGame", [](const std::string&) { GlobalSystem::exit(); });
        return;
    }
    GlobalSystem::alertNormal(Config_LocaleText::lang("system_alert_gameExit"), [] { GlobalSystem::exit(); });
}

// The bill number pays for the pending product, the one of the last pay request.
void PayRequestForYouKu(const std::string& name, int packId, int price) {
    // The product is stored before the bill request goes out, because the reply handler captures
    // nothing and reads it from the adapter state.
    adapterState().youkuProduct = {packId, fen(price), name};
    BillFlow flow;
    flow.asTheyStand = true;
    flow.onOk = [](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        const Channels::AdapterState::YoukuProduct product = adapterState().youkuProduct;
        // Order id and notify address keep the JSON type they had in the reply; a missing one is
        // written as null and not left out.
        const nlohmann::json order{{"order", content.value("gameOrderId", nlohmann::json())},
                                   {"NotifyUrl", content.value("callbackurl", nlohmann::json())},
                                   {"productId", product.id},
                                   {"price", product.price},
                                   {"productName", product.name},
                                   {"cpUserInfo", payUserInfo(product.id)}};
        HostShell::android("YouKuHelper", "Pay", {order.dump(), HostShell::ignore()}, "(Ljava/lang/String;I)V");
    };
    postBill("/youku/billno", {{"productId", std::to_string(packId)}}, flow);
}

}  // namespace PlatformYouKu

namespace PlatformXY {

// The SDK's answer doesn't come back from this call but through the global
// LoginRequestForXYCallBack, so the loading frame is taken down first and doesn't stay up while
// the player logs in.
void LoginRequestForXY() {
    LoadingFrame_Hide();
    HostShell::ios("XYSHelper", "Login");
}
void SwitchRequestForXY() { HostShell::ios("XYSHelper", "Loginout"); }
// The name isn't used by this SDK, and the price goes out as plain text without the fen()
// conversion. The pack is identified only inside extra.
void PayRequestForXY(const std::string&, int packId, int price) {
    HostShell::ios("XYSHelper", "Pay",
                   {{"price", std::to_string(price)}, {"region", io().region}, {"extra", payUserInfo(packId)}});
}

}  // namespace PlatformXY

namespace Channels {

// The names are the contract with the shell, which calls these functions by text, so a changed
// name here would leave its call without a handler. Note that yyhloginout quits the client while
// the other events restart it.
void registerFamilyGlobals() {
    HostShell::onGlobal("yyhswitch", [](const platform::BridgeArgs&) { GlobalSystem::restart(); });
    HostShell::onGlobal("yyhloginout", [](const platform::BridgeArgs&) { GlobalSystem::exit(); });
    HostShell::onGlobal("floatcallback", [](const platform::BridgeArgs&) { GlobalSystem::restart(); });
    HostShell::onGlobal("XYRestart", [](const platform::BridgeArgs&) { GlobalSystem::restart(); });
    HostShell::onGlobal("LoginRequestForXYCallBack", statusMapAnswer);
}

}  // namespace Channels
