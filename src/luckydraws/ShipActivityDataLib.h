#pragma once
// The featured warships of the limited-time ship draw ("shipActivityData.txt"), also read by the
// treasure hunt for its title, picture and rank rewards.

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct ShipActivityRow {
    ShipActivityRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int shipid = 0;
    std::string shipicon;
    std::string titleicon;
    int rankstart = 0;     // first rank-reward row of "Consumptionexchange.txt"
    std::string shipname;  // the locale text of column 6
};

namespace ShipActivityDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The first row, by id from 1 up to the first gap, of the ship; null when none.
const ShipActivityRow* getDataBtShipID(int shipId);
const std::map<int, ShipActivityRow>& getDataList();
}  // namespace ShipActivityDataLib
