/*
 * Keeps the rows of the science table, filled through the handler that load() registers, and hands
 * out pointers and references into them instead of copies.
 */
#include "harbour/ScienceLib.h"

#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace {
DataTable<ScienceRow>& table() {
    static DataTable<ScienceRow> t;
    return t;
}
}  // namespace

ScienceRow::ScienceRow(const LibraryManager::Fields& f, const std::string& tableName) : id(intAt(f, 1)) {
    key = id;
    const std::string sid = std::to_string(id);
    // Name and description are looked up in the locale texts by table, column and id, while the
    // icon is read straight from column 4.
    name = Config_LocaleText::transConfig(tableName, 2, sid);
    desc = Config_LocaleText::transConfig(tableName, 3, sid);
    icon = textAt(f, 4);
}

namespace ScienceLib {

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    table().clear();
    LibraryManager::registerTable("science.txt", processData);
}

const std::map<int, ScienceRow>& getScienceList() { return table().rows(); }
const ScienceRow* getScienceDataByid(int id) { return table().find(id); }

std::vector<const ScienceRow*> inOrder() {
    std::vector<const ScienceRow*> out;
    // A gap ends the list: ids 1, 2 and 4 give 1 and 2, and a table without id 1 gives an empty
    // list.
    for (int id = 1;; ++id) {
        const ScienceRow* r = table().find(id);
        if (!r) break;
        out.push_back(r);
    }
    return out;
}

}  // namespace ScienceLib
