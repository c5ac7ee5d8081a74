/*
 * Turns the text rows of the medal tables into typed records and answers lookups on them. The row
 * constructors read columns by fixed position and copy the id or level into key; names and
 * descriptions come from the locale config, looked up by table, column and id. Each data namespace
 * wraps its own ListedTable. The experience functions share a single walk over the level rows, so
 * level, remainder and next step agree with each other.
 */
#include "medals/MedalTables.h"

#include "frame/Config_LocaleText.h"
#include "platform/Log.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

DecRecord::DecRecord(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid_ = std::to_string(id);
    name = Config_LocaleText::transConfig(table, 2, sid_);
    equipfor = intAt(f, 3);
    quality = intAt(f, 4);
    medalType = intAt(f, 5);
    buff = intAt(f, 6);
    buffValue = intAt(f, 7);
    exp = intAt(f, 8);
    icon = textAt(f, 9);
    desc = Config_LocaleText::transConfig(table, 10, sid_);
    collectid = intAt(f, 11);
    collectbuff = intAt(f, 12);
    collectbuffvalue = intAt(f, 13);
    desc_collect = Config_LocaleText::transConfig(table, 14, sid_);
    collecticon = textAt(f, 15);
}

MedalDecExpRow::MedalDecExpRow(const LibraryManager::Fields& f, const std::string&) {
    level = intAt(f, 1);
    key = level;
    // Columns 2 to 5 hold the steps for qualities 2 to 5, so exp[0] belongs to quality 2, the
    // offset stepOf subtracts.
    for (int i = 0; i < 4; ++i) exp[i] = intAt(f, 2 + i);
}

MedalDecSalvageRow::MedalDecSalvageRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    cost = intAt(f, 2);
    probability = intAt(f, 3);
}

MedalDecDropRow::MedalDecDropRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    for (int i = 0; i < 5; ++i) rnd[i] = intAt(f, 2 + i);
}

MedalRow::MedalRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, std::to_string(id));
    decorationType = intAt(f, 3);
    buff = intAt(f, 4);
    buffValue = intAt(f, 5);
    costType = intAt(f, 6);
    costStars = intAt(f, 7);
    costGold = intAt(f, 8);
    icon = textAt(f, 9);
}

namespace MedalDecDataLib {
using Table = ListedTable<DecRecord, "medalData.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

// The row is copied out, so a caller can fill in the owned fields without changing the shared
// table.
std::optional<DecRecord> getDataById(int id) {
    platform::Log::writef("MedalDecDataLib.getDataById {}", id);
    const DecRecord* r = Table::find(id);
    if (!r) return std::nullopt;
    return *r;
}

const std::map<int, DecRecord>& getDataList() { return Table::rows(); }
}  // namespace MedalDecDataLib

namespace MedalDecExpDataLib {
using Table = ListedTable<MedalDecExpRow, "medalexpData.txt">;

namespace {
// The walk of the level rows in ascending order: the remainder after the last row that left it
// at 0 or above, and the row at which it first turned negative (null when it never did).
struct Walk {
    long long remainder = 0;
    const MedalDecExpRow* stopped = nullptr;
    const MedalDecExpRow* last = nullptr;
};
// With steps 100, 200 and 300 for levels 1 to 3, 250 experience pays row 1, leaves 150 and stops
// at row 2. With 700 every row is paid, 100 remains and stopped stays null.
Walk walk(long long exp, int quality) {
    Walk w;
    w.remainder = exp;
    for (const auto& [level, row] : Table::rows()) {
        w.last = &row;
        const long long next = w.remainder - row.stepOf(quality);
        // Exactly 0 still counts as paid: 300 experience covers rows 1 and 2 and stops at row 3.
        if (next < 0) {
            w.stopped = &row;
            return w;
        }
        w.remainder = next;
    }
    return w;
}
}  // namespace

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

const MedalDecExpRow* getDataByLevel(int level) { return Table::find(level); }

int getLevelByExp(long long exp, int quality) {
    if (quality <= 1) return 1;
    // The stopping row is the first one not paid for, so the level reached is one below it; this
    // relies on levels without gaps. Stopping at row 1 would give 0, which the final clamp raises
    // to 1, and an empty table gives 1 as well.
    const Walk w = walk(exp, quality);
    // Past every row the experience covers the last level.
    const int level = w.stopped ? w.stopped->level - 1 : (w.last ? w.last->level : 1);
    return level < 1 ? 1 : level;
}

long long getCurrentLVLExp(long long exp, int quality) {
    // Quality 1 has no steps: it stays at level 1 with nothing gathered towards a next one.
    if (quality <= 1) return 0;
    return walk(exp, quality).remainder;
}

long long getExpForUpgradeByExp(long long exp, int quality) {
    if (quality <= 1) return 0;
    const Walk w = walk(exp, quality);
    // The unpaid row holds the full step, not what is still missing: 200 for 250 experience in the
    // example above.
    if (w.stopped) return w.stopped->stepOf(quality);
    return w.last ? w.last->stepOf(quality) : 0;
}

int getLevelUp(long long exp, long long added, int quality) {
    return getLevelByExp(exp + added, quality) - getLevelByExp(exp, quality);
}
}  // namespace MedalDecExpDataLib

namespace MedalDecSalvageDataLib {
using Table = ListedTable<MedalDecSalvageRow, "medalsalvageData.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

int getCostById(int scene) {
    // Scenes count from 0 and rows from 1, so scene 0 reads row 1.
    const MedalDecSalvageRow* r = Table::find(scene + 1);
    return r ? r->cost : 0;
}
}  // namespace MedalDecSalvageDataLib

namespace MedalDecDropDataLib {
using Table = ListedTable<MedalDecDropRow, "medaldropData.txt">;
void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

const MedalDecDropRow* getDataById(int id) { return Table::find(id); }
}  // namespace MedalDecDropDataLib
