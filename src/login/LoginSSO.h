#pragma once
// Social sign-on from the account login screen: the host's QQ, WeChat or Weibo SDK signs the
// player in and hands back a user id and a token; the "account" request of the web service turns
// that into a saved account of the device with the social channel as its kind. The player then
// presses the login button. The token never reaches the log.

#include "platform/Http.h"

#include <string>

// iPhone and iPad: through the host class SSOUtil.
namespace IosSSO {
void qqSSO();
void wxSSO();
void sinaSSO();
// Weibo's registered redirect address, a build setting.
void setSinaRedirectUri(const std::string& uri);
void load();
}  // namespace IosSSO

// Android: the answers of the host class TencentHelper, reached by name.
namespace LoginCallBackFunForAccredit {
inline constexpr const char* kTencentHelper = "com/tolvane/games/velmora/TencentHelper";
// The name of the next saved account; "9527" at start.
const std::string& userName();
void load();  // also registers the global callbacks with the host bridge
}  // namespace LoginCallBackFunForAccredit

void SetUserNameForOurChannel(const std::string& name);
// "account|token" signs in; a one-byte answer is an SDK failure code.
void LoginRequestForAccredit(const std::string& answer);
void LoginForAccreditRequestCallBack(const platform::HttpResponse& response);
void LoginForGetWeiXinUserName(const std::string& a, const std::string& b);
void ShareMsgToQQ();
void ShareMsgToWeiXin();
void ShareMsgToSina();
void ShareRequestForAccredit(const std::string& code);
