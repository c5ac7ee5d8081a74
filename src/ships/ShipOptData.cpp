/*
 * Keeps one program-wide state (owned ships, active slots, caption id, own and viewed fleet lists)
 * and changes it through static methods. Wire records become ship records joined to their table
 * rows, and the owned list is sorted after each fill or addition. Own fleet entries are looked up
 * in the owned list by server id, so that list has to be filled first. Active slots and viewed
 * entries get records of their own, which a change to an owned record does not reach. Fleet
 * readers go through getSoliderList, which picks the own or the viewed list at each call.
 */
#include "ships/ShipOptData.h"

#include "frame/Config_LocaleText.h"
#include "frame/ViewedPlayer.h"
#include "platform/Log.h"
#include "ships/ShipDataLib.h"

#include <algorithm>

namespace {

struct State {
    std::vector<ShipOptData::Ptr> owned;
    std::array<ShipOptData::Ptr, ShipOptData::FLEET_SLOTS> active;
    std::string captionid;
    std::vector<SoldierEntry> fleet;
    std::vector<SoldierEntry> viewed;
};
// Built on first use, so static initialisation order does not matter. load assigns into this same
// object: a State& stays good, but references to list elements do not.
State& st() {
    static State s;
    return s;
}

// A missing row is logged and returned as null; the record is still made, so readers of baseData
// have to test it.
const ShipRow* rowOf(int shipid) {
    const ShipRow* row = ShipDataLib::getShipDataById(shipid);
    if (!row) platform::Log::writef("##########Error:ShipDataLib is not exist, id:{}", shipid);
    return row;
}

const ShipModelRow* modelOf(const ShipRow* row) { return row ? ShipDataLib::modelOf(*row) : nullptr; }

// Last two digits as text: 10123 gives "23", 105 gives "05", 7 gives "7".
std::string lastTwo(int id) {
    const std::string t = std::to_string(id);
    return t.size() <= 2 ? t : t.substr(t.size() - 2);
}

// Stable, so records that tie on every rule keep their order and an added ship lands behind its
// equals.
void sortOwned() {
    auto& list = st().owned;
    std::stable_sort(list.begin(), list.end(),
                     [](const ShipOptData::Ptr& a, const ShipOptData::Ptr& b) { return ShipOptData::sortsBefore(*a, *b); });
}

ShipOptData::Ptr firstOwned(const std::string& id) {
    for (const auto& r : st().owned)
        if (r->serverData.id() == id) return r;
    return nullptr;
}

// The fields a tactic's record and a viewed ship carry alike, into a ship record.
template <class Wire>
void copyCommonFields(const Wire& server, ShipData& d) {
    // Needs the same getters on both wire types. Level, decri and critdmg are not copied here: the
    // ScoutShip constructor sets them itself, and a tactic record keeps the message defaults.
    d.set_id(server.id());
    d.set_shipid(server.shipid());
    d.set_skillid(server.skillid());
    d.set_activeskillid(server.activeskillid());
    d.set_circleskillid(server.circleskillid());
    d.set_name(server.name());
    d.set_maxhp(server.maxhp());
    d.set_attack(server.attack());
    d.set_firedefence(server.firedefence());
    d.set_explosiondefence(server.explosiondefence());
    d.set_speed(server.speed());
    d.set_hit(server.hit());
    d.set_evade(server.evade());
    d.set_cri(server.cri());
}

}  // namespace

ShipOptData::ShipOptData(const ShipData& server) : serverData(server) {
    baseData = rowOf(server.shipid());
    modelData = modelOf(baseData);
}

ShipOptData::ShipOptData(const BattleShip& server) : source(Source::Tactic), battleShip(server) {
    copyCommonFields(server, serverData);
    baseData = rowOf(server.shipid());
    modelData = modelOf(baseData);
}

