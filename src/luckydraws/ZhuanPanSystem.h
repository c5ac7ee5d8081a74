#pragma once
// The lucky wheel (switch index 14): three wheels, bronze, silver and gold, each spun once a day
// once today's recharge reaches its threshold. The server picks the prize; the client checks the
// two local rules before it asks, turns the pointer onto the prize and announces it.

#include <optional>
#include <vector>

namespace ZhuanPanSystem {

struct Prize {
    int type = 0, id = 0, count = 0;
};

// Nothing known; registers the switch and the handlers.
void load();
// The home screen's button: the invisible overlay (mode 1) and DceLuckyWheelActivityData.
void SendOpenSocket();
void setValue(int total, std::vector<int> spun);
std::optional<int> rechargeCountToday();
const std::vector<int>& lotterylist();
// Opens the wheel screen unless it is open.
void OpenPanel();
// A spin of the wheel: refused with a toast when spun today or below its threshold, else sent
// behind the overlay (mode 1).
void Choujiang(int wheel);

// Fills the rows of DseLuckyWheelActivityData and DseLuckyWheelActivity.
void registerZhuanPanHandlers();

}  // namespace ZhuanPanSystem

namespace SocketSender {
void LuckyWheelActivityData();
void LuckyWheelActivity(int wheel);
}  // namespace SocketSender
