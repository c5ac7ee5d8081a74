/*
 * Reads the table of previewed Valentine rewards, with loading, lookup and listing all going
 * through one ListedTable of this row type.
 */
#include "timedevents/ValentineDisplayDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

// Fields are taken by position, 1 to 4, so the table's column order must match.
ValentineDisplayRow::ValentineDisplayRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), type(intAt(f, 2)), item(intAt(f, 3)), count(intAt(f, 4)) {
    key = id;
}

namespace ValentineDisplayDataLib {

using Table = ListedTable<ValentineDisplayRow, "valentineDisplay.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const ValentineDisplayRow* getAwardDataById(int id) { return Table::find(id); }
const std::map<int, ValentineDisplayRow>& getAwardList() { return Table::rows(); }

}  // namespace ValentineDisplayDataLib
