#pragma once
// The client's memory of the ships the player owns and of how they stand in the fleet, and of the
// fleet of another player the player is looking at. Everything comes from server replies and is
// rebuilt or changed only by them; nothing survives the run.
//
// A record pairs a ship's wire record with its ship row and model row. Records are shared: the
// own fleet list points at the very records of the owned list, and an update reply changes a
// record in place, so a screen holding one redraws the new values. Server ids are text and are
// compared as text; "0" (or "") stands for no ship.

#include "common.pb.h"
#include "lineup.pb.h"

#include <google/protobuf/repeated_field.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ShipRow;
struct ShipModelRow;

class ShipOptData;

// A filled fleet position: its ship and what the position holds besides it. In the own list the
// wire record of the position; in a viewed fleet a record made from the viewed ship: shipid the
// ship row id, the four part ids and the six medal ids ("0" where there is none). The lists hold
// the filled positions only, in order, so an entry's place is not its position once an earlier
// one is empty.
struct SoldierEntry {
    std::shared_ptr<ShipOptData> shipdata;
    SoldierData soliderdata;
};

class ShipOptData {
public:
    using Ptr = std::shared_ptr<ShipOptData>;
    static constexpr int FLEET_SLOTS = 8;
    // Where the record's wire record came from.
    enum class Source { Owned, Tactic, Scout };

    // The ship row of the record's shipid (null without one; logged), and its model row.
    explicit ShipOptData(const ShipData& server);
    // The tactic's record of an active-fleet slot; the fields both records carry are copied into
    // serverData, the original kept in battleShip.
    explicit ShipOptData(const BattleShip& server);
    // A viewed player's ship: its combat fields in serverData (parts and medals stay in scout).
    explicit ShipOptData(const ScoutShip& server);
    // A record made by a screen (the advance preview): rows and values as given.
    ShipOptData(const ShipRow* base, const ShipModelRow* model, ShipData server);

    const ShipRow* baseData = nullptr;
    const ShipModelRow* modelData = nullptr;
    ShipData serverData;
    Source source = Source::Owned;
    std::optional<BattleShip> battleShip;
    std::optional<ScoutShip> scout;

    // --- the model ---------------------------------------------------------------------------
    // Everything empty (load time, restart, tests).
    static void load();

    // Replaces the owned list, one record per ship in reply order; an empty name becomes the
    // locale text "shipOptData_name". Sorted afterwards.
    static void processData(const google::protobuf::RepeatedPtrField<ShipData>& ships);
    // Appends a record (its name as received, even empty) and sorts again; nothing without a ship.
    static void addShip(const ShipData* ship);
    // The first owned record of each ship's id takes the ship's row and record (an empty name
    // first becomes the new row's name); the model row stays and the list is not sorted again.
    static void RemouldShip(const google::protobuf::RepeatedPtrField<ShipData>& ships);
    // Removes the first owned record with the id; an unknown id changes nothing.
    static void RemoveShip(const std::string& id);
    static const std::vector<Ptr>& getShipList();
    // The first record with the id among active-fleet slots 1 to 8, else among the owned list.
    static Ptr getShipDataByServerId(const std::string& id);

    // Slots 1 to 8 at indexes 0 to 7; empty slots are null.
    static const std::array<Ptr, FLEET_SLOTS>& getActiveShipList();
    // Fills slot 1..8 with a new record; empties it for no ship or an id of "0" or "".
    static void addActiveShipShip(int slot, const BattleShip* ship);

    static void setCaptionid(const std::string& id);
    static const std::string& getCaptionid();
    // The leaderSkill of the record with the id (searched as getShipDataByServerId); nothing
    // when no record or row has it.
    static std::optional<int> getCaptionidSkill(const std::string& id);

    static void clearnSoliderShipList();
    // Appends the entry of position n (1..8) when its ship is set and owned; nothing otherwise.
    static void addSoliderShipList(int n, const DseSoldierList& reply);
    static void clearnOtherPlayerSoliderShipList();
    // Appends the viewed entry of position n (1..8) when its ship has a row.
    static void addOtherPlayerSoliderShipList(int n, const DseScoutSoldier& reply);
    // The own fleet list, or the viewed one while the line-up looks at another player.
    static const std::vector<SoldierEntry>& getSoliderList();
    // The ship of the fleet list's entry at place n (1 to its size), or null.
    static Ptr getSoliderShipAt(int n);
    static const SoldierEntry* getSoliderDataByShipServerId(const std::string& id);
    // True when an entry of the current fleet list holds the server id.
    static bool isInFleet(const std::string& id);

    // A position's ship id that stands for a ship: neither "" nor "0".
    static bool isShipId(const std::string& id) { return !id.empty() && id != "0"; }
    // Sort rule of the owned list: a comes before b.
    static bool sortsBefore(const ShipOptData& a, const ShipOptData& b);
};
