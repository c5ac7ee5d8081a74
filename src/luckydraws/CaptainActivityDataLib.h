#pragma once
// The featured captains of the limited-time captain draw ("captainActivityData.txt").

#include "luckydraws/FeaturedDrawRow.h"

#include <map>
#include <string>

using CaptainActivityRow = FeaturedDrawRow;

namespace captainActivityDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The first row, by id from 1 up to the first gap, of the captain; null when none.
const CaptainActivityRow* getDataByCaptainID(int captainId);
const std::map<int, CaptainActivityRow>& getDataList();
}  // namespace captainActivityDataLib
