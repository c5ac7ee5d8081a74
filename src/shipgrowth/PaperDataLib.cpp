/*
 * Turns table rows into PaperRow records and answers lookups by blueprint id through ListedTable.
 */
#include "shipgrowth/PaperDataLib.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

PaperRow::PaperRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    // Column 1 serves twice, as the blueprint id and as the key of its locale text.
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    quality = intAt(f, 3);
    shipId = intAt(f, 4);
    pieceId = intAt(f, 5);
    pieceCount = intAt(f, 6);
    shipType = intAt(f, 7);
    order = intAt(f, 9);
    buffType = intAt(f, 10);
    buffValue = intAt(f, 11);
    // Needs shipType read first, since the name is built from it: type 3 gives "paperIconType_3"
    // plus the suffix.
    icon = "paperIconType_" + std::to_string(shipType) + std::string(Config::RES_FORMAT);
}

namespace PaperDataLib {
using Table = ListedTable<PaperRow, "paperData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const PaperRow* getDataByPaperId(int id) { return Table::find(id); }
const std::map<int, PaperRow>& getPaperDataList() { return Table::rows(); }

}  // namespace PaperDataLib
