// The Android channels: the callback adapters whose login the dispatcher starts with a global
// answer function, and the SDK-class adapters with their own login, switch, exit and pay.

#include "channels/AdapterState.h"
#include "channels/ChannelAdapters.h"
#include "channels/ChannelFrame.h"
#include "channels/ChannelIds.h"
#include "channels/HostShell.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include <ctime>

using namespace ChannelFrame;
using Channels::adapterState;

namespace {

const IODefines::Values& io() { return IODefines::values(); }

// The callback adapters' one request form: channel, region, deviceType, token, pf_openid,
// origin, uniqueCode (Gionee and Wandoujia send pf_openid before the token).
void postCallbackLogin(const Pair& p, bool openidFirst) {
    Members m{{"channel", channel()}, {"region", region()}, {"deviceType", model()}};
    if (openidFirst) {
        m.push_back({"pf_openid", p.openid});
        m.push_back({"token", p.token});
    } else {
        m.push_back({"token", p.token});
        m.push_back({"pf_openid", p.openid});
    }
    m.push_back({"origin", origin()});
    m.push_back({"uniqueCode", LoginSystem::getUniqueCode()});
    postLogin(m, {});
}

void barAnswer(const std::string& answer) {
    if (answer.size() == 1) return sdkFailed();
    postCallbackLogin(barPair(answer), false);
}

void hashAnswer(const std::string& answer) {
    if (answer.size() == 1) return sdkFailed();
    auto p = hashPair(answer);
    if (!p) return malformedAnswer();
    postCallbackLogin(*p, true);
}

// A JSON answer whose status is the adapter's success value; nothing otherwise (the overlay
// gone). `statusKey` empty: no status to test.
std::optional<nlohmann::json> sdkJson(const std::string& answer, int success, bool hasStatus = true) {
    auto j = jsonAnswer(answer);
    if (!j) {
        malformedAnswer();
        return std::nullopt;
    }
    if (hasStatus && number(*j, "status", success + 1) != success) {
        sdkFailed();
        return std::nullopt;
    }
    return j;
}

void restart(const std::string&) { GlobalSystem::restart(); }
void endApp(const std::string&) { GlobalSystem::exit(); }

std::string orderOf(bool separated) {
    return serverTime() + "_" + io().uid + (separated ? "_" : "") + std::to_string(randomUpTo(10000));
}

}  // namespace

// --- callback adapters -------------------------------------------------------------------------

void LoginRequestForMI(const std::string& answer) { barAnswer(answer); }
void LoginRequestForVivo(const std::string& answer) { barAnswer(answer); }
void LoginRequestForXunLei(const std::string& answer) { barAnswer(answer); }
void LoginRequestForDL(const std::string& answer) { barAnswer(answer); }
void LoginRequestForAnz(const std::string& answer) { barAnswer(answer); }
void LoginRequestForJinli(const std::string& answer) { hashAnswer(answer); }
void LoginRequestForWdj(const std::string& answer) { hashAnswer(answer); }

void LoginRequestForMzW(const std::string& answer) {
    if (answer.size() == 1) return sdkFailed();
    postCallbackLogin({"", answer}, false);
}

void PayForVivo(int packId, const std::string& price, const std::string& name) {
    const std::string info = payUserInfo(packId);
    HostShell::withText("MIHelper", "setPayCpUserInfo", info);
    HostShell::withText("MIHelper", "setPayCount", price);
    HostShell::withText("MIHelper", "setPayName", name);
    LoadingFrame_SetCallback_falg(2);
    BillFlow flow = timedOverlayBill();
    flow.onOk = [](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        HostShell::withText("MIHelper", "pay", text(content, "vivoOrder") + "_" + text(content, "vivoSignature"));
    };
    postBill("vivo/billno", {{"userInfo", info}}, flow);
    LoadingFrame_Show();
}

void LoginRequestForXunLeiUpdataCreateData(const std::string& roleName) {
    HostShell::withText("MIHelper", "setPlayerUid", io().uid);
    HostShell::withText("MIHelper", "setPlayerRegion", io().region);
    HostShell::withText("MIHelper", "logoutCreatePlayerUpdata", roleName);
}

void LoginRequestForXunLeiUpdataEnterData(const std::string& roleName) {
    HostShell::withText("MIHelper", "setPlayerUid", io().uid);
    HostShell::withText("MIHelper", "setPlayerRegion", io().region);
    HostShell::withText("MIHelper", "logoutUpdata", roleName);
}

// --- SDK-class adapters ------------------------------------------------------------------------

namespace {

LoginFlow sdkFlow() {
    LoginFlow f;
    f.unique = UniqueRule::StoredOrUuid;
    return f;
}

// A bill number, then the SDK's pay with what the reply's order data becomes.
void billThenPay(std::string_view path, const Members& members, std::string cls,
                 std::function<nlohmann::json(const nlohmann::json& reply)> payJson) {
    BillFlow flow;
    flow.onOk = [cls = std::move(cls), payJson = std::move(payJson)](const nlohmann::json& reply) {
        HostShell::android(cls, "Pay", {payJson(reply).dump(), HostShell::ignore()}, "(Ljava/lang/String;I)V");
    };
    postBill(path, members, flow);
}

void directPay(std::string_view cls, const std::string& method, const nlohmann::json& order) {
    HostShell::android(cls, method, {order.dump(), HostShell::ignore()}, "(Ljava/lang/String;I)V");
}

}  // namespace

