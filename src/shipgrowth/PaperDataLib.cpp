#include "shipgrowth/PaperDataLib.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace PaperDataLib {
namespace {
DataTable<PaperRow>& table() {
    static DataTable<PaperRow> t;
    return t;
}
}  // namespace
}  // namespace PaperDataLib

PaperRow::PaperRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    quality = intAt(f, 3);
    shipId = intAt(f, 4);
    pieceId = intAt(f, 5);
    pieceCount = intAt(f, 6);
    shipType = intAt(f, 7);
    order = intAt(f, 9);
    buffType = intAt(f, 10);
    buffValue = intAt(f, 11);
    icon = "paperIconType_" + std::to_string(shipType) + std::string(Config::RES_FORMAT);
}

namespace PaperDataLib {

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    table().clear();
    LibraryManager::registerTable("paperData.txt", processData);
}

const PaperRow* getDataByPaperId(int id) { return table().find(id); }
const std::map<int, PaperRow>& getPaperDataList() { return table().rows(); }

}  // namespace PaperDataLib
