#pragma once
// The campaign table, "campaignData.txt": keyed by the campaign number, which runs on across areas.

#include "frame/DataTable.h"

#include <string>
#include <vector>

struct CampaignRow {
    CampaignRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    std::string team;  // enemy fleet name in this campaign's stage battles
    std::string icon;  // base frame name; "_h" suffix for the pressed frame
    std::string desc;
    double posX = 0, posY = 0;    // won mark on the world map (y downward)
    double iconX = 0, iconY = 0;  // icon on the area map (y downward)
    std::string arrowIcon;        // route animation base name, "" = none
    double arrowIconX = 0, arrowIconY = 0;
    int flipType = 0;  // 1 horizontal, 2 vertical
    double angle = 0;
    int count = 0;
    std::vector<std::string> unlockpicture;  // empty: no opening talk
    std::string unlocktalk;
};

namespace CampaignDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const CampaignRow* getDataById(int id);

}  // namespace CampaignDataLib
