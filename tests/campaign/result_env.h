#pragma once
// What the battle-result screen tests set up alike: a mail report's fleets and the deployment's
// VIP honour bonus.

#include "battle/BattleSystem.h"
#include "channels/ViplDataLib.h"
#include "player/PlayerOptData.h"

#include <fstream>
#include <string>

namespace resulttest {

// A mail report's fleet as the report names it.
inline TacticInfo side(const char* name, int power, int camp) {
    TacticInfo t;
    t.set_name(name);
    t.set_power(power);
    t.set_camp(camp);
    return t;
}

// The VIP table in `dir`, loaded: the player's level 0 adds `percent` to honour rewards.
inline void honourPercent(const std::string& dir, int percent) {
    std::string head = "level", kinds = "whole", row = "0";
    for (int column = 2; column <= 20; ++column) {
        head += "\tc" + std::to_string(column);
        kinds += "\twhole";
        row += "\t" + std::to_string(column == 20 ? percent : 0);
    }
    std::ofstream(dir + "vip.txt", std::ios::binary) << head << "\n" << kinds << "\n" << row << "\n";
    ViplDataLib::processData(dir, "vip.txt");
    PlayerOptData::setViplevel(0);
}

}  // namespace resulttest
