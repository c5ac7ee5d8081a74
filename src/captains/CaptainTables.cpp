#include "captains/CaptainTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;
using LibraryManager::wholeAt;

std::optional<double> captainEntry(const CaptainList& list, int i) {
    if (i < 1 || i > static_cast<int>(list.size())) return std::nullopt;
    return Convert::asNumber(list[static_cast<size_t>(i - 1)]);
}

std::string captainCell(const CaptainList& list, int i) {
    if (i < 1 || i > static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(i - 1)];
}

CaptainRow::CaptainRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = textAt(f, 1);
    name = Config_LocaleText::transConfig(table, 2, sid);
    picture = textAt(f, 3);
    country = intAt(f, 4);
    goodat = intAt(f, 5);
    quality = intAt(f, 6);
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

#define VELMORA_CAPTAIN_TABLE(NS, ROW, FILE)                                              \
    namespace NS {                                                                        \
    namespace {                                                                           \
    DataTable<ROW>& table() {                                                             \
        static DataTable<ROW> t;                                                          \
        return t;                                                                         \
    }                                                                                     \
    }                                                                                     \
    void processData(const std::string& folder, const std::string& fileName) {            \
        table().processData(folder, fileName);                                            \
    }                                                                                     \
    void load() {                                                                         \
        table().clear();                                                                  \
        LibraryManager::registerTable(FILE, processData);                                 \
    }                                                                                     \
    }

VELMORA_CAPTAIN_TABLE(CaptainDataLib, CaptainRow, "captainData.txt")
VELMORA_CAPTAIN_TABLE(CaptainPieceDataDataLib, CaptainPieceRow, "captainPieceData.txt")
VELMORA_CAPTAIN_TABLE(CaptainUpgradeData, CaptainUpgradeRow, "captainUpgradeData.txt")
VELMORA_CAPTAIN_TABLE(CaptainRetireDataLib, CaptainRetireRow, "captainRetireData.txt")
VELMORA_CAPTAIN_TABLE(CaptainExchangePriceDataLib, CaptainExchangePriceRow, "captainExchangePrice.txt")
VELMORA_CAPTAIN_TABLE(CaptainRecruitDataLib, CaptainRecruitRow, "CaptainRecruitData.txt")
#undef VELMORA_CAPTAIN_TABLE

namespace CaptainDataLib {
const CaptainRow* getDataBtId(int id) { return table().find(id); }
const CaptainRow* getDataBtPieceId(int pieceId) {
    if (pieceId <= 0) return nullptr;
    for (const auto& [id, row] : table().rows())
        if (row.pieceId == pieceId) return &row;
    return nullptr;
}
const std::map<int, CaptainRow>& getDataList() { return table().rows(); }
}  // namespace CaptainDataLib

namespace CaptainPieceDataDataLib {
const CaptainPieceRow* getDataBtId(int id) { return table().find(id); }
const std::map<int, CaptainPieceRow>& getDataList() { return table().rows(); }
}  // namespace CaptainPieceDataDataLib

namespace CaptainUpgradeData {
const CaptainUpgradeRow* getDataBylevel(int level) { return table().find(level); }
const std::map<int, CaptainUpgradeRow>& getDataList() { return table().rows(); }
}  // namespace CaptainUpgradeData

namespace CaptainRetireDataLib {
const CaptainRetireRow* getDataBtId(int quality) { return table().find(quality); }
std::optional<Refund> getJieGuData(int quality) {
    const CaptainRetireRow* r = getDataBtId(quality);
    if (!r) return std::nullopt;
    return Refund{r->count, r->type};
}
}  // namespace CaptainRetireDataLib

namespace CaptainExchangePriceDataLib {
const CaptainExchangePriceRow* getDataBtId(int time) { return table().find(time); }
}  // namespace CaptainExchangePriceDataLib

namespace CaptainRecruitDataLib {
const CaptainRecruitRow* getDataBtId(int kind) { return table().find(kind); }
}  // namespace CaptainRecruitDataLib
