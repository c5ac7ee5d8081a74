#pragma once
// The cross-server battle's port map: the camp battle's port records over the cross-server port
// table, the cross-server fleet position and the camp the player fights for in this battle (which
// the battle centre assigns, so it need not be the camp of the player's role). The controller
// keeps it (GlobalCampBattleSystem::battle().ports()).

#include "campbattle/CampBattlePortOptData.h"

namespace GlobalCampBattlePortOptData {

const CampBattlePortOptData::Map& getPortList();
CampBattlePortOptData* getPort(int portId);
// Empties the map.
void load();

}  // namespace GlobalCampBattlePortOptData
