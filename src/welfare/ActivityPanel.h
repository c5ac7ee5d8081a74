#pragma once
// The reward display descriptor every reward list shows: a reward record (type, item, count) made
// into one name, icon, quality and count. It reads static tables only. With it, the welfare
// centre's result toasts. The welfare centre screen that owns them is not built yet; these are
// its class-level functions.

#include <optional>
#include <string>

struct ItemRow;

namespace ActivityPanel {

struct ItemDisplay {
    std::string name;
    int count = 0;         // 1 for the amount kinds, whose amount is in the name
    std::string icon;      // a complete path when loc, else an image of the icon folder
    int quality = 0;
    int type = 0;
    std::string desc;
    bool isPart = false;   // draw the icon 82 wide
    bool ispieces = false; // put the piece mark on it
    bool loc = false;
    std::string fullname;  // blueprint pieces
    int shipType = 0, shipId = 0;   // blueprints
    int virtualtype = 0, value = 0; // virtual goods
    int luckgirlcount = 0;          // diamonds
};

// Nothing for an unknown type or a table kind whose row is missing.
std::optional<ItemDisplay> getItemByData(int type, int item, int count);
// An item row of item kind 2 as a single item; nothing for any other row.
std::optional<ItemDisplay> getItemByid(const ItemRow& row);

// Result toasts; a code without a text shows nothing.
// Claims: 0, 2, 3, 4 ("panel_reward_txt_window_0" to "_3").
void Wind_Words(int res);
// Growth-fund purchase, 0 to 3.
void ShowGrowupBuyWord(int res);
// Growth-fund step: 0 with the diamonds of the step last claimed (setGrowupStepDiamonds), 1 to 3.
void ShowGrowupHavWord(int res);
void setGrowupStepDiamonds(int diamonds);
// Spending rebate, 0 to 4.
void ShowXFFLWord(int res);
// Mystery-shop purchase: 0, 4, 6.
void ShowSRWord(int res);

// The invitation tab the player opened last (1 invite friends, 2 invitation rebate), which the
// invitation record's fetch builds once it arrives; none when no fetch is pending.
std::optional<int> getDataTypeForYQ();
void setDataTypeForYQ(std::optional<int> kind);

void load();

}  // namespace ActivityPanel
