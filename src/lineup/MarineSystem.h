#pragma once
// The fleet line-up's controller: it opens the line-up screen only once the lists that screen
// draws from have come (the refresh burst, then the fleet-list reply), opens the formation view
// inside it on the next saved line-up, remembers whether another player's fleet is on show, and
// tells whether a better idle part for a slot exists. Also the way to another player's fleet,
// which the line-up screen shows read-only: viewOtherPlayer is the one door for every screen that
// offers one (arena, guild, friends).

#include "ships/ShipOptData.h"

#include <any>
#include <optional>
#include <string>

namespace engine {
class Node;
}
class DseScoutSoldier;

namespace MarineSystem {

// Nothing pending, no other player on show, rank level 100 (load time, restart, tests); registers
// the line-up's reply handlers.
void load();

// Makes the line-up screen open on the next fleet list (with `arg`: a set bool true opens it on
// its decoration view) and sends the refresh burst. `formation` opens it on the formation view.
void SetMarineSystem_Open(bool open, bool formation = false, std::any arg = {});
// The fleet-list reply calls this every time: opens the screen when it was asked for.
void openPanel();

bool isOpenFormation();
void setOpenFormation(bool on);
bool isOtherPlayerFlag();
void setOtherPlayerFlag(bool on);

// The node the formation view is drawn into, and whether the next saved line-up draws it.
void SetFormationPanel(engine::Node* container);
void SetFormationPanel_Open(bool on);
// The saved-line-up reply and the screen's opening call this: draws the view when asked for.
void openFormationPanel();

void setRankLevel(int level);
int getRankLevel();

// True when an idle part of the type (1 to 4) that fits the ship is held; with a quality, only
// when such a part is of a higher quality. Parts on any fleet ship are not idle.
bool checkHasPart(int partType, const ShipOptData& ship, std::optional<int> quality = std::nullopt);

// Asks for another player's fleet: the guard controller's flag that lets the reply open the
// line-up on it, then DceScoutSoldier under the busy overlay (mode 1). `level` is the player's
// level when the caller knows it (the rank level); without, the last one stays.
void viewOtherPlayer(const std::string& uid, std::optional<int> level = std::nullopt);
// The scout reply: the viewed player's lists filled and the line-up opened on them when a look
// was asked for; res is not read.
void onScoutReply(const DseScoutSoldier& msg);

}  // namespace MarineSystem
