#pragma once
// The exchange rows of two tables of one form: the super exchange ("ConsumeExchange.txt", priced
// in spy score, each row with its per-player limit) and the wish tree's score exchange
// ("ChristmasExchange.txt", priced in wish score).

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct ConsumeExchangeRow {
    ConsumeExchangeRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int money = 0;       // the price in score
    int type = 0;        // reward (drop) type
    int propid = 0;
    int propcount = 0;
    int timeslimit = 0;  // uses per player; below 0 without limit
};

namespace ConsumeExchangeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
void processChristmas(const std::string& folder, const std::string& fileName);
const ConsumeExchangeRow* getListById(int id);
const std::map<int, ConsumeExchangeRow>& getDataList();
const ConsumeExchangeRow* getChristmasById(int id);
const std::map<int, ConsumeExchangeRow>& getChristmasList();
}  // namespace ConsumeExchangeDataLib
