#pragma once
// The Valentine gifts ("valentine.txt"): one row per gift type 1 to 3, its diamond price and the
// widths of the draw bands that pick the figure's cosmetic effect. The server decides the rest.

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct ValentineRow {
    ValentineRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int costRose = 0;
    int costGem = 0;
    int dropId = 0;
    int dropNum = 0;
    int actChance1 = 0;
    int actChance2 = 0;
    int actChance3 = 0;
};

namespace ValentineDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const ValentineRow* getDataById(int id);
const std::map<int, ValentineRow>& getData();
}  // namespace ValentineDataLib
