#pragma once
// The science table, "science.txt": one row per science, keyed by id.

#include "frame/DataTable.h"

#include <map>
#include <string>

struct ScienceRow {
    ScienceRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale
    std::string desc;  // locale; no screen shows it
    std::string icon;  // picture under RES_ICON_PATH
};

namespace ScienceLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<int, ScienceRow>& getScienceList();
const ScienceRow* getScienceDataByid(int id);
// The sciences in id order from 1 up to the first missing id.
std::vector<const ScienceRow*> inOrder();

}  // namespace ScienceLib
