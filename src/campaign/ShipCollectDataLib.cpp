/*
 * Reads each row of the ship facts table by column position into a ShipCollectRow and answers
 * lookups by blueprint id. Loading, reading and finding go to the shared table template, so what
 * is special to this table lies in the row constructor. List columns pass through one helper that
 * also takes plain cells, and the weapon texts come from the locale files instead of the cells.
 */
#include "campaign/ShipCollectDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace ShipCollectDataLib {
namespace {
// A list column; a plain cell counts as a list of its one value.
std::vector<std::string> valuesAt(const LibraryManager::Fields& f, int column) {
    const LibraryManager::Field* field = LibraryManager::fieldAt(f, column);
    if (!field) return {};
    if (field->isList) return field->items;
    // An empty cell gives no values, not one empty string, so the list's size stays the number of
    // figures written.
    if (field->text.empty()) return {};
    return {field->text};
}
}  // namespace
}  // namespace ShipCollectDataLib

ShipCollectRow::ShipCollectRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = textAt(f, 2);
    order = intAt(f, 3);
    shipType = intAt(f, 4);
    norDrainage = intAt(f, 5);
    maxDrainage = intAt(f, 6);
    length = intAt(f, 7);
    width = intAt(f, 8);
    draught = intAt(f, 9);
    power = intAt(f, 10);
    speed = ShipCollectDataLib::valuesAt(f, 11);
    // Each entry yields one number, so range and speed keep their places in the list.
    for (const std::string& v : ShipCollectDataLib::valuesAt(f, 12)) durability.push_back(Convert::numberOr(v, 0));
    member = intAt(f, 13);
    plant = intAt(f, 14);
    // The locale key is the id cell's own text, not the parsed number turned back into text.
    const std::string sid = textAt(f, 1);
    weapon1 = Config_LocaleText::transConfig(table, 15, sid);
    weapon2 = Config_LocaleText::transConfig(table, 16, sid);
    weapon3 = Config_LocaleText::transConfig(table, 17, sid);
    weapon4 = Config_LocaleText::transConfig(table, 18, sid);
}

namespace ShipCollectDataLib {
using Table = ListedTable<ShipCollectRow, "shipCollectData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const ShipCollectRow* getShipDataById(int paperId) { return Table::find(paperId); }

}  // namespace ShipCollectDataLib
