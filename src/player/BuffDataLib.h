#pragma once
// The buff catalogue, "buffData.txt", keyed by id. The name is the cell's own text.

#include "frame/DataTable.h"

#include <string>

struct BuffRow {
    BuffRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    std::string icon;
    int buffType1 = 0;
    int buffValue1 = 0;
    int buffType2 = 0;
    int buffValue2 = 0;
    int buffTime = 0;
};

namespace BuffDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const BuffRow* getBuffDataById(int id);
inline const BuffRow* getDataById(int id) { return getBuffDataById(id); }

}  // namespace BuffDataLib
