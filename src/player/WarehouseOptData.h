#pragma once
// The bag: the items the player owns, rebuilt from each DsePropList, and the two red dots it
// keeps current (the bag badge and the military-rank badge).

#include <functional>
#include <optional>
#include <vector>

class PropData;
struct ItemRow;

// One bag entry: the item's row (null for an id the table lacks) and the wire record, copied.
struct WarehouseItem {
    const ItemRow* baseData = nullptr;
    struct {
        int id = 0;
        int count = 0;
    } serverData;
};

namespace WarehouseOptData {

// A row of the military-rank table, as the badge reads it.
struct MilitaryRank {
    int index = 0;
    long long gold = 0;
    long long honour = 0;
    long long diamond = 0;  // the row's diamond, as a whole number
};

// What the bag model reads of features not built yet; an unset entry reads as nothing / does
// nothing.
struct Hooks {
    // Military rank (profile), not built yet.
    std::function<std::optional<MilitaryRank>(int id)> rankById;      // MilitaryRankDataLib.getDataByid
    std::function<std::optional<MilitaryRank>(int index)> rankByIndex;  // MilitaryRankDataLib.getDataByindex
    // hasreward of the military-rank information reply (MilitarySystem.getpkgdata), nothing
    // before it has arrived.
    std::function<std::optional<bool>()> militaryHasReward;
};

// Empty bag, not loaded; keeps the hooks.
void load();
void setHooks(Hooks hooks);

// Rebuilds the bag from the list in its order; raises the bag badge when the total count grew
// from a non-zero total; then the science and military-rank badges.
void processData(const std::vector<const PropData*>& list);
template <class Repeated>
void processData(const Repeated& list) {
    std::vector<const PropData*> v;
    for (const auto& p : list) v.push_back(&p);
    processData(v);
}

const std::vector<WarehouseItem>& getBagitemList();
// The first entry of the item, or null.
const WarehouseItem* getBagitemById(int itemId);
// True once a bag list has arrived.
bool getflag();

// Recomputes the military-rank badge and redraws it on the home HUD and the camp-battle HUD.
void MilitaryTips();

}  // namespace WarehouseOptData
