#pragma once
// A one-rank military ladder for screen tests: the rank (id 1, first on the ladder) grants the
// given rights, and the player holds it. The rewarding screens then read the rights through the
// real tables.

#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"

#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct RankRight {
    std::string righttype;
    int numtype = 0;  // 1 per mille, 2 flat
    long long num = 0;
};

inline void holdRankWithRights(const std::string& dir, const std::vector<RankRight>& rights) {
    std::string privileges, rows;
    for (std::size_t i = 0; i < rights.size(); ++i) {
        const std::string id = std::to_string(i + 1);
        privileges += "|" + id;
        rows += id + "\t" + rights[i].righttype + "\t" + std::to_string(rights[i].numtype) + "\t" +
                std::to_string(rights[i].num) + "\t\n";
    }
    std::ofstream(dir + "MilitaryRank.txt", std::ios::binary)
        << "index\tid\tnextrank\tname\tpicture\tpic_ch\tpic_ch_s\thonour\tgold\tdiamond\tquality\tprivilege\n"
           "int\tint\tint\tval\tval\tval\tval\tint\tint\tint\tint\tval\n"
           "1\t1\t0\t\t\t\t\t0\t0\t0\t3\t"
        << privileges << "\n";
    std::ofstream(dir + "MilitaryRights.txt", std::ios::binary)
        << "id\trighttype\tnumtype\tnum\trightname\nint\tval\tint\tint\tval\n" << rows;
    MilitaryRankDataLib::load();
    MilitaryRightsDataLib::load();
    MilitaryRankDataLib::processData(dir, "MilitaryRank.txt");
    MilitaryRightsDataLib::processData(dir, "MilitaryRights.txt");
    PlayerOptData::setMilitaryranktype(1);
}

inline void dropRankTables() {
    MilitaryRankDataLib::load();
    MilitaryRightsDataLib::load();
    PlayerOptData::setMilitaryranktype(0);
}

}  // namespace testsupport
