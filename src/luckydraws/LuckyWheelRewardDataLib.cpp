/*
 * Reads each wheel row from fields 1 to 3 and passes loading and lookups on to one shared
 * ListedTable, which is bound to the file name.
 */
#include "luckydraws/LuckyWheelRewardDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

LuckyWheelRewardRow::LuckyWheelRewardRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), rechargeCount(intAt(f, 2)), dropid(intAt(f, 3)) {
    // The key repeats the id from field 1, the number getDataByid searches by.
    key = id;
}

namespace LuckyWheelRewardDataLib {

using Table = ListedTable<LuckyWheelRewardRow, "LuckyWheelReward.txt">;

void load() { Table::load(); }
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
const LuckyWheelRewardRow* getDataByid(int id) { return Table::find(id); }
const std::map<int, LuckyWheelRewardRow>& getDataList() { return Table::rows(); }

}  // namespace LuckyWheelRewardDataLib
