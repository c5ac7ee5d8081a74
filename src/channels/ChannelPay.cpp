/*
 * Turns the purchase of one recharge pack into calls to the SDK of the channel the build runs on.
 * start() applies the month-card limit and the guest rule, then walks a chain of channel tests in
 * which the first match returns. Some branches call the SDK at once with an order text built here;
 * others post a bill request first and make the SDK call in the flow's onOk handler. Such a
 * handler can run after start() has returned, so it holds copies of the pack data it needs or
 * finds the pack again from the reply.
 */
#include "channels/ChannelPay.h"

#include "channels/AdapterState.h"
#include "channels/CashDataLib.h"
#include "channels/ChannelAdapters.h"
#include "channels/ChannelFrame.h"
#include "channels/ChannelIds.h"
#include "channels/HostShell.h"
#include "engine/Director.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/GlobalSystem.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "login/RegistBindEmailPanel.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include <fmt/format.h>

using namespace ChannelFrame;
using Config_LocaleText::lang;

namespace ChannelPay {

namespace {

using namespace Channels;

struct State {
    int kuaiyongRequests = 0;  // bill-number requests in flight, each with its own pack
};
// A function-local static is built on first use, so it doesn't depend on the order in which other
// source files initialise their globals.
State& st() {
    static State s;
    return s;
}

const IODefines::Values& io() { return IODefines::values(); }

// Members shared by the bill requests of PP, Gionee and Kuaiyong, which send them unchanged, and
// of Tencent, which merges them into its own list. The pack id goes out as decimal text: pack 3
// gives itemId "3".
Members identity(int packId) {
    return {{"openid", io().openid}, {"region", io().region}, {"uid", io().uid}, {"deviceType", model()},
            {"itemId", std::to_string(packId)}, {"origin", origin()}};
}

// One-shot delay on the director's scheduler. The wrapper drops the number the scheduler passes,
// and fn is moved into it, so fn must own whatever it uses: the caller's locals are gone when it
// fires.
void later(double seconds, std::function<void()> fn) {
    engine::Director::instance().scheduler().scheduleOnce([fn = std::move(fn)](double) { fn(); }, seconds);
}

// The four channels that buy through IOSPayUtil; start() sends them all to payIosStore().
bool iosStore(int c) {
    return c == APPSTORE_SERVER || c == QQ_IOS_SERVER || c == WX_IOS_SERVER || c == SINA_IOS_SERVER;
}

// PP: the bill number names its pack; an item that is no pack of ours goes to the SDK with price 0 and no name.
void payPP(const CashRow& pack) {
    BillFlow flow;
    flow.asTheyStand = true;
    flow.overlay = false;
    flow.httpErrorToast = nullptr;
    // Nothing is captured here: the pack is found again from the reply's itemId, so price and name
    // belong to the bill number that came back and not to the latest tap.
    flow.onOk = [](const nlohmann::json& reply) {
        // A reply without content gives an empty object, so the lookups below still have an object
        // to read. The reply itself must be a JSON object, since value() throws on other types.
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        const std::string item = text(content, "itemId");
        // Ids are compared as text because itemId is read as text. The loop doesn't stop at a
        // match, so of several equal ids the last row would win; an empty itemId matches no row.
        const CashRow* row = nullptr;
        for (const CashRow& r : CashDataLib::getData())
            if (std::to_string(r.id) == item) row = &r;
        HostShell::ios("PPSystem", "exchangeGoods",
                       {{"price", row ? row->sale : 0}, {"billNO", text(content, "billno")},
                        {"name", row ? row->name : std::string()}});
    };
    postBill("pp/billno", identity(pack.id), flow);
}

// Reads the QQ session values from the SDK, posts them with the pack and acts on ret in the
// reply's content: 0 hands url_params to the SDK, 1018 asks for a new login, and other codes are
// shown in a toast.
void payTencent(const CashRow& pack) {
    const char* cls = "TencentHelper";
    // The SDK's five values are read in this order; the query puts the pack between them.
    const std::string openid = HostShell::textResult(cls, "getQQOpenId");
    const std::string openkey = HostShell::textResult(cls, "getQQOpenKey");
    const std::string payToken = HostShell::textResult(cls, "getQQPayToken");
    const std::string pf = HostShell::textResult(cls, "getQQPayPf");
    const std::string pfkey = HostShell::textResult(cls, "getQQPayPfkey");
    Members m{{"qq_openid", openid}, {"openkey", openkey}, {"pay_token", payToken},
              {"itemId", std::to_string(pack.id)}, {"pf", pf}, {"pfkey", pfkey}};
    // The other identity members follow. itemId is skipped because it already stands in m and
    // would otherwise be sent twice.
    for (const auto& kv : identity(pack.id))
        if (kv.first != "itemId") m.push_back(kv);
    BillFlow flow = timedOverlayBill();
    flow.asTheyStand = true;
    flow.onOk = [](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        // A missing ret reads as -1, which is neither 0 nor 1018, so such a reply ends in the
        // toast with code -1.
        const int ret = number(content, "ret", -1);
        if (ret == 0) {
            // The result callback is registered before pay, so that a result arriving at once
            // already finds it. This path returns with the loading frame still up; the other codes
            // hide it below.
            HostShell::android("TencentHelper", "registPayCall", {HostShell::callback(payResultCallBack)}, "(I)V");
            HostShell::withText("TencentHelper", "pay", text(content, "url_params"));
            return;
        }
        LoadingFrame_Hide();
        if (ret == 1018) {
            // The SDK logout comes before the restart, so the restarted client doesn't begin with
            // the SDK session that led to code 1018. Both wait for the alert's callback; until
            // then nothing is logged out.
            GlobalSystem::alertNormal(lang("panel_vippay_payToken"), [] {
                HostShell::noArgs("TencentHelper", "loginOut");
                GlobalSystem::restart();
            });
        } else {
            GlobalSystem::toastKey("panel_vippay_code", ret);
        }
    };
    postBill("qq/billno", m, flow);
    LoadingFrame_SetCallback_falg(2);
    LoadingFrame_Show();
}

// The loading frame is shown here and the flow's own overlay is off, so the handlers must hide it:
// both failure handlers at once, the success handler one second after the SDK call. That second is
// a fixed delay and doesn't wait for the payment to end.
void payGionee(const CashRow& pack) {
    LoadingFrame_Show();
    BillFlow flow;
    flow.asTheyStand = true;
    flow.overlay = false;
    flow.httpErrorToast = nullptr;
    flow.onHttpError = flow.onRefused = [] { LoadingFrame_Hide(); };
    flow.onOk = [](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        HostShell::android("JinliHelper", "pay", {text(content, "billno"), text(content, "submit_time")},
                           "(Ljava/lang/String;Ljava/lang/String;)V");
        later(1, [] { LoadingFrame_Hide(); });
    };
    postBill("gionee/billno", identity(pack.id), flow);
}

// The pending purchase rides with its own request.
void payKuaiyong(const CashRow& pack) {
    // Name and price are copied out now because pack is only a reference and the handler may run
    // after the caller's row has gone.
    const std::string name = pack.name;
    // This SDK gets the price with two decimals, so a sale of 30 becomes "30.00". The cast gives
    // the f format a floating-point value.
    const std::string price = fmt::format("{:.2f}", static_cast<double>(pack.sale));
    LoadingFrame_Show();
    ++st().kuaiyongRequests;
    BillFlow flow;
    flow.asTheyStand = true;
    flow.overlay = false;
    flow.httpErrorToast = nullptr;
    flow.onHttpError = flow.onRefused = [] {
        --st().kuaiyongRequests;
        LoadingFrame_Hide();
    };
    flow.onOk = [name, price](const nlohmann::json& reply) {
        const nlohmann::json content = reply.value("content", nlohmann::json::object());
        HostShell::ios("KyHelper", "pay", {{"billno", text(content, "billno")}, {"name", name}, {"price", price}});
        later(1, [] {
            --st().kuaiyongRequests;
            LoadingFrame_Hide();
        });
    };
    postBill("kuaiyong/billno", identity(pack.id), flow);
}

// Hands the order over through setters and calls pay last. pay itself carries just the pack id, so
// account, price and callback address must be set before it. account is either the service's bill
// number or the text payAndGame() builds itself.
void andGameCalls(const std::string& account, const CashRow& pack) {
    const char* cls = "AndgameHelper";
    HostShell::withText(cls, "AndGameSetAccountInfo", account);
    HostShell::withText(cls, "AndGameSetAccountAliPayInfo", payUserInfo(pack.id));
    HostShell::withText(cls, "AndGameSetInfo", pack.name);
    HostShell::withText(cls, "AndGameSetpayurl", StartUp::globals().PayURL + "alipay/payCallback");
    HostShell::withText(cls, "AndGameSetPrice", std::to_string(pack.sale));
    HostShell::withText(cls, "pay", std::to_string(pack.id));
}

// Packs 1, 2, 3 and 7 need a bill number before the SDK is called. Other packs go straight to
// andGameCalls() with a local order text.
void payAndGame(const CashRow& pack) {
    if (pack.id == 1 || pack.id == 2 || pack.id == 3 || pack.id == 7) {
        // With uid 55, openid abc, region 2, pack 3 and model X this reads "55_abc_2_3_X_0". The
        // service gets the whole purchase in this one member, so the order of the parts matters.
        const std::string info = io().uid + "_" + io().openid + "_" + io().region + "_" + std::to_string(pack.id) + "_" +
                                 model() + "_0";
        BillFlow flow;
        flow.asTheyStand = true;
        flow.overlay = false;
        flow.httpErrorToast = "login_txt_error_3";
        // The whole pack is captured by value, as the reference may no longer be valid when the
        // reply arrives.
        flow.onOk = [pack](const nlohmann::json& reply) {
            const nlohmann::json content = reply.value("content", nlohmann::json::object());
            if (content.is_array() && content.size() > 1) return;
            andGameCalls(text(content, "billno"), pack);
        };
        postBill("/chinamobile/billno", {{"userInfo", info}}, flow);
        return;
    }
    // Time, uid and random number run together without separators: time 1700, uid 55 and random 42
    // give "17005542_", followed by the player and pack text.
    andGameCalls(serverTime() + io().uid + std::to_string(randomUpTo(999)) + "_" + payUserInfo(pack.id), pack);
}

void payIosStore(const CashRow& pack) {
    // The callback path is appended directly, so a configured PayURL must end in a slash itself;
    // the fallback to payHost() adds one.
    const std::string address = StartUp::globals().PayURL.empty() ? payHost() + "/" : StartUp::globals().PayURL;
    // PAY_CHANNEL is optional; when unset, the store is told pay channel 23.
    const int payChannel = StartUp::globals().PAY_CHANNEL.value_or(23);
    HostShell::ios("IOSPayUtil", "payStartByLua",
                   {{"appstoreUrl", address + "ios/payCallback"}, {"openid", io().openid}, {"uid", io().uid},
                    {"region", io().region}, {"productId", std::to_string(pack.id)}, {"origin", origin()},
                    {"devicetype", model()}, {"loginchannel", channel()}, {"paychannel", std::to_string(payChannel)}});
}

// start() comes here by the package channel and not by LOGIN_CHANNEL. The setters must precede
// startPayhub, which carries only the price.
void payOwnPackage(const CashRow& pack) {
    std::string account = LoginSystem::get(LoginSystem::CHANNEL_CUR);
    // Account channel "1" is reported as "49", so the user info then ends in "_49"; other values
    // pass unchanged.
    if (account == "1") account = "49";
    HostShell::withText("TencentHelper", "setUseruid", io().uid);
    HostShell::withText("TencentHelper", "setPayCpUserInfo", payUserInfo(pack.id) + "_" + account);
    HostShell::withText("TencentHelper", "setPayProductname", pack.name);
    HostShell::withText("TencentHelper", "startPayhub", std::to_string(pack.sale));
}

// As with the other setter-style SDKs, the order data goes in first and the last call starts the
// payment. That call carries the order text, channel and server time joined by an underscore, such
// as "12_1700".
void payCoolpad(const CashRow& pack) {
    HostShell::withText("CoolpadHelper", "CoolPadSetInfo", payUserInfo(pack.id));
    HostShell::withText("CoolpadHelper", "CoolPadSetPrice", std::to_string(pack.sale));
    HostShell::withText("CoolpadHelper", "CoolPadSetWaresid", std::to_string(pack.id));
    HostShell::withText("CoolpadHelper", "CoolPadSetpayurl", StartUp::globals().PayURL + "coolpad/payCallback");
    HostShell::withText("CoolpadHelper", "CoolPadSdkPay", channel() + "_" + serverTime());
}

// For helpers whose pay takes only the price: the player and pack text must be set beforehand, or
// pay would have no purchase data to go with it. productName adds the pack's name for the helpers
// that are given one.
void cpInfoThenPay(const char* cls, const CashRow& pack, bool productName) {
    HostShell::withText(cls, "setPayCpUserInfo", payUserInfo(pack.id));
    if (productName) HostShell::withText(cls, "setPayProductname", pack.name);
    HostShell::withText(cls, "pay", std::to_string(pack.sale));
}

}  // namespace

void load() { st() = State{}; }

void start(const CashRow& pack) {
    const int c = loginChannel();
    // The limit is inclusive: with dayLimit 5 a value of 5 is refused and 4 may still buy. Packs
    // other than the month card skip this test.
    if (pack.id == CashDataLib::MONTH_CARD_PACK && pack.dayLimit <= PlayerOptData::getMonthCardDate()) {
        GlobalSystem::toastKey("panel_vippay_monthLimit", pack.dayLimit);
        return;
    }
    // Own account means the own package together with current login channel "1"; other logins of
    // that package aren't held to the guest rule.
    const bool ownAccount = StartUp::globals().LOGIN_PACKBAG_CHANNEL == OLNA_AN_CN_SERVER &&
                            LoginSystem::get(LoginSystem::CHANNEL_CUR) == "1";
    // A visitor is sent to the e-mail binding panel and the purchase ends there; it doesn't resume
    // after binding, so the player has to tap the pack again. checkVisitor() is asked only when
    // the channel condition holds.
    if ((c == APPSTORE_SERVER || ownAccount) && LoginSystem::checkVisitor()) {
        RegistBindEmailPanel::open(lang("panel_passwordlogin_txt_bind_email_tip4"));
        return;
    }
    const std::string price = std::to_string(pack.sale);
    const std::string& name = pack.name;
    const int id = pack.id;
    // From here the order of the tests decides. Each matching branch returns, and a channel that
    // matches none leaves without a call.
    if (c == PP_SERVER) return payPP(pack);
    if (c == TENCETN_SERVER) return payTencent(pack);
    if (c == UC_SERVER) {
        HostShell::withText("UCHelper", "ucSetInfo", payUserInfo(id));
        HostShell::withText("UCHelper", "ucSetPrice", price);
        HostShell::noArgs("UCHelper", "ucSdkPay");
        return;
    }
    if (c == M360_SERVER) return PlatformQiHoo360::PayRequestForQiHoo(name, id, pack.sale);
    if (c == LENOVO_SERVER) return PlatformLenovo::PayRequestForLenovo(id, pack.sale);
    // MI and Xunlei share one helper class and get no product name.
    if (c == MI_SERVER || c == XUNLEI_SERVER) return cpInfoThenPay("MIHelper", pack, false);
    if (c == BAIDU_SERVER) return platformBaidu::pay(id, price);
    if (c == HUAWEI_SERVER) return platformHuawei::pay(id, price, name);
    if (c == OPPO_SERVER) return platformOppo::pay(id, price, name);
    if (c == DANGLE_SERVER) return cpInfoThenPay("DLHelper", pack, false);
    if (c == WANDOU_SERVER) {
        // With time 1700, random 42, uid 55, region 2 and pack 3 the order begins
        // "170042_55_2_3_", then come origin and model.
        const std::string order = serverTime() + std::to_string(randomUpTo(999)) + "_" + io().uid + "_" + io().region +
                                  "_" + std::to_string(id) + "_" + origin() + "_" + model();
        HostShell::android("WandoujiaHelper", "pay", {name, price, order},
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        return;
    }
    if (c == JINLO_SERVER) return payGionee(pack);
    if (iosStore(c)) return payIosStore(pack);
    if (c == YYH_SERVER) return PlatformYYH::PayRequestForYYH(id, pack.sale);
    if (c == KS_SERVER) return PlatformKS::PayRequestForKS(id, pack.sale);
    if (c == ANZHI_SERVER) return cpInfoThenPay("AnZHelper", pack, true);
    if (c == MUZHIWAN_SERVER) return cpInfoThenPay("MZWHelper", pack, true);
    if (c == MEIZU_SERVER) return PlatformMeizu::PayRequestForMeizu(name, id, pack.sale);
    if (c == KY_SERVER) return payKuaiyong(pack);
    if (c == TB_SERVER) {
        HostShell::ios("TbHelper", "pay",
                       {{"billno", serverTime() + io().uid}, {"price", price}, {"payDes", payUserInfo(id)}});
        return;
    }
    if (c == HTC_SERVER) return PlatformHTC::PayRequestForHTC(name, id, pack.sale);
    if (c == YOUKU_SERVER) return PlatformYouKu::PayRequestForYouKu(name, id, pack.sale);
    if (c == SOGOU_SERVER) return PlatformSogou::PayRequestForSogou(name, id, pack.sale);
    if (c == OUPENG_SERVER) return PlatformOuPeng::PayRequestForOuPeng(name, id, pack.sale);
    if (c == PPW_SERVER) return PlatformPPW::PayRequestForPPW(name, id, pack.sale);
    if (c == IOS91_SERVER) return PlatformIOS91::pay(id, price, name);
    if (c == IOSITOOLS_SERVER) return PlatformIOSItools::pay(id, price, name);
    // This test looks at the package, not at c, so its place matters: a channel tested above keeps
    // its own SDK even in this package, while Vivo, Coolpad and the others below are reached only
    // outside it.
    if (StartUp::globals().LOGIN_PACKBAG_CHANNEL == OLNA_AN_CN_SERVER) return payOwnPackage(pack);
    if (c == VIVO_SERVER) return PayForVivo(id, price, name);
    if (c == COOLPAD_SERVER) return payCoolpad(pack);
    if (c == ANDGAME_SERVER) return payAndGame(pack);
    if (c == IAPPLE_SERVER) return PlatformIApple::PayRequestForIApple(name, id, pack.sale);
    if (c == HAIMA_SERVER) return PlatformHM::PayRequestForHM(name, id, pack.sale);
    if (c == AS_SERVER) return PlatformAS::PayRequestForAS(name, id, pack.sale);
    if (c == XYIOS_SERVER) return PlatformXY::PayRequestForXY(name, id, pack.sale);
    if (c == PPS_SERVER) return PlatformPPS::PayRequestForPPS(name, id, pack.sale);
}

}  // namespace ChannelPay
