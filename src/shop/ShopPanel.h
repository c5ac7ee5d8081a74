#pragma once
// The one door through which the rest of the client opens and drives the shop, whichever shop
// screen the build uses. It holds the two build switches that choose the shop version, forwards
// every operation to the screen of the active version, shows the toasts of goods purchases and of
// failed scouting draws, and applies the shop badge rule to the home screen's shop mark.
//
// Versions: 2 when SHOP_V_2 is on, else 3 when SHOP_V_3 is on (the shipped build), else 1. The
// switches are build settings ("SHOP_V_2", "SHOP_V_3" in the build file), read once when this
// module loads, before the controller fills its reply handlers.

#include <optional>
#include <string>

namespace ShopPanel {

// Reads the switches from the build file.
void load();
bool SHOP_V_2();
bool SHOP_V_3();
int version();

// The badge inputs each version's screen keeps for the whole run.
struct BadgeInputs {
    bool lowTicketsHeld = false;
    bool specialTicketsHeld = false;
    bool midWithoutDiamonds = false;
    bool highWithoutDiamonds = false;
    int lowestVipRequirement = 16;
};
// The rule: any of the four flags, or the player's VIP level at least the lowest requirement.
bool badgeOn(const BadgeInputs& in);
// Stores the badge and shows or hides the home screen's shop mark at once.
void applyBadge(const BadgeInputs& in);

// Opens the shop screen of the active version; nothing while it is open.
void open();
bool isOpen();
// The draw mode the next draw of tier 1, 2 or 3 sends; nothing for other tiers.
std::optional<int> getSpyType(int tier);
void setOpenShopPanelFlag(bool on);
void GotoVipShopPanel();
void onCloseBtnClicked();
// The per-second step.
void revelSpyShow();

// Purchase result of normal and VIP goods; no code: the recharge offer.
void Wind_Words(std::optional<int> res, int goodsId = 0);
// Failed scouting draw.
void Spy_Wind_Words(int res);
// The two-button offer that leads to the recharge screen.
void rechargeOffer();

}  // namespace ShopPanel
