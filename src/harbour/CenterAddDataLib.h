#pragma once
// Prices of the paid gold supplies, "centerAddData.txt": each row prices the purchases of the
// day up to its count. Rows are keyed by their place in the file, from 1.

#include "frame/LibraryManager.h"

#include <string>

struct CenterAddRow {
    int key = 0;    // row number, 1 upward in file order
    int count = 0;  // the highest purchase number of the day this row prices
    int cash = 0;   // diamonds for one paid supply
};

namespace CenterAddDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);

// The first row in file order whose count is at least n; row 1 when none is (null only while
// the table is empty).
const CenterAddRow* getDataByCount(int n);

}  // namespace CenterAddDataLib
