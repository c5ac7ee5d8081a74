#include "login/LoginSystem.h"

#include "channels/IosAdsupportSystem.h"

#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/Funnel.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/LoginChoosePanel.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginSSO.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "net/GameConnection.h"
#include "platform/Clock.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialRegistry.h"

#include <ctime>
#include <map>

namespace LoginSystem {
namespace {

struct State {
    bool started = false;
    bool toldUnsaved = false;  // the player heard that this device keeps nothing of this run
    std::string tencentKind = "1";
    std::string tencentToken;
    std::map<int, std::function<void()>> channelLogins;
};
State& state() {
    static State s;
    return s;
}

constexpr const char* kUc = "com/tolvane/games/velmora/UCHelper";
constexpr const char* kCoolpad = "com/tolvane/games/velmora/CoolpadHelper";
constexpr const char* kAndgame = "com/tolvane/games/velmora/AndgameHelper";
constexpr const char* kCallbackSig = "(I)V";


// Hands the host a one-shot function it calls back with one text.
void callHost(const char* cls, const char* method, std::function<void(const std::string&)> fn) {
    auto holder = std::make_shared<platform::BridgeCallback>();
    *holder = platform::HostBridge::makeCallback([fn = std::move(fn), holder](const platform::BridgeArgs& args) {
        // Copies first: releasing drops this very closure.
        auto call = fn;
        const std::string text = args.text(0);
        platform::HostBridge::releaseCallback(*std::shared_ptr<platform::BridgeCallback>(holder));
        call(text);
    });
    platform::HostBridge::callStaticMethod(cls, method, {*holder}, kCallbackSig);
}

// A member that may come as text or number, as text.
std::string textOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return Convert::numberText(it->get<double>());
    return {};
}

// The date-and-time unique code of a device that has none: "%c" of the local time, no blanks.
std::string dateUniqueCode() {
    const std::int64_t wall = platform::clock().wallSeconds();
    const std::time_t local = static_cast<std::time_t>(wall + platform::clock().utcOffsetSeconds(wall));
    std::tm tm{};
    gmtime_r(&local, &tm);
    char buf[128];
    std::size_t n = std::strftime(buf, sizeof buf, "%c", &tm);
    return SpaceTrim(std::string_view(buf, n));
}

// Fills the connection parameters from a record as it stands: a record without a server or a
// usable port makes a connection that fails, and that failure ends in the restart alert.
void takeRecord(const nlohmann::json& record, bool takeRegion) {
    IODefines::Values& io = IODefines::values();
    io.server_ip = textOf(record, "server");
    io.server_port = Convert::intOr(textOf(record, "port"));
    io.secret = textOf(record, "secret");
    io.uid = textOf(record, "uid");
    io.openid = textOf(record, "openid");
    if (takeRegion) io.region = textOf(record, "region");
}

void refusedReply() {
    LoadingFrame_Hide();
    GlobalSystem::toastKey("login_txt_error_3");
}

// Tells the player, once, that a visitor account made here may not be kept on this device; the
// game goes on when he closes the alert.
void tellUnsaved(std::function<void()> then) {
    state().toldUnsaved = true;
    LoadingFrame_Hide();
    GlobalSystem::alertOK(Config_LocaleText::lang("panel_passwordlogin_txt_bind_email_tip3"), [then = std::move(then)] {
        LoadingFrame_Show();
        then();
    });
}

// A visitor account is reached again only through the open id the device keeps. The store learns
// of a full disk only from a write that failed, and the open id's writes may be the first since
// the disk filled: each is asked for by its own key.
bool visitorSaved() {
    for (std::string_view key : {OPENID, OPENID_VISITOR})
        if (!platform::KeyValueStore::isSaved(std::string(key))) return false;
    return true;
}

void loginWithRecord(const nlohmann::json& record, LoginKind kind, bool writeToken) {
    const bool visitor = kind == LoginKind::Visitor;
    // Stored, an empty open id would leave the device without the account it logged in with: the
    // next start would log in as a new visitor.
    if (!record.is_object() || textOf(record, "openid").empty()) {
        refusedReply();
        return;
    }
    takeRecord(record, !visitor);
    const std::string openid = textOf(record, "openid");
    if (visitor) addOpenIdToUserList(openid, "", true, "1", "0");
    else set(OPENID, openid);
    if (writeToken) set(TOKEN_UNIQUE, openid);
    set(UNIQUECODE, getUniqueCode());
    if (!visitor) set(REGION, textOf(record, "region"));
    AddServer(get(REGION), get(REGIONNAME), get(REGIONSTATE));
    if (visitor && !state().toldUnsaved && !visitorSaved()) {
        // Kept in memory, the open id goes to the file with a later write once there is room.
        platform::Log::write("login: the visitor account's open id cannot be saved on this device now");
        tellUnsaved(GameLogin);
        return;
    }
    GameLogin();
}

void startCallback(const platform::HttpResponse& response) {
    std::optional<nlohmann::json> reply = acceptReply(response);
    if (!reply) return;
    nlohmann::json content = reply->value("content", nlohmann::json::object());
    if (!content.is_object()) content = nlohmann::json::object();
    const std::string id = textOf(content, "regionId");
    if (!id.empty() && Convert::numberOr(id, 0) != 0) {
        set(REGION, id);
        set(REGIONNAME, textOf(content, "regionName"));
        set(REGIONSTATE, textOf(content, "regionState"));
    } else {
        set(REGION, "1");
    }
    LoginUI::refresh();
}

void visitorLogin() {
    webPost("login",
            {{"region", memberRegion()}, {"uniqueCode", getUniqueCode()}, {"deviceType", getDeviceName()},
             {"channel", memberChannel()}, {"origin", memberOrigin()}},
            [](const platform::HttpResponse& r) { handleLoginReply(r, LoginKind::Visitor); });
}

void ownChannelLogin() {
    const std::string region = memberRegion();
    const std::string openid = get(OPENID);
    if (getUniqueCode().empty()) setUniqueCode(dateUniqueCode());
    if (openid.empty()) {
        // A visitor account is reached again only through the device store: where the store keeps
        // nothing past this run, the player hears so before the account is made.
        if (!platform::KeyValueStore::savesToFile()) {
            platform::Log::write(
                "login: nothing can be saved on this device; a visitor account made now lasts for this run only");
            tellUnsaved(visitorLogin);
            return;
        }
        visitorLogin();
        return;
    }
    webPost("login",
            {{"openid", openid}, {"region", region}, {"channel", memberChannel()}, {"origin", memberOrigin()},
             {"uniqueCode", getUniqueCode()}, {"deviceType", getDeviceName()}},
            [](const platform::HttpResponse& r) { handleLoginReply(r, LoginKind::Account); });
}

void commonPlatformLogin(Members members, LoginKind kind) {
    webPost("platform/common/login", members,
            [kind](const platform::HttpResponse& r) { handleLoginReply(r, kind); });
}

void coolpadSequence() {
    const std::string change = get(COOLPAD_CHANGEUSER);
    callHost(kCoolpad, "SetCoolPadChangeFunc", [](const std::string&) {
        set(COOLPAD_CHANGEUSER, "YES");
        GlobalSystem::restart();
    });
    callHost(kCoolpad, change == "YES" ? "loginOut" : "login", LoginRequestForCOOLPAD);
    set(COOLPAD_CHANGEUSER, "NO");
}

void noChannelLogin(int channel) {
    platform::Log::writef("login: no login for channel {}", channel);
    LoadingFrame_Hide();
}

}  // namespace

