#include "luckydraws/LadyLuckDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

LadyLuckRow::LadyLuckRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), lotterycount(intAt(f, 2)), type(intAt(f, 3)), item(intAt(f, 4)), count(intAt(f, 5)) {
    key = id;
}

namespace {

DataTable<LadyLuckRow>& table() {
    static DataTable<LadyLuckRow> t;
    return t;
}

}  // namespace

namespace LadyLuckDataLib {

void load() {
    table().clear();
    LibraryManager::registerTable("Ladyluck.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

const std::map<int, LadyLuckRow>& getList() { return table().rows(); }

}  // namespace LadyLuckDataLib
