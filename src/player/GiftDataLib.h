#pragma once
// Gift contents, "giftData.txt", keyed by row index; a gift is every row with the same id. A row
// is a reward in the table shape {type, item, count}.

#include "frame/DataTable.h"

#include <string>
#include <vector>

struct GiftRow {
    GiftRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int index = 0;
    int id = 0;     // gift id
    int type = 0;   // drop type
    int item = 0;   // id within the drop type's table
    int count = 0;
    std::string remarks;  // always empty: the file's remarks column is not read
};

namespace GiftDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);

// The rows of the gift in ascending index; empty when none. The pointers stay valid for the run.
std::vector<const GiftRow*> getListByGiftId(int giftId);

}  // namespace GiftDataLib
