#pragma once
// The blueprint tables beside the blueprint table itself: the pieces ("paperPieceData.txt"), the
// blueprints offered for paper ("paperChargeData.txt") and the price percentage of each exchange
// by its number ("paperChargeCount.txt"), with the exchange price rules.

#include "frame/DataTable.h"

#include <map>
#include <optional>
#include <string>

struct PaperPieceRow {
    PaperPieceRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    int shipType = 0;
    std::string icon;
    int quality = 0;
    std::string desc_l;    // locale text of column 6
    std::string fullname;  // locale text of column 7
    int paperId = 0;       // the blueprint the pieces compose into
};

struct PaperChargeRow {
    PaperChargeRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;          // blueprint id
    int chargeType = 0;  // 1 junior paper, 2 senior paper
    int type = 0;
    int count = 0;  // base price in paper
    int vipLevel = 0;
};

struct PaperChargeCountRow {
    PaperChargeCountRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int count = 0;  // exchange number, from 1
    int price = 0;  // percent of the base price
};

namespace PaperPieceDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const PaperPieceRow* getDataById(int id);
}  // namespace PaperPieceDataLib

namespace PaperChargeCountDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The percentage of the exchange after `made` exchanges: row made + 1, else made + 2, else the
// last row of the unbroken run from 1; 100 for an empty table, so a price is never lost.
int getPriceDataByCount(int made);
}  // namespace PaperChargeCountDataLib

namespace PaperChargeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const PaperChargeRow* getDataByPaperId(int id);
const std::map<int, PaperChargeRow>& getPaperChargeDataList();
// A row's price at a percentage: base times percent over 100, rounded up, on whole numbers.
long long priceAt(const PaperChargeRow& row, int percent);
// The cheapest current exchange in senior and in junior paper (bought-count list only); none for a
// kind without rows.
struct Cheapest {
    std::optional<long long> senior;
    std::optional<long long> junior;
};
Cheapest getPaperChargeCount();
}  // namespace PaperChargeDataLib
