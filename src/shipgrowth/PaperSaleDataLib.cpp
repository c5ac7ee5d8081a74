#include "shipgrowth/PaperSaleDataLib.h"

using LibraryManager::intAt;

PaperSaleRow::PaperSaleRow(const LibraryManager::Fields& f, const std::string&) {
    quality = intAt(f, 1);
    key = quality;
    type = intAt(f, 2);
    count = intAt(f, 3);
}

namespace PaperSaleDataLib {
namespace {
DataTable<PaperSaleRow>& table() {
    static DataTable<PaperSaleRow> t;
    return t;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    table().clear();
    LibraryManager::registerTable("paperSaleData.txt", processData);
}

const PaperSaleRow* getDataByQuality(int quality) { return table().find(quality); }

}  // namespace PaperSaleDataLib
