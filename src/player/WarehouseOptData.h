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

// Empty bag, not loaded.
void load();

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
