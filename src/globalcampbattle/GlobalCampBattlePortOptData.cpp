#include "globalcampbattle/GlobalCampBattlePortOptData.h"

#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"

const CampBattlePortOptData::Rules& GlobalCampBattlePortOptData::globalRules() {
    static const Rules rules{[](int id) { return GlobalCampBattleMapDataLib::getDataById(id); },
                             GlobalCampBattleMapDataLib::getDataList, GlobalCampBattleSystem::getCurrentPortId,
                             GlobalCampBattleSystem::getCurrentCamp};
    return rules;
}

GlobalCampBattlePortOptData::GlobalCampBattlePortOptData(int portId, const PortData* serverData)
    : CampBattlePortOptData(portId, serverData, globalRules()) {}

CampBattlePortOptData::Store& GlobalCampBattlePortOptData::store() {
    static Store s(globalRules());
    return s;
}

const std::vector<PortData>& GlobalCampBattlePortOptData::processData(const std::vector<PortData>& portlist, int campid) {
    store().processData(portlist, campid);
    return portlist;
}

const CampBattlePortOptData::Map& GlobalCampBattlePortOptData::getPortList() { return store().ports(); }
CampBattlePortOptData* GlobalCampBattlePortOptData::getPort(int portId) { return store().getPort(portId); }
void GlobalCampBattlePortOptData::resetPortList() { store().resetPortList(); }
void GlobalCampBattlePortOptData::clearData() { store().clear(); }
void GlobalCampBattlePortOptData::load() { clearData(); }
