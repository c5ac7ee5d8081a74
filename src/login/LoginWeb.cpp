#include "login/LoginWeb.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "frame/Utils.h"
#include "login/BindEmailPanel.h"
#include "login/LoginAccounts.h"
#include "login/LoginSystem.h"
#include "login/LoginValidators.h"
#include "login/PasswordLoginPanel.h"
#include "login/RegistBindEmailPanel.h"
#include "login/ServerChoosePanel.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

namespace LoginSystem {
namespace {

struct State {
    std::string pendingAccount;
};
State& state() {
    static State s;
    return s;
}


void remember(const std::string& account) { state().pendingAccount = account; }

// The "content" object's "openid" as text, or "".
std::string contentOpenId(const nlohmann::json& reply) {
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_object()) return {};
    auto id = content->find("openid");
    if (id == content->end()) return {};
    if (id->is_string()) return id->get<std::string>();
    if (id->is_number_integer()) return std::to_string(id->get<long long>());
    return {};
}

void onAccountLogin(const platform::HttpResponse& response) {
    std::optional<nlohmann::json> reply = acceptReply(response);
    if (!reply) return;
    const std::string openid = contentOpenId(*reply);
    if (openid.empty()) {
        // A success without an account to keep: store nothing, let the player try again. Stored, the
        // device's current account would have no open id, and the next login would go out as a
        // guest's and make a new guest account in place of the one just signed in to.
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error_3");
        return;
    }
    addOpenIdToUserList(openid, state().pendingAccount, false, "1", "0");
    set(UNIQUECODE, getUniqueCode());
    PasswordLoginPanel::Close();
    LoadingFrame_Hide();
}

}  // namespace

platform::Http::RequestId webPost(std::string_view path, const Members& members, platform::HttpCallback done) {
    std::string url = StartUp::webUrl(path);
    if (!members.empty()) url += "?" + platform::Http::buildQuery(members);
    return platform::Http::post(url, {}, "", std::move(done));
}

std::optional<nlohmann::json> parseReply(const platform::HttpResponse& response) {
    nlohmann::json j = nlohmann::json::parse(response.body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (Config::DEBUG > 1) platform::Log::write("login: the web service's reply is no JSON object");
        return std::nullopt;
    }
    // A code that no int holds (1e30) is no code the service sends: the reply is a bad one.
    if (auto it = j.find("code"); it != j.end() && it->is_number() && !utils::jsonInt(*it)) {
        if (Config::DEBUG > 1) platform::Log::write("login: the web service's reply code is out of range");
        return std::nullopt;
    }
    return j;
}

int replyCode(const nlohmann::json& reply) {
    auto it = reply.find("code");
    if (it == reply.end()) return -1;
    if (it->is_number()) return utils::jsonInt(*it).value_or(-1);
    if (it->is_string()) return Convert::asInt(it->get<std::string>()).value_or(-1);
    return -1;
}

std::optional<nlohmann::json> acceptReply(const platform::HttpResponse& response) {
    if (!response.ok()) {
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error", response.error);
        return std::nullopt;
    }
    std::optional<nlohmann::json> reply = parseReply(response);
    if (!reply) {
        LoadingFrame_Hide();
        GlobalSystem::toastKey("login_txt_error_3");
        return std::nullopt;
    }
    if (int code = replyCode(*reply); code != 0) {
        LoadingFrame_Hide();
        CallWebErrorMessageShow(code);
        return std::nullopt;
    }
    return reply;
}

std::string memberChannel() { return std::to_string(StartUp::globals().LOGIN_CHANNEL); }
std::string memberRegion() {
    std::string region = get(REGION);
    return region.empty() ? IODefines::values().region : region;
}
std::string memberOrigin() { return std::to_string(StartUp::globals().active); }

const std::string& pendingAccount() { return state().pendingAccount; }

void ServerChooseRequest() {
    webPost("region/find", {}, [](const platform::HttpResponse& response) {
        std::optional<nlohmann::json> reply = acceptReply(response);
        if (!reply) return;
        LoadingFrame_Hide();
        nlohmann::json content = reply->value("content", nlohmann::json::array());
        if (!ServerChoosePanel::open(content)) GlobalSystem::toastKey("login_txt_error_3");
    });
}

