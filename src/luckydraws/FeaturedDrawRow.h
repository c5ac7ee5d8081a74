#pragma once
// A row of "captainActivityData.txt" or "shipActivityData.txt": the captain or warship one
// limited-time draw features, with its pictures, name and rank rewards. Both files have these
// columns.

#include "frame/DataTable.h"

#include <string>

struct FeaturedDrawRow {
    FeaturedDrawRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int featured = 0;  // the captain's or the ship's id
    std::string icon;
    std::string titleicon;
    int rankstart = 0;  // first rank-reward row of "Consumptionexchange.txt"
    std::string name;   // the locale text of column 6
};

// The first row, by id from 1 up to the first gap, that features the id; null when none.
const FeaturedDrawRow* firstFeaturing(const DataTable<FeaturedDrawRow>& table, int featured);
