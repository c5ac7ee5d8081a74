#include "channels/IosAdsupportSystem.h"

#include "channels/ChannelIds.h"
#include "channels/HostShell.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Md5.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

namespace IosAdsupportSystem {

namespace {

using platform::KeyValueStore::getBool;
using platform::KeyValueStore::getString;
using platform::KeyValueStore::setBool;
using platform::KeyValueStore::setString;

struct State {
    Settings settings;
    bool noKeyLogged = false;  // the missing domob signing key is logged once
};
State& state() {
    static State s;
    return s;
}
Settings& st() { return state().settings; }

bool appStore() { return Channels::loginChannel() == StartUp::APPSTORE_SERVER; }
std::optional<std::string> idfa() { return StartUp::globals().IDFA; }
std::optional<std::string> mac() { return StartUp::globals().MACADD; }
// The attribution requests' values go into the address as they stand.
std::string enc(const std::string& v) { return platform::Http::asIs(v); }
std::string nowText() { return std::to_string(platform::clock().wallSeconds()); }

std::optional<nlohmann::json> jsonOf(const platform::HttpResponse& r) {
    if (!r.ok()) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(r.body, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

// Percent-decoding of a stored callback address.
std::string urlDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (s[i] == '+') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

bool httpAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// A postback of the network is due on App Store builds that know the advertising id and the MAC
// address, while its flag is unset and the stored network is its own.
bool postbackDue(const char* network, const char* suffix) {
    if (!appStore() || !idfa() || !mac()) return false;
    return !getBool(*idfa() + suffix) && getString(*idfa() + "adchannel") == network;
}

// Sends a due postback; any JSON answer sets its flag.
void postback(const char* network, const char* suffix, const std::string& url) {
    if (!postbackDue(network, suffix)) return;
    const std::string flag = *idfa() + suffix;
    if (!httpAddress(url)) return;  // only a web address of the network is fetched
    platform::Http::get(url, {}, [flag](const platform::HttpResponse& r) {
        if (jsonOf(r)) setBool(flag, true);
    });
}

std::string withQuery(const std::string& base, const std::vector<std::pair<std::string, std::string>>& q) {
    return base + (base.find('?') == std::string::npos ? "?" : "&") + platform::Http::buildQueryAsIs(q);
}

}  // namespace

const Settings& settings() { return st(); }

void load() {
    state() = State{};
    Settings s;
    if (auto raw = platform::FileSystem::readText(std::string(StartUp::BUILD_FILE))) {
        nlohmann::json j = nlohmann::json::parse(*raw, nullptr, false);
        if (j.is_object() && j.contains("attribution") && j["attribution"].is_object()) {
            const nlohmann::json& a = j["attribution"];
            s.service = text(a, "service");
            s.appId = text(a, "appId");
            s.domob = text(a, "domob");
            s.dianru = text(a, "dianru");
            s.adwo = text(a, "adwo");
            s.wapwei = text(a, "wapwei");
            s.domobKey = text(a, "domobKey");
        }
    }
    // A key kept out of the build file, for one machine or one run.
    if (const char* key = std::getenv("VELMORA_DOMOB_SIGNING_KEY"); key && *key) s.domobKey = key;
    st() = std::move(s);
}

void Activate() {
    if (!appStore() || !idfa() || getBool(*idfa() + "activate")) return;
    platform::Http::post(st().service + "ios/ifa?log=" + enc("activate," + *idfa()), {}, "",
                         [](const platform::HttpResponse&) {});
    setBool(*idfa() + "activate", true);
}

void GetClick() {
    if (!appStore() || !idfa() || getBool(*idfa() + "Click")) return;
    const std::string id = *idfa();
    platform::Http::post(st().service + "ad/ios/get?ifa=" + enc(id), {}, "", [id](const platform::HttpResponse& r) {
        auto j = jsonOf(r);
        if (!j || !j->is_object()) return;
        setBool(id + "Click", true);
        if (text(*j, "code") != "0") return;
        const std::string source = text(*j, "source");
        setString(id + "adchannel", source);
        if (source == "domob" || source == "adwo") {
            setString(id + "clicktime", text(*j, "time"));
            setString(id + "clickip", text(*j, "ip"));
        } else if (source == "youmi") {
            setString(id + "ymcallbackurl", text(*j, "callback_url"));
            setString(id + "clicktime", text(*j, "time"));
        } else if (source == "dianru") {
            setString(id + "adkey", text(*j, "adkey"));
        } else if (source == "limei") {
            setString(id + "lmcallbackurl", text(*j, "callback_url"));
        }
    });
}

void Register() {
    if (!appStore() || !idfa() || getBool(*idfa() + "register")) return;
    const IODefines::Values& io = IODefines::values();
    platform::Http::post(st().service + "ios/ifa?log=" + enc("register," + *idfa() + "," + io.openid + "," + io.uid +
                                                              "," + io.region),
                         {}, "", [](const platform::HttpResponse&) {});
    setBool(*idfa() + "register", true);
    MatRegister();
}

void MatRegister() {
    const auto build = StartUp::globals().ClientBuild;
    if (!appStore() || !build || *build < 10) return;
    HostShell::ios("SystemUtil", "MATRegister", {{"uid", IODefines::values().uid}});
}

void SetRoleActivate() {
    if (!idfa()) return;
    const std::string network = getString(*idfa() + "adchannel");
    if (network == "domob") DMActivate();
    else if (network == "youmi") YMActivate();
    else if (network == "dianru") DRFirstActivate();
    else if (network == "adwo") AWActivate();
    else if (network == "limei") LMActivate();
    else if (network == "wapwei") WPActivate();
}

void DMActivate() {
    if (!postbackDue("domob", "DMActivate")) return;
    // A digest over an empty key is refused by the network and would spend the postback.
    if (st().domobKey.empty()) {
        if (!state().noKeyLogged)
            platform::Log::write("IosAdsupportSystem: no domob signing key; the domob postback is not sent");
        state().noKeyLogged = true;
        return;
    }
    const std::string sign = platform::Md5::ofString(st().appId + "," + *mac() + ",," + *idfa() + ",," + st().domobKey);
    postback("domob", "DMActivate",
             withQuery(st().domob, {{"appId", st().appId}, {"udid", *mac()}, {"ifa", *idfa()}, {"sign", sign},
                                    {"clktime", getString(*idfa() + "clicktime")}, {"acttime", nowText()},
                                    {"appVersion", std::to_string(StartUp::globals().ClientBuild.value_or(0))},
                                    {"userid", IODefines::values().uid}, {"clkip", getString(*idfa() + "clickip")}}));
}

void YMActivate() {
    if (!idfa()) return;
    postback("youmi", "YMActivate", urlDecode(getString(*idfa() + "ymcallbackurl")));
}

void DRFirstActivate() {
    if (!idfa()) return;
    postback("dianru", "DRFirstActivate",
             withQuery(st().dianru, {{"drkey", getString(*idfa() + "adkey")}, {"isvalidactive", "true"}}));
}

void AWActivate() {
    if (!idfa() || !mac()) return;
    postback("adwo", "AWActivate",
             withQuery(st().adwo, {{"adalias", st().appId}, {"uid", *mac()}, {"idfa", *idfa()}, {"acts", nowText()}}));
}

void LMActivate() {
    if (!idfa()) return;
    postback("limei", "LMActivate", urlDecode(getString(*idfa() + "lmcallbackurl")));
}

void WPActivate() {
    if (!idfa() || !mac()) return;
    postback("wapwei", "WPActivate", withQuery(st().wapwei, {{"app", st().appId}, {"udid", *mac()}, {"idfa", *idfa()}}));
}

void GetDownAward() {
    const IODefines::Values& io = IODefines::values();
    if (!appStore() || getBool(io.openid + "award")) return;
    const std::string flag = io.openid + "award";
    platform::Http::post(withQuery(StartUp::activeUrl("/downloadreward"),
                                   {{"openid", io.openid}, {"uid", io.uid}, {"channel", std::to_string(Channels::loginChannel())}}),
                         {}, "", [flag](const platform::HttpResponse& r) {
                             auto j = jsonOf(r);
                             if (j && j->is_object() && text(*j, "code") == "0") setBool(flag, true);
                         });
}

}  // namespace IosAdsupportSystem
