/*
 * Reads the rows for pieces, exchange offers and exchange percentages from their text tables and
 * works out paper prices from them. A row fills itself from numbered columns and sets key, under
 * which its table finds it. getPaperChargeCount runs each offer through priceAt, with the
 * percentage PaperOptData gives for its blueprint, and keeps the lowest result per kind of paper.
 */
#include "shipgrowth/PaperTables.h"

#include "frame/Config_LocaleText.h"
#include "shipgrowth/PaperOptData.h"

#include <algorithm>

using LibraryManager::intAt;
using LibraryManager::textAt;

PaperPieceRow::PaperPieceRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    // The text is not read from the field itself: transConfig gets the table, the column number
    // and the id as text.
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    shipType = intAt(f, 3);
    icon = textAt(f, 4);
    quality = intAt(f, 5);
    desc_l = Config_LocaleText::transConfig(table, 6, textAt(f, 1));
    fullname = Config_LocaleText::transConfig(table, 7, textAt(f, 1));
    paperId = intAt(f, 8);
}

PaperChargeRow::PaperChargeRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    chargeType = intAt(f, 2);
    type = intAt(f, 3);
    count = intAt(f, 4);
    vipLevel = intAt(f, 5);
}

PaperChargeCountRow::PaperChargeCountRow(const LibraryManager::Fields& f, const std::string&) {
    count = intAt(f, 1);
    key = count;
    price = intAt(f, 2);
}

namespace PaperPieceDataLib {
using Table = ListedTable<PaperPieceRow, "paperPieceData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const PaperPieceRow* getDataById(int id) { return Table::find(id); }
}  // namespace PaperPieceDataLib

namespace PaperChargeCountDataLib {
using Table = ListedTable<PaperChargeCountRow, "paperChargeCount.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
int getPriceDataByCount(int made) {
    // With rows 1 to 5, made 2 reads row 3, while made 9 finds neither row 10 nor row 11 and falls
    // back to row 5.
    if (const auto* r = Table::find(made + 1)) return r->price;
    if (const auto* r = Table::find(made + 2)) return r->price;
    const PaperChargeCountRow* last = nullptr;
    for (int n = 1; const auto* r = Table::find(n); ++n) last = r;
    return last ? last->price : 100;
}
}  // namespace PaperChargeCountDataLib

namespace PaperChargeDataLib {
using Table = ListedTable<PaperChargeRow, "paperChargeData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const PaperChargeRow* getDataByPaperId(int id) { return Table::find(id); }
const std::map<int, PaperChargeRow>& getPaperChargeDataList() { return Table::rows(); }

long long priceAt(const PaperChargeRow& row, int percent) {
    // Widened before multiplying, so a large base price cannot overflow int.
    const long long product = static_cast<long long>(row.count) * percent;
    // Integer division drops the fraction, so 99 is added first: 30 at 45 percent is 1350, and
    // 1449 / 100 gives 14. For a negative product, cutting toward zero already rounds up: -150
    // gives -1.
    return product >= 0 ? (product + 99) / 100 : -((-product) / 100);
}

Cheapest getPaperChargeCount() {
    Cheapest out;
    for (const auto& [id, row] : Table::rows()) {
        const long long cost = priceAt(row, PaperOptData::getPaperPirceById(id));
        if (row.chargeType != 1 && row.chargeType != 2) continue;
        auto& slot = row.chargeType == 2 ? out.senior : out.junior;
        // An empty slot takes the first cost; later ones can only lower it.
        slot = slot ? std::min(*slot, cost) : cost;
    }
    return out;
}
}  // namespace PaperChargeDataLib
