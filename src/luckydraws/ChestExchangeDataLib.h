#pragma once
// The rewards of the chest-points exchange ("ChestExchange.txt"): each row's point price and its
// limit of exchanges (negative: none).

#include "frame/LibraryManager.h"

#include <map>
#include <string>
#include <vector>

struct ChestExchangeRow {
    ChestExchangeRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int costscore = 0;
    int itemtype = 0;
    int itemid = 0;
    int itemcount = 0;
    int timeslimit = 0;
    std::string name;
    int isflash = 0;
};

namespace ChestExchangeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<int, ChestExchangeRow>& getList();
const ChestExchangeRow* getListById(int id);
// The rows by id from 1 up to the first gap: the exchange list.
std::vector<const ChestExchangeRow*> listed();
}  // namespace ChestExchangeDataLib
