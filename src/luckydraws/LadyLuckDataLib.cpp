/*
 * Parses the lucky goddess's reward rows from columns 1 to 5 and keeps them in a ListedTable under
 * their id, so getList runs through them in id order.
 */
#include "luckydraws/LadyLuckDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

LadyLuckRow::LadyLuckRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), lotterycount(intAt(f, 2)), type(intAt(f, 3)), item(intAt(f, 4)), count(intAt(f, 5)) {
    key = id;
}

namespace LadyLuckDataLib {

using Table = ListedTable<LadyLuckRow, "Ladyluck.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const std::map<int, LadyLuckRow>& getList() { return Table::rows(); }

}  // namespace LadyLuckDataLib
