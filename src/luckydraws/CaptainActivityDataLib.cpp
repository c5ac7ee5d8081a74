/*
 * Keeps the featured captain rows in one table and finds them by captain. load empties the table
 * and registers processData for the file, which then fills it.
 */
#include "luckydraws/CaptainActivityDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

// The captain's name is not read from the row's field: transConfig looks it up by table name,
// column 6 and the text of the row's id.
CaptainActivityRow::CaptainActivityRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), captainid(intAt(f, 2)), captainicon(textAt(f, 3)), titleicon(textAt(f, 4)),
      rankstart(intAt(f, 5)), captainname(Config_LocaleText::transConfig(table, 6, textAt(f, 1))) {
    key = id;
}

namespace captainActivityDataLib {

namespace {
DataTable<CaptainActivityRow>& table() {
    static DataTable<CaptainActivityRow> t;
    return t;
}
}  // namespace

void load() {
    table().clear();
    LibraryManager::registerTable("captainActivityData.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

const CaptainActivityRow* getDataByCaptainID(int captainId) {
    // With ids 1, 2 and 4 the walk ends at 3, so the captain of row 4 gives null.
    for (int id = 1;; ++id) {
        const CaptainActivityRow* r = table().find(id);
        if (!r) return nullptr;
        if (r->captainid == captainId) return r;
    }
}

const std::map<int, CaptainActivityRow>& getDataList() { return table().rows(); }

}  // namespace captainActivityDataLib
