#pragma once
// The welfare centre's tabs: one build operation per tab, which the frame (ActivityPanel) calls
// when the tab is chosen, named by a refresh id, opened by a mode or by the tutorial. Each build
// forgets the live views, loads its layout afresh into the content area (ActivityPanel::loadTab),
// fills it from the welfare record and the static tables, and sets its own live view and row list
// when it has one. With them, the pieces every tab draws with.
//
// Defined in four files: ActivityRewardTabs.cpp (tabs 1-5, 7, 10), ActivityShopTabs.cpp (tabs 6
// and 8), ActivityLaterTabs.cpp (tabs 9 and 11), ActivityInviteTabs.cpp (tabs 12 and 13).

#include "toolkit/List.h"
#include "welfare/ActivityPanel.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Node;
}

namespace ActivityTabs {

// --- the build operations, by tab number --------------------------------------------------------
void createSCPanel(ActivityPanel& panel);                        // 1 first charge
void createOilPanel(ActivityPanel& panel);                       // 2 oil supply
void createVipPanel(ActivityPanel& panel, bool refresh = false); // 3 VIP gift; refresh after its claim
void createKFPanel(ActivityPanel& panel);                        // 4 open-server gifts
void createQDPanel(ActivityPanel& panel);                        // 5 daily sign-in
void createYQPanel(ActivityPanel& panel);                        // 6 monthly sign-in
void createDJPanel(ActivityPanel& panel);                        // 7 level rewards
void createSRPanel(ActivityPanel& panel);                        // 8 mystery shop
void createYYHDPanel(ActivityPanel& panel);                      // 9 recharge rewards
void creatGrowUpPanel(ActivityPanel& panel);                     // 10 growth fund
void createXFFLPanel(ActivityPanel& panel);                      // 11 spending rebate
void createYQZYPanel(ActivityPanel& panel);                      // 12 invite friends: starts the fetch
void createZYFLPanel(ActivityPanel& panel);                      // 13 invitation rebate: starts the fetch
// What the frame's tick and the player state show on tab 8's live view: the time to the next free
// refresh (formatDate of the seconds) and the player's senior blueprint count.
void showMisteryShopTime(ActivityPanel& panel, int seconds);
void showSRPieceNum(ActivityPanel& panel);
// Tab 6's state, which the day dialog, the VIP prompt and the player state read: the days signed
// and whether today can be signed (from the record at each build, kept after close), the month
// shown (the raw clock's month on the device's calendar, fixed at each build; none before the
// first), the cell tapped last (from 1; 0 before any) and the tab's layout while it is shown.
int getYQDay();
std::optional<int> getYQMonth();
bool getYQAble();
int getYQIndex();
engine::Node* getYQPanel();
// The day at the tapped cell of the shown month, as the day dialog shows it.
struct SignDay {
    int index = 0, vip = 0, id = 0, signedDays = 0;
};
std::optional<SignDay> tappedSignDay();
// The day dialog's claim: marks tab 6 for the next welfare data and sends the day's row id.
void takeMonthSign(int dayRowId);
// The VIP level set (changed or not) while tab 6 is built: the welfare data again, which
// rebuild it.
void onVipLevelSet();
// Tab 8's refresh item, shown once the free refreshes are used up.
inline constexpr int REFRESH_ITEM = 1219;
// Resets the state of tabs 6 and 8 (load time).
void loadShopTabs();
// The second step of tabs 12 and 13, once the invitation data has come (refresh ids 222, 223).
void refreshYQZYPanel(ActivityPanel& panel);
void refresZYFLPanel(ActivityPanel& panel);
// Rewrites the countdown of the recharge-rewards and spending-rebate live views.
void frushYYHD(ActivityPanel& panel);
// Whether the spending rebate's event is open.
bool spendingRebateOpen();

// --- what every tab draws with ---------------------------------------------------------------
// Fills "item_1" to "item_4" of holder with the gift's entries through the descriptor: a cell
// without an entry is hidden; an entry the descriptor cannot show logs "Unknow type ERROR" and
// leaves its cell unfilled.
void fillRewardCells(engine::Node* holder, int giftId);
// One reward cell ("item_name", "item_img", "item_count" with "txt_num") from a descriptor.
void fillRewardCell(engine::Node* cell, const ItemDisplay& d);
// A claim group ("btn" with "btn_red" and "txt_name"): the grey disabled image, the claim caption
// and the enabled state.
void setClaimButton(engine::Node* group, bool enabled);
// A claim button's tap: the button disabled, the claim (id, and type when given) sent, and the
// screen locked until its result (ActivityPanel::claimSent).
void sendClaim(engine::Button& button, int id, std::optional<int> type = std::nullopt);
// The claimed stamp ("hav_flag" with "comment"): the stamp text, turned by -15 degrees and lowered
// by `lower` from where the layout put it (once per loaded layout).
void setClaimedStamp(engine::Node* stamp, float lower = 12, const std::string& key = "panel_reward_txt_comment_vip_6");

// A touch that ends on the node runs fn while the welfare centre is open.
void onTapWhileOpen(engine::Node* node, std::function<void()> fn);
// A button group ("btn" with "txt_name") that leaves the welfare centre: its caption, and its
// button closes the centre as its close button does, then opens the other screen.
void setLeaveButton(engine::Node* group, const std::string& caption, void (*open)());

// The looping 15-frame sparkle of reward icons ("shine"), `seconds` a loop, added to the holder: a
// glow, which without its art draws nothing over the reward.
void addSparkle(engine::Node* holder, double seconds);

// A vertical list of the welfare centre's options (gap 5, inertial, no swallow, no entry play)
// in `container` over `entries`, whose rows load `cellLayout` and are filled by `fill`. The caller
// may change the options before List::create.
List::Options listOptions(engine::Node* container, std::shared_ptr<const std::vector<std::any>> entries,
                          const std::string& cellLayout, ActivityRow::Fill fill);

}  // namespace ActivityTabs
