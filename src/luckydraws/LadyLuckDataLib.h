#pragma once
// "Ladyluck.txt": the lucky goddess's four cumulative-draw rewards, keyed by id (1 to 4, the card
// on the reward screen and the index sent to claim it).

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct LadyLuckRow {
    LadyLuckRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int lotterycount = 0;  // cumulative draws at which it is earned
    int type = 0;
    int item = 0;
    int count = 0;
};

namespace LadyLuckDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<int, LadyLuckRow>& getList();

}  // namespace LadyLuckDataLib
