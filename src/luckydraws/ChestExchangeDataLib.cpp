/*
 * Holds the exchange rewards in a ListedTable bound to its file name and forwards loading and
 * lookups to it, adding one list of the rows in id order.
 */
#include "luckydraws/ChestExchangeDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

ChestExchangeRow::ChestExchangeRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), costscore(intAt(f, 2)), itemtype(intAt(f, 3)), itemid(intAt(f, 4)), itemcount(intAt(f, 5)),
      timeslimit(intAt(f, 6)), name(textAt(f, 7)), isflash(intAt(f, 8)) {
    key = id;
}

namespace ChestExchangeDataLib {

using Table = ListedTable<ChestExchangeRow, "ChestExchange.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

const std::map<int, ChestExchangeRow>& getList() { return Table::rows(); }
const ChestExchangeRow* getListById(int id) { return Table::find(id); }

std::vector<const ChestExchangeRow*> listed() {
    std::vector<const ChestExchangeRow*> out;
    // The loop ends at the first id without a row: ids 1, 2, 3 and 5 give three entries. The
    // entries are pointers from the table, not copies.
    for (int id = 1; const ChestExchangeRow* r = Table::find(id); ++id) out.push_back(r);
    return out;
}

}  // namespace ChestExchangeDataLib
