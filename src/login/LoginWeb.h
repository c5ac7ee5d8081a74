#pragma once
// Requests of the login controller to the game's web service, and the own-account ones: server
// list, register, password login, visitor binding, e-mail binding, password change and recovery.
//
// Every request is a POST with an empty body to the web-service address followed by a path and
// its members in a fixed order in the query string, as the web service expects them, also for
// the (scrambled) passwords and the sign-in tokens. So an address may carry a secret: none is
// written to the log here, and the HTTP client logs a failed request without its query. The
// scheme is the game web service's one (build setting `webScheme`, plain http unless a deployment
// behind TLS sets https), the same for every call of the service.

#include "platform/Http.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LoginSystem {

using Members = std::vector<std::pair<std::string, std::string>>;

// Posts the request; the callback gets the finished request.
platform::Http::RequestId webPost(std::string_view path, const Members& members, platform::HttpCallback done);

// The JSON object of a reply body, or nothing when the body is no JSON object.
std::optional<nlohmann::json> parseReply(const platform::HttpResponse& response);
// "code" of a reply object as a whole number; -1 when absent or not a number.
int replyCode(const nlohmann::json& reply);

// The common failure steps of a reply handled by the controller: a transport failure toasts
// "login_txt_error" with the code, a body that is no JSON "login_txt_error_3", a non-zero code
// the web-error toast; each hides the busy overlay first. The reply object when "code" is 0.
std::optional<nlohmann::json> acceptReply(const platform::HttpResponse& response);

// Member values shared by the requests.
std::string memberChannel();   // LOGIN_CHANNEL
std::string memberRegion();    // stored REGION, else `region` of IODefines
std::string memberOrigin();    // the build's origin tag

// --- own accounts ---------------------------------------------------------------------------------
// Name of the account of the latest request below; the replies store it.
const std::string& pendingAccount();

void ServerChooseRequest();
void RegisterLoginRequest(const std::string& account, const std::string& password,
                          const std::optional<std::string>& email = std::nullopt);
void AccountPasswordLoginRequest(const std::string& account, const std::string& password);
void BindLoginRequest(const std::string& account, const std::string& password,
                      const std::optional<std::string>& email = std::nullopt);

// The reply goes to the caller's callback, unread.
void AccountBindEmail(const std::string& account, const std::string& password, const std::string& mail,
                      platform::HttpCallback done);
void AccountChangePwd(const std::string& account, const std::string& oldPassword,
                      const std::string& newPassword, platform::HttpCallback done);
void AccountFindBack(const std::string& account, const std::string& mail, platform::HttpCallback done);
void checkBindMail(const std::string& account, platform::HttpCallback done);
void registBindEmail(const std::string& account, const std::string& password, const std::string& mail,
                     platform::HttpCallback done);
// The visitor goes to the guest registration; a named account without an e-mail to binding.
void registeAndBindEmail();

}  // namespace LoginSystem
