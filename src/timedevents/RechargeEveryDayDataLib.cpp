#include "timedevents/RechargeEveryDayDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

RechargeEveryDayRow::RechargeEveryDayRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), recharge(intAt(f, 2)), giftid(intAt(f, 3)) {
    key = id;
}

namespace RechargeEveryDayDataLib {

namespace {
DataTable<RechargeEveryDayRow>& table() {
    static DataTable<RechargeEveryDayRow> t;
    return t;
}
}  // namespace

void load() {
    table().clear();
    LibraryManager::registerTable("rechargeEveryday.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }
const RechargeEveryDayRow* getItemById(int id) { return table().find(id); }
const std::map<int, RechargeEveryDayRow>& getItemList() { return table().rows(); }

}  // namespace RechargeEveryDayDataLib
