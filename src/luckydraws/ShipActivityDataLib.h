#pragma once
// The featured warships of the limited-time ship draw ("shipActivityData.txt"), also read by the
// treasure hunt for its title, picture and rank rewards.

#include "luckydraws/FeaturedDrawRow.h"

#include <map>
#include <string>

using ShipActivityRow = FeaturedDrawRow;

namespace ShipActivityDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The first row, by id from 1 up to the first gap, of the ship; null when none.
const ShipActivityRow* getDataBtShipID(int shipId);
const std::map<int, ShipActivityRow>& getDataList();
}  // namespace ShipActivityDataLib
