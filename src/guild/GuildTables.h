#pragma once
// The guild's static tables: per guild level the exp that reaches it and the member limit
// ("guild.txt"), and the three donation tiers ("guildContribute.txt"). Both are keyed 1, 2, 3 ...
// and read upward from 1: a row after a gap in the keys is never found.

#include "frame/LibraryManager.h"

#include <optional>
#include <string>

struct GuildLevelRow {
    GuildLevelRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int level = 0;
    int exp = 0;    // guild exp needed to reach this level
    int count = 0;  // member limit at this level
};

struct GuildContributeRow {
    GuildContributeRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;  // tier, the type of DceGuildDonate
    std::string name;
    int costType = 0;
    int costValue = 0;
    int addGuildExp = 0;
    int addGuildPoint = 0;
};

namespace GuildDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The exp the guild needs for its next level; none at the top level.
std::optional<int> getExpByLevel(int level);
// The member limit at that level; none for a level without a row.
std::optional<int> getCountByLevel(int level);
}  // namespace GuildDataLib

namespace GuildContributeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GuildContributeRow* getDataById(int id);
}  // namespace GuildContributeDataLib
