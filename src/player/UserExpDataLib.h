#pragma once
// The player level table, "exp.txt", one row per level.

#include "frame/DataTable.h"

#include <string>
#include <variant>

struct UserExpRow {
    UserExpRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int level = 0;
    int exp = 0;                  // experience from the level below to this one
    int poslevel = 0;             // line-up positions open (at most 9)
    int centerAddGold = 0;        // gold of one command-centre supply
    int yardNumLimit = 0;
    int shipFactorylvlLimit = 0;  // highest ship upgrade level
    int techLimit = 0;
    int partLevelLimit = 0;       // highest part upgrade level
    int restoreOil = 0;           // oil granted on reaching the level
    int speedUpLv = 0;            // highest replay speed: 1, 2 or 3
    std::string desc;             // locale
    int medalLevelLimit = 0;
    int captainLevelLimit = 0;
};

namespace UserExpDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);

// The level's row; past the top level the top level's row (logged), as that row covers every
// level above it; nothing for a level below the table or in a gap of it.
const UserExpRow* getDataBylevel(int level);
// The highest level the table has a row for; 0 for an empty table.
int getTopLevel();
// The exp of the next level's row: what the player needs to level up; 0 at the top level.
int getMaxExpByLevel(int level);
// The speedUpLv of the level's row; 0 (logged) when the level has no row.
int getSpeedUpLv(int level);

// true when the level's row allows the speed; otherwise the lowest level (scanning 1, 2, ...
// up to the first missing level) whose row has exactly that speed, or false.
using SpeedCheck = std::variant<bool, int>;
SpeedCheck checkSpeedUpLv(int level, int speed);

}  // namespace UserExpDataLib
