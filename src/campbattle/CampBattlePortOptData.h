#pragma once
// A camp battle map as the client knows it: one record per port of the battle's map table, joined
// with the port's wire record of the last state message and the camp holding it. The battle's
// controller fills it from each state message; the map scene draws from it. Ports 1, 2 and 3 are
// the home ports of camps 1, 2 and 3 and never leave them.
//
// Each battle keeps its own map (CampBattleCore::ports()); the statics below are the camp
// battle's, GlobalCampBattlePortOptData gives the cross-server battle's.

#include "common.pb.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct CampBattleMapRow;
class CampBattleCore;

class CampBattlePortOptData {
public:
    CampBattlePortOptData(int portId, const PortData* serverData, const CampBattleCore& battle);

    const CampBattleMapRow* baseData = nullptr;  // none when the table lacks the port
    std::optional<PortData> serverData;          // none when no camp lists the port
    int camp = 0;
    std::optional<int> preCamp;                  // the holder when last drawn or reset

    int portId() const { return m_id; }
    // OPT_ATK, OPT_MOV, or none when the port is not next to the player's port.
    std::optional<int> checkCanOpt() const;

    using Map = std::map<int, std::shared_ptr<CampBattlePortOptData>>;

    // One battle's map over its table.
    class Store {
    public:
        explicit Store(const CampBattleCore& battle) : m_battle(&battle) {}
        // Gives the listed ports to the camp; builds the map from the table first when it is empty.
        void processData(const std::vector<PortData>& portlist, int campid);
        const Map& ports() const { return m_map; }
        CampBattlePortOptData* getPort(int portId) const;
        // Before a state message: remember each holder, drop the wire records, ports fall back to
        // no camp (the home ports to their own).
        void resetPortList();
        void clear() { m_map = Map{}; }

    private:
        const CampBattleCore* m_battle;
        Map m_map;
    };

    // The camp battle's map.
    static const std::vector<PortData>& processData(const std::vector<PortData>& portlist, int campid);
    static const Map& getPortList();
    static CampBattlePortOptData* getPort(int portId);
    static void resetPortList();
    static void clearData();

    static void load();

private:
    const CampBattleCore* m_battle;
    int m_id = 0;
};