void setChannelLogin(int channel, std::function<void()> login) {
    if (login) state().channelLogins[channel] = std::move(login);
    else state().channelLogins.erase(channel);
}

void load() {
    std::map<int, std::function<void()>> adapters = std::move(state().channelLogins);
    state() = State{};
    // Adapters register from their own load, which may run before this one.
    state().channelLogins = std::move(adapters);
    loadDeviceIdentity();
    TutorialRegistry::registerText(TutorialRegistry::names::LoginRegion, [] { return get(REGION); });
    TutorialRegistry::registerText(TutorialRegistry::names::DeviceModel, GetModel);
    IosSSO::load();
    LoginCallBackFunForAccredit::load();
    platform::HostBridge::registerCallback("LoginRequestForPP",
                                           [](const platform::BridgeArgs& a) { LoginRequestForPP(a.text(0)); });
    platform::HostBridge::registerCallback("LogoutRequestForPP", [](const platform::BridgeArgs&) { LogoutRequestForPP(); });
}

void StartRequest() {
    if (!isFirstStart()) {
        LoginUI::refresh();
        return;
    }
    webPost("region/get", {}, startCallback);
}

void LoginRequest() {
    GlobalSystem::clickLogin();
    const int channel = StartUp::globals().LOGIN_CHANNEL;
    if (auto it = state().channelLogins.find(channel); it != state().channelLogins.end()) {
        it->second();
        return;
    }
    using namespace StartUp;
    switch (channel) {
    case PP_SERVER: platform::HostBridge::callClassMethod("PPSystem", "showPPLogin"); return;
    case TENCETN_SERVER: LoginRequestForQQ(); return;
    case UC_SERVER: callHost(kUc, "ucSdkLogin", LoginRequestForUC); return;
    case COOLPAD_SERVER: coolpadSequence(); return;
    case ANDGAME_SERVER: callHost(kAndgame, "login", LoginRequestForANDGAME); return;
    case M360_SERVER: case MI_SERVER: case BAIDU_SERVER: case WANDOU_SERVER: case DANGLE_SERVER:
    case HUAWEI_SERVER: case LENOVO_SERVER: case JINLO_SERVER: case OPPO_SERVER: case ANZHI_SERVER:
    case YYH_SERVER: case KS_SERVER: case MEIZU_SERVER: case HTC_SERVER: case YOUKU_SERVER:
    case SOGOU_SERVER: case MUZHIWAN_SERVER: case IOS91_SERVER: case KY_SERVER: case TB_SERVER:
    case IOSITOOLS_SERVER: case VIVO_SERVER: case IAPPLE_SERVER: case AS_SERVER: case XYIOS_SERVER:
    case XUNLEI_SERVER: case PPS_SERVER:
        // These log in through their SDK adapter; without one the player is not left waiting.
        noChannelLogin(channel);
        return;
    default: ownChannelLogin(); return;
    }
}

