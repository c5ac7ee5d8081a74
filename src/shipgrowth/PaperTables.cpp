#include "shipgrowth/PaperTables.h"

#include "frame/Config_LocaleText.h"
#include "shipgrowth/PaperOptData.h"

#include <algorithm>

using LibraryManager::intAt;
using LibraryManager::textAt;

PaperPieceRow::PaperPieceRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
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

namespace {
DataTable<PaperPieceRow>& pieces() {
    static DataTable<PaperPieceRow> t;
    return t;
}
DataTable<PaperChargeRow>& charges() {
    static DataTable<PaperChargeRow> t;
    return t;
}
DataTable<PaperChargeCountRow>& prices() {
    static DataTable<PaperChargeCountRow> t;
    return t;
}
}  // namespace

namespace PaperPieceDataLib {
void processData(const std::string& folder, const std::string& fileName) { pieces().processData(folder, fileName); }
void load() {
    pieces().clear();
    LibraryManager::registerTable("paperPieceData.txt", processData);
}
const PaperPieceRow* getDataById(int id) { return pieces().find(id); }
}  // namespace PaperPieceDataLib

namespace PaperChargeCountDataLib {
void processData(const std::string& folder, const std::string& fileName) { prices().processData(folder, fileName); }
void load() {
    prices().clear();
    LibraryManager::registerTable("paperChargeCount.txt", processData);
}
int getPriceDataByCount(int made) {
    if (const auto* r = prices().find(made + 1)) return r->price;
    if (const auto* r = prices().find(made + 2)) return r->price;
    const PaperChargeCountRow* last = nullptr;
    for (int n = 1; const auto* r = prices().find(n); ++n) last = r;
    return last ? last->price : 100;
}
}  // namespace PaperChargeCountDataLib

namespace PaperChargeDataLib {
void processData(const std::string& folder, const std::string& fileName) { charges().processData(folder, fileName); }
void load() {
    charges().clear();
    LibraryManager::registerTable("paperChargeData.txt", processData);
}
const PaperChargeRow* getDataByPaperId(int id) { return charges().find(id); }
const std::map<int, PaperChargeRow>& getPaperChargeDataList() { return charges().rows(); }

long long priceAt(const PaperChargeRow& row, int percent) {
    const long long product = static_cast<long long>(row.count) * percent;
    return product >= 0 ? (product + 99) / 100 : -((-product) / 100);
}

Cheapest getPaperChargeCount() {
    Cheapest out;
    for (const auto& [id, row] : charges().rows()) {
        const long long cost = priceAt(row, PaperOptData::getPaperPirceById(id));
        if (row.chargeType != 1 && row.chargeType != 2) continue;
        auto& slot = row.chargeType == 2 ? out.senior : out.junior;
        slot = slot ? std::min(*slot, cost) : cost;
    }
    return out;
}
}  // namespace PaperChargeDataLib
