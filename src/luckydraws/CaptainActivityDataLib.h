#pragma once
// The featured captains of the limited-time captain draw ("captainActivityData.txt").

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct CaptainActivityRow {
    CaptainActivityRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int captainid = 0;
    std::string captainicon;
    std::string titleicon;
    int rankstart = 0;        // first rank-reward row of "Consumptionexchange.txt"
    std::string captainname;  // the locale text of column 6
};

namespace captainActivityDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The first row, by id from 1 up to the first gap, of the captain; null when none.
const CaptainActivityRow* getDataByCaptainID(int captainId);
const std::map<int, CaptainActivityRow>& getDataList();
}  // namespace captainActivityDataLib
