#pragma once
// The limited war's goal table ("sevengoals.txt"): seven goals of the first week after
// registration, each with a gift. The run's goal flags (completed, taken) ride on the loaded rows
// and only ever turn on; the ask flag makes the next goal-state answer open the screen.

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct LimitRow {
    LimitRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;  // the goal's locale text
    int type = 0;      // 1 a blue row, anything else a red one
    int stageId = 0;
    int reward = 0;    // gift id
    // The server's word of the run, never cleared.
    mutable bool completed = false;
    mutable bool havGotten = false;
};

namespace LimitDataLib {

inline constexpr int GOALS = 7;

void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<int, LimitRow>& getData();
// The row of the id reached by walking 1, 2, 3 ... up to the first missing id; none past a gap.
const LimitRow* getDataById(int id);
const LimitRow* getDataByIndex(int key);
void setCompletedById(int id);
void setGottenById(int id);
// The home button's red dot: some goal completed and not taken.
void checkAllGetten();
void setIsAsk(bool flag);
bool getIsAsk();

}  // namespace LimitDataLib
