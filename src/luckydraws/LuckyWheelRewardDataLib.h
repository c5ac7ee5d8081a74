#pragma once
// The three wheels of the lucky wheel ("LuckyWheelReward.txt"): today's recharge each needs and
// the reward pool whose rows are its ten slots.

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct LuckyWheelRewardRow {
    LuckyWheelRewardRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;  // 1 bronze, 2 silver, 3 gold
    int rechargeCount = 0;
    int dropid = 0;
};

namespace LuckyWheelRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const LuckyWheelRewardRow* getDataByid(int id);
const std::map<int, LuckyWheelRewardRow>& getDataList();
}  // namespace LuckyWheelRewardDataLib
