#pragma once
// "OnearmBanditClientDrop.txt": what each slot machine pool can give, listed on the reward screen
// (mode 1 its first tab, mode 2 its second). Display only: the server never reads it.

#include "frame/LibraryManager.h"

#include <string>
#include <vector>

struct OnearmBanditClientDropRow {
    OnearmBanditClientDropRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int index = 0;
    int mode = 0;
    int type = 0;   // reward type, as a drop's
    int item = 0;   // id within that type (not used by the currency types)
    int count = 0;
};

namespace OnearmBanditClientDropLib {

// Empty table and an empty last list; registers the data file.
void load();
void processData(const std::string& folder, const std::string& fileName);
// The rows of the mode, walking the indexes 1, 2, 3 ... up to the first missing one; the list is
// also kept as the last one built.
const std::vector<OnearmBanditClientDropRow>& getDataByMode(int mode);
const std::vector<OnearmBanditClientDropRow>& getReturnList();

}  // namespace OnearmBanditClientDropLib
