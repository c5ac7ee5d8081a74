/*
 * Keeps the rows of exp.txt by level and answers level questions from them. load() empties the
 * table and registers processData as its reader. getDataBylevel lets a level past the top share
 * the top row, while getMaxExpByLevel and the scan in checkSpeedUpLv ask the table directly, so a
 * missing row stays missing there.
 */
#include "player/UserExpDataLib.h"

#include "frame/Config_LocaleText.h"
#include "platform/Log.h"

using LibraryManager::intAt;

namespace {
DataTable<UserExpRow>& table() {
    static DataTable<UserExpRow> t;
    return t;
}
// The level above the top whose lookup was logged last: a screen that redraws asks again and again.
int& loggedPastTop() {
    static int level = 0;
    return level;
}
}  // namespace

// Field 11 is left out of the numbers because it is the text column, looked up below by table
// name, column and level.
UserExpRow::UserExpRow(const LibraryManager::Fields& f, const std::string& tableName)
    : level(intAt(f, 1)),
      exp(intAt(f, 2)),
      poslevel(intAt(f, 3)),
      centerAddGold(intAt(f, 4)),
      yardNumLimit(intAt(f, 5)),
      shipFactorylvlLimit(intAt(f, 6)),
      techLimit(intAt(f, 7)),
      partLevelLimit(intAt(f, 8)),
      restoreOil(intAt(f, 9)),
      speedUpLv(intAt(f, 10)),
      medalLevelLimit(intAt(f, 12)),
      captainLevelLimit(intAt(f, 13)) {
    key = level;
    desc = Config_LocaleText::transConfig(tableName, 11, std::to_string(level));
}

namespace UserExpDataLib {

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    // Clearing destroys the rows, so no pointer from getDataBylevel may be kept across a load.
    table().clear();
    loggedPastTop() = 0;
    LibraryManager::registerTable("exp.txt", processData);
}

const UserExpRow* getDataBylevel(int level) {
    if (const UserExpRow* row = table().find(level)) return row;
    const auto& rows = table().rows();
    // The rows are ordered by level, so the last is the top: with a top of 80, level 83 goes on to
    // row 80, while level 0 gets null.
    if (rows.empty() || level <= rows.rbegin()->first) return nullptr;
    // A level the server reached past the table keeps what the top level opened, never less.
    if (loggedPastTop() != level) {
        loggedPastTop() = level;
        platform::Log::writef("UserExpDataLib: level {} is past the table's top level {}; its row is kept", level,
                              rows.rbegin()->first);
    }
    return &rows.rbegin()->second;
}

int getTopLevel() { return table().empty() ? 0 : table().rows().rbegin()->first; }

int getMaxExpByLevel(int level) {
    const UserExpRow* next = table().find(level + 1);
    return next ? next->exp : 0;
}

int getSpeedUpLv(int level) {
    const UserExpRow* row = getDataBylevel(level);
    if (!row) {
        platform::Log::writef("UserExpDataLib: no row for level {}", level);
        return 0;
    }
    return row->speedUpLv;
}

SpeedCheck checkSpeedUpLv(int level, int speed) {
    const UserExpRow* row = getDataBylevel(level);
    if (row && row->speedUpLv >= speed) return true;
    // The scan must use find: getDataBylevel would return the top row for every higher level, and
    // a speed that no row has would never end the loop.
    for (int l = 1;; ++l) {
        const UserExpRow* r = table().find(l);
        if (!r) return false;
        if (r->speedUpLv == speed) return l;
    }
}

}  // namespace UserExpDataLib