void HefuFunction(const nlohmann::json& record) { loginWithRecord(record, LoginKind::Account, false); }

void setTenChannel(const std::string& kind) { state().tencentKind = kind; }
std::pair<std::string, std::string> getTeninfo() { return {state().tencentKind, state().tencentToken}; }

void handleLoginReply(const platform::HttpResponse& response, LoginKind kind) {
    std::optional<nlohmann::json> reply = acceptReply(response);
    if (!reply) return;
    nlohmann::json content = reply->value("content", nlohmann::json());
    if (content.is_object()) content = nlohmann::json::array({content});
    if (!content.is_array() || content.empty()) {
        refusedReply();
        return;
    }
    if (content.size() > 1) {
        LoginChoosePanel::open(content);
        return;
    }
    loginWithRecord(content[0], kind, kind != LoginKind::Platform);
}

bool connectionStarted() { return state().started; }

void LoginRequestForQQ() {
    const std::string region = memberRegion();
    const std::string data = LoginForQQPanel::getLoginData();
    std::string pfOpenid, token;
    if (std::size_t bar = data.find('|'); bar != std::string::npos) {
        pfOpenid = data.substr(0, bar);
        token = data.substr(bar + 1);
    }
    state().tencentToken = token;
    set(TOKEN_UNIQUE, pfOpenid);
    webPost("platform/login",
            {{"channel", memberChannel()}, {"region", region}, {"deviceType", getDeviceName()}, {"pf_openid", pfOpenid},
             {"token", token}, {"authType", state().tencentKind}, {"origin", memberOrigin()},
             {"uniqueCode", getUniqueCode()}},
            [](const platform::HttpResponse& r) { handleLoginReply(r, LoginKind::Platform); });
}

void LoginRequestForUC(const std::string& token) {
    if (token.size() == 1) {
        LoadingFrame_Hide();
        return;
    }
    const std::string region = memberRegion();
    set(TOKEN_UNIQUE, token);
    commonPlatformLogin({{"channel", memberChannel()}, {"region", region}, {"deviceType", getDeviceName()},
                         {"token", token}, {"origin", memberOrigin()}, {"uniqueCode", getUniqueCode()}},
                        LoginKind::Channel);
}

void LoginRequestForCOOLPAD(const std::string& token) {
    if (token.size() == 1) {
        LoadingFrame_Hide();
        return;
    }
    commonPlatformLogin({{"channel", memberChannel()}, {"region", memberRegion()}, {"deviceType", getDeviceName()},
                         {"token", token}, {"origin", memberOrigin()}, {"uniqueCode", getUniqueCode()}},
                        LoginKind::Channel);
}

void LoginRequestForANDGAME(const std::string& token) {
    commonPlatformLogin({{"channel", memberChannel()}, {"region", memberRegion()}, {"deviceType", getDeviceName()},
                         {"token", token}, {"pf_openid", token}, {"origin", memberOrigin()},
                         {"uniqueCode", getUniqueCode()}},
                        LoginKind::Channel);
}

// Defined here, not in the header: the global entry points below forward to them.
void startGameConnection() {
    if (state().started) return;
    state().started = true;
    GameConnection::start();
    IosAdsupportSystem::Register();
}

void loginForPP(const std::string& token) {
    if (token.empty()) {
        LoadingFrame_Hide();
        return;
    }
    commonPlatformLogin({{"channel", memberChannel()}, {"region", memberRegion()}, {"deviceType", getDeviceName()},
                         {"token", token}, {"origin", memberOrigin()}},
                        LoginKind::Platform);
}

}  // namespace LoginSystem

void GameLogin() { LoginSystem::startGameConnection(); }

void CallWebErrorMessageShow(int code) {
    std::string text;
    switch (code) {
    case 1: text = Config_LocaleText::lang("login_txt_web_error_1"); break;
    case 2: text = Config_LocaleText::lang("login_txt_web_error_2"); break;
    case 3: text = Config_LocaleText::lang("login_txt_web_error_3"); break;
    case 9: text = Config_LocaleText::lang("login_txt_web_error_9"); break;
    case 10: text = Config_LocaleText::lang("login_txt_web_error_11"); break;
    case 16: text = Config_LocaleText::lang("login_txt_web_error_16"); break;
    default: text = Config_LocaleText::lang("login_txt_web_error_10", code); break;
    }
    GlobalSystem::toast(text);
}

void LoginRequestForPP(const std::string& token) { LoginSystem::loginForPP(token); }

void LogoutRequestForPP() { GlobalSystem::restart(); }
