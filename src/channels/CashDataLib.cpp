/*
 * Keeps the rows of "cashData.txt" in two forms: a keyed table, and a plain list copied out of it
 * in id order. load() clears both and registers processData(), which fills them; the getters read
 * the list alone.
 */
#include "channels/CashDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/DataTable.h"

#include <algorithm>

using LibraryManager::intAt;
using LibraryManager::textAt;

CashRow::CashRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)),
      sale(intAt(f, 3)),
      cash(intAt(f, 4)),
      firstGet(intAt(f, 5)),
      activeGet(intAt(f, 6)),
      icon(textAt(f, 7)),
      dayCount(intAt(f, 8)),
      dayGet(intAt(f, 9)),
      dayLimit(intAt(f, 10)),
      activitySwitch(intAt(f, 11)) {
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
}

namespace {

struct State {
    DataTable<CashRow> table;
    std::vector<CashRow> list;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

namespace CashDataLib {

void load() {
    st() = State{};
    LibraryManager::registerTable("cashData.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) {
    State& s = st();
    s.table.processData(folder, fileName);
    s.list.clear();
    // Position n holds pack n: the unbroken run of ids from 1.
    for (int id = 1;; ++id) {
        // With ids 1, 2 and 4 the search for 3 ends the loop, so the list holds two rows and
        // getDataById(4) returns null.
        const CashRow* row = s.table.find(id);
        if (!row) break;
        s.list.push_back(*row);
    }
}

const std::vector<CashRow>& getData() { return st().list; }

// The pointer leads into the shared list, so it is good only until the next processData() or
// load().
const CashRow* getDataById(int id) {
    for (const CashRow& row : st().list)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace CashDataLib
