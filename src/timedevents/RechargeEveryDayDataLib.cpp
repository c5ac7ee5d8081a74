/*
 * Turns each table line into a row of id, recharge value and gift id, and serves the rows by id or
 * as a whole map, with each function forwarding to one ListedTable type bound to its file.
 */
#include "timedevents/RechargeEveryDayDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

RechargeEveryDayRow::RechargeEveryDayRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), recharge(intAt(f, 2)), giftid(intAt(f, 3)) {
    key = id;
}

namespace RechargeEveryDayDataLib {

using Table = ListedTable<RechargeEveryDayRow, "rechargeEveryday.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const RechargeEveryDayRow* getItemById(int id) { return Table::find(id); }
const std::map<int, RechargeEveryDayRow>& getItemList() { return Table::rows(); }

}  // namespace RechargeEveryDayDataLib
