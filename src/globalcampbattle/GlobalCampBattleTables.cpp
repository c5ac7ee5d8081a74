/*
 * Turns rows of the text tables into typed records by column number and answers lookups on them.
 * Score rows and level brackets sit in one file-wide store, which processData() fills once load()
 * has registered the file; before that the lookups find nothing. Lookups return pointers into the
 * store, so callers must not keep them across a reload. A bracket's battlefield is the position,
 * from 1, that picks the gold and score out of each rank's lists.
 */
#include "globalcampbattle/GlobalCampBattleTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/DataTable.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"

using LibraryManager::intAt;
using LibraryManager::listAt;

namespace {

// Item `position` (from 1) of a list cell as a whole number; 0 when the list is shorter.
int itemAt(const std::vector<std::string>& items, int position) {
    // With two items, position 2 reads index 1 and position 3 gives 0. The size is cast so that a
    // negative position compares as a signed number.
    if (position < 1 || position > static_cast<int>(items.size())) return 0;
    return Convert::intOr(items[static_cast<size_t>(position - 1)]);
}

struct Tables {
    DataTable<GlobalCampBattleScoreRow> score;
    std::vector<GlobalCampBattleLevelRow> level;  // file order
};

Tables& t() {
    static Tables s;
    return s;
}

}  // namespace

// The numbers are the file's columns; 6, 7, 12 to 16 and 20 are not read. A column inserted in the
// file shifts all the numbers behind it.
GlobalCampBattleBaseRow::GlobalCampBattleBaseRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    reqLevel = intAt(f, 2);
    beginDay = intAt(f, 3);
    startTime = listAt(f, 4);
    endTime = listAt(f, 5);
    battleCD = intAt(f, 8);
    moveCD = intAt(f, 9);
    deadCD = intAt(f, 10);
    clearCDCost = intAt(f, 11);
    rankreward = listAt(f, 17);
    openDay = listAt(f, 18);
    killTimeBuff = intAt(f, 19);
    detectTime = intAt(f, 21);
    detectCost = intAt(f, 22);
    bloodTimes = intAt(f, 23);
    bloodCost = intAt(f, 24);
    bloodCostPlus = intAt(f, 25);
    bloodCostMorale = intAt(f, 26);
}

GlobalCampBattleScoreRow::GlobalCampBattleScoreRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), gold(listAt(f, 2)), score(listAt(f, 3)) {
    key = id;
}

GlobalCampBattleBuffRow::GlobalCampBattleBuffRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), effectType(intAt(f, 4)), numType(intAt(f, 6)) {
    key = id;
    // The name comes from the locale texts, under the table, column 2 and the row's id, not from
    // the row's own cell.
    name = Config_LocaleText::transConfig(table, 2, std::to_string(id));
}

GlobalCampBattleLevelRow::GlobalCampBattleLevelRow(const LibraryManager::Fields& f, int k)
    : key(k), serverid(intAt(f, 1)), startLevel(intAt(f, 2)), endLevel(intAt(f, 3)), battlefield(intAt(f, 5)) {}

