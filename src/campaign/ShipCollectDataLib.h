#pragma once
// The ship facts of the atlas, "shipCollectData.txt": displacement, dimensions, power, speeds,
// endurance, crew, aircraft and weapons of each ship class, keyed by blueprint id.

#include "frame/DataTable.h"

#include <string>
#include <vector>

struct ShipCollectRow {
    ShipCollectRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;        // blueprint id
    std::string name;  // the cell as written; the atlas shows the blueprint's name
    int order = 0;
    int shipType = 0;  // 1 to 8; 8 (submarine) has surfaced and submerged figures
    int norDrainage = 0;
    int maxDrainage = 0;
    int length = 0;
    int width = 0;
    int draught = 0;
    int power = 0;
    std::vector<std::string> speed;  // surfaced, submerged
    std::vector<double> durability;  // range, at speed
    int member = 0;
    int plant = 0;  // aircraft carried; 0 for none
    // Locale texts of columns 15 to 18 by row id; the key itself when the locale files lack it.
    std::string weapon1, weapon2, weapon3, weapon4;
};

namespace ShipCollectDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const ShipCollectRow* getShipDataById(int paperId);

}  // namespace ShipCollectDataLib
