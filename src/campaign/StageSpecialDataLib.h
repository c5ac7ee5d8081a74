#pragma once
// The special stage table, "stageSpecialData.txt": one elite stage per campaign (id 100000 +
// campaign) and the challenge hub's pirate and transport targets (other ids).

#include "frame/DataTable.h"

#include <optional>
#include <string>
#include <vector>

struct StageSpecialRow {
    StageSpecialRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int reqStage = 0;  // campaign stage: won-list id before its unlock show; hub target: level
    int costOil = 0;
    int exp = 0;
    int gold = 0;
    std::string dropItem;
    std::vector<std::string> itemType;
    std::vector<std::string> itemId;
    std::string name;
    int modelId = 0;
    int quality = 0;
    std::string desc;
    int dayAtkCount = 0;  // -1: no limit
    std::vector<std::string> weather;
    int background = 0;
};

namespace StageSpecialDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const StageSpecialRow* getDataById(int id);
const StageSpecialRow* getFirstData();
int getCampaignIdBySpecialId(int id);
int getCampaignIdBySpecialId(const std::string& id);
const StageSpecialRow* getDataByCampaignId(int campaign);

}  // namespace StageSpecialDataLib
