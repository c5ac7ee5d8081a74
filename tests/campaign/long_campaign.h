#pragma once
// A stage table for campaigns longer than the stage list's window: the deployment's table with
// one campaign of the first area given `stages` plain stages (5 a day, 6 oil, no story dialogue),
// ids 100000 + campaign × 100 + stage number, where its rows stood. The other campaigns keep theirs.

#include <fstream>
#include <sstream>
#include <string>

namespace campaigntest {

inline int longCampaignStageId(int campaign, int stage) { return 100000 + campaign * 100 + stage; }

inline std::string longCampaignStageTable(int campaign, int stages) {
    std::ifstream shipped(std::string(VELMORA_RES_DIR) + "/normal/config/stageData.txt", std::ios::binary);
    std::string names, kinds, line;
    std::getline(shipped, names);
    std::getline(shipped, kinds);
    std::ostringstream table;
    table << names << "\n" << kinds << "\n";
    const std::string own = std::to_string(longCampaignStageId(campaign, 0) / 100);
    auto ownRows = [&] {
        for (int n = 1; n <= stages; ++n) {
            const int id = longCampaignStageId(campaign, n);
            table << id << "\tStage " << n << "\t0\t" << (n % 3 + 1) << "\t6\t5\t60\t120\t0\t|1|1001\t\t0\t0\t\tstage_"
                  << id << ".png\t\t5001\t5001\t0\t0\t0\t0\t0\t0\t\t\t|1|2\t1\n";
        }
    };
    // In the place of the campaign's own rows: the table's order is the map's order of campaigns.
    bool written = false;
    while (std::getline(shipped, line)) {
        if (line.empty()) continue;
        if (line.rfind(own, 0) != 0) {
            table << line << "\n";
        } else if (!written) {
            ownRows();
            written = true;
        }
    }
    if (!written) ownRows();
    return table.str();
}

}  // namespace campaigntest
