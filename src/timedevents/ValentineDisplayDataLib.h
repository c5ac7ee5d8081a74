#pragma once
// The rewards the Valentine gifts can bring, for display only ("valentineDisplay.txt"): the id is
// the reward's place in the preview.

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct ValentineDisplayRow {
    ValentineDisplayRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int type = 0;
    int item = 0;
    int count = 0;
};

namespace ValentineDisplayDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const ValentineDisplayRow* getAwardDataById(int id);
const std::map<int, ValentineDisplayRow>& getAwardList();
}  // namespace ValentineDisplayDataLib
