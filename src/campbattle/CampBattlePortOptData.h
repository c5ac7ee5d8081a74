#pragma once
// The camp battle map as the client knows it: one record per port of the map table, joined with
// the port's wire record of the last state message and the camp holding it. The controller fills
// it from each state message; the map scene draws from it. Ports 1, 2 and 3 are the home ports of
// camps 1, 2 and 3 and never leave them.
//
// The cross-server battle keeps a map of the same records (GlobalCampBattlePortOptData) over its
// own port table, position and camp: the Rules are all that differs between the two.

#include "common.pb.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct CampBattleMapRow;

class CampBattlePortOptData {
public:
    // One battle's port table, the port where the player's fleet lies and the camp it fights for.
    struct Rules {
        const CampBattleMapRow* (*row)(int portId);
        const std::map<int, CampBattleMapRow>& (*rows)();
        int (*currentPort)();
        int (*playerCamp)();
    };
    static const Rules& campRules();

    CampBattlePortOptData(int portId, const PortData* serverData, const Rules& rules = campRules());

    const CampBattleMapRow* baseData = nullptr;  // none when the table lacks the port
    std::optional<PortData> serverData;          // none when no camp lists the port
    int camp = 0;
    std::optional<int> preCamp;                  // the holder when last drawn or reset

    int portId() const { return m_id; }
    // OPT_ATK, OPT_MOV, or none when the port is not next to the player's port.
    std::optional<int> checkCanOpt() const;

    using Map = std::map<int, std::shared_ptr<CampBattlePortOptData>>;

    // Gives the listed ports to the camp; builds the map from the table first when it is empty.
    static const std::vector<PortData>& processData(const std::vector<PortData>& portlist, int campid);
    static const Map& getPortList();
    static CampBattlePortOptData* getPort(int portId);
    // Before a state message: remember each holder, drop the wire records, ports fall back to no
    // camp (the home ports to their own).
    static void resetPortList();
    static void clearData();

    static void load();

protected:
    // One battle's map over its rules.
    class Store {
    public:
        explicit Store(const Rules& rules) : m_rules(&rules) {}
        void processData(const std::vector<PortData>& portlist, int campid);
        const Map& ports() const { return m_map; }
        CampBattlePortOptData* getPort(int portId) const;
        void resetPortList();
        void clear() { m_map = Map{}; }

    private:
        const Rules* m_rules;
        Map m_map;
    };

private:
    static Store& store();
    const Rules* m_rules;
    int m_id = 0;
};
