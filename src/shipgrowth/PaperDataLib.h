#pragma once
// The blueprint table, "paperData.txt": one row per blueprint with its ship, pieces, compose
// order and the collection bonus the atlas grants.

#include "frame/DataTable.h"

#include <map>
#include <string>

struct PaperRow {
    PaperRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    int quality = 0;   // 1 to 6
    int shipId = 0;
    int pieceId = 0;  // 0: no pieces
    int pieceCount = 0;
    int shipType = 0;  // 1 to 8
    int order = 0;
    int buffType = 0;
    int buffValue = 0;
    std::string icon;  // "paperIconType_" + shipType + the picture suffix
};

namespace PaperDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const PaperRow* getDataByPaperId(int id);
const std::map<int, PaperRow>& getPaperDataList();

}  // namespace PaperDataLib
