/*
 * Parses the tier rows and answers lookups by id. Storage and file reading belong to the shared
 * table template, so the functions here only forward to it. The two tier lists come from one
 * helper that probes fixed steps from a starting id.
 */
#include "welfare/ConsumptionexchangeDataLib.h"

#include "frame/DataTable.h"

#include <initializer_list>

using LibraryManager::intAt;

ConsumptionexchangeRow::ConsumptionexchangeRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), itemid(intAt(f, 2)), mailid(intAt(f, 3)), giftid(intAt(f, 4)) {
    key = id;
}

namespace ConsumptionexchangeDataLib {

using Table = ListedTable<ConsumptionexchangeRow, "Consumptionexchange.txt">;

namespace {
// Keeps the order of the steps and skips ids without a row, so a position in the result is not a
// tier number: with rows 10, 11 and 13, start 10 and steps 0, 1, 2, 3, 5 give three entries, the
// last being row 13.
std::vector<const ConsumptionexchangeRow*> walk(int start, std::initializer_list<int> steps) {
    std::vector<const ConsumptionexchangeRow*> out;
    for (int s : steps)
        if (const ConsumptionexchangeRow* r = Table::find(start + s)) out.push_back(r);
    return out;
}
}  // namespace

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const ConsumptionexchangeRow* getDataById(int id) { return Table::find(id); }
const ConsumptionexchangeRow* getListById(int id) { return Table::find(id); }
const std::map<int, ConsumptionexchangeRow>& getDataList() { return Table::rows(); }
std::vector<const ConsumptionexchangeRow*> getGhostListByStartId(int start) { return walk(start, {0, 1, 2, 3, 5}); }
std::vector<const ConsumptionexchangeRow*> getXianshizhanjianListById(int start) { return walk(start, {0, 1, 2, 5, 10}); }

}  // namespace ConsumptionexchangeDataLib
