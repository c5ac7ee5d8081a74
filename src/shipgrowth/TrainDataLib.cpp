/*
 * Parses the rows of the training table and hands them out by id through a shared listed-table
 * template.
 */
#include "shipgrowth/TrainDataLib.h"

#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;

// The column counter runs on from 3 through both pointer lists: the numbers take columns 3 to 14,
// the raw cells 15 to 22. Moving an entry in a list therefore changes which column it reads.
TrainRow::TrainRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, std::to_string(id));
    int* cols[] = {&costItem, &costItemCount, &costType, &costCredit, &hpLmt,  &atkLmt,
                   &fireDefLmt, &explosionDefLmt, &hpMin, &atkMin, &fireDefMin, &explosionDefMin};
    int column = 3;
    for (int* c : cols) *c = intAt(f, column++);
    LibraryManager::Field* raw[] = {&hpRange,      &hpRandom,      &atkRange,          &atkRandom,
                                    &fireDefRange, &fireDefRandom, &explosionDefRange, &explosionDefRandom};
    for (LibraryManager::Field* r : raw) {
        // A missing cell leaves its field at the default, while the counter still advances, so
        // later cells keep their places.
        if (const LibraryManager::Field* cell = LibraryManager::fieldAt(f, column)) *r = *cell;
        ++column;
    }
}

namespace TrainDataLib {
using Table = ListedTable<TrainRow, "trainData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const TrainRow* getDataById(int id) { return Table::find(id); }

}  // namespace TrainDataLib
