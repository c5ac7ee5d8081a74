/*
 * Holds the price of each oil purchase of the day, found by its purchase number.
 */
#include "harbour/BuyOilDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

BuyOilRow::BuyOilRow(const LibraryManager::Fields& f, const std::string&)
    : count(intAt(f, 1)), costCash(intAt(f, 2)) {
    key = count;
}

namespace {

DataTable<BuyOilRow>& table() {
    static DataTable<BuyOilRow> t;
    return t;
}

}  // namespace

namespace BuyOilDataLib {

void load() {
    table().clear();
    LibraryManager::registerTable("buyOilData.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

// The fourth purchase looks up 4; a number without a row gives null, so callers must check before
// reading costCash.
const BuyOilRow* getDataBycount(int n) { return table().find(n); }

}  // namespace BuyOilDataLib
