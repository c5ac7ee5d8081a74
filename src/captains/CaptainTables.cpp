/*
 * Turns the text columns of the six captain tables into typed rows and answers lookups on them.
 * Each namespace binds one row type to one file through its own ListedTable alias, and its load,
 * processData and lookup functions pass straight on to that table. Row constructors read columns
 * by number, counted from 1, so the numbers here must follow the column order of the files.
 * Lookups hand out pointers or references into the stored rows, not copies, and the tables must be
 * loaded before anyone asks.
 */
#include "captains/CaptainTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;
using LibraryManager::wholeAt;

// The range check comes before the cast, because index 0 would otherwise wrap to a huge size_t.
// With the list {"5", "8"}, entry 2 reads cell 1 and gives 8, while entries 0 and 3 give nothing.
std::optional<double> captainEntry(const CaptainList& list, int i) {
    if (i < 1 || i > static_cast<int>(list.size())) return std::nullopt;
    return Convert::asNumber(list[static_cast<size_t>(i - 1)]);
}

// Uses the same bounds as captainEntry, but a cell that is no number still comes back as text. An
// empty result can mean a blank cell or an index outside the list.
std::string captainCell(const CaptainList& list, int i) {
    if (i < 1 || i > static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(i - 1)];
}

// The name and introduction are not read from the fields: transConfig gets the table, the column
// number and the id as text, and supplies the wording. That is why column 1 is read both as a
// number and as a string.
CaptainRow::CaptainRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = textAt(f, 1);
    name = Config_LocaleText::transConfig(table, 2, sid);
    picture = textAt(f, 3);
    country = intAt(f, 4);
    goodat = intAt(f, 5);
    quality = intAt(f, 6);
    // The order of this array is the column order: basicHp takes column 7, upgradeAddHp 8, and so
    // on to promoteValue at 18. Moving an entry silently swaps two stats, and adding one would run
    // into column 19, which activeType1 reads.
    CaptainList* lists[] = {&basicHp,       &upgradeAddHp,          &basicFireAttack,
                            &upgradeAddFireAttack, &basicExplosionAttack, &upgradeAddExplosionAttack,
                            &basicFireDefen, &upgradeAddFireDefen,  &basicExpDefen,
                            &upgradeAddExpDefen,   &promoteType,          &promoteValue};
    int column = 7;
    for (CaptainList* l : lists) *l = listAt(f, column++);
    activeType1 = intAt(f, 19);
    activeValue1 = intAt(f, 20);
    activeType2 = intAt(f, 21);
    activeValue2 = intAt(f, 22);
    promoteCostSoul = listAt(f, 23);
    promoteCostGold = listAt(f, 24);
    turnPiece = intAt(f, 25);
    pieceId = intAt(f, 26);
    pieceNum = intAt(f, 27);
    introduction = Config_LocaleText::transConfig(table, 28, sid);
    activeLvLimit1 = intAt(f, 29);
    activeLvLimit2 = intAt(f, 30);
    pictureSmall = textAt(f, 31);
}

CaptainPieceRow::CaptainPieceRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = textAt(f, 1);
    name = Config_LocaleText::transConfig(table, 2, sid);
    captainCountry = intAt(f, 3);
    icon = textAt(f, 4);
    quality = intAt(f, 5);
    desc_l = Config_LocaleText::transConfig(table, 6, sid);
    fullname_l = Config_LocaleText::transConfig(table, 7, sid);
    captainId = intAt(f, 8);
}

CaptainUpgradeRow::CaptainUpgradeRow(const LibraryManager::Fields& f, const std::string&) {
    level = intAt(f, 1);
    key = level;
    // Six gold costs fill columns 2 to 7 and six soul costs columns 8 to 13, one per quality.
    // Index q is the quality less one, so quality 3 has its gold in column 4 and its souls in
    // column 10.
    for (int q = 0; q < 6; ++q) {
        upgradeCost[q] = wholeAt(f, 2 + q);
        upgradeCostSoul[q] = wholeAt(f, 8 + q);
    }
}

