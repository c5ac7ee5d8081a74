#pragma once
// Sharing to the social feed on four iOS channels: when a share button may be offered (after a
// won stage or a grade-A scouting draw, for three days after the first game on the device, three
// offers of each kind a day, until the first share), the share popup, the hand-over to the host
// and the share reward asked of the activity web service, which decides and delivers it.

#include "toolkit/SinglePanel.h"

#include <optional>
#include <string>

namespace ShareSystem {

inline constexpr int SHARE_TYPE_MAIN_PVE = 1;
inline constexpr int SHARE_TYPE_MAIN_SEPCIAL = 2;
inline constexpr int SHARE_TYPE_SHIP_ONE = 3;
inline constexpr int kLevel = 20;
inline constexpr long long kWindow = 259200;  // three days
inline constexpr int kOffersPerDay = 3;

// The share channels: App Store, QQ, WeChat and Weibo logins on iOS.
bool eligibleChannel();
// True when a button of the type may show now; it then uses up one of the day's offers.
bool needShow(int type);
// Keeps the text ("Share_Dec_1" when none) and opens the popup.
void showShareAlert(std::optional<std::string> text = std::nullopt);
const std::string& pendingText();
// Hands the pending text to the host, which posts it and then calls back.
void ToShare();
// Stores when the player first entered the game on this device, once.
void setFirstGameTime();
std::optional<long long> getFirstGameTime();

void load();

}  // namespace ShareSystem

class AlertShare : public SinglePanel<AlertShare> {
public:
    static constexpr const char* LAYOUT = "alert_share";
    // Nothing while one is open.
    static void create() { openOne(); }

private:
    friend SinglePanel;
    AlertShare();
};
