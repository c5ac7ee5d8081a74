#pragma once
// The command centre's gold supply: the recovery poll that asks the server to top up the free
// charges, the supply badge of each second, and the two supply requests.
//
// The VIP row comes from ViplDataLib, the rank's gold rights (kind "3") from the military-rank
// tables.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SupplySystem {

inline constexpr int RECOVERY_PERIOD = 7200;  // seconds per free charge top-up
inline constexpr int MAX_FREE_CHARGES = 6;
inline constexpr int LOCK_TICKS = 180;
inline constexpr int OPEN_LEVEL = 9;

// The yield figures the window shows; the server computes what it really pays.
struct Yield {
    long long base = 0;      // B
    long long vip = 0;       // V
    long long military = 0;  // M
    long long total = 0;     // Y, one supply, free or paid
};
Yield yield();
// Paid supplies left today (may be negative when the VIP row allows fewer than bought).
int paidLeft();

// Lock counter reset; fills the two tick rows.
void load();

void openPanel();
void supplyByType(int type);
void Autosupply();
void BtnLimitRefresh();
void setSconds(int n);
int getSconds();

}  // namespace SupplySystem
