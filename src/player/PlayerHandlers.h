#pragma once
// Reply handlers of the player record, the bag and item use and sale, and the badge message.

#include <functional>

namespace PlayerHandlers {

// What the handlers call in features above the bag; unset entries do nothing.
struct Hooks {
    std::function<void()> showBagCanUse;  // BaseUI.ShowBagCanUse
};
void setHooks(Hooks hooks);

// Fills the rows of DseNewDay, DsePropList, DseUseProp, DseSellProp, DseUsePaperPieceGift and
// DseActiveTips in BasicWatcher's table (from PlayerOptData's load).
void registerPlayerHandlers();

}  // namespace PlayerHandlers