namespace PlatformHTC {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 0);
    if (!j) return;
    adapterState().htcToken = text(*j, "token");
    postLogin({{"channel", channel()}, {"region", region()}, {"pf_openid", text(*j, "HTCuid")},
               {"account", text(*j, "account")}, {"accountSign", text(*j, "accountSign")}, {"deviceType", model()},
               {"token", text(*j, "token")}, {"origin", origin()}},
              sdkFlow());
}

void LoginRequestForHTC() { HostShell::withCallback("HTCHelper", "Login", onSdkLogin); }
void SwitchRequestForHTC() { HostShell::withCallback("HTCHelper", "SwitchAccount", restart); }

void PayRequestForHTC(const std::string&, int packId, int) {
    const std::string info = payUserInfo(packId) + "_" + adapterState().htcToken;
    billThenPay("/htc/billno", {{"userInfo", info}}, "HTCHelper", [](const nlohmann::json& reply) {
        return nlohmann::json{{"orderinfo", reply.value("content", nlohmann::json())},
                              {"sign", reply.value("sign", nlohmann::json())}};
    });
}

}  // namespace PlatformHTC

namespace PlatformKS {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 0, false);
    if (!j) return;
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"token", text(*j, "token")},
               {"origin", origin()}},
              sdkFlow());
}

void LoginRequestForKS() { HostShell::withCallback("KSHelper", "Login", onSdkLogin); }
void SwitchRequestForKS() { HostShell::withCallback("KSHelper", "SwitchAccount", restart); }
void ExitRequestForKS() { HostShell::withCallback("KSHelper", "ExitGame", endApp); }

void PayRequestForKS(int packId, int price) {
    directPay("KSHelper", "Pay",
              {{"itemid", packId}, {"price", fen(price)}, {"sid", io().region},
               {"sname", LoginSystem::get(LoginSystem::REGIONNAME)}, {"cpparam", payUserInfo(packId)}});
}

}  // namespace PlatformKS

namespace PlatformLenovo {

void onSdkLogin(const std::string& answer) {
    if (answer.size() == 1) return sdkFailed();
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"token", answer},
               {"origin", origin()}, {"uniqueCode", LoginSystem::getUniqueCode()}},
              sdkFlow());
}

void LoginRequestForLenovoX() { HostShell::withCallback(HostShell::kLenovo, "login", onSdkLogin); }

void PayRequestForLenovo(int packId, int price) {
    HostShell::android(HostShell::kLenovo, "pay",
                       {orderOf(false), packId, static_cast<int>(fen(price)), payUserInfo(packId), HostShell::ignore()},
                       "(Ljava/lang/String;IILjava/lang/String;I)V");
}

}  // namespace PlatformLenovo

namespace PlatformMeizu {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 0);
    if (!j) return;
    postLogin({{"channel", channel()}, {"region", region()}, {"pf_openid", text(*j, "Meizuuid")},
               {"deviceType", model()}, {"token", text(*j, "token")}, {"origin", origin()}},
              sdkFlow());
}

void LoginRequestForMeizu() { HostShell::withCallback("MeizuHelper", "Login", onSdkLogin); }
void SwitchRequestForMeizu() { HostShell::withCallback("MeizuHelper", "SwitchAccount", restart); }

void PayRequestForMeizu(const std::string&, int packId, int) {
    billThenPay("/meizu/billno", {{"userInfo", payUserInfo(packId)}}, "MeizuHelper",
                [](const nlohmann::json& reply) { return reply.value("content", nlohmann::json::object()); });
}

}  // namespace PlatformMeizu

namespace PlatformOuPeng {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 0);
    if (!j) return;
    postLogin({{"channel", channel()}, {"region", region()}, {"pf_openid", text(*j, "uid")}, {"deviceType", model()},
               {"token", text(*j, "token")}, {"origin", origin()}},
              sdkFlow());
}

void LoginRequestForOuPeng() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, "%c", &tm);
    HostShell::android("OuPengHelper", "Login", {std::string(buf, n), HostShell::callback(onSdkLogin)},
                       "(Ljava/lang/String;I)V");
}

void PayRequestForOuPeng(const std::string&, int packId, int price) {
    directPay("OuPengHelper", "Pay",
              {{"waresid", packId}, {"price", fen(price)}, {"order", orderOf(true)}, {"extra", payUserInfo(packId)}});
}

}  // namespace PlatformOuPeng

namespace PlatformPPS {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 1);
    if (!j) return;
    LoginFlow flow = sdkFlow();
    flow.beforeState = [] {
        HostShell::withCallback("PPSHelper", "setRefreshUserListener", restart);
    };
    flow.afterConnect = [] { CountEnterGame(IODefines::values().region); };
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"pf_openid", text(*j, "uid")},
               {"token", text(*j, "token")}, {"origin", origin()}, {"uniqueCode", LoginSystem::getUniqueCode()},
               {"timestamp", text(*j, "timestamp")}},
              flow);
}

