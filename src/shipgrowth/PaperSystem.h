#pragma once
// The blueprint controller: the open request of the exchange screen (the piece-list reply opens
// it), and the shortcuts to the blueprint popups and requests.

#include "shipgrowth/ShipGrowthRequests.h"

#include <vector>

struct PaperChargeRow;

namespace PaperSystem {

// No open request, nothing open; registers the ship-growth reply handlers.
void load();

// True while the exchange screen opened by openPanel is open; the screen clears it on close.
bool& open();
void SetOpen(bool on);
bool openRequested();
// The piece-list reply: opens the exchange screen when its open request is set (which stays set
// until the exchange screen or the shipyard closes).
void openPanel();
void openQualityPanel();
void openChangePanel(const PaperChargeRow& row, int mode);
void SetSalePaper(const std::vector<SocketSender::PaperCount>& list);
void GetPaperPiece();

// The exchange screen's openers: the pieces, the exchange counts and the blueprints, in that order,
// then the open request.
void requestExchange();

}  // namespace PaperSystem
