/*
 * Reads the rows of "ChristmasShop.txt" into ChristmasShopRow and forwards loading and lookup to
 * one ListedTable, so the treasure screen and its list work on the same rows.
 */
#include "timedevents/ChristmasShopDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

// Field 5 is not read: the reward count sits at 4 and the five prices start at 6, in the order of
// the kinds.
ChristmasShopRow::ChristmasShopRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), itemType(intAt(f, 2)), itemId(intAt(f, 3)), itemnum(intAt(f, 4)), saleValuecup(intAt(f, 6)),
      saleValuering(intAt(f, 7)), saleValuenecklace(intAt(f, 8)), saleValuepainting(intAt(f, 9)),
      saleValuecrown(intAt(f, 10)), countLimit(intAt(f, 11)) {
    key = id;
}

// Lets drawRow loop over the kinds; price(4) is saleValuepainting.
int ChristmasShopRow::price(int kind) const {
    switch (kind) {
    case 1: return saleValuecup;
    case 2: return saleValuering;
    case 3: return saleValuenecklace;
    case 4: return saleValuepainting;
    case 5: return saleValuecrown;
    default: return 0;
    }
}

namespace ChristmasShopDataLib {

using Table = ListedTable<ChristmasShopRow, "ChristmasShop.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const ChristmasShopRow* getListById(int id) { return Table::find(id); }
const std::map<int, ChristmasShopRow>& getDataList() { return Table::rows(); }

}  // namespace ChristmasShopDataLib
