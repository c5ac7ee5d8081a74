#pragma once
// The training table, "trainData.txt": one row per training kind (1 to 3) with its item, its
// currency and the caps of the trained bonuses. The training screen reads its costs and caps; the
// retire preview reads row 1's item.

#include "frame/DataTable.h"

#include <string>

struct TrainRow {
    TrainRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    int costItem = 0;
    int costItemCount = 0;
    int costType = 0;  // 1 gold, 2 diamonds, 3 technology points, 4 oil
    int costCredit = 0;
    int hpLmt = 0, atkLmt = 0, fireDefLmt = 0, explosionDefLmt = 0;
    int hpMin = 0, atkMin = 0, fireDefMin = 0, explosionDefMin = 0;
    // Columns 15 to 22, kept as written.
    LibraryManager::Field hpRange, hpRandom, atkRange, atkRandom, fireDefRange, fireDefRandom, explosionDefRange,
        explosionDefRandom;
};

namespace TrainDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const TrainRow* getDataById(int id);

}  // namespace TrainDataLib
