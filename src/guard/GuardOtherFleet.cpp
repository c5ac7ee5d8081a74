/*
 * Puts another player's scouted fleet into the shared ship, decoration and parts stores, and opens
 * MarinePanel when the flag asks for it. setOtherDataList clears the ship and parts lists before
 * filling them, so no slot of the player seen before survives.
 */
#include "guard/GuardSystem.h"

#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "medals/DecorationDataSystem.h"
#include "parts/PartsOptData.h"
#include "ships/ShipOptData.h"

#include "lineup.pb.h"

namespace GuardSystem {

namespace {
bool& otherPlayerPanelFlag() {
    static bool flag = false;
    return flag;
}

// slot counts from 1; one past the end of the message, or without a known ship id, counts as
// empty.
bool holdsShip(const DseScoutSoldier& msg, int slot) {
    if (slot > msg.ship_size()) return false;
    const ScoutShip& s = msg.ship(slot - 1);
    return s.has_id() && ShipOptData::isShipId(s.id());
}
}  // namespace

void loadOtherFleet() { otherPlayerPanelFlag() = false; }

void setOtherPlayerPanelFlag(bool flag) { otherPlayerPanelFlag() = flag; }
bool getOtherPlayerPanelFlag() { return otherPlayerPanelFlag(); }

void setOtherDataList(const DseScoutSoldier& msg) {
    MarineSystem::setOtherPlayerFlag(true);
    ShipOptData::setCaptionid(msg.captionid());
    ShipOptData::clearnOtherPlayerSoliderShipList();
    DecorationDataSystem::otherDecList(msg);
    for (int slot = 1; slot <= ShipOptData::FLEET_SLOTS; ++slot)
        if (holdsShip(msg, slot)) ShipOptData::addOtherPlayerSoliderShipList(slot, msg);
    PartsOptData::clearnOtherPlayerPartsList();
    // Parts count from 0 where ships count from 1: slot 1 fills parts place 0.
    for (int slot = 1; slot <= ShipOptData::FLEET_SLOTS; ++slot)
        if (holdsShip(msg, slot)) PartsOptData::addOtherPlayerPartsList(slot - 1, msg);
}

void openMainWorldTop10Panel() {
    if (!otherPlayerPanelFlag()) return;
    MarinePanel::open();
    // Lowered after use, so one raised flag opens the panel once.
    otherPlayerPanelFlag() = false;
}

}  // namespace GuardSystem
