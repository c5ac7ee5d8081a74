#pragma once
// The treasure hunt (switch index 11): the player opens a ghost-ship chest once or ten times for
// diamonds, with some free single hunts, and is ranked by the hunts made. The server decides
// prices, rewards and the ranking; the client sends the hunts without checking a price.
//
// The home screen's button arms the open flag and asks for the counters and the ranking (type 5);
// the ranking's reply opens the main screen when the flag is armed.

#include "luckydraws/TanbaoItemCell.h"

#include <string>
#include <vector>

class DropData;
class RankPlayer;

namespace TanbaoSystem {

// A copy of a ranking entry: what the screens show of it.
using RankEntry = TanbaoItemCell::Entry;
// A copy of a reward of a hunt.
struct Reward {
    int type = 0, id = 0, count = 0;
};

// Flag clear, no ranking; registers the switch, the handlers and the ranking's route.
void load();

// The home screen's button: arms the flag, sends DceGhostShipData, then the type-5 ranking.
void openFromHome();
void setOpen(bool on);
bool isOpen();
// Opens the main screen when the flag is armed, and clears it.
void OpenPanel();
void setRankData(std::vector<RankEntry> list);
const std::vector<RankEntry>& getRankData();

// One or ten hunts, behind the invisible busy overlay (time-out mode 1).
void OnceTanbao();
void TenTanbao();
void OpenOneBox(const std::vector<Reward>& rewards);
void OpenTenBox(const std::vector<Reward>& rewards);

// Fills the rows of DseGhostShipData and DseGhostShip.
void registerTanbaoHandlers();

}  // namespace TanbaoSystem

namespace SocketSender {
void DceGhostShipData();
void DceGhostShip(int id);
}  // namespace SocketSender
