#pragma once
// The six captain tables: every captain ("captainData.txt"), the captain pieces
// ("captainPieceData.txt"), the cost of each captain level ("captainUpgradeData.txt"), the
// dismissal refund by quality ("captainRetireData.txt"), the price of each exchange
// ("captainExchangePrice.txt") and the recruit kinds ("CaptainRecruitData.txt"). Loaded once at
// start, read-only afterwards.
//
// List columns ("|a|b|c") keep their cells as written, indexed from 1; the rules compute with
// them as numbers and a few screens print a cell as the table gives it.

#include "frame/DataTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

using CaptainList = std::vector<std::string>;

// Entry i (from 1) of a list column as a number; nothing past its end or for a cell that is no
// number.
std::optional<double> captainEntry(const CaptainList& list, int i);
// The cell as written; "" past its end.
std::string captainCell(const CaptainList& list, int i);

struct CaptainRow {
    CaptainRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    std::string picture;
    int country = 0;
    int goodat = 0;   // ship-type mask of the second skill
    int quality = 0;
    CaptainList basicHp, upgradeAddHp, basicFireAttack, upgradeAddFireAttack, basicExplosionAttack,
        upgradeAddExplosionAttack, basicFireDefen, upgradeAddFireDefen, basicExpDefen, upgradeAddExpDefen;
    CaptainList promoteType, promoteValue;  // entry k: the bonus of reaching rank k + 1
    int activeType1 = 0, activeValue1 = 0, activeType2 = 0, activeValue2 = 0;
    CaptainList promoteCostSoul, promoteCostGold;  // entry r: the cost of promoting from rank r
    int turnPiece = 0;
    int pieceId = 0;
    int pieceNum = 0;
    std::string introduction;
    int activeLvLimit1 = 0, activeLvLimit2 = 0;
    std::string pictureSmall;
};

struct CaptainPieceRow {
    CaptainPieceRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    int captainCountry = 0;
    std::string icon;
    int quality = 0;
    std::string desc_l;
    std::string fullname_l;
    int captainId = 0;
};

struct CaptainUpgradeRow {
    CaptainUpgradeRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int level = 0;
    long long upgradeCost[6] = {};      // gold by captain quality 1..6
    long long upgradeCostSoul[6] = {};  // junior souls by quality

    // 0 outside qualities 1 to 6.
    long long gold(int q) const { return q >= 1 && q <= 6 ? upgradeCost[q - 1] : 0; }
    long long souls(int q) const { return q >= 1 && q <= 6 ? upgradeCostSoul[q - 1] : 0; }
};

struct CaptainRetireRow {
    CaptainRetireRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int quality = 0;
    int type = 0;   // 1: refunded in junior souls, otherwise senior
    int count = 0;  // souls per captain equivalent
};

struct CaptainExchangePriceRow {
    CaptainExchangePriceRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int time = 0;
    int price1 = 0;  // senior souls, kind 1
    int price2 = 0;  // junior souls, kind 2
};

struct CaptainRecruitRow {
    CaptainRecruitRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;  // 1 ordinary, 2 intermediate, 3 senior, 4 ace
    std::string name;
    int freeCount = 0;
    int cd = 0;
    int itemId = 0;
    int freeItemId = 0;
    int credit = 0;
    int creditforten = 0;
    int gamblegold = 0;
};

namespace CaptainDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CaptainRow* getDataBtId(int id);
// The captain whose pieces these are; nothing for 0 or an unknown piece id.
const CaptainRow* getDataBtPieceId(int pieceId);
const std::map<int, CaptainRow>& getDataList();
}  // namespace CaptainDataLib

namespace CaptainPieceDataDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CaptainPieceRow* getDataBtId(int id);
const std::map<int, CaptainPieceRow>& getDataList();
}  // namespace CaptainPieceDataDataLib

namespace CaptainUpgradeData {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CaptainUpgradeRow* getDataBylevel(int level);
const std::map<int, CaptainUpgradeRow>& getDataList();
}  // namespace CaptainUpgradeData
namespace CaptainUpgradeDataLib = CaptainUpgradeData;

namespace CaptainRetireDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CaptainRetireRow* getDataBtId(int quality);
struct Refund {
    int count = 0;
    int type = 0;
};
std::optional<Refund> getJieGuData(int quality);
}  // namespace CaptainRetireDataLib

namespace CaptainExchangePriceDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CaptainExchangePriceRow* getDataBtId(int time);
}  // namespace CaptainExchangePriceDataLib

namespace CaptainRecruitDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CaptainRecruitRow* getDataBtId(int kind);
}  // namespace CaptainRecruitDataLib
