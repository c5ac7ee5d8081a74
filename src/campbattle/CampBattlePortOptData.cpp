/*
 * Keeps who holds each port of a battle's map and answers what the player can do there. A refresh
 * runs in two steps: resetPortList drops the last message's state, then processData is called with
 * a camp's ports and the scene draws the result. The static functions forward to the store of
 * CampBattleSystem::battle(), so they share its state.
 */
#include "campbattle/CampBattlePortOptData.h"

#include "campbattle/CampBattleCore.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"

namespace {

int homeCamp(int portId) { return portId >= 1 && portId <= 3 ? portId : 0; }

}  // namespace

CampBattlePortOptData::CampBattlePortOptData(int portId, const PortData* data, const CampBattleCore& battle)
    : baseData(battle.rules().mapRow(portId)), camp(homeCamp(portId)), m_battle(&battle), m_id(portId) {
    if (data) serverData = *data;
}

std::optional<int> CampBattlePortOptData::checkCanOpt() const {
    if (!baseData) return std::nullopt;
    if (!baseData->checkInPortList(m_battle->getCurrentPortId())) return std::nullopt;
    // A port with a camp but no wire record, such as an unlisted home port, gives OPT_MOV.
    if (serverData && camp != 0 && camp != m_battle->playerCamp()) return CampBattleSystem::OPT_ATK;
    return CampBattleSystem::OPT_MOV;
}

void CampBattlePortOptData::Store::processData(const std::vector<PortData>& portlist, int campid) {
    if (m_map.empty()) {
        for (const auto& [id, row] : m_battle->rules().mapRows())
            m_map[id] = std::make_shared<CampBattlePortOptData>(id, nullptr, *m_battle);
    }
    // If two lists name the same port, the later call holds it; preCamp stays untouched so the
    // scene can see the change.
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
        // Must precede the next line, which overwrites the holder: a port of camp 2 keeps preCamp
        // 2 while camp falls to 0.
        port->preCamp = port->camp;
        port->camp = homeCamp(id);
    }
}

const std::vector<PortData>& CampBattlePortOptData::processData(const std::vector<PortData>& portlist, int campid) {
    CampBattleSystem::battle().ports().processData(portlist, campid);
    return portlist;
}

const CampBattlePortOptData::Map& CampBattlePortOptData::getPortList() { return CampBattleSystem::battle().ports().ports(); }
CampBattlePortOptData* CampBattlePortOptData::getPort(int portId) { return CampBattleSystem::battle().ports().getPort(portId); }
void CampBattlePortOptData::resetPortList() { CampBattleSystem::battle().ports().resetPortList(); }
void CampBattlePortOptData::clearData() { CampBattleSystem::battle().ports().clear(); }
void CampBattlePortOptData::load() { clearData(); }
