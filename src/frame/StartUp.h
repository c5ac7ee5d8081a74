#pragma once
// Start-up's settings and state: the build settings, the channel ids, the run's globals, the web
// services' addresses, the temporary loading screen and the CDN choice. The flow that uses them
// (the version request, the notice, the hand-over to the resource update) opens screens and
// alerts, so it stands in the toolkit (toolkit/StartUpFlow.h).
//
// The globals of the run live in StartUp::globals(). Their names follow the client's own, minus
// the leading underscores of a few ("__downloadUrl" is `downloadUrl`): those are reserved in C++.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class ProgressBar;
class Node;
}  // namespace engine

namespace StartUp {

// --- channel ids ------------------------------------------------------------------------------
inline constexpr int OLNA_SERVER = 1;
inline constexpr int PP_SERVER = 10;
inline constexpr int TENCETN_SERVER = 11;
inline constexpr int UC_SERVER = 12;
inline constexpr int M360_SERVER = 13;
inline constexpr int MI_SERVER = 14;
inline constexpr int BAIDU_SERVER = 15;
inline constexpr int WANDOU_SERVER = 16;
inline constexpr int DANGLE_SERVER = 17;
inline constexpr int HUAWEI_SERVER = 18;
inline constexpr int LENOVO_SERVER = 19;
inline constexpr int JINLO_SERVER = 20;
inline constexpr int OPPO_SERVER = 21;
inline constexpr int ANZHI_SERVER = 22;
inline constexpr int YYH_SERVER = 24;
inline constexpr int KS_SERVER = 26;
inline constexpr int MEIZU_SERVER = 27;
inline constexpr int HTC_SERVER = 28;
inline constexpr int YOUKU_SERVER = 29;
inline constexpr int SOGOU_SERVER = 30;
inline constexpr int MUZHIWAN_SERVER = 31;
inline constexpr int IOS91_SERVER = 35;
inline constexpr int KY_SERVER = 36;
inline constexpr int TB_SERVER = 37;
inline constexpr int IOSITOOLS_SERVER = 38;
inline constexpr int COOLPAD_SERVER = 42;
inline constexpr int APPSTORE_SERVER = 44;
inline constexpr int QQ_AN_SERVER = 45;
inline constexpr int QQ_IOS_SERVER = 46;
inline constexpr int SINA_AN_SERVER = 47;
inline constexpr int SINA_IOS_SERVER = 48;
inline constexpr int OLNA_AN_CN_SERVER = 49;
inline constexpr int VIVO_SERVER = 50;
inline constexpr int WX_AN_SERVER = 53;
inline constexpr int WX_IOS_SERVER = 54;
inline constexpr int IAPPLE_SERVER = 65;
inline constexpr int HAIMA_SERVER = 66;
inline constexpr int AS_SERVER = 67;
inline constexpr int XYIOS_SERVER = 68;
inline constexpr int XUNLEI_SERVER = 70;
inline constexpr int PPS_SERVER = 71;
inline constexpr int ANDGAME_SERVER = 72;

// --- build settings -----------------------------------------------------------------------------
// The build's own settings module `platform`, a JSON object in the channel build file.
inline constexpr std::string_view BUILD_FILE = "normal/platform.json";

struct BuildSettings {
    std::string web;               // web-service base without scheme, ending in "/"
    int channel = 0;               // one of the channel ids
    std::optional<int> channel_1;  // the pay channel
    std::string downloadUrl;       // a CDN base ending in "/"
    int active = 0;                // origin tag of the build
    // Desktops skip the resource update unless the build turns it on.
    bool desktopUpdate = false;
    // The game's page in the channel's app market, which the Tencent build's download link
    // opens; empty: the build has none and shows no link.
    std::string marketPage;
    // The shop version switches: version 2 with SHOP_V_2, else 3 with SHOP_V_3, else 1.
    bool SHOP_V_2 = false;
    bool SHOP_V_3 = true;
    // The scheme of every address of each web service: plain "http", as the services are
    // reached; a deployment behind TLS sets "https", which then holds for every call of that
    // service alike. Any other value is logged and leaves "http".
    std::string webScheme = "http";     // the game web service (`web`, the version reply's `url`)
    std::string activeScheme = "http";  // the activity web service (`activeUrl`)
    std::string payScheme = "http";     // the pay service (`payUrl`)
    // The pay service's default host, without a scheme ("pay.example.net"): the iOS store's pay
    // address while the version reply names none, and the host of the QiHoo 360 pay callback.
    std::string payHost;
};
// Reads the build file through the resource search paths. A missing or unreadable file, or a
// field of the wrong type, is logged and leaves that field at its default.
BuildSettings platformSettings();

// --- the run's globals --------------------------------------------------------------------------
struct Globals {
    std::string SERVER_ADDRESS;
    int LOGIN_CHANNEL = 0;
    int LOGIN_PACKBAG_CHANNEL = 0;
    std::optional<int> PAY_CHANNEL;
    int active = 0;
    std::vector<std::string> downloadUrlList;  // CDN bases of the version reply
    std::string cdnNo;                         // 1-based index of the CDN chosen at the reply
    std::string downloadVertion;               // base of the version file
    std::string downloadUrl;                   // base of the archives; moved by changeCdnURL
    std::string versionFileCode;
    std::string webServer;
    std::string downInstallURL;
    std::string ActiveURL;
    std::string PayURL;
    std::optional<double> ServerBuild;  // the number the version reply announces, as it stands
    std::optional<int> ClientBuild;
    std::optional<std::string> MACADD;
    std::optional<std::string> IDFA;
    std::string SCRIPT_VERSION;
    std::string NATIVE_VERSION;
    bool desktopUpdate = false;
    std::string marketPage;  // the build's app-market page
    // The web services' schemes of the build settings.
    std::string webScheme = "http";
    std::string activeScheme = "http";
    std::string payScheme = "http";
    std::string payHost;  // the build's default pay host
    // The update procedure's hand-over flags.
    bool isDownloaded = false;
    bool preDownloaded = false;
    bool needRestart = false;
};
Globals& globals();

// Device keys.
inline constexpr std::string_view CDN_NO_KEY = "CdnNo";
inline constexpr std::string_view TOKEN_UNIQUE = "token_unique";
inline constexpr std::string_view OPENID = "OpenIdKey";
inline constexpr std::string_view UNIQUECODE = "UniqueCodeKey";

// What start-up asks of the features, which the app frame cannot see: the game layer fills these
// once per run, after the module list (connectCore). An empty one is skipped.
struct Hooks {
    // LoginSystem.getDeviceName / getUniqueCode: the device values the login module read when
    // it loaded ("" while unfilled).
    std::function<std::string()> deviceName;
    std::function<std::string()> uniqueCode;
    // IosAdsupportSystem.Activate and GetClick, after GAME_START: ad attribution.
    std::function<void()> adsActivate;
    std::function<void()> adsGetClick;
};
Hooks& hooks();
std::string deviceName();
std::string uniqueCode();

// The address of a request to one of the web services: the service's scheme, "://", its base
// and the path, joined as they stand. A base that carries a scheme already is kept as it is; with
// no base (no address announced) the address is the bare path, which the HTTP client refuses, so
// the request fails as a transfer does.
std::string webUrl(std::string_view path);     // the game web service, SERVER_ADDRESS
std::string activeUrl(std::string_view path);  // the activity web service, ActiveURL
std::string payUrl(std::string_view path);     // the pay service, PayURL

// --- the run -----------------------------------------------------------------------------------
// State back to the start of a run (load time, restart, tests); nothing is sent. The hooks stay.
void reset();
// Reset, then the run's settings: the build settings into the globals, the loading tips and the
// device values of the version request (the first steps of the start-up flow).
void readSettings();

// What the version request sends and how it has been resent in this run.
struct VersionRequest {
    std::string deviceName;  // read once, by readSettings
    std::string uniqueCode;
    bool resentAtOnce = false;  // a transfer error was answered by an immediate resend
    double lastSend = 0;        // monotonic seconds
};
VersionRequest& versionRequest();
// Counts the runs of start-up, each reset beginning one: a resend still waiting from an earlier
// run does nothing.
int currentRun();

// The temporary loading screen; its status line, bar and tip line are the update's.
void uiInit();
void setStatus(const std::string& text);
std::string status();
void setProgress(float percent);
float progress();
// Shows a new loading tip: no tip repeats before all of them have been shown.
void showTip();
std::string currentTip();
const std::vector<std::string>& tips();

// Moves the archive base to the next CDN and stores the choice under "CdnNo".
void changeCdnURL();

// Messages of the status line.
inline constexpr std::string_view TXT_NET_FAIL = "网络连接失败";
inline constexpr std::string_view TXT_MAINTENANCE = "服务器维护中，请稍后重试";

}  // namespace StartUp

