/*
 * Parses the rows of two stage tables and answers lookups by stage number. Both row types use
 * their id as the table key, so a lookup by stage is a lookup by key. The reward side also keeps a
 * chest list derived from its rows, and each parse of the reward file discards it so that the next
 * request rebuilds it.
 */
#include "guard/GuardTables.h"

#include "player/GiftDataLib.h"

#include <optional>

namespace {
// Every column of these tables is a whole number, rounded to the nearest, halves upward.
int whole(const LibraryManager::Fields& f, int column) { return LibraryManager::roundedIntAt(f, column); }
}  // namespace

DefenceStageRow::DefenceStageRow(const LibraryManager::Fields& f, const std::string&) {
    id = whole(f, 1);
    key = id;
    conditionsType = whole(f, 2);
    coefficient = whole(f, 3);
    boss = whole(f, 11);
}

DefenceStageRewardRow::DefenceStageRewardRow(const LibraryManager::Fields& f, const std::string&) {
    id = whole(f, 1);
    key = id;
    gold = whole(f, 2);
    drop = whole(f, 3);
}

namespace DefenceStageData {
using Table = ListedTable<DefenceStageRow, "defenceStageData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const DefenceStageRow* getDataById(int stage) { return Table::find(stage); }
}  // namespace DefenceStageData

namespace DefenceStageRewardData {
namespace {
struct State {
    DataTable<DefenceStageRewardRow> table;
    std::optional<std::vector<DefenceStageRewardLib>> drops;
};
State& st() {
    static State s;
    return s;
}
}  // namespace
void processData(const std::string& folder, const std::string& fileName) {
    st().table.processData(folder, fileName);
    // A list built from the earlier rows would otherwise outlive them.
    st().drops.reset();
}
void load() {
    st() = State{};
    LibraryManager::registerTable("defenceStageRewardData.txt", processData);
}
const DefenceStageRewardRow* getDataById(int stage) { return st().table.find(stage); }
const std::vector<DefenceStageRewardLib>& getDropList() {
    State& s = st();
    // The gift lists are fetched once, at this first build, so the gift table has to be loaded by
    // then.
    if (!s.drops) {
        s.drops.emplace();
        // The walk ends at the first missing number: with rows 1, 2 and 4, stage 4 is not reached.
        // A drop of -1 only skips that stage and the walk goes on.
        for (int stage = 1;; ++stage) {
            const DefenceStageRewardRow* row = s.table.find(stage);
            if (!row) break;
            if (row->drop != -1) s.drops->push_back({row->id, row->drop, GiftDataLib::getListByGiftId(row->drop)});
        }
    }
    return *s.drops;
}
}  // namespace DefenceStageRewardData
