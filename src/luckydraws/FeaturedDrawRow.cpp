/*
 * Parses the rows of two tables with the same columns into one row type and serves each table
 * through its own namespace. Both namespaces wrap a ListedTable of their own, so equal ids in the
 * two files don't clash, and both look up a featured id through firstFeaturing.
 */
#include "luckydraws/FeaturedDrawRow.h"

#include "frame/Config_LocaleText.h"
#include "luckydraws/CaptainActivityDataLib.h"
#include "luckydraws/ShipActivityDataLib.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

// The name is looked up by table, column 6 and the row's id as text, which is why the constructor
// needs the table's name.
FeaturedDrawRow::FeaturedDrawRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), featured(intAt(f, 2)), icon(textAt(f, 3)), titleicon(textAt(f, 4)), rankstart(intAt(f, 5)),
      name(Config_LocaleText::transConfig(table, 6, textAt(f, 1))) {
    key = id;
}

const FeaturedDrawRow* firstFeaturing(const DataTable<FeaturedDrawRow>& table, int featured) {
    // The search stops at the first missing id: with rows 1, 2 and 4, row 4 is never reached. Ids
    // in the file must therefore run on from 1.
    for (int id = 1; const FeaturedDrawRow* r = table.find(id); ++id)
        if (r->featured == featured) return r;
    return nullptr;
}

namespace captainActivityDataLib {
using Table = ListedTable<FeaturedDrawRow, "captainActivityData.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const CaptainActivityRow* getDataByCaptainID(int captainId) { return firstFeaturing(Table::store(), captainId); }
const std::map<int, CaptainActivityRow>& getDataList() { return Table::rows(); }
}  // namespace captainActivityDataLib

namespace ShipActivityDataLib {
using Table = ListedTable<FeaturedDrawRow, "shipActivityData.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const ShipActivityRow* getDataBtShipID(int shipId) { return firstFeaturing(Table::store(), shipId); }
const std::map<int, ShipActivityRow>& getDataList() { return Table::rows(); }
}  // namespace ShipActivityDataLib