void LoginForPPS() { HostShell::withCallback("PPSHelper", "login", onSdkLogin); }
void SwitchAccount() { HostShell::withCallback("PPSHelper", "switchAccount", restart); }
void ExitGame() { HostShell::withCallback("PPSHelper", "logout", endApp); }

void PayRequestForPPS(const std::string& name, int packId, int price) {
    directPay("PPSHelper", "pay",
              {{"productName", name}, {"price", price}, {"roleid", io().uid},
               {"serverid", "ppsmobile_s" + io().region}, {"userData", payUserInfo(packId)}});
}

void CountCreateRole(const std::string& r) { HostShell::withText("PPSHelper", "countCreateRole", "ppsmobile_s" + r); }
void CountEnterGame(const std::string& r) { HostShell::withText("PPSHelper", "countEnterGame", "ppsmobile_s" + r); }

}  // namespace PlatformPPS

namespace PlatformPPW {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 0);
    if (!j) return;
    if (j->contains("sdkversion")) adapterState().ppwSdkVersion = text(*j, "sdkversion");
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"time", text(*j, "time")},
               {"username", text(*j, "username")}, {"token", text(*j, "token")}, {"origin", origin()}},
              sdkFlow());
}

void LoginRequestForPPW() { HostShell::withCallback("PPWHelper", "Login", onSdkLogin); }

void ExitRequestForPPW() {
    if (adapterState().ppwSdkVersion) {
        HostShell::withCallback("PPWHelper", "ExitGame", endApp);
        return;
    }
    GlobalSystem::alertNormal(Config_LocaleText::lang("system_alert_gameExit"), [] { GlobalSystem::exit(); });
}

// The pay user info of this purchase travels with its own request, so a second purchase
// started before the first bill number arrives cannot pay with the first one's extra.
void PayRequestForPPW(const std::string&, int packId, int) {
    const std::string info = payUserInfo(packId);
    billThenPay("/pipawang/billno",
                {{"extraParam", info}, {"productId", std::to_string(packId)}, {"payerId", io().openid}}, "PPWHelper",
                [info](const nlohmann::json& reply) {
                    nlohmann::json order = reply.value("content", nlohmann::json::object());
                    if (!order.is_object()) order = nlohmann::json::object();
                    order["extra"] = info;
                    order["payerid"] = IODefines::values().openid;
                    return order;
                });
}

}  // namespace PlatformPPW

namespace PlatformQiHoo360 {

void onSdkLogin(const std::string& answer) {
    if (answer.size() == 1) return sdkFailed();
    LoginFlow flow = sdkFlow();
    flow.beforeAddServer = [] { HostShell::withText(HostShell::kQihoo, "setLoginInfo", IODefines::values().uid); };
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"token", answer},
               {"origin", origin()}, {"uniqueCode", LoginSystem::getUniqueCode()}},
              flow);
}

void LoginRequestForQiHoo360() { HostShell::withCallback(HostShell::kQihoo, "login", onSdkLogin); }
void SwitchRequestForQiHoo360() { HostShell::withCallback(HostShell::kQihoo, "switchAccount", onSdkLogin); }
void ExitRequestForQiHoo360() { HostShell::withCallback(HostShell::kQihoo, "sdkExit", endApp); }

void PayRequestForQiHoo(const std::string& name, int packId, int price) {
    directPay(HostShell::kQihoo, "pay",
              {{"payUrl", Channels::payHost() + "/qihoo/payCallback"}, {"pName", name}, {"pId", packId},
               {"pPrice", fen(price)}, {"rName", PlayerOptData::getName()},
               {"oId", serverTime() + "_" + io().uid + "_" + io().openid}, {"rId", io().uid}, {"uId", io().openid},
               {"ext1", payUserInfo(packId)}, {"ext2", ""}});
}

}  // namespace PlatformQiHoo360

namespace PlatformSogou {

void onSdkLogin(const std::string& answer) {
    auto j = sdkJson(answer, 0);
    if (!j) return;
    LoginFlow flow = sdkFlow();
    flow.beforeState = [] { HostShell::withCallback("SogouHelper", "setRefreshUserListener", restart); };
    postLogin({{"channel", channel()}, {"region", region()}, {"deviceType", model()}, {"gid", text(*j, "gid")},
               {"pf_openid", text(*j, "uid")}, {"token", text(*j, "token")}, {"origin", origin()}},
              flow);
}

void LoginRequestForSogou() { HostShell::withCallback("SogouHelper", "Login", onSdkLogin); }
void SwitchRequestForSogou() { HostShell::withCallback("SogouHelper", "SwitchAccount", restart); }
void ExitRequestForSogou() { HostShell::withCallback("SogouHelper", "ExitGame", endApp); }

void PayRequestForSogou(const std::string& name, int packId, int price) {
    directPay("SogouHelper", "Pay", {{"productName", name}, {"price", price}, {"cpUserInfo", payUserInfo(packId)}});
}

}  // namespace PlatformSogou
