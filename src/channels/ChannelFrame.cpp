/*
 * Turns a channel SDK's answer into a game login and asks the web or pay service for bill numbers.
 * The parsers take open id and token out of an answer, postLogin() sends the login members, and
 * onLoginResponse() reports a failure, opens the role choice, or writes the login state and
 * connects. That state goes partly to the LoginSystem store and partly to IODefines; payUserInfo()
 * reads the latter, so a login has to come before a payment. The flow structs carry the adapters'
 * differences as options and hooks.
 */
#include "channels/ChannelFrame.h"

#include "channels/AdapterState.h"
#include "channels/HostShell.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "toolkit/GlobalSystem.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "engine/Random.h"
#include "login/LoginAccounts.h"
#include "login/LoginChoosePanel.h"
#include "login/LoginSystem.h"
#include "player/PlayerOptData.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

namespace ChannelFrame {

namespace {

std::string uniqueCode(UniqueRule rule) {
    using namespace LoginSystem;
    switch (rule) {
        case UniqueRule::Fresh: return GetUniqueCode();
        case UniqueRule::Stored: return get(UNIQUECODE);
        // Either stored value is enough to skip getUUID, so an open id stored without a code gives
        // an empty code.
        case UniqueRule::StoredOrUuid: {
            if (get(OPENID).empty() && get(UNIQUECODE).empty())
                return HostShell::textResult("Velmora", "getUUID");
            return get(UNIQUECODE);
        }
    }
    return {};
}

// The login state of one entry, in the order the next run's login logic reads it back. The
// secret lives only in IODefines. An entry without a server or a usable port is taken as it
// stands: the connection made from it fails, and that failure ends in the restart alert.
void writeLoginState(const nlohmann::json& entry, const LoginFlow& flow) {
    using namespace LoginSystem;
    const std::string openid = text(entry, "openid");
    // Worked out before OPENID is stored, because StoredOrUuid tests it. On a first login both
    // values are empty and getUUID is asked; with OPENID set first, the test would fail and the
    // code would come back empty.
    const std::string code = uniqueCode(flow.unique);
    set(TOKEN_UNIQUE, openid);
    set(OPENID, openid);
    set(UNIQUECODE, code);
    IODefines::Values& io = IODefines::values();
    io.server_ip = text(entry, "server");
    io.server_port = Convert::intOr(text(entry, "port"));
    io.secret = text(entry, "secret");
    io.uid = text(entry, "uid");
    io.openid = openid;
    io.region = text(entry, "region");
    set(REGION, io.region);
    if (flow.beforeAddServer) flow.beforeAddServer();
    // Name and state are read after the hook, so an adapter can store its own there and have them
    // listed.
    AddServer(io.region, get(REGIONNAME), get(REGIONSTATE));
}

}  // namespace

Pair barPair(const std::string& answer) {
    const std::size_t bar = answer.find('|');
    if (bar == std::string::npos) return {};
    return {answer.substr(0, bar), answer.substr(bar + 1)};
}

std::optional<Pair> hashPair(const std::string& answer) {
    const std::size_t first = answer.find('#');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = answer.find('#', first + 1);
    // For "u1#t1#x" the marks are at 2 and 5, so the token is 5 - 2 - 1 = 2 characters from
    // position 3, "t1". Without a second mark it runs to the end.
    return Pair{answer.substr(0, first),
                answer.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1)};
}

std::optional<Pair> commaPair(const std::string& answer) {
    const std::size_t comma = answer.find(',');
    if (comma == std::string::npos) return std::nullopt;
    return Pair{answer.substr(0, comma), answer.substr(comma + 1)};
}

std::optional<nlohmann::json> jsonAnswer(const std::string& answer) {
    // The last argument turns exceptions off, and bad text comes back as a discarded value. Valid
    // JSON that is no object, such as a list, is refused too.
    nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

std::string text(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Whole numbers are tested first so that long ids don't pass through a double, where
    // 9007199254740993 would become 9007199254740992.
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number()) return Convert::numberText(it->get<double>());
    return {};
}

int number(const nlohmann::json& j, const char* key, int fallback) {
    const std::string t = text(j, key);
    if (t.empty()) return fallback;
    return Convert::intOr(t, fallback);
}

std::string channel() { return LoginSystem::memberChannel(); }
std::string region() { return LoginSystem::memberRegion(); }
std::string origin() { return LoginSystem::memberOrigin(); }
std::string model() { return LoginSystem::GetModel(); }

void sdkFailed() {
    Channels::endSdkWait();
    LoadingFrame_Hide();
}

void malformedAnswer() {
    Channels::endSdkWait();
    LoadingFrame_Hide();
    GlobalSystem::toastKey("login_txt_error_3");
}

