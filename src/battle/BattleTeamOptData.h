#pragma once
// One fleet of a fight: who it is, the name shown in the opening titles, its speed sum and its
// ships in fleet order.

#include "battle/BattleShipOptData.h"

#include "common.pb.h"

#include <memory>
#include <string>
#include <vector>

class BattleTeamOptData {
public:
    using Ptr = std::shared_ptr<const BattleTeamOptData>;

    BattleTeamOptData(std::string uid, std::string name, int speed, std::vector<BattleShipOptData::Ptr> list,
                      BattleShipOptData::Ptr captainOptData, bool isLeft);

    std::string uid;
    std::string name;
    int speed = 0;
    std::vector<BattleShipOptData::Ptr> list;
    BattleShipOptData::Ptr captainOptData;  // null when no ship is the captain's
    bool isLeft = false;                    // passed to every ship as isMine

    // The fleet record of one fleet of the fight about to be shown. Reads the current battle
    // type, so the controller sets the type first.
    static Ptr processDataByTacticInfo(const TacticInfo& tactic);
};
