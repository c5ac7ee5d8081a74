#pragma once
// The cross-server battle's port map: the camp battle's port records over the cross-server port
// table, the cross-server fleet position and the camp the player fights for in this battle (which
// the battle centre assigns, so it need not be the camp of the player's role).

#include "campbattle/CampBattlePortOptData.h"

class GlobalCampBattlePortOptData : public CampBattlePortOptData {
public:
    static const Rules& globalRules();

    GlobalCampBattlePortOptData(int portId, const PortData* serverData);

    static const std::vector<PortData>& processData(const std::vector<PortData>& portlist, int campid);
    static const Map& getPortList();
    static CampBattlePortOptData* getPort(int portId);
    static void resetPortList();
    static void clearData();

    static void load();

private:
    static Store& store();
};
