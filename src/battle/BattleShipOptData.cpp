/*
 * Turns the ship entries of a fleet message into records that carry each ship's static row and
 * hull model row. processData walks the list, builds one record per occupied slot through the
 * constructor and keeps the captain's record apart. The constructor picks the static table by the
 * kind it is given, and a found static row leads on to the model lookup.
 */
#include "battle/BattleShipOptData.h"

#include "battle/NpcDataLib.h"
#include "battle/VirtualBattle.h"

#include "frame/Utils.h"

#include <fmt/format.h>

BattleShipOptData::BattleShipOptData(const BattleShip& server, bool mine, bool captain, int kind, int slot)
    : isMine(mine), isCaptain(captain), pos(slot), dataType(kind), serverData(server) {
    const int shipid = serverData.shipid();
    if (kind == TYPE_PLAYER) {
        if (const ShipRow* r = ShipDataLib::getShipDataById(shipid)) baseData = BattleShipBase{r->modelId, r->name, r->shipType, r->quality};
    } else if (kind == TYPE_NPC) {
        if (const NpcRow* r = NpcDataLib::getDataById(shipid)) baseData = BattleShipBase{r->modelId, r->name, r->shipType, r->quality};
    } else if (kind == TYPE_VIRTUAL) {
        if (const VirtualBattleShipRow* r = VirtualBattleShipDataLib::getDataById(shipid)) {
            baseData = BattleShipBase{r->modelId, r->name, r->shipType, r->quality};
        }
    }
    if (!baseData) {
        utils::errorLog(fmt::format("ShipDataLib is not exist, id:{},dataType:{}", shipid, kind));
        // The model id comes from the static row, so without one modelData stays empty as well.
        return;
    }
    if (const ShipModelRow* m = ShipModelDataLib::getModelById(baseData->modelId)) {
        modelData = *m;
    } else {
        utils::errorLog(fmt::format("ModelData is not exist, id:{}", baseData->modelId));
    }
}

BattleShipOptData::Fleet BattleShipOptData::processData(const google::protobuf::RepeatedPtrField<BattleShip>& shiplist,
                                                        bool isMine, const std::string& captainId, int dataType) {
    Fleet fleet;
    int i = 0;
    for (const BattleShip& entry : shiplist) {
        ++i;
        fleet.speed += entry.speed();
        // Entries with ids "5", "0", "7" give two records, at slots 1 and 3.
        if (entry.id() == "0") continue;
        const bool captain = entry.id() == captainId;
        auto record = std::make_shared<BattleShipOptData>(entry, isMine, captain, dataType, i);
        // Captain and list share one object; this must precede the move below, which empties
        // record.
        if (captain) fleet.captain = record;
        fleet.list.push_back(std::move(record));
    }
    return fleet;
}
