#pragma once
// The science records, one per science, rebuilt from every science list, and the science badge.

#include "harbour/ScienceDataLib.h"

#include <vector>

struct ScienceRecord {
    int id = 0;
    int serverData = 0;                   // current level
    const ScienceCost* baseData = nullptr;  // its level-table entry, null when the table has none
};

namespace ScienceOptData {

inline constexpr int BADGE_LEVEL = 14;

void load();
// The n-th level belongs to science n; then the badge.
void processData(const std::vector<int>& levels);
const ScienceRecord* getOptDataById(int id);
const std::vector<ScienceRecord>& getScienceList();
// From player level 14: on when some science's next level exists, is not above the player's
// level and is affordable with the gold and research items held. Then redraws the harbour flags.
void tips();

}  // namespace ScienceOptData
