#pragma once
// The two score-exchange tables of one form: the super exchange ("ConsumeExchange.txt", priced
// in spy score) and the wish tree's exchange ("ChristmasExchange.txt", priced in wish points).
// Ids run 1, 2, 3 ... without gaps; screens list them in id order.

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
    int timeslimit = 0;  // uses allowed; negative: unlimited (the super exchange only)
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
