#include "luckydraws/LuckyWheelRewardDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

LuckyWheelRewardRow::LuckyWheelRewardRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), rechargeCount(intAt(f, 2)), dropid(intAt(f, 3)) {
    key = id;
}

namespace LuckyWheelRewardDataLib {

namespace {
DataTable<LuckyWheelRewardRow>& table() {
    static DataTable<LuckyWheelRewardRow> t;
    return t;
}
}  // namespace

void load() {
    table().clear();
    LibraryManager::registerTable("LuckyWheelReward.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }
const LuckyWheelRewardRow* getDataByid(int id) { return table().find(id); }
const std::map<int, LuckyWheelRewardRow>& getDataList() { return table().rows(); }

}  // namespace LuckyWheelRewardDataLib
