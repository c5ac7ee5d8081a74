#pragma once
// The campaign controller: the progress the server sent last, how far the player may look, the
// area shown, the campaign and special campaign in progress; builds the campaign map in normal
// or special mode, opens a campaign's stage list, checks and sends a stage fight and returns to
// the stage list afterwards.

#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign.pb.h"

#include <optional>
#include <string_view>
#include <vector>

namespace MainWorldSystem {

inline constexpr int BATTLE_TYPE_NORMAL = 1;
inline constexpr int BATTLE_TYPE_SPECIAL = 2;
inline constexpr int CheckOK = 0;
inline constexpr int OilLimit = 1;
inline constexpr int CountLimit = 2;

// Payload of MAINWORLD_BAKE.
struct BakeData {
    int type = 1;
    std::optional<int> id;                                 // type 1: campaign number
    const StageSpecialRow* specialBaseData = nullptr;      // other types: special row
};


// Public fields: stars before the current fight and stars won by it.
int& oldStar();
int& newStar();

// Resets the state, fills the campaign's reply rows and init row, and registers the world map's
// and the campaign map's screen pairs: the scene manager's load, which empties its pair table,
// comes after the scenes' own rows in the list.
void load();
void init();  // registers the listeners; calling it again registers nothing twice

void initCampaign(const std::vector<int>& wonList, const std::vector<StageData>& starList, int lastCleared);
void initSpecialCampaign(const std::vector<StageData>& specialList);
void openCampaignPanel(const DseStageList& msg);
void initWorld();
void reLoadCampaign();
void sendEnterNormal();
void sendEnterSpecial();
void sendEnterCampaign(int campaign, int type);
bool checkAreaExist(int area);
void checkAreaVisible(int area);
void checkAreaEnable(int area);
void upArea();
void downArea();
int FightCheck(const MainStageOptData& record);
// Short of oil: the use-an-item popup in oil mode when the bag holds the oil item, else the oil
// purchase window. The stage screens and the sweep share it.
void openOilShortcut();
void sendNormalBattle(const MainStageOptData& record, const CampaignRow* campaign, int exp, int gold);
void sendNormalSweepBattle(const MainStageOptData& record, const CampaignRow* campaign, int kind);
void reCallPanel(int kind);
// reCallPanel(2) once the next special list has built the elite map: the card a fight left comes
// back over that map, not over the battle (the first panel keeps a picture of what it opens over).
void reCallSpecialOnEntry();
void clearLookArea();
void switchBattleType(int mode);
void setOpenCampain(int campaign);
bool checkSpecial(int campaign);
std::optional<int> getLastCampaign();

int getCurrentBattleType();
int getLookArea();
int getCurrentArea();
int getCurrentCampaign();
int getCurrentSpecialCampaign();
const MainStageOptData::SpecialMap& getSpecialList();
const std::vector<int>& getAllLastList();
const std::vector<StageData>& getStarList();
int getLastStagaID();
const std::vector<int>& getwinCampaignList();
const CampaignRow* campaign();
const StageSpecialRow* bakeSpecialData();
const std::optional<MainStageOptData>& getNormalStageData();

}  // namespace MainWorldSystem
