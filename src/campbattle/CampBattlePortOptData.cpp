#include "campbattle/CampBattlePortOptData.h"

#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "player/PlayerOptData.h"

namespace {

int homeCamp(int portId) { return portId >= 1 && portId <= 3 ? portId : 0; }

}  // namespace

const CampBattlePortOptData::Rules& CampBattlePortOptData::campRules() {
    static const Rules rules{[](int id) { return CampBattleMapDataLib::getDataById(id); }, CampBattleMapDataLib::getDataList,
                             CampBattleSystem::getCurrentPortId, PlayerOptData::getCamp};
    return rules;
}

CampBattlePortOptData::CampBattlePortOptData(int portId, const PortData* data, const Rules& rules)
    : baseData(rules.row(portId)), camp(homeCamp(portId)), m_rules(&rules), m_id(portId) {
    if (data) serverData = *data;
}

std::optional<int> CampBattlePortOptData::checkCanOpt() const {
    if (!baseData) return std::nullopt;
    const int current = m_rules->currentPort();
    if (!baseData->checkInPortList(current)) return std::nullopt;
    if (serverData && camp != 0 && camp != m_rules->playerCamp()) return CampBattleSystem::OPT_ATK;
    return CampBattleSystem::OPT_MOV;
}

void CampBattlePortOptData::Store::processData(const std::vector<PortData>& portlist, int campid) {
    if (m_map.empty()) {
        for (const auto& [id, row] : m_rules->rows())
            m_map[id] = std::make_shared<CampBattlePortOptData>(id, nullptr, *m_rules);
    }
    for (const PortData& p : portlist) {
        auto it = m_map.find(p.portid());
        if (it == m_map.end()) continue;  // a port the table lacks is not drawn
        it->second->serverData = p;
        it->second->camp = campid;
    }
}

CampBattlePortOptData* CampBattlePortOptData::Store::getPort(int portId) const {
    auto it = m_map.find(portId);
    return it == m_map.end() ? nullptr : it->second.get();
}

void CampBattlePortOptData::Store::resetPortList() {
    for (auto& [id, port] : m_map) {
        port->serverData.reset();
        port->preCamp = port->camp;
        port->camp = homeCamp(id);
    }
}

CampBattlePortOptData::Store& CampBattlePortOptData::store() {
    static Store s(campRules());
    return s;
}

const std::vector<PortData>& CampBattlePortOptData::processData(const std::vector<PortData>& portlist, int campid) {
    store().processData(portlist, campid);
    return portlist;
}

const CampBattlePortOptData::Map& CampBattlePortOptData::getPortList() { return store().ports(); }
CampBattlePortOptData* CampBattlePortOptData::getPort(int portId) { return store().getPort(portId); }
void CampBattlePortOptData::resetPortList() { store().resetPortList(); }
void CampBattlePortOptData::clearData() { store().clear(); }
void CampBattlePortOptData::load() { clearData(); }
