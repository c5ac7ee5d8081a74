#include "timedevents/ValentineDisplayDataLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;

ValentineDisplayRow::ValentineDisplayRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), type(intAt(f, 2)), item(intAt(f, 3)), count(intAt(f, 4)) {
    key = id;
}

namespace ValentineDisplayDataLib {

namespace {
DataTable<ValentineDisplayRow>& table() {
    static DataTable<ValentineDisplayRow> t;
    return t;
}
}  // namespace

void load() {
    table().clear();
    LibraryManager::registerTable("valentineDisplay.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }
const ValentineDisplayRow* getAwardDataById(int id) { return table().find(id); }
const std::map<int, ValentineDisplayRow>& getAwardList() { return table().rows(); }

}  // namespace ValentineDisplayDataLib
