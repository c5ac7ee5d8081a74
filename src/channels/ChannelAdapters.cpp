/*
 * Connects the game's login, account switch, exit and role reports to the code of the channel in
 * use. load() clears the shared state and gives the login dispatcher one function per listed
 * channel; that function starts a ten-second wait and then calls the SDK. The answer, handled
 * through ChannelFrame, ends the wait by endSdkWait(), or the timer gives the attempt up. The
 * other entry points pick their call by channel number. Adapter values, the enter report's flag
 * and the timer handle share one State, so load() resets them together.
 */
#include "channels/ChannelAdapters.h"

#include "channels/AdapterState.h"
#include "channels/ChannelFrame.h"
#include "channels/ChannelIds.h"
#include "channels/HostShell.h"
#include "engine/Director.h"
#include "toolkit/Alerts.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "login/LoginSystem.h"
#include "platform/KeyValueStore.h"
#include "net/BasicWatcher.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "player.pb.h"

#include <functional>
#include <utility>

namespace Channels {

void registerIosGlobals();
void registerFamilyGlobals();

namespace {

struct State {
    AdapterState adapters;
    bool enterReported = false;
    engine::Scheduler::Handle sdkWait = 0;  // the login button's wait for the SDK's answer
};
State& st() {
    static State s;
    return s;
}

// The dispatcher's login of the callback adapters: the host's login with the answer function.
std::function<void()> hostLogin(const char* cls, void (*answer)(const std::string&)) {
    // The closure keeps the bare pointer cls, so the text must outlive the registered function;
    // the callers here pass string literals.
    return [cls, answer] { HostShell::withCallback(cls, "login", answer); };
}

void registerLogins() {
    struct Entry {
        int channel;
        std::function<void()> login;
    };
    const Entry entries[] = {
        {MI_SERVER, hostLogin("MIHelper", LoginRequestForMI)},
        {VIVO_SERVER, hostLogin("MIHelper", LoginRequestForVivo)},
        {XUNLEI_SERVER, hostLogin("MIHelper", LoginRequestForXunLei)},
        {DANGLE_SERVER, hostLogin("DLHelper", LoginRequestForDL)},
        {ANZHI_SERVER, hostLogin("AnZHelper", LoginRequestForAnz)},
        {MUZHIWAN_SERVER, hostLogin("MZWHelper", LoginRequestForMzW)},
        {JINLO_SERVER, hostLogin("JinliHelper", LoginRequestForJinli)},
        {WANDOU_SERVER, hostLogin("WandoujiaHelper", LoginRequestForWdj)},
        {HTC_SERVER, PlatformHTC::LoginRequestForHTC},
        {KS_SERVER, PlatformKS::LoginRequestForKS},
        {LENOVO_SERVER, PlatformLenovo::LoginRequestForLenovoX},
        {MEIZU_SERVER, PlatformMeizu::LoginRequestForMeizu},
        {OUPENG_SERVER, PlatformOuPeng::LoginRequestForOuPeng},
        {PPS_SERVER, PlatformPPS::LoginForPPS},
        {PPW_SERVER, PlatformPPW::LoginRequestForPPW},
        {M360_SERVER, PlatformQiHoo360::LoginRequestForQiHoo360},
        {SOGOU_SERVER, PlatformSogou::LoginRequestForSogou},
        {IOS91_SERVER, PlatformIOS91::LoginRequest},
        {IOSITOOLS_SERVER, PlatformIOSItools::LoginRequest},
        {KY_SERVER, [] { HostShell::ios("KyHelper", "login"); }},
        {TB_SERVER, [] { HostShell::ios("TbHelper", "login"); }},
        {AS_SERVER, PlatformAS::LoginRequestForAS},
        {IAPPLE_SERVER, PlatformIApple::LoginRequestForIApple},
        {BAIDU_SERVER, platformBaidu::LoginRequest},
        {HUAWEI_SERVER, platformHuawei::LoginRequest},
        {OPPO_SERVER, platformOppo::LoginRequest},
        {YYH_SERVER, PlatformYYH::LoginRequestForYYH},
        {YOUKU_SERVER, PlatformYouKu::LoginRequestForYouKu},
        {XYIOS_SERVER, PlatformXY::LoginRequestForXY},
    };
    for (const Entry& e : entries)
        LoginSystem::setChannelLogin(e.channel, [login = e.login] {
            // The wait starts before the SDK call. An SDK that answered inside login() would
            // otherwise end a wait not yet begun, and the timer started afterwards would run on
            // with nothing to stop it.
            awaitSdkLogin();
            login();
        });
}

// A handle of 0 means no wait is running. Clearing it here makes a second call do nothing, so a
// login's end may call this without checking first.
void stopSdkWait() {
    State& s = st();
    if (s.sdkWait) engine::Director::instance().scheduler().unschedule(s.sdkWait);
    s.sdkWait = 0;
}

}  // namespace

AdapterState& adapterState() { return st().adapters; }

std::string payHost() { return StartUp::globals().payHost; }

void load() {
    // Has to come before the state is replaced: the handle would be lost with it, and a pending
    // timer could no longer be unscheduled.
    stopSdkWait();
    st() = State{};
    registerLogins();
    registerIosGlobals();
    registerFamilyGlobals();
    HostShell::onGlobal("payResultCallBack", [](const platform::BridgeArgs& a) { payResultCallBack(a.text(0)); });
    BasicWatcher::setUserDataStep("LoginRequestForXunLeiUpdataEnterData", [](google::protobuf::Message& m) {
        if (const auto* user = dynamic_cast<const DseUserData*>(&m)) gameEntered(user->name());
    });
}

void awaitSdkLogin() {
    // A second tap drops the earlier timer, so the full wait counts from the last tap and at most
    // one timer runs.
    stopSdkWait();
    // The login button's overlay has no time-out of its own, and no request of ours is out whose
    // failure could take it down: an SDK that never answers would hold the login screen for good.
    // After ten seconds the attempt ends as a failed SDK answer ends, with nothing sent or shown;
    // the player taps login again.
    st().sdkWait = engine::Director::instance().scheduler().scheduleOnce(
        [](double) {
            // The one-shot timer has fired, so its handle is cleared before sdkFailed() comes back
            // through endSdkWait(), which then finds nothing to unschedule.
            st().sdkWait = 0;
            if (LoadingFrame::overlay()) ChannelFrame::sdkFailed();
        },
        kSdkLoginWait);
}

void endSdkWait() { stopSdkWait(); }

// A channel without a case, LENOVO_SERVER for one, reaches the default: no SDK is called, yet the
// caller is still told to restart. PP_SERVER, YYH_SERVER, SOGOU_SERVER, KY_SERVER and TB_SERVER
// return false, so after their call the client keeps running.
bool switchAccount() {
    switch (loginChannel()) {
        case PP_SERVER: HostShell::ios("PPSystem", "showPPCenter"); return false;
        case TENCETN_SERVER: HostShell::noArgs("TencentHelper", "loginOut"); return true;
        case UC_SERVER: HostShell::noArgs("UCHelper", "ucSdkLogout"); return true;
        // No shell call is made here; the switch is only noted in the key-value store.
        case COOLPAD_SERVER: platform::KeyValueStore::setString(std::string(LoginSystem::COOLPAD_CHANGEUSER), "YES"); return true;
        case M360_SERVER: PlatformQiHoo360::SwitchRequestForQiHoo360(); return true;
        case KS_SERVER: PlatformKS::SwitchRequestForKS(); return true;
        case MEIZU_SERVER: PlatformMeizu::SwitchRequestForMeizu(); return true;
        case HTC_SERVER: PlatformHTC::SwitchRequestForHTC(); return true;
        case PPS_SERVER: PlatformPPS::SwitchAccount(); return true;
        case ANZHI_SERVER: HostShell::noArgs("AnZHelper", "loginOut"); return true;
        case XUNLEI_SERVER: HostShell::noArgs("MIHelper", "logout"); return true;
        case MUZHIWAN_SERVER: HostShell::noArgs("MZWHelper", "loginout"); return true;
        case DANGLE_SERVER: HostShell::noArgs("DLHelper", "loginout"); return true;
        case IOS91_SERVER: PlatformIOS91::Logout(); return true;
        case IOSITOOLS_SERVER: PlatformIOSItools::Logout(); return true;
        case BAIDU_SERVER: platformBaidu::Logout(); return true;
        case HUAWEI_SERVER: platformHuawei::Logout(); return true;
        case OPPO_SERVER: platformOppo::Logout(); return true;
        case YYH_SERVER: PlatformYYH::SwitchRequestForYYH(); return false;
        case YOUKU_SERVER: PlatformYouKu::SwitchRequestForYouKu(); return true;
        case SOGOU_SERVER: PlatformSogou::SwitchRequestForSogou(); return false;
        case KY_SERVER: HostShell::ios("KyHelper", "switchAccount"); return false;
        case TB_SERVER: HostShell::ios("TbHelper", "switchAccount"); return false;
        case XYIOS_SERVER: PlatformXY::SwitchRequestForXY(); return true;
        default: return true;
    }
}

// Takes the channel from the caller, unlike switchAccount(), which reads loginChannel() itself.
// For a channel without a case nothing happens.
void exitByChannel(int channel) {
    switch (channel) {
        case M360_SERVER: PlatformQiHoo360::ExitRequestForQiHoo360(); break;
        case KS_SERVER: PlatformKS::ExitRequestForKS(); break;
        case SOGOU_SERVER: PlatformSogou::ExitRequestForSogou(); break;
        case YOUKU_SERVER: PlatformYouKu::ExitRequestForYouKu(); break;
        case PPS_SERVER: PlatformPPS::ExitGame(); break;
        case PPW_SERVER: PlatformPPW::ExitRequestForPPW(); break;
        default: break;
    }
}

void roleCreated(const std::string& roleName) {
    if (loginChannel() == XUNLEI_SERVER) LoginRequestForXunLeiUpdataCreateData(roleName);
    // Reads the region that a login has written to IODefines, so the report must come after the
    // login.
    if (loginChannel() == PPS_SERVER) PlatformPPS::CountCreateRole(IODefines::values().region);
}

// Once per run, for a player who enters past the prologue (the step runs only then).
void gameEntered(const std::string& roleName) {
    if (loginChannel() != XUNLEI_SERVER || st().enterReported) return;
    st().enterReported = true;
    LoginRequestForXunLeiUpdataEnterData(roleName);
}

}  // namespace Channels

// Hides the overlay whatever the result says, paid or not. This is the end of a postBill() whose
// overlayUntilPayResult kept the overlay up through the purchase.
void payResultCallBack(const std::string&) { LoadingFrame_Hide(); }
