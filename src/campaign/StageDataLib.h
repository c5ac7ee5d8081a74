#pragma once
// The normal stage table, "stageData.txt". A stage id is area * 10000 + campaign * 100 + stage;
// the file order is the order of campaigns on an area's map and of stages in a campaign.

#include "frame/DataTable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct StageRow {
    StageRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    int reqStage = 0;
    int type = 0;  // card kind 1..3
    int costOil = 0;
    int dayAtkCount = 0;  // -1: no limit
    int exp = 0;
    int gold = 0;
    int mainItem = 0;
    std::vector<std::string> showItem1;  // (drop type, drop id)
    std::vector<std::string> showItem2;
    int secondRndId = 0;
    int resetCount = 0;                  // refills that can be bought per day
    std::vector<std::string> resetCost;  // price of the n-th refill of the day
    std::string icon;
    std::string desc;
    std::vector<std::string> unlockpicture;  // empty: no talk
    std::string unlocktalk;
    std::vector<std::string> weather;
    int background = 0;
};

struct StageInfo {
    int area = 0;
    int campaign = 0;
    int stage = 0;
    bool operator==(const StageInfo&) const = default;
};

struct AreaCampaign {
    int area = 0;
    int campaign = 0;
    bool operator==(const AreaCampaign&) const = default;
};

struct StarSum {
    int won = 0;
    int possible = 0;
    bool operator==(const StarSum&) const = default;
};

namespace StageDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const StageRow* getDataById(int id);

StageInfo getAreaIdById(int id);
int getIdByInfo(int area, int campaign, int stage);
const StageRow* getFirstStage();
// Campaign numbers of an area in file order; empty when the area has no stages.
const std::vector<int>& getCampaignListByArea(int area);
// Stage rows of a campaign in file order; empty when it has none.
std::vector<const StageRow*> getStageListByCampaign(int campaign);
std::optional<int> getAreaByCampaign(int campaign);
bool checkCampainIsLast(int area, int campaign);
int getCurrentActiveArea(int area, int campaign);
std::optional<AreaCampaign> getNextInfoByCurrent(int area, int campaign);
// Stars from the controller's star list and last cleared id.
StarSum getAreaAllStarByCampaign(int campaign);
StarSum getAreaAllStarByArea(int area);

}  // namespace StageDataLib
