#include "campaign/AreaDataLib.h"

#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::numberAt;
using LibraryManager::textAt;

AreaRow::AreaRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = std::to_string(id);
    name = Config_LocaleText::transConfig(table, 2, sid);
    icon = textAt(f, 3);
    desc = Config_LocaleText::transConfig(table, 4, sid);
    posX = numberAt(f, 5);
    posY = numberAt(f, 6);
}

namespace AreaDataLib {
using Table = ListedTable<AreaRow, "areaData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const AreaRow* getDataById(int id) { return Table::find(id); }

}  // namespace AreaDataLib
