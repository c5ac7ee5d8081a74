#pragma once
// The welfare controller: the deferred opening of the welfare centre and its reward-received
// popup (a button arms, its request goes out, the reply opens only what is armed), the pending
// refresh id that the next welfare data applies, the server's opening time and the countdowns
// the home screen shows, and the figures of the ship-model recharge event. It also handles the
// welfare replies: welfare data, claim results, the monthly sign-in and the mystery-shop refresh.

#include <array>
#include <optional>
#include <vector>

class DseStartServerActivity;
class DseActivityData;
class DseActivity;
class DseMonthSignTake;
class DseMisteryShopRefresh;

namespace ActivitySystem {

// The tab the welfare centre opens on.
enum class Mode { First, RechargeRewards, SpendingRebate, MonthSignIn };

// {days, hours, minutes, seconds} of the time left.
using Countdown = std::array<int, 4>;
Countdown countdownOf(long long remaining);

// --- the deferred openings ---------------------------------------------------------------------
void setActivityPanelFlag(bool flag, Mode mode = Mode::First);
bool getActivityPanelFlag();
// The welfare-data step: open what is armed, apply the pending refresh, keep the ship-model figures.
void openActivityPanel(const DseActivityData& record);
void setRefreshFlag(int id);
int getRefreshFlag();
void setActivityShowPanelFlag(bool flag);
bool getActivityShowPanelFlag();
void setActivityShowPanelItemId(int id);
// Opens the reward-received popup of the record id with the stored id, when armed.
void openActivityShowPanel(int recordId);
// Recharge every day: its HUD button arms the screen, its data reply opens it once (and disarms).
void SetRechargeEveryFlag(bool flag);
bool getRechargeEveryFlag();
void ShowRechargeEvery();

// --- the ship-model recharge event -------------------------------------------------------------
void setCJZJData(bool build, bool update);
std::optional<int> getCJZJCharge();
std::optional<std::vector<int>> getCJZJList();
void setCJZJOpen(bool open);
bool getCJZJOpen();

// --- the server's opening time ------------------------------------------------------------------
// Takes the first entry's start; an empty list changes nothing.
void setStartTime(const DseStartServerActivity& msg);
// The opening shifted as the display clock is; none before the message came.
std::optional<long long> getServerStartTime();
// The opening as the server sent it (raw clock).
std::optional<long long> getRawServerStartTime();
// Whole 24-hour periods from the opening to the display clock; none while unknown.
std::optional<long long> daysSinceOpening();

// --- countdowns (none when nothing runs) -------------------------------------------------------
// The open-server recharge activity: the opening day and the six days after it, in the server's zone.
std::optional<Countdown> getStartTime();
bool getStartFlag();
// The limited war: to the midnight that ends the seventh day after registration.
std::optional<Countdown> getLimitWarTime();
bool getLimitWarFlag();
// The recharge-every-day event (event record 28).
std::optional<Countdown> getRechargeEveryDayTime();
bool getRechargeEveryDayFlag();

// --- replies ------------------------------------------------------------------------------------
void onActivityData(const DseActivityData& msg);
void onActivity(const DseActivity& msg);
void onMonthSignTake(const DseMonthSignTake& msg);
void onMisteryShopRefresh(const DseMisteryShopRefresh& msg);

// Resets the state (a new login keeps it: a new server's start time replaces the old one when
// it comes) and fills the handler rows.
void load();

}  // namespace ActivitySystem
