#pragma once
// The six tables of the cross-server camp battle: its settings ("globalCampBattleBaseData.txt",
// one row, id 1), its port map ("globalCampBattleMapData.txt", the columns of the camp battle's
// map), the merit-rank rewards per battlefield ("globalCampBattleScoreData.txt"), the extra merit
// of the first attacks ("globalCampBattleLimitScoreData.txt"), the buffs a run of losses earns
// ("globalCampBattleBuffData.txt") and the level brackets that pick a player's battle centre and
// battlefield ("globalCampBattleLevel.txt"). The computer fleets' names are the camp battle's.

#include "campbattle/CampBattleTables.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The camp battle's settings in a column layout of its own, with two more fields.
struct GlobalCampBattleBaseRow : CampBattleBaseRow {
    GlobalCampBattleBaseRow() = default;
    GlobalCampBattleBaseRow(const LibraryManager::Fields& fields, const std::string& table);
    std::vector<std::string> rankreward;  // the end summary's two camp-reward lines
    int killTimeBuff = 0;                 // losses of the fleet that earn one buff
};

struct GlobalCampBattleScoreRow {
    GlobalCampBattleScoreRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;                      // merit rank; 0 stands for every rank after the last row
    std::vector<std::string> gold;   // one item per battlefield
    std::vector<std::string> score;  // one item per battlefield, 0 none
};

struct GlobalCampBattleBuffRow {
    GlobalCampBattleBuffRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;
    int effectType = 0;  // 1: hundredths of a percent, 2: as sent
    int numType = 0;     // 0 or below "-", above "+"
};

struct GlobalCampBattleLevelRow {
    GlobalCampBattleLevelRow(const LibraryManager::Fields& fields, int key);
    int key = 0;       // running number in file order, from 1
    int serverid = 0;  // the battle centre; its hundreds are the channel served
    int startLevel = 0;
    int endLevel = 0;  // inclusive
    int battlefield = 0;
    mutable bool isMax = false;  // the channel's last bracket, set by the two lookups
};

// A bracket and its position (from 1) in its channel's list.
struct GlobalCampBattleLevel {
    const GlobalCampBattleLevelRow* row = nullptr;
    int position = 0;
};

// A reward tier of one battlefield: ranks min to max; min 0 stands for every rank after max.
struct GlobalCampBattleRewardTier {
    int min = 0;
    int max = 0;
    int gold = 0;
    int score = 0;
    bool operator==(const GlobalCampBattleRewardTier&) const = default;
};

using GlobalCampBattleBaseDataLib =
    CampBattleSettings<GlobalCampBattleBaseRow, "globalCampBattleBaseData.txt", "GlobalCampBattleBaseDataLib">;
using GlobalCampBattleMapDataLib = CampBattleTable<CampBattleMapRow, "globalCampBattleMapData.txt">;
// Loaded at start; the cross-server fight result reads the camp battle's extra merit.
using GlobalCampBattleLimitScoreDataLib = CampBattleTable<CampBattleLimitScoreRow, "globalCampBattleLimitScoreData.txt">;
using GlobalCampBattleBuffDataLib = CampBattleTable<GlobalCampBattleBuffRow, "globalCampBattleBuffData.txt">;

namespace GlobalCampBattleScoreDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GlobalCampBattleScoreRow* getDataById(int rank);
// The file holds row 0 and row 1 (the loader logs a file that does not).
bool isComplete();
// Consecutive ranks of equal gold grouped into tiers, then the tier of every later rank.
// Empty while the file is not complete.
std::vector<GlobalCampBattleRewardTier> getListByBattleField(int battlefield);
}  // namespace GlobalCampBattleScoreDataLib

namespace GlobalCampBattleLevelDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GlobalCampBattleLevelRow* getDataById(int centreId);
// The brackets of a channel, in file order.
std::vector<const GlobalCampBattleLevelRow*> getLevelList(int channel);
// The bracket of the player's channel holding the level; sets isMax when it is the last.
std::optional<GlobalCampBattleLevel> getCurrentLevel(int level);
// The bracket of the player's channel run by the centre; sets the channel's last bracket's isMax.
std::optional<GlobalCampBattleLevel> getCurrentLevelByCenterId(int centreId);
// "20-39 levels", or "60 and above" for a bracket whose isMax is set.
std::string bracketText(const GlobalCampBattleLevelRow& row);
}  // namespace GlobalCampBattleLevelDataLib
