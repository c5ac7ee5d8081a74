#pragma once
// The computer-ship table, "npcData.txt": looks, name and class of every ship the computer
// fields. Read by the battle and by the oil-field, arena, duel and plunder screens.

#include "frame/DataTable.h"

#include <string>

struct NpcRow {
    NpcRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int modelId = 0;
    std::string name;  // locale text of column 3
    int shipType = 0;
    int country = 0;
    int level = 0;
    int quality = 0;
    int fireAtk = 0;
    int explAtk = 0;
    int fireDef = 0;
    int explDef = 0;
    int hp = 0;
    int spd = 0;
    int hit = 0;
    int eva = 0;
    int cri = 0;
    int deCri = 0;
    int criDmg = 0;
    int skillUse = 0;
    int skillDmg = 0;
    int skillHit = 0;
    int normalSkill = 0;
    int activeSkill = 0;
};

namespace NpcDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const NpcRow* getDataById(int id);

}  // namespace NpcDataLib
