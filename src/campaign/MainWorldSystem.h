#pragma once
// The campaign controller: the progress the server sent last, how far the player may look, the
// area shown, the campaign and special campaign in progress; builds the campaign map in normal
// or special mode, opens a campaign's stage list, checks and sends a stage fight and returns to
// the stage list afterwards.

#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign.pb.h"

#include <functional>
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

// The screens around the controller (campaign map, HUD, unlock shows, stage screens) fill these
// from their load(); an empty hook does nothing (or answers false).
struct Hooks {
    // Unlock shows and talks.
    std::function<bool()> campaignOpen;                          // a campaign unlock show is pending
    std::function<bool()> specialCampaignOpen;                   // a special unlock show is pending
    std::function<void(int stageId)> localAddCampaignLock;       // won-list entry
    std::function<void(int stageId)> localAddCampaignTalk;       // won-list entry
    std::function<void(const StageData&)> localAddSpecialCampaignLock;
    std::function<bool(int campaign)> campaignTalkCheck;
    std::function<void(int campaign)> localAddCampaignTalkCurrent;
    std::function<void(int campaign, std::function<void()> done)> campaignTalk;
    std::function<void(const MainStageOptData::List&)> localAddStageTalk;
    std::function<void(int stageId)> setUnlockStageId;           // UnlockSystem.StageId
    // Stage screens.
    std::function<void(const CampaignRow*, const MainStageOptData::List&, int campaign)> openNormalStagePanel;
    std::function<void(const StageSpecialRow*)> openSpecialStagePanel;
    // Campaign map scene and HUD.
    std::function<void(int side, bool visible)> setUpAndDownVisible;  // side 1 back, 2 forward
    std::function<void(int side, bool enabled)> setUpAndDownEnable;
    std::function<void(int area, const std::vector<int>& wonCampaigns)> updateProcess;
    std::function<void(int mode)> switchType;
    // Shortcuts when oil is short: "OilPanel", "AlertLueduolingBuy" (mode).
    std::function<void(std::string_view what, int arg)> open;
};
Hooks& hooks();

// Public fields: stars before the current fight and stars won by it.
int& oldStar();
int& newStar();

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
void sendNormalBattle(const MainStageOptData& record, const CampaignRow* campaign, int exp, int gold);
void sendNormalSweepBattle(const MainStageOptData& record, const CampaignRow* campaign, int kind);
void reCallPanel(int kind);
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
