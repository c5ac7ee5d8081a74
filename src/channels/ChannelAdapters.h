#pragma once
// The channel adapters: each channel build's login, pay, account switch and exit through its
// SDK in the host shell (HostShell), and the channel login frame (ChannelFrame) from the SDK's
// answer on. Channels::load() registers every adapter's login with the login dispatcher and the
// global functions the iOS shell calls by name.

#include <string>

namespace Channels {

// Registers the logins and the shell's global functions; drops every value an adapter keeps.
void load();

// The settings screen's account button by channel; true when the caller restarts the client.
bool switchAccount();
// The back key's exit through the channel's SDK (KS, Sogou, Youku, PPS, PPW, the 360 one after
// its alert).
void exitByChannel(int channel);
// Role reports of the XunLei and PPS channels.
void roleCreated(const std::string& roleName);
void gameEntered(const std::string& roleName);

}  // namespace Channels

// --- Android callback adapters -----------------------------------------------------------------
void LoginRequestForMI(const std::string& answer);
void LoginRequestForVivo(const std::string& answer);
void LoginRequestForXunLei(const std::string& answer);
void LoginRequestForDL(const std::string& answer);
void LoginRequestForAnz(const std::string& answer);
void LoginRequestForMzW(const std::string& answer);
void LoginRequestForJinli(const std::string& answer);
void LoginRequestForWdj(const std::string& answer);
void PayForVivo(int packId, const std::string& price, const std::string& name);
void LoginRequestForXunLeiUpdataCreateData(const std::string& roleName);
void LoginRequestForXunLeiUpdataEnterData(const std::string& roleName);

// --- Android SDK adapters ------------------------------------------------------------------------
namespace PlatformHTC {
void LoginRequestForHTC();
void SwitchRequestForHTC();
void PayRequestForHTC(const std::string& name, int packId, int price);
}  // namespace PlatformHTC
namespace PlatformKS {
void LoginRequestForKS();
void SwitchRequestForKS();
void ExitRequestForKS();
void PayRequestForKS(int packId, int price);
}  // namespace PlatformKS
namespace PlatformLenovo {
void LoginRequestForLenovoX();
void PayRequestForLenovo(int packId, int price);
}  // namespace PlatformLenovo
namespace PlatformMeizu {
void LoginRequestForMeizu();
void SwitchRequestForMeizu();
void PayRequestForMeizu(const std::string& name, int packId, int price);
}  // namespace PlatformMeizu
namespace PlatformOuPeng {
void LoginRequestForOuPeng();
void PayRequestForOuPeng(const std::string& name, int packId, int price);
}  // namespace PlatformOuPeng
namespace PlatformPPS {
void LoginForPPS();
void SwitchAccount();
void ExitGame();
void PayRequestForPPS(const std::string& name, int packId, int price);
void CountCreateRole(const std::string& region);
void CountEnterGame(const std::string& region);
}  // namespace PlatformPPS
namespace PlatformPPW {
void LoginRequestForPPW();
void ExitRequestForPPW();
void PayRequestForPPW(const std::string& name, int packId, int price);
}  // namespace PlatformPPW
namespace PlatformQiHoo360 {
void LoginRequestForQiHoo360();
void SwitchRequestForQiHoo360();
void ExitRequestForQiHoo360();
void PayRequestForQiHoo(const std::string& name, int packId, int price);
}  // namespace PlatformQiHoo360
namespace PlatformSogou {
void LoginRequestForSogou();
void SwitchRequestForSogou();
void ExitRequestForSogou();
void PayRequestForSogou(const std::string& name, int packId, int price);
}  // namespace PlatformSogou

// --- iOS adapters ------------------------------------------------------------------------------
namespace PlatformIOS91 {
void LoginRequest();
void Logout();
void pay(int packId, const std::string& price, const std::string& name);
}  // namespace PlatformIOS91
namespace PlatformIOSItools {
void LoginRequest();
void Logout();
void pay(int packId, const std::string& price, const std::string& name);
}  // namespace PlatformIOSItools
namespace PlatformAS {
void LoginRequestForAS();
void SwitchRequestForAS();
void PayRequestForAS(const std::string& name, int packId, int price);
}  // namespace PlatformAS
namespace PlatformIApple {
void LoginRequestForIApple();
void SwitchRequestForIApple();
void PayRequestForIApple(const std::string& name, int packId, int price);
}  // namespace PlatformIApple
namespace PlatformHM {
void PayRequestForHM(const std::string& name, int packId, int price);
}  // namespace PlatformHM

// --- Baidu, Huawei, OPPO; YYH and Youku; XY --------------------------------------------------------
namespace platformBaidu {
void LoginRequest();
void Logout();
void pay(int packId, const std::string& price);
}  // namespace platformBaidu
namespace platformHuawei {
void LoginRequest();
void Logout();
void pay(int packId, const std::string& price, const std::string& name);
}  // namespace platformHuawei
namespace platformOppo {
void LoginRequest();
void Logout();
void pay(int packId, const std::string& price, const std::string& name);
}  // namespace platformOppo
namespace PlatformYYH {
void LoginRequestForYYH();
void SwitchRequestForYYH();
void PayRequestForYYH(int packId, int price);
}  // namespace PlatformYYH
namespace PlatformYouKu {
void LoginRequestForYouKu();
void SwitchRequestForYouKu();
void ExitRequestForYouKu();
void PayRequestForYouKu(const std::string& name, int packId, int price);
}  // namespace PlatformYouKu
namespace PlatformXY {
void LoginRequestForXY();
void SwitchRequestForXY();
void PayRequestForXY(const std::string& name, int packId, int price);
}  // namespace PlatformXY

// The host shell's call when a channel SDK's payment ends: hides the busy overlay.
void payResultCallBack(const std::string& result);
