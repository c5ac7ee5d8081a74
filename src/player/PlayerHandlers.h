#pragma once
// Reply handlers of the player record, the bag and item use and sale.

namespace PlayerHandlers {

// Fills the rows of DseNewDay, DsePropList, DseUseProp, DseSellProp and DseUsePaperPieceGift in
// BasicWatcher's table (from PlayerOptData's load). The badge message is the harbour's.
void registerPlayerHandlers();

}  // namespace PlayerHandlers