ShipOptData::ShipOptData(const ScoutShip& server) : source(Source::Scout), scout(server) {
    ShipData& d = serverData;
    copyCommonFields(server, d);
    d.set_decri(server.decri());
    d.set_critdmg(server.critdmg());
    d.set_level(server.level());
    // Looked up directly instead of through rowOf, so an unknown ship of another player is not
    // logged.
    baseData = ShipDataLib::getShipDataById(server.shipid());
    modelData = modelOf(baseData);
}

// Looks nothing up and joins no list; source stays at its Owned default.
ShipOptData::ShipOptData(const ShipRow* base, const ShipModelRow* model, ShipData server)
    : baseData(base), modelData(model), serverData(std::move(server)) {}

bool ShipOptData::sortsBefore(const ShipOptData& a, const ShipOptData& b) {
    // Records without a row have nothing to rank by: they go last, among themselves by level.
    if (!a.baseData || !b.baseData) {
        // Two records without a row must pass both tests and be ranked by level; answering true
        // for both orders would break the strict ordering std::stable_sort requires.
        if (a.baseData != nullptr) return true;
        if (b.baseData != nullptr) return false;
        return a.serverData.level() > b.serverData.level();
    }
    if (a.baseData->quality != b.baseData->quality) return a.baseData->quality > b.baseData->quality;
    // Within one quality the id's ending counts before the whole id: 10112 comes before 10211,
    // because "12" is greater than "11". Only equal endings go on to compare the full id, then the
    // level.
    const std::string ta = lastTwo(a.baseData->id), tb = lastTwo(b.baseData->id);
    if (ta != tb) return ta > tb;
    if (a.baseData->id != b.baseData->id) return a.baseData->id > b.baseData->id;
    return a.serverData.level() > b.serverData.level();
}

// Drops the state's share of each record; one that a screen still holds lives until the screen
// lets go.
void ShipOptData::load() { st() = State{}; }

// Every record is made anew, so fleet entries added earlier keep the former ones until the fleet
// list is filled again after this.
void ShipOptData::processData(const google::protobuf::RepeatedPtrField<ShipData>& ships) {
    State& s = st();
    s.owned.clear();
    for (const ShipData& w : ships) {
        auto record = std::make_shared<ShipOptData>(w);
        if (record->serverData.name().empty()) record->serverData.set_name(Config_LocaleText::lang("shipOptData_name"));
        s.owned.push_back(std::move(record));
    }
    sortOwned();
}

void ShipOptData::addShip(const ShipData* ship) {
    if (!ship) return;
    st().owned.push_back(std::make_shared<ShipOptData>(*ship));
    sortOwned();
}

void ShipOptData::RemouldShip(const google::protobuf::RepeatedPtrField<ShipData>& ships) {
    for (const ShipData& w : ships) {
        // Searches the owned list only; a record standing in an active slot under the same id is
        // separate and stays as it was.
        ShipOptData::Ptr r = firstOwned(w.id());
        if (!r) continue;
        const ShipRow* row = rowOf(w.shipid());
        ShipData next = w;
        // Without a new row the former name is kept, so it must be read before serverData is
        // overwritten below.
        if (next.name().empty()) next.set_name(row ? row->name : r->serverData.name());
        // Without a row for the new ship id the record keeps its old one: the screens need a row.
        if (row) r->baseData = row;
        // Assigns into the existing record instead of replacing the pointer, which is how fleet
        // entries sharing it see the change.
        r->serverData = std::move(next);
    }
}

void ShipOptData::RemoveShip(const std::string& id) {
    auto& list = st().owned;
    auto it = std::find_if(list.begin(), list.end(), [&](const Ptr& r) { return r->serverData.id() == id; });
    if (it != list.end()) list.erase(it);
}

const std::vector<ShipOptData::Ptr>& ShipOptData::getShipList() { return st().owned; }

// For a ship that is also in an active slot this returns the slot's tactic record, not the owned
// one, so its values can differ from those in getShipList.
ShipOptData::Ptr ShipOptData::getShipDataByServerId(const std::string& id) {
    for (const auto& r : st().active)
        if (r && r->serverData.id() == id) return r;
    return firstOwned(id);
}

