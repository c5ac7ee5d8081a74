#pragma once
// The skill table, "skillData.txt", one row per skill level. The battle reads the columns of
// its replay (action, atkType to attackTimes); the others are kept so the table is whole.

#include "frame/DataTable.h"

#include <string>
#include <vector>

struct SkillRow {
    SkillRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    std::string desc;  // locale text of column 3
    std::string icon;
    std::string action;  // skill animation and its sheet; empty: no cut-in
    int quality = 0;
    int skillType = 0;
    int targetType = 0;
    int actionRate = 0;
    int hit = 0;
    int damage = 0;
    int criDmg = 0;
    int cri = 0;
    int buff = 0;
    int level = 0;
    int upLevel = 0;
    int upgradeCostItem = 0;
    int upgradeCostCount = 0;
    int profMax = 0;
    int atkType = 0;                         // 1 gunfire, 2 explosive (aircraft), 3 torpedo
    std::vector<std::string> skillNameRes;   // frames of the "skill_name" sheet
    std::vector<int> skillShake;             // shake times, hundredths of a second
    int plantUp = 0;                         // 1: aircraft take off first
    int bulletCount = 0;                     // bullets per target; 0 counts as 1
    std::string sound;                       // without ".mp3"
    int attackTimes = 0;                     // length of a multi-attack run
};

namespace SkillDataLib {

inline constexpr int ATK_TYPE_FIRE = 1;
inline constexpr int ATK_TYPE_EXPL = 2;
inline constexpr int ATK_TYPE_TORP = 3;

// Empty table; registers "skillData.txt" with the table loader.
void load();
void processData(const std::string& folder, const std::string& fileName);
const SkillRow* getSkillDataById(int id);

}  // namespace SkillDataLib
