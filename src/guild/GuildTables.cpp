/*
 * Reads the guild level and donation tables and answers lookups by level or tier. The row
 * constructors take their fields by position, starting at 1, and every lookup goes through walk(),
 * which climbs the keys from 1.
 */
#include "guild/GuildTables.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

GuildLevelRow::GuildLevelRow(const LibraryManager::Fields& f, const std::string&) {
    level = intAt(f, 1);
    key = level;
    exp = intAt(f, 2);
    count = intAt(f, 3);
}

GuildContributeRow::GuildContributeRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    name = textAt(f, 2);
    costType = intAt(f, 3);
    costValue = intAt(f, 4);
    addGuildExp = intAt(f, 5);
    addGuildPoint = intAt(f, 6);
}

namespace {

// The row of the key when every key from 1 up to it has a row.
template <class Row>
const Row* walk(const DataTable<Row>& t, int key) {
    if (key < 1) return nullptr;
    // Stops at the first missing key: with rows 1, 2 and 4, asking for 4 gives null.
    for (int k = 1; const Row* r = t.find(k); ++k)
        if (k == key) return r;
    return nullptr;
}

}  // namespace

namespace GuildDataLib {
namespace {
using Table = ListedTable<GuildLevelRow, "guild.txt">;
}  // namespace

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

void load() { Table::load(); }

// A row holds the exp that reaches its own level, so the next level's row is read: level 3 takes
// row 4. getCountByLevel reads the level's own row.
std::optional<int> getExpByLevel(int level) {
    const GuildLevelRow* r = walk(Table::store(), level + 1);
    return r ? std::optional<int>(r->exp) : std::nullopt;
}

std::optional<int> getCountByLevel(int level) {
    const GuildLevelRow* r = walk(Table::store(), level);
    return r ? std::optional<int>(r->count) : std::nullopt;
}

}  // namespace GuildDataLib

namespace GuildContributeDataLib {
namespace {
using Table = ListedTable<GuildContributeRow, "guildContribute.txt">;
}  // namespace

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

void load() { Table::load(); }

// The pointer leads into the table itself; null for an unknown tier.
const GuildContributeRow* getDataById(int id) { return walk(Table::store(), id); }

}  // namespace GuildContributeDataLib