CaptainRetireRow::CaptainRetireRow(const LibraryManager::Fields& f, const std::string&) {
    quality = intAt(f, 1);
    key = quality;
    type = intAt(f, 2);
    count = intAt(f, 3);
}

// The key is the ordinal of the exchange, so a caller asks with the number already made plus one.
CaptainExchangePriceRow::CaptainExchangePriceRow(const LibraryManager::Fields& f, const std::string&) {
    time = intAt(f, 1);
    key = time;
    price1 = intAt(f, 2);
    price2 = intAt(f, 3);
}

CaptainRecruitRow::CaptainRecruitRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    freeCount = intAt(f, 3);
    cd = intAt(f, 4);
    itemId = intAt(f, 5);
    freeItemId = intAt(f, 6);
    credit = intAt(f, 7);
    creditforten = intAt(f, 8);
    gamblegold = intAt(f, 9);
}

namespace CaptainDataLib {
using Table = ListedTable<CaptainRow, "captainData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
}  // namespace CaptainDataLib

namespace CaptainPieceDataDataLib {
using Table = ListedTable<CaptainPieceRow, "captainPieceData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
}  // namespace CaptainPieceDataDataLib

namespace CaptainUpgradeData {
using Table = ListedTable<CaptainUpgradeRow, "captainUpgradeData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
}  // namespace CaptainUpgradeData

namespace CaptainRetireDataLib {
using Table = ListedTable<CaptainRetireRow, "captainRetireData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
}  // namespace CaptainRetireDataLib

namespace CaptainExchangePriceDataLib {
using Table = ListedTable<CaptainExchangePriceRow, "captainExchangePrice.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
}  // namespace CaptainExchangePriceDataLib

namespace CaptainRecruitDataLib {
using Table = ListedTable<CaptainRecruitRow, "CaptainRecruitData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
}  // namespace CaptainRecruitDataLib

namespace CaptainDataLib {
const CaptainRow* getDataBtId(int id) { return Table::find(id); }
const CaptainRow* getDataBtPieceId(int pieceId) {
    // Without this check, a search for 0 would match a captain whose piece column holds 0.
    if (pieceId <= 0) return nullptr;
    // The table is keyed by captain id, so a piece id needs a walk through the rows. They come in
    // rising id order, and if two captains shared a piece id the one with the lower id would be
    // returned.
    for (const auto& [id, row] : Table::rows())
        if (row.pieceId == pieceId) return &row;
    return nullptr;
}
const std::map<int, CaptainRow>& getDataList() { return Table::rows(); }
}  // namespace CaptainDataLib

namespace CaptainPieceDataDataLib {
const CaptainPieceRow* getDataBtId(int id) { return Table::find(id); }
const std::map<int, CaptainPieceRow>& getDataList() { return Table::rows(); }
}  // namespace CaptainPieceDataDataLib

namespace CaptainUpgradeData {
const CaptainUpgradeRow* getDataBylevel(int level) { return Table::find(level); }
const std::map<int, CaptainUpgradeRow>& getDataList() { return Table::rows(); }
}  // namespace CaptainUpgradeData

namespace CaptainRetireDataLib {
const CaptainRetireRow* getDataBtId(int quality) { return Table::find(quality); }
std::optional<Refund> getJieGuData(int quality) {
    const CaptainRetireRow* r = getDataBtId(quality);
    if (!r) return std::nullopt;
    // Refund declares count before type, the reverse of the row's columns, so the order of these
    // two values matters. Both are ints and the compiler would not notice a swap.
    return Refund{r->count, r->type};
}
}  // namespace CaptainRetireDataLib

namespace CaptainExchangePriceDataLib {
const CaptainExchangePriceRow* getDataBtId(int time) { return Table::find(time); }
}  // namespace CaptainExchangePriceDataLib

namespace CaptainRecruitDataLib {
const CaptainRecruitRow* getDataBtId(int kind) { return Table::find(kind); }
}  // namespace CaptainRecruitDataLib
