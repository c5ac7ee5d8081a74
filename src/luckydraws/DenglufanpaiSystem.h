#pragma once
// The login card flip (switch index 26): eight face-down cards for the eight days of the event.
// Each day the player turns that day's card once for diamonds; on day 8, with the eighth card
// turned, the player claims gold: the number the cards of days 7 down to 1 make, times day 8's.
// Every card-state reply opens the screen (no flag); the server decides every number.

#include <vector>

namespace DenglufanpaiSystem {

inline constexpr int DAYS = 8;

// The last DseLoginPokerOpen, copied.
struct CardState {
    std::vector<int> nums;  // day 1 first; -1 for a card not turned
    int today = 1;
    bool todayhaspoker = false;
    bool hasgetfinal = false;
    // The number of a day (1 to 8); -1 when the server sent none.
    int num(int day) const { return day >= 1 && day <= static_cast<int>(nums.size()) ? nums[static_cast<std::size_t>(day - 1)] : -1; }
};

// No state, prize 0; registers the switch and the handlers.
void load();

// The requests, each behind the invisible overlay (mode 3).
void OpenPanel();
void DceLoginPokerAction();
void DceLoginPokerFinal();

void setData(CardState state);
const CardState& getData();
void setPokerActionData(int cash);
int getPokerActionData();  // diamonds of the last flip
void setPokerGold(int gold);
int getPokerGold();

// The gold the claim would give: on day 8 with its card turned, day 8's number times the number
// days 7 down to 1 make; 0 otherwise, and 0 when any of days 1 to 7 has no number (a missed day).
long long prizeAmount(const CardState& s);

// Fills the rows of DseLoginPokerOpen, DseLoginPokerAction and DseLoginPokerFinal.
void registerDenglufanpaiHandlers();

}  // namespace DenglufanpaiSystem

namespace SocketSender {
void DceLoginPokerOpen();
void DceLoginPokerAction();
void DceLoginPokerFinal();
}  // namespace SocketSender
