#pragma once
// Recharge packs, "cashData.txt", keyed by pack id. The ids run from 1 upward without gaps, and
// the list keeps position n - 1 for pack n; a screen that orders the packs otherwise sorts a copy.

#include "frame/LibraryManager.h"

#include <string>
#include <vector>

struct CashRow {
    CashRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;     // locale text of the table
    int sale = 0;         // price in yuan
    int cash = 0;         // diamonds granted
    int firstGet = 0;     // extra diamonds on the pack's first purchase
    int activeGet = 0;    // extra diamonds while the recharge bonus promotion runs
    std::string icon;     // icon file name; empty: none
    int dayCount = 0;     // days of a month card; 0: an ordinary pack
    int dayGet = 0;       // diamonds a day of a month card
    int dayLimit = 0;     // a month card is sold again only below this many days left
    int activitySwitch = 0;
};

namespace CashDataLib {

// The month card's pack.
inline constexpr int MONTH_CARD_PACK = 7;

void load();
void processData(const std::string& folder, const std::string& fileName);
// The packs in id order as loaded (position n - 1 holds pack n).
const std::vector<CashRow>& getData();
// Walks the list until the first gap in the ids 1, 2, 3, ...; null when no pack has the id.
const CashRow* getDataById(int id);

}  // namespace CashDataLib