namespace GlobalCampBattleScoreDataLib {
void load() {
    t().score.clear();
    LibraryManager::registerTable("globalCampBattleScoreData.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) {
    t().score.processData(folder, fileName);
    // The reward list reads both: without them it shows no tiers rather than made-up ones.
    if (!isComplete()) platform::Log::write("GlobalCampBattleScoreDataLib: rows 0 and 1 are required");
}
const GlobalCampBattleScoreRow* getDataById(int rank) { return t().score.find(rank); }
bool isComplete() { return t().score.find(0) && t().score.find(1); }
std::vector<GlobalCampBattleRewardTier> getListByBattleField(int battlefield) {
    std::vector<GlobalCampBattleRewardTier> tiers;
    if (!isComplete()) return tiers;
    // Walks the ranks from 1 and stops at the first one missing, so rows behind a gap are not
    // shown. Gold of 500, 300, 300 and 100 gives the tiers 1-1, 2-3 and 4-4.
    for (int r = 1; const GlobalCampBattleScoreRow* row = t().score.find(r); ++r) {
        const int g = itemAt(row->gold, battlefield);
        const int s = itemAt(row->score, battlefield);
        // Only the gold is compared; a tier carries the score of its first rank.
        if (tiers.empty() || tiers.back().gold != g) tiers.push_back({r, r, g, s});
        else tiers.back().max = r;
    }
    // isComplete() has vouched for rows 0 and 1, so rest is not null and there is at least one
    // tier for back(). After last rank 4 this adds min 0, max 4.
    const GlobalCampBattleScoreRow* rest = t().score.find(0);
    tiers.push_back({0, tiers.back().max, itemAt(rest->gold, battlefield), itemAt(rest->score, battlefield)});
    return tiers;
}
}  // namespace GlobalCampBattleScoreDataLib

namespace GlobalCampBattleLevelDataLib {
void load() {
    t().level.clear();
    LibraryManager::registerTable("globalCampBattleLevel.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) {
    // Emptied here as well as in load(), so reading the file again replaces the brackets and does
    // not double them. Pointers taken earlier are void from here on.
    t().level.clear();
    int key = 0;
    for (const LibraryManager::Fields& f : LibraryManager::parse(folder, fileName).rows) t().level.emplace_back(f, ++key);
}
// Searches the brackets of all channels, unlike the two lookups below, and the first match wins.
const GlobalCampBattleLevelRow* getDataById(int centreId) {
    for (const GlobalCampBattleLevelRow& row : t().level)
        if (row.serverid == centreId) return &row;
    return nullptr;
}
std::vector<const GlobalCampBattleLevelRow*> getLevelList(int channel) {
    std::vector<const GlobalCampBattleLevelRow*> out;
    // Whole division: 301 and 399 both belong to channel 3, and 400 to channel 4.
    for (const GlobalCampBattleLevelRow& row : t().level)
        if (row.serverid / 100 == channel) out.push_back(&row);
    return out;
}
std::optional<GlobalCampBattleLevel> getCurrentLevel(int level) {
    const auto list = getLevelList(PlayerOptData::getChannel());
    for (size_t i = 0; i < list.size(); ++i) {
        // Both ends count, so with brackets 20-39 and 40-59, level 39 gets the first. Should
        // brackets overlap, the earlier one in the file is taken.
        if (list[i]->startLevel <= level && list[i]->endLevel >= level) {
            // isMax is mutable, so it can be set through the const row; in a list of three, i = 2
            // marks it. The mark stays on the stored row until the table is read again.
            if (i + 1 == list.size()) list[i]->isMax = true;
            return GlobalCampBattleLevel{list[i], static_cast<int>(i + 1)};
        }
    }
    return std::nullopt;
}
// Marks the channel's last bracket even when the centre is not found. The loop runs to the end, so
// of several rows with the same centre the last is returned.
std::optional<GlobalCampBattleLevel> getCurrentLevelByCenterId(int centreId) {
    const auto list = getLevelList(PlayerOptData::getChannel());
    std::optional<GlobalCampBattleLevel> found;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->serverid == centreId) found = GlobalCampBattleLevel{list[i], static_cast<int>(i + 1)};
    if (!list.empty()) list.back()->isMax = true;
    return found;
}
std::string bracketText(const GlobalCampBattleLevelRow& row) {
    // Depends on a lookup having marked the row; an unmarked row is written as a range with both
    // its levels.
    if (row.isMax) return Config_LocaleText::lang("ui_globalCampBattle_RewardPanel_max", row.startLevel);
    return std::to_string(row.startLevel) + "-" + std::to_string(row.endLevel) +
           Config_LocaleText::lang("ui_globalCampBattle_RewardPanel_ji");
}
}  // namespace GlobalCampBattleLevelDataLib
