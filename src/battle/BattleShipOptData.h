#pragma once
// One ship of a fight as the scene draws it: the wire record, the static row chosen by the
// ship's kind and the hull's model row.

#include "ships/ShipDataLib.h"

#include "common.pb.h"

#include <google/protobuf/repeated_field.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What every kind of static row gives the ship view and its title.
struct BattleShipBase {
    int modelId = 0;
    std::string name;  // class name (locale text already resolved)
    int shipType = 0;
    int quality = 0;
};

class BattleShipOptData {
public:
    static constexpr int TYPE_PLAYER = 1;   // ship table row of shipid
    static constexpr int TYPE_NPC = 2;      // computer-ship table row of shipid
    static constexpr int TYPE_VIRTUAL = 3;  // the scripted ship row itself

    using Ptr = std::shared_ptr<BattleShipOptData>;

    // Looks the static and model rows up; a missing one is logged and left empty.
    BattleShipOptData(const BattleShip& serverData, bool isMine, bool isCaptain, int dataType, int pos);

    std::optional<BattleShipBase> baseData;
    std::optional<ShipModelRow> modelData;
    bool isMine = false;
    bool isCaptain = false;
    int pos = 0;  // slot 1 to 8: the place in the fleet's shiplist, empty entries counted
    int dataType = TYPE_PLAYER;
    BattleShip serverData;  // own copy: id, shipid, name, hp, maxhp, speed are read

    const std::string& id() const { return serverData.id(); }

    struct Fleet {
        std::vector<Ptr> list;
        Ptr captain;  // null when no ship matches the captain id
        int speed = 0;
    };
    // The ships of a shiplist: an entry with id "0" is an empty slot (no record, the slot
    // number still advances); every entry's speed is summed.
    static Fleet processData(const google::protobuf::RepeatedPtrField<BattleShip>& shiplist, bool isMine,
                             const std::string& captainId, int dataType);
};
