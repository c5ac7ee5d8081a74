#pragma once
// The three smaller ship tables: the names offered to a new or renamed ship ("shipName.txt"),
// the gold of each ship level ("shipUpgrade.txt") and the texts of the advance effects
// ("AdvancedbuffData.txt"). Loaded once at start, read-only afterwards.

#include "frame/DataTable.h"

#include <functional>
#include <map>
#include <string>

struct ShipNameRow {
    ShipNameRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;      // the row's place among the data rows, from 1: ids may repeat
    int id = 0;       // digits 1-2 nation x 10, digits 3-4 ship type
    std::string chName;
    int engName = 0;
    int country = 0;
};

struct ShipUpgradeRow {
    ShipUpgradeRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int level = 0;
    int quality[6] = {};  // gold to raise a ship of quality 1..6 to this level

    // The gold of a quality 1..6; 0 outside.
    int costOf(int q) const { return q >= 1 && q <= 6 ? quality[q - 1] : 0; }
};

struct AdvancedBuffRow {
    AdvancedBuffRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int buffType1 = 0;
    int buffValue1 = 0;
    std::string des;  // locale text of column 4
};

namespace ShipNamelDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
// A name chosen at random among the rows of the nation and ship type; "" when none matches
// (the callers put it into a text field).
std::string getRandomNameByCountryAndShipType(int country, int shipType);
// The same among the names `refused` lets through; among all of them when it refuses every one.
std::string getRandomNameByCountryAndShipType(int country, int shipType,
                                              const std::function<bool(const std::string&)>& refused);
const std::map<int, ShipNameRow>& rows();

}  // namespace ShipNamelDataLib

namespace ShipUpgradeLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const ShipUpgradeRow* getUpgradeDataByLevel(int level);
// Every level row; its size is the highest ship level.
const std::map<int, ShipUpgradeRow>& getUpgradeList();

}  // namespace ShipUpgradeLib

namespace AdvancedBuffLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const AdvancedBuffRow* getDataById(int id);

}  // namespace AdvancedBuffLib
