/*
 * Parses the featured ship rows into one static table and looks them up by ship. load clears the
 * table before registering the file, so rows of an earlier load do not remain.
 */
#include "luckydraws/ShipActivityDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

// The ship's name is not a field of the row: it comes from the locale text for this table, column
// 6, under the row's id.
ShipActivityRow::ShipActivityRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), shipid(intAt(f, 2)), shipicon(textAt(f, 3)), titleicon(textAt(f, 4)), rankstart(intAt(f, 5)),
      shipname(Config_LocaleText::transConfig(table, 6, textAt(f, 1))) {
    key = id;
}

namespace ShipActivityDataLib {

namespace {
DataTable<ShipActivityRow>& table() {
    static DataTable<ShipActivityRow> t;
    return t;
}
}  // namespace

void load() {
    table().clear();
    LibraryManager::registerTable("shipActivityData.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

const ShipActivityRow* getDataBtShipID(int shipId) {
    // Walks the ids rather than the map, so with rows 1, 2 and 4 the ship of row 4 is not found
    // here, though getDataList still holds it.
    for (int id = 1;; ++id) {
        const ShipActivityRow* r = table().find(id);
        if (!r) return nullptr;
        if (r->shipid == shipId) return r;
    }
}

const std::map<int, ShipActivityRow>& getDataList() { return table().rows(); }

}  // namespace ShipActivityDataLib
