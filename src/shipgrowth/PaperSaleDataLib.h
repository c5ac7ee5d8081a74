#pragma once
// The research yield of blueprints by quality, "paperSaleData.txt": which paper a copy gives and
// how much. The shipyard's research sums it; the retire preview reads it for the blueprint
// currency a retirement returns.

#include "frame/DataTable.h"

#include <string>

struct PaperSaleRow {
    PaperSaleRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int quality = 0;
    int type = 0;   // 1 junior paper, any other value senior paper
    int count = 0;  // paper per blueprint copy
};

namespace PaperSaleDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const PaperSaleRow* getDataByQuality(int quality);

}  // namespace PaperSaleDataLib