void RegisterLoginRequest(const std::string& account, const std::string& password,
                          const std::optional<std::string>& email) {
    remember(account);
    const std::string device = getDeviceName();
    webPost("account",
            {{"account", account}, {"token", Encryption(password)}, {"type", "register"}, {"deviceType", device},
             {"email", email.value_or("")}, {"channel", memberChannel()}, {"origin", memberOrigin()},
             {"uniqueCode", getUniqueCode()}, {"deviceType", device}},
            onAccountLogin);
}

void AccountPasswordLoginRequest(const std::string& account, const std::string& password) {
    remember(account);
    const std::string origin = memberOrigin();
    webPost("account",
            {{"account", account}, {"token", Encryption(password)}, {"type", "login"}, {"origin", origin},
             {"channel", memberChannel()}, {"origin", origin}, {"uniqueCode", getUniqueCode()},
             {"deviceType", getDeviceName()}},
            onAccountLogin);
}

void BindLoginRequest(const std::string& account, const std::string& password,
                      const std::optional<std::string>& email) {
    remember(account);
    const std::string visitor = get(OPENID_VISITOR);
    webPost("account",
            {{"openid", visitor}, {"account", account}, {"token", Encryption(password)}, {"email", email.value_or("")},
             {"origin", memberOrigin()}, {"region", get(REGION)}, {"channel", memberChannel()},
             {"uniqueCode", getUniqueCode()}, {"deviceType", getDeviceName()}},
            [visitor](const platform::HttpResponse& response) {
                if (!acceptReply(response)) return;
                addOpenIdToUserList(visitor, state().pendingAccount, false, "1", "0");
                set(ACCOUNT, state().pendingAccount);
                set(OPENID_VISITOR, "");
                PasswordLoginPanel::Close();
                LoadingFrame_Hide();
            });
}

void AccountBindEmail(const std::string& account, const std::string& password, const std::string& mail,
                      platform::HttpCallback done) {
    remember(account);
    webPost("mail/bind",
            {{"channel", memberChannel()}, {"account", account}, {"password", Encryption(password)}, {"mail", mail},
             {"uid", IODefines::values().uid}},
            std::move(done));
}

void AccountChangePwd(const std::string& account, const std::string& oldPassword, const std::string& newPassword,
                      platform::HttpCallback done) {
    remember(account);
    webPost("password/modify",
            {{"channel", memberChannel()}, {"account", account}, {"oldPassword", Encryption(oldPassword)},
             {"newPassword", Encryption(newPassword)}},
            std::move(done));
}

void AccountFindBack(const std::string& account, const std::string& mail, platform::HttpCallback done) {
    remember(account);
    webPost("password/find", {{"channel", memberChannel()}, {"account", account}, {"mail", mail}},
            std::move(done));
}

void checkBindMail(const std::string& account, platform::HttpCallback done) {
    remember(account);
    webPost("mail/bind/check", {{"channel", memberChannel()}, {"account", account}}, std::move(done));
}

void registBindEmail(const std::string& account, const std::string& password, const std::string& mail,
                     platform::HttpCallback done) {
    remember(account);
    webPost("accountAndMail/bind",
            {{"channel", memberChannel()}, {"account", account}, {"password", Encryption(password)}, {"mail", mail},
             {"openid", get(OPENID_VISITOR)}, {"uid", IODefines::values().uid}},
            std::move(done));
}

void registeAndBindEmail() {
    if (checkVisitor()) {
        RegistBindEmailPanel::open(Config_LocaleText::lang("panel_passwordlogin_txt_bind_email_tip3"));
        return;
    }
    checkBindMail(get(ACCOUNT), [](const platform::HttpResponse& response) {
        if (!response.ok()) return;
        std::optional<nlohmann::json> reply = parseReply(response);
        if (reply && replyCode(*reply) == 20) BindEmailPanel::open();
    });
}

}  // namespace LoginSystem
