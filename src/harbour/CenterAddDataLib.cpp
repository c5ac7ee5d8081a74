/*
 * Keeps the supply price rows in one function-local table, refilled whenever processData runs, so
 * row pointers handed out earlier must not be kept across a reload.
 */
#include "harbour/CenterAddDataLib.h"

#include <vector>

using LibraryManager::intAt;

namespace {

std::vector<CenterAddRow>& rows() {
    static std::vector<CenterAddRow> r;
    return r;
}

}  // namespace

namespace CenterAddDataLib {

void load() {
    rows().clear();
    LibraryManager::registerTable("centerAddData.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) {
    auto& r = rows();
    r.clear();
    int key = 0;
    for (const auto& f : LibraryManager::parse(folder, fileName).rows) r.push_back({++key, intAt(f, 1), intAt(f, 2)});
}

const CenterAddRow* getDataByCount(int n) {
    const auto& r = rows();
    // With counts 1, 3 and 5, n = 2 gives the row of 3.
    for (const auto& row : r)
        if (row.count >= n) return &row;
    return r.empty() ? nullptr : &r.front();
}

}  // namespace CenterAddDataLib
