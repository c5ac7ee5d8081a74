/*
 * Reads the skill table, one SkillRow per line of fields, and finds rows by skill id through the
 * shared table template.
 */
#include "battle/SkillDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

SkillRow::SkillRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    // The id is read first because the locale lookups for name and description are keyed by its
    // text.
    const std::string idText = std::to_string(id);
    name = Config_LocaleText::transConfig(table, 2, idText);
    desc = Config_LocaleText::transConfig(table, 3, idText);
    icon = textAt(f, 4);
    action = textAt(f, 5);
    quality = intAt(f, 6);
    skillType = intAt(f, 7);
    targetType = intAt(f, 8);
    actionRate = intAt(f, 9);
    hit = intAt(f, 10);
    damage = intAt(f, 11);
    criDmg = intAt(f, 12);
    cri = intAt(f, 13);
    buff = intAt(f, 14);
    level = intAt(f, 15);
    upLevel = intAt(f, 16);
    upgradeCostItem = intAt(f, 17);
    upgradeCostCount = intAt(f, 18);
    profMax = intAt(f, 19);
    atkType = intAt(f, 20);
    skillNameRes = listAt(f, 21);
    // Text that yields no list is taken as a single frame name, so a skill with one name picture
    // needs no list form; the shake column below gets the same treatment.
    if (skillNameRes.empty() && !textAt(f, 21).empty()) skillNameRes.push_back(textAt(f, 21));
    std::vector<std::string> shakes = listAt(f, 22);
    if (shakes.empty() && !textAt(f, 22).empty()) shakes.push_back(textAt(f, 22));
    for (const std::string& s : shakes) {
        // Entries that are not whole numbers are dropped without a gap: 10, x, 20 leaves 10 and
        // 20, so positions may differ from the cell's.
        if (auto v = Convert::asInt(s)) skillShake.push_back(*v);
    }
    plantUp = intAt(f, 23);
    bulletCount = intAt(f, 24);
    sound = textAt(f, 25);
    attackTimes = intAt(f, 26);
}

namespace SkillDataLib {
using Table = ListedTable<SkillRow, "skillData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const SkillRow* getSkillDataById(int id) { return Table::find(id); }

}  // namespace SkillDataLib