void postLogin(const Members& members, LoginFlow flow) {
    // The SDK has answered, so the wait for it ends here: the web service's answer, or the
    // transfer's own time-out, takes the overlay down.
    Channels::endSdkWait();
    LoadingFrame_SetCallback_falg(0);
    LoadingFrame_Show();
    LoginSystem::webPost("platform/common/login", members,
                         [flow = std::move(flow)](const platform::HttpResponse& r) { onLoginResponse(r, flow); });
}

void statusMapAnswer(const platform::BridgeArgs& a) {
    auto status = a.named.find("status");
    // A missing status counts as a failure. A missing uid or token, by contrast, is sent as empty
    // text.
    if (status == a.named.end() || status->second.integer() != 0) return sdkFailed();
    auto field = [&](const char* k) {
        auto it = a.named.find(k);
        return it == a.named.end() ? std::string() : it->second.text();
    };
    LoginFlow flow;
    flow.unique = UniqueRule::Stored;
    postLogin({{"channel", channel()}, {"region", region()}, {"pf_openid", field("uid")}, {"deviceType", model()},
               {"token", field("token")}, {"origin", origin()}},
              flow);
}

void onLoginResponse(const platform::HttpResponse& response, const LoginFlow& flow) {
    if (!response.ok()) {
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error", response.error);
        return;
    }
    std::optional<nlohmann::json> reply = LoginSystem::parseReply(response);
    if (!reply) {
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error_3");
        return;
    }
    if (const int code = LoginSystem::replyCode(*reply); code != 0) {
        LoadingFrame_Hide();
        if (flow.onError) flow.onError(code);
        else CallWebErrorMessageShow(code);
        return;
    }
    nlohmann::json content = reply->value("content", nlohmann::json());
    // A lone object is wrapped as a one-entry list; an absent content stays null and fails the
    // array test below.
    if (content.is_object()) content = nlohmann::json::array({content});
    if (!content.is_array() || content.empty()) {
        malformedAnswer();
        return;
    }
    // With several entries the function ends here: none of the hooks below run and no login state
    // is written.
    if (content.size() > 1) {
        LoginChoosePanel::open(content);
        return;
    }
    if (flow.beforeState) flow.beforeState();
    writeLoginState(content[0], flow);
    if (flow.onOk) flow.onOk();
    else GameLogin();
    if (flow.afterConnect) flow.afterConnect();
}

// With uid 12, openid ab, region 3, pack 7, model M and origin o the result is "12_ab_3_7_M_o". An
// empty region passed in is used as it is; only an absent one falls back.
std::string payUserInfo(int packId, std::optional<std::string> regionValue) {
    const IODefines::Values& io = IODefines::values();
    return io.uid + "_" + io.openid + "_" + regionValue.value_or(io.region) + "_" + std::to_string(packId) + "_" +
           model() + "_" + origin();
}

void postBill(std::string_view path, const Members& members, BillFlow flow) {
    // Each service with its own scheme.
    std::string url = flow.payService ? StartUp::payUrl(path) : StartUp::webUrl(path);
    if (!members.empty())
        url += "?" + (flow.asTheyStand ? platform::Http::buildQueryAsIs(members) : platform::Http::buildQuery(members));
    if (flow.overlay) LoadingFrame_Show();
    platform::Http::post(url, {}, "", [flow = std::move(flow)](const platform::HttpResponse& r) {
        const std::optional<nlohmann::json> reply = r.ok() ? LoginSystem::parseReply(r) : std::nullopt;
        // False for a transport failure, an unreadable reply and a nonzero code alike; the
        // branches below tell the first from the other two.
        const bool billed = reply && LoginSystem::replyCode(*reply) == 0;
        // The overlay goes with the answer; one held to the pay result goes with a failed bill only.
        if (flow.overlay && !(billed && flow.overlayUntilPayResult)) LoadingFrame_Hide();
        if (!r.ok()) {
            if (flow.httpErrorToast) GlobalSystem::toastKey(flow.httpErrorToast, r.error);
            if (flow.onHttpError) flow.onHttpError();
            return;
        }
        if (!billed) {
            if (flow.onRefused) flow.onRefused();
            if (flow.toastRefusal) GlobalSystem::toastKey("panel_vippay_data_error");
            return;
        }
        // The reply lives only as long as this callback, so a handler that needs it later must
        // copy it.
        if (flow.onOk) flow.onOk(*reply);
    });
}

BillFlow timedOverlayBill() {
    BillFlow flow;
    flow.overlay = false;
    flow.httpErrorToast = nullptr;
    flow.toastRefusal = true;
    // With overlay off, postBill() leaves the overlay alone, so the refusal has to hide it here; a
    // caller that sets another onRefused takes over that duty.
    flow.onRefused = [] { LoadingFrame_Hide(); };
    return flow;
}

int randomUpTo(int n) { return engine::Random::range(1, n); }

std::string serverTime() { return std::to_string(PlayerOptData::getServerTime()); }

}  // namespace ChannelFrame