const std::array<ShipOptData::Ptr, ShipOptData::FLEET_SLOTS>& ShipOptData::getActiveShipList() { return st().active; }

void ShipOptData::addActiveShipShip(int slot, const BattleShip* ship) {
    if (slot < 1 || slot > FLEET_SLOTS) return;
    // Slots count from 1: slot 1 is index 0, slot 8 index 7.
    auto& cell = st().active[static_cast<size_t>(slot - 1)];
    if (!ship || !isShipId(ship->id())) {
        cell.reset();
        return;
    }
    cell = std::make_shared<ShipOptData>(*ship);
}

void ShipOptData::setCaptionid(const std::string& id) { st().captionid = id; }
const std::string& ShipOptData::getCaptionid() { return st().captionid; }

// An empty result means no record or no row, which keeps it apart from a leaderSkill of 0.
std::optional<int> ShipOptData::getCaptionidSkill(const std::string& id) {
    Ptr r = getShipDataByServerId(id);
    if (!r || !r->baseData) return std::nullopt;
    return r->baseData->leaderSkill;
}

void ShipOptData::clearnSoliderShipList() { st().fleet.clear(); }

// Appends only, so the caller clears the list first and then passes n in rising order to keep the
// entries in position order.
void ShipOptData::addSoliderShipList(int n, const DseSoldierList& reply) {
    if (n < 1 || n > reply.soldierlist_size()) return;
    const SoldierData& position = reply.soldierlist(n - 1);
    if (!isShipId(position.shipid())) return;
    Ptr ship = firstOwned(position.shipid());
    if (!ship) return;
    st().fleet.push_back({ship, position});
}

void ShipOptData::clearnOtherPlayerSoliderShipList() { st().viewed.clear(); }

void ShipOptData::addOtherPlayerSoliderShipList(int n, const DseScoutSoldier& reply) {
    if (n < 1 || n > reply.ship_size()) return;
    const ScoutShip& w = reply.ship(n - 1);
    auto record = std::make_shared<ShipOptData>(w);
    // The row is needed just below, where its id becomes the entry's shipid.
    if (!record->baseData) return;
    SoldierEntry entry;
    entry.shipdata = record;
    // The row id as text, where an own entry holds a server id; readers of soliderdata.shipid()
    // must know which list they are in.
    entry.soliderdata.set_shipid(std::to_string(record->baseData->id));
    // The viewed fleet's records are whole: four part slots and six medal slots, "0" where empty.
    for (int i = 0; i < 4; ++i)
        entry.soliderdata.add_partslist(i < w.parts().list_size() ? w.parts().list(i).id() : "0");
    // A short list is padded: two medals give their ids and then four "0". Anything past the sixth
    // is not read.
    for (int i = 0; i < 6; ++i)
        entry.soliderdata.add_soullist(i < w.soullist().list_size() ? w.soullist().list(i).id() : "0");
    st().viewed.push_back(std::move(entry));
}

// The choice is made at each call, so fetch the list again after the viewed player changes instead
// of keeping the reference.
const std::vector<SoldierEntry>& ShipOptData::getSoliderList() {
    return ViewedPlayer::isOther() ? st().viewed : st().fleet;
}

ShipOptData::Ptr ShipOptData::getSoliderShipAt(int n) {
    const auto& fleet = getSoliderList();
    if (n < 1 || n > static_cast<int>(fleet.size())) return nullptr;
    return fleet[static_cast<size_t>(n - 1)].shipdata;
}

// Matches the ship record's own server id, not the position's shipid. The pointer leads into the
// list and is good only until the list is next cleared or appended to.
const SoldierEntry* ShipOptData::getSoliderDataByShipServerId(const std::string& id) {
    for (const SoldierEntry& e : getSoliderList())
        if (e.shipdata && e.shipdata->serverData.id() == id) return &e;
    return nullptr;
}

bool ShipOptData::isInFleet(const std::string& id) {
    for (const SoldierEntry& e : getSoliderList())
        if (e.soliderdata.shipid() == id) return true;
    return false;
}
