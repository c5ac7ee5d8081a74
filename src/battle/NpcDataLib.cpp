/*
 * Turns the rows of the computer-ship table into NpcRow records and looks them up by id, with load
 * and processData passing straight to the shared table template.
 */
#include "battle/NpcDataLib.h"

#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;

NpcRow::NpcRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    modelId = intAt(f, 2);
    name = Config_LocaleText::transConfig(table, 3, std::to_string(id));
    // The order of this list is the column order, 4 to 23: shipType reads column 4, hp column 12
    // and activeSkill column 23. A field inserted or moved here shifts each one after it.
    int* cols[] = {&shipType, &country, &level,    &quality,  &fireAtk,  &explAtk,  &fireDef,
                   &explDef,  &hp,      &spd,      &hit,      &eva,      &cri,      &deCri,
                   &criDmg,   &skillUse, &skillDmg, &skillHit, &normalSkill, &activeSkill};
    int column = 4;
    for (int* c : cols) *c = intAt(f, column++);
}

namespace NpcDataLib {
using Table = ListedTable<NpcRow, "npcData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const NpcRow* getDataById(int id) { return Table::find(id); }

}  // namespace NpcDataLib
