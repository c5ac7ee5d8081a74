/*
 * Reads the Valentine gift table into rows kept by id, each library function forwarding to the one
 * ListedTable of this row type.
 */
#include "timedevents/ValentineDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

// Columns are read by position from 1 up, so a column moved in the table has to move here too.
ValentineRow::ValentineRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), costRose(intAt(f, 2)), costGem(intAt(f, 3)), dropId(intAt(f, 4)), dropNum(intAt(f, 5)),
      actChance1(intAt(f, 6)), actChance2(intAt(f, 7)), actChance3(intAt(f, 8)) {
    key = id;
}

namespace ValentineDataLib {

using Table = ListedTable<ValentineRow, "valentine.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const ValentineRow* getDataById(int id) { return Table::find(id); }
const std::map<int, ValentineRow>& getData() { return Table::rows(); }

}  // namespace ValentineDataLib
