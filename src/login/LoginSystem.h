#pragma once
// The login controller: the start-up region request, the login dispatcher by the build's
// channel, the login replies that fill the connection parameters, the account choice of a
// merged-server reply and the one start of the game connection. The device store, the
// own-account requests and the input checks are its other headers, included here.
//
// Channel builds that log in through an SDK plug in with setChannelLogin(): their adapter sends
// its own request and hands the reply to handleLoginReply() (or calls GameLogin and
// CallWebErrorMessageShow itself).

#include "login/LoginAccounts.h"
#include "login/LoginValidators.h"
#include "login/LoginWeb.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>

namespace LoginSystem {

// A channel SDK's login: called by LoginRequest for that channel id in place of the built-in
// branch. An empty function removes it.
void setChannelLogin(int channel, std::function<void()> login);

// Module state back to the start of a run, then the device identity; registers the login scene
// pair with the scene manager (which loads before this controller). Keeps the hooks.
void load();

void StartRequest();
void LoginRequest();
// Logs in with one record chosen from a merged-server reply.
void HefuFunction(const nlohmann::json& record);

void setTenChannel(const std::string& kind);
std::pair<std::string, std::string> getTeninfo();  // kind, token

// How a login reply is taken, by the request that asked for it.
enum class LoginKind {
    Account,   // own-channel "login" with an openid
    Visitor,   // own-channel visitor "login"
    Platform,  // Tencent or PP: TOKEN_UNIQUE is not written
    Channel,   // other channel SDK logins
};
// One login reply: failures toast, several records open the account choice, one record fills
// the connection parameters and starts the game connection.
void handleLoginReply(const platform::HttpResponse& response, LoginKind kind);

// Connection-started flag of this run.
bool connectionStarted();

// SDK logins with the host's token.
void LoginRequestForUC(const std::string& token);
void LoginRequestForCOOLPAD(const std::string& token);
void LoginRequestForANDGAME(const std::string& token);
void LoginRequestForQQ();

}  // namespace LoginSystem

// Starts the game connection once per run.
void GameLogin();
// The toast of a web-service error code.
void CallWebErrorMessageShow(int code);
// Host callbacks of the PP SDK. An empty token is a failed login.
void LoginRequestForPP(const std::string& token);
void LogoutRequestForPP();
