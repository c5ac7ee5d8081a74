#pragma once
// The area table, "areaData.txt": one row per sea area of the campaign.

#include "frame/DataTable.h"

#include <string>

struct AreaRow {
    AreaRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // title of the campaign map
    std::string icon;
    std::string desc;
    double posX = 0;
    double posY = 0;  // measured downward
};

namespace AreaDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const AreaRow* getDataById(int id);

}  // namespace AreaDataLib
