/*
 * Keeps the parsed drop table and the last filtered list in one static state. load empties both
 * before it registers the file, and getDataByMode then refills the list from the table.
 */
#include "luckydraws/OnearmBanditClientDropLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

OnearmBanditClientDropRow::OnearmBanditClientDropRow(const LibraryManager::Fields& f, const std::string&)
    : index(intAt(f, 1)), mode(intAt(f, 2)), type(intAt(f, 3)), item(intAt(f, 4)), count(intAt(f, 5)) {
    key = index;
}

namespace {

struct State {
    DataTable<OnearmBanditClientDropRow> table;
    std::vector<OnearmBanditClientDropRow> last;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

namespace OnearmBanditClientDropLib {

void load() {
    st().table.clear();
    st().last.clear();
    LibraryManager::registerTable("OnearmBanditClientDrop.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { st().table.processData(folder, fileName); }

// Returns a reference to the shared list, so the next call, for whatever mode, overwrites what an
// earlier caller still holds; copy it to keep it.
const std::vector<OnearmBanditClientDropRow>& getDataByMode(int mode) {
    State& s = st();
    s.last.clear();
    for (int index = 1;; ++index) {
        const OnearmBanditClientDropRow* row = s.table.find(index);
        // With indexes 1, 2 and 4 the walk ends at 3, and row 4 is not listed.
        if (!row) break;
        if (row->mode == mode) s.last.push_back(*row);
    }
    return s.last;
}

const std::vector<OnearmBanditClientDropRow>& getReturnList() { return st().last; }

}  // namespace OnearmBanditClientDropLib
