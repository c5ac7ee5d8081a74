#include "campbattle/CampBattlePortOptData.h"

#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "player/PlayerOptData.h"

namespace {

CampBattlePortOptData::Map& ports() {
    static CampBattlePortOptData::Map m;
    return m;
}

int homeCamp(int portId) { return portId >= 1 && portId <= 3 ? portId : 0; }

}  // namespace

CampBattlePortOptData::CampBattlePortOptData(int portId, const PortData* data)
    : baseData(CampBattleMapDataLib::getDataById(portId)), camp(homeCamp(portId)), m_id(portId) {
    if (data) serverData = *data;
}

std::optional<int> CampBattlePortOptData::checkCanOpt() const {
    if (!baseData) return std::nullopt;
    const int current = CampBattleSystem::getCurrentPortId();
    if (!baseData->checkInPortList(current)) return std::nullopt;
    if (serverData && camp != 0 && camp != PlayerOptData::getCamp()) return CampBattleSystem::OPT_ATK;
    return CampBattleSystem::OPT_MOV;
}

const std::vector<PortData>& CampBattlePortOptData::processData(const std::vector<PortData>& portlist, int campid) {
    Map& m = ports();
    if (m.empty()) {
        for (const auto& [id, row] : CampBattleMapDataLib::getDataList())
            m[id] = std::make_shared<CampBattlePortOptData>(id, nullptr);
    }
    for (const PortData& p : portlist) {
        auto it = m.find(p.portid());
        if (it == m.end()) continue;  // a port the table lacks is not drawn
        it->second->serverData = p;
        it->second->camp = campid;
    }
    return portlist;
}

const CampBattlePortOptData::Map& CampBattlePortOptData::getPortList() { return ports(); }

CampBattlePortOptData* CampBattlePortOptData::getPort(int portId) {
    auto it = ports().find(portId);
    return it == ports().end() ? nullptr : it->second.get();
}

void CampBattlePortOptData::resetPortList() {
    for (auto& [id, port] : ports()) {
        port->serverData.reset();
        port->preCamp = port->camp;
        port->camp = homeCamp(id);
    }
}

void CampBattlePortOptData::clearData() { ports() = Map{}; }

void CampBattlePortOptData::load() { clearData(); }
