#pragma once
// Virtual goods that exist only as amounts (drop type 8), "virtualData.txt", keyed by id.

#include "frame/DataTable.h"

#include <string>

struct VirtualRow {
    VirtualRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale
    int quality = 0;
    int type = 0;      // 8: military-rank honour
    int value = 0;
    std::string icon;
    std::string desc;  // locale
};

namespace VirtualDataLib {

inline constexpr int TYPE_MILITARY_HONOUR = 8;
// The row shown as the senior-paper cost of a remould.
inline constexpr int ID_SENIOR_PAPER = 27;

void load();
void processData(const std::string& folder, const std::string& fileName);
const VirtualRow* getDataById(int id);

}  // namespace VirtualDataLib
