/*
 * Forwards to the port map kept by the cross-server battle's controller; no second copy exists
 * here, so load() empties the map the battle itself uses.
 */
#include "globalcampbattle/GlobalCampBattlePortOptData.h"

#include "globalcampbattle/GlobalCampBattleSystem.h"

namespace GlobalCampBattlePortOptData {

const CampBattlePortOptData::Map& getPortList() { return GlobalCampBattleSystem::battle().ports().ports(); }
CampBattlePortOptData* getPort(int portId) { return GlobalCampBattleSystem::battle().ports().getPort(portId); }
void load() { GlobalCampBattleSystem::battle().ports().clear(); }

}  // namespace GlobalCampBattlePortOptData
