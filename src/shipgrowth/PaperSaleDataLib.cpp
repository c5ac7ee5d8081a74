/*
 * Reads the paper yield of blueprints and looks it up by quality.
 */
#include "shipgrowth/PaperSaleDataLib.h"

using LibraryManager::intAt;

PaperSaleRow::PaperSaleRow(const LibraryManager::Fields& f, const std::string&) {
    quality = intAt(f, 1);
    // The quality doubles as the row's key, so the table is meant to hold one row per quality.
    key = quality;
    type = intAt(f, 2);
    count = intAt(f, 3);
}

namespace PaperSaleDataLib {
using Table = ListedTable<PaperSaleRow, "paperSaleData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const PaperSaleRow* getDataByQuality(int quality) { return Table::find(quality); }

}  // namespace PaperSaleDataLib
