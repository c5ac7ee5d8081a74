#pragma once
// A stage as the stage screens show it: its static row, the server's record (if any) and, in a
// normal list, whether it is the locked preview. Also builds a campaign's stage list and the
// special map.

#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign.pb.h"

#include <map>
#include <optional>
#include <vector>

class MainStageOptData {
public:
    MainStageOptData() = default;
    // Logs and stays without a row when `row` is null.
    MainStageOptData(const StageRow* row, std::optional<StageData> server, bool locked);
    MainStageOptData(const StageSpecialRow* row, std::optional<StageData> server);

    const StageRow* baseData = nullptr;                // normal stages
    const StageSpecialRow* specialBaseData = nullptr;  // special stages
    std::optional<StageData> serverData;
    bool isLock = false;
    bool isback = false;  // the stage card shows its back side next time

    bool hasRow() const { return baseData || specialBaseData; }
    int id() const;
    int star() const { return serverData ? serverData->star() : 0; }
    int todayCount() const { return serverData ? serverData->todaycount() : 0; }
    int todayBuyCount() const { return serverData ? serverData->todaybuycnt() : 0; }
    int dayAtkCount() const;
    int costOil() const;

    using List = std::vector<MainStageOptData>;
    using SpecialMap = std::map<int, MainStageOptData>;  // campaign number -> record
    struct SpecialResult {
        SpecialMap map;
        int current = 0;  // current special campaign
    };

    // The leading run of recorded stages, the stage to fight next, one locked preview.
    static const List& processData(int campaign, const std::vector<StageData>& records);
    // Special campaign N opens once normal campaign N is won, one after the furthest record.
    static const SpecialResult& processSpecialData(int lastWonCampaign, const std::vector<StageData>& records);
    // Fights used today of the special campaign's record in the map built last; 0 without one.
    static int getSpecialCount(int campaign);
    // The lists built last.
    static const List& currentList();
    static const SpecialMap& currentSpecialMap();
    // A record of the normal list built last with that stage id, or null (refreshed after a purchase).
    static MainStageOptData* findInCurrentList(int stageId);

    static void load();
};
