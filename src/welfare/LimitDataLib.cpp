/*
 * Holds the goal rows together with the run's progress flags and the ask flag in one
 * function-local state. Server answers set the flags through the setters here, and the red dot is
 * then recomputed from all rows. Because the flags sit on the rows, load() drops them with the
 * table.
 */
#include "welfare/LimitDataLib.h"

#include "frame/CanUseFlags.h"
#include "frame/Config_LocaleText.h"
#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

LimitRow::LimitRow(const LibraryManager::Fields& f, const std::string& table)
    : key(intAt(f, 1)), id(intAt(f, 1)), name(Config_LocaleText::transConfig(table, 2, textAt(f, 1))),
      type(intAt(f, 3)), stageId(intAt(f, 4)), reward(intAt(f, 5)) {}

namespace LimitDataLib {
namespace {

struct State {
    DataTable<LimitRow> table;
    bool ask = false;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void load() {
    st().table.clear();
    st().ask = false;
    LibraryManager::registerTable("sevengoals.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { st().table.processData(folder, fileName); }

const std::map<int, LimitRow>& getData() { return st().table.rows(); }

// With rows 1, 2 and 4, id 4 gives null here although getDataByIndex(4) finds it. An id below 1
// walks the whole run and also ends in null.
const LimitRow* getDataById(int id) {
    for (int k = 1; const LimitRow* row = st().table.find(k); ++k)
        if (k == id) return row;
    return nullptr;
}

const LimitRow* getDataByIndex(int key) { return st().table.find(key); }

void setCompletedById(int id) {
    if (const LimitRow* row = getDataById(id)) row->completed = true;
}

void setGottenById(int id) {
    if (const LimitRow* row = getDataByIndex(id)) row->havGotten = true;
}

// One goal is enough: with goals 1 and 2 completed and only 1 taken the flag is on; taking 2 turns
// it off.
void checkAllGetten() {
    bool any = false;
    for (const auto& [key, row] : getData()) any = any || (row.completed && !row.havGotten);
    CanUseSystem::setLimitUseFlag(any);
}

void setIsAsk(bool flag) { st().ask = flag; }
bool getIsAsk() { return st().ask; }

}  // namespace LimitDataLib
