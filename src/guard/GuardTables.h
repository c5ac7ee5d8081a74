#pragma once
// The oil field's two static tables: the defence stages ("defenceStageData.txt": clear condition
// and enemy flagship) and their rewards ("defenceStageRewardData.txt": gold and chest). Loaded
// once at start; a stage number without a row means the run has no further stage.

#include "frame/DataTable.h"

#include <vector>

struct GiftRow;

struct DefenceStageRow {
    DefenceStageRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int conditionsType = 0;  // -1, 1, 2 or 3
    int coefficient = 0;     // the number in the condition's text
    int boss = 0;            // NpcDataLib id of the enemy flagship
};

namespace DefenceStageData {
void load();
void processData(const std::string& folder, const std::string& fileName);
const DefenceStageRow* getDataById(int stage);
}  // namespace DefenceStageData

struct DefenceStageRewardRow {
    DefenceStageRewardRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int gold = 0;
    int drop = -1;  // gift id of the stage's chest; -1 none
};

// One stage's chest: the stage, its gift and the gift's rewards.
struct DefenceStageRewardLib {
    int id = 0;
    int drop = 0;
    std::vector<const GiftRow*> itemData;
};

namespace DefenceStageRewardData {
void load();
void processData(const std::string& folder, const std::string& fileName);
const DefenceStageRewardRow* getDataById(int stage);
// The chests of the unbroken run of stages from 1, by stage; built at the first call and kept.
const std::vector<DefenceStageRewardLib>& getDropList();
}  // namespace DefenceStageRewardData
