/*
 * Keeps the rows of "vip.txt" in one shared state and answers questions about them by level.
 * load() empties that state and registers processData, which fills the table; until then every
 * lookup finds no row. The flag searches walk the levels upward from 1 and stop at the first
 * missing one.
 */
#include "channels/ViplDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/DataTable.h"
#include "player/PlayerOptData.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

VipLevelRow::VipLevelRow(const LibraryManager::Fields& f, const std::string& table)
    : level(intAt(f, 1)),
      costCash(intAt(f, 2)),
      dayBuyOilCnt(intAt(f, 3)),
      dayCenterAddCnt(intAt(f, 4)),
      dayCenterAddPer(intAt(f, 5)),
      daySpecialCnt(intAt(f, 6)),
      jjcgoumaicishu(intAt(f, 7)),
      autoShipUp(intAt(f, 8)),
      autoPartUp(intAt(f, 9)),
      autoChestOpen(intAt(f, 10)),
      saodangcishu(intAt(f, 12)),
      autoTenTrain(intAt(f, 13)),
      fiftyOpen(intAt(f, 14)),
      buyRefresh(intAt(f, 15)),
      buyChance(intAt(f, 16)),
      autoExplore(intAt(f, 17)),
      itemUseTen(intAt(f, 18)),
      freeRefresh(intAt(f, 19)),
      honour(intAt(f, 20)),
      freeChatTimes(intAt(f, 24)),
      robTen(intAt(f, 25)),
      spyFirstDiscount(intAt(f, 26)),
      addArenaTimes(intAt(f, 29)) {
    // The key repeats the level because lookups go by it. Column 11 is left out of the integers
    // above: it is the text column, asked for with the row's level as text.
    key = level;
    desc = Config_LocaleText::transConfig(table, 11, textAt(f, 1));
}

namespace {

struct State {
    DataTable<VipLevelRow> table;
    std::optional<int> autoTenTrain;
};
State& st() {
    static State s;
    return s;
}

// The flag must equal exactly 1. A gap ends the search: with rows 1, 2 and 4, a flag set only on 4
// is not found.
template <class Flag>
std::optional<int> lowestWith(Flag flag) {
    for (int level = 1;; ++level) {
        const VipLevelRow* row = st().table.find(level);
        if (!row) return std::nullopt;
        if (flag(*row) == 1) return level;
    }
}

}  // namespace

namespace ViplDataLib {

void load() {
    st() = State{};
    LibraryManager::registerTable("vip.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) {
    st().table.processData(folder, fileName);
    // New rows may move the lowest level, so the remembered answer must go with the old ones.
    st().autoTenTrain.reset();
}

const VipLevelRow* getDataBylevel(int level) { return st().table.find(level); }

int getMaxLevel() {
    int n = 0;
    while (st().table.find(n + 1)) ++n;
    return n;
}

std::optional<int> getautoShipUp() { return lowestWith([](const VipLevelRow& r) { return r.autoShipUp; }); }
std::optional<int> getautoPartUp() { return lowestWith([](const VipLevelRow& r) { return r.autoPartUp; }); }

std::optional<int> getautoTenTrain() {
    // Only a found level is remembered; while no row has the flag, each call searches again.
    if (!st().autoTenTrain) st().autoTenTrain = lowestWith([](const VipLevelRow& r) { return r.autoTenTrain; });
    return st().autoTenTrain;
}

const VipLevelRow* current() { return getDataBylevel(PlayerOptData::getViplevel()); }

}  // namespace ViplDataLib
