/*
 * Holds the state of the normal and elite campaign maps and turns server replies into scenes and
 * panels. Replies arrive as events at the handlers added by init, which pass them to initCampaign
 * or openCampaignPanel. These store the lists, work out the area reached, build the scene and then
 * announce the area to show. Everything shares the one State behind st(), which load replaces with
 * a fresh one before it hands init to MainSystem. Starting a fight bakes the campaign or elite
 * stage into that state, and reCallPanel uses it to return there.
 */
#include "campaign/MainWorldSystem.h"

#include "battle/BattleSystem.h"
#include "campaign/AreaDataLib.h"
#include "campaign/CampaignHandlers.h"
#include "campaign/CampaignRequests.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/StageDataLib.h"
#include "campaign/UnlockSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "harbour/OilPanelOpener.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "player/WarehouseOptData.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialRegistry.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace MainWorldSystem {
namespace {

// Warehouse item whose count decides which panel openOilShortcut shows.
constexpr int OIL_ITEM = 1076;
constexpr int SPECIAL_LEVEL = 17;

struct State {
    int oldStar = 0;
    int newStar = 0;
    int mode = BATTLE_TYPE_NORMAL;
    std::vector<int> wonList;
    std::vector<StageData> starList;
    int lastCleared = 0;
    std::vector<int> wonCampaigns;
    // Furthest area open to the player, and the upper limit for moveLook. Both maps share it, so
    // each entry to a map works it out again.
    int currentArea = 0;
    int currentCampaign = 0;
    // Area on view in each map, kept apart so that switching maps doesn't lose the place. 0 means
    // none chosen yet.
    int lookNormal = 0;
    int lookSpecial = 0;
    std::vector<StageData> specialList;
    MainStageOptData::SpecialMap specialMap;
    int currentSpecial = 0;
    const CampaignRow* opened = nullptr;
    std::optional<int> rememberedCampaign;
    const StageSpecialRow* rememberedSpecial = nullptr;
    std::optional<MainStageOptData> lastNormal;
    bool reopenSpecialOnEntry = false;  // reCallSpecialOnEntry: the card waits for the elite map
};
State& st() {
    static State s;
    return s;
}

// Returns a reference, so moveLook changes the area of the map now in use and leaves the other
// alone.
int& lookArea() { return st().mode == BATTLE_TYPE_SPECIAL ? st().lookSpecial : st().lookNormal; }

// The look-area rule shared by both maps.
void settleLookArea(int& look) {
    // With nothing chosen, the view goes to the current area, or to 11 while CampaignOpen is set.
    // A view already chosen is kept unless CampaignOpen is set: look 2 with current area 4 stays
    // 2, but becomes 4 when pending.
    const bool pending = UnlockSystem::shared().CampaignOpen;
    if (look == 0)
        look = pending ? 11 : st().currentArea;
    else if (pending)
        look = st().currentArea;
}

void onEnter(const DseAllLastID* const& msg) {
    if (!msg) return;
    initCampaign({msg->stagelist().begin(), msg->stagelist().end()},
                 {msg->stagedatalist().begin(), msg->stagedatalist().end()}, msg->laststageid());
}

void onOpenCampaign(const DseStageList* const& msg) {
    if (msg) openCampaignPanel(*msg);
}

void onUpdateStage(const DseStageData* const&) {}

void onUpdateProcess() {
    if (auto* scene = MainWorldScene::shown()) scene->updateProcess(st().currentArea, st().wonCampaigns);
}

// Type 1 remembers a campaign id; other types remember an elite row. A null row is stored too,
// which is how the elite screen's close button clears the memory.
void onBake(const BakeData& bake) {
    if (bake.type == 1)
        st().rememberedCampaign = bake.id;
    else
        st().rememberedSpecial = bake.specialBaseData;
}

}  // namespace

// Handed out by reference because other screens write it: the elite panel stores its star here on
// filling and on refresh.
int& oldStar() { return st().oldStar; }
int& newStar() { return st().newStar; }

void load() {
    st() = State{};
    MainStageOptData::load();
    registerCampaignHandlers();
    MainSystem::setInitRow("MainWorldSystem.init", init);
    TutorialRegistry::registerAction(TutorialRegistry::names::OpenCampaign,
                                     [](int campaign) { setOpenCampain(campaign); });
}

void init() {
    // A second call must not register twice: every reply would then build the map twice.
    EventManager::removeEventListener(EventDefines::MAINWORLD_ENTER, onEnter);
    EventManager::addEventListener(EventDefines::MAINWORLD_ENTER, onEnter);
    EventManager::removeEventListener(EventDefines::MAINWORLD_OPEN_CAMPAIGN, onOpenCampaign);
    EventManager::addEventListener(EventDefines::MAINWORLD_OPEN_CAMPAIGN, onOpenCampaign);
    EventManager::removeEventListener(EventDefines::MAINWORLD_UPDATE_STAGE, onUpdateStage);
    EventManager::addEventListener(EventDefines::MAINWORLD_UPDATE_STAGE, onUpdateStage);
    EventManager::removeEventListener(EventDefines::MAINWORLD_UPDATEPROCESS, onUpdateProcess);
    EventManager::addEventListener(EventDefines::MAINWORLD_UPDATEPROCESS, onUpdateProcess);
    EventManager::removeEventListener(EventDefines::MAINWORLD_BAKE, onBake);
    EventManager::addEventListener(EventDefines::MAINWORLD_BAKE, onBake);
}

// Enters the normal map from the server's lists. Progress is read from the last entry of wonList,
// so the order of that list matters.
void initCampaign(const std::vector<int>& wonList, const std::vector<StageData>& starList, int lastCleared) {
    State& s = st();
    // An elite card still waiting to reopen is given up, or it would appear on some later visit to
    // the elite map.
    s.reopenSpecialOnEntry = false;
    s.wonList = wonList;
    s.starList = starList;
    s.lastCleared = lastCleared;
    UnlockSystem::LocalAddCampaignLock(wonList);
    UnlockSystem::LocalAddCampaignTalk(wonList);
    if (!wonList.empty()) {
        const StageInfo last = StageDataLib::getAreaIdById(wonList.back());
        s.currentArea = StageDataLib::getCurrentActiveArea(last.area, last.campaign);
        // Moves on to the campaign after the last one won: a last win in campaign 4 gives 5, or
        // stays at 4 when 5 has no row.
        s.currentCampaign = CampaignDataLib::getDataById(last.campaign + 1) ? last.campaign + 1 : last.campaign;
    } else if (const StageRow* first = StageDataLib::getFirstStage()) {
        // With nothing won, progress starts at the area and campaign of the first stage.
        const StageInfo info = StageDataLib::getAreaIdById(first->id);
        s.currentArea = info.area;
        s.currentCampaign = info.campaign;
    }
    s.wonCampaigns.clear();
    // Keeps one campaign per won stage, in the order of wonList, so a campaign appears again for
    // each further stage of it in the list.
    for (int id : wonList) s.wonCampaigns.push_back(StageDataLib::getAreaIdById(id).campaign);
    s.mode = BATTLE_TYPE_NORMAL;
    SceneSystem::initMainWorldCampaignScene();
    // Needs currentArea from above, and must come before the event that carries the result.
    settleLookArea(s.lookNormal);
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_SHOW_CAMPAIGN, s.lookNormal);
}

// Enters the elite map. It also reads wonList, which is filled by initCampaign, so the normal list
// has to have come first for those wins to count.
void initSpecialCampaign(const std::vector<StageData>& specialList) {
    State& s = st();
    s.specialList = specialList;
    UnlockSystem::LocalAddSpecialCampaignLock(specialList);
    s.mode = BATTLE_TYPE_SPECIAL;
    // Campaign of the last normal stage won, or 0 when there is none.
    const int won = s.wonList.empty() ? 0 : StageDataLib::getAreaIdById(s.wonList.back()).campaign;
    const auto& result = MainStageOptData::processSpecialData(won, specialList);
    // Stored before any card can open, because the elite panel looks up its star in this map while
    // filling.
    s.specialMap = result.map;
    s.currentSpecial = result.current;
    SceneSystem::initMainWorldCampaignScene();
    // The last two digits of the last elite stage's id give its campaign, so 1007 gives 7; an
    // empty list counts as campaign 1. If that campaign belongs to no area, currentArea keeps its
    // value.
    const int r = specialList.empty() ? 1 : specialList.back().stageid() % 100;
    if (auto area = StageDataLib::getAreaByCampaign(r)) s.currentArea = StageDataLib::getCurrentActiveArea(*area, r);
    settleLookArea(s.lookSpecial);
    // The card about to reopen over this map resumes the tutorial first, as it did when it opened
    // before the map came: the step the map runs as it shows is taken as it was then.
    if (s.reopenSpecialOnEntry) MainWorldStageSelectSpecialPanel::resumeTutorial();
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_SHOW_CAMPAIGN, s.lookSpecial);
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    // The flag is cleared as it is read, so the card reopens once, and only after the map has been
    // announced.
    if (std::exchange(st().reopenSpecialOnEntry, false)) reCallPanel(2);
}

// A normal reply opens the stage panel of one campaign, while an elite reply brings the list for
// the whole map and enters it.
void openCampaignPanel(const DseStageList& msg) {
    State& s = st();
    s.opened = CampaignDataLib::getDataById(msg.campaignid());
    if (msg.type() == BATTLE_TYPE_NORMAL) {
        const int campaign = msg.campaignid();
        const auto list = MainStageOptData::processData(campaign, {msg.stage().begin(), msg.stage().end()});
        const CampaignRow* row = s.opened;
        // Captures by value, so the callback stays valid if it runs after this function has
        // returned and msg is gone.
        auto open = [row, list, campaign] {
            UnlockSystem::LocalAddStageTalk(list);
            MainWorldStageSelectNormalPanel::open(row, list, campaign);
        };
        // When a talk is due, the panel is left to the callback given to Campaign_talk. Returning
        // here keeps it from being opened a second time.
        if (UnlockSystem::Campaign_Talk_Check(campaign)) {
            UnlockSystem::LocalAddCampaignTalk_Current(campaign);
            UnlockSystem::Campaign_talk(campaign, open);
            return;
        }
        open();
    } else if (msg.type() == BATTLE_TYPE_SPECIAL) {
        initSpecialCampaign({msg.stage().begin(), msg.stage().end()});
    }
}

void initWorld() { SceneSystem::initMainWorldScene(); }

// Enters the current map again from the stored lists. They are copied first because the init
// functions assign to the same State members that their arguments would otherwise refer to.
void reLoadCampaign() {
    State& s = st();
    if (s.mode == BATTLE_TYPE_SPECIAL) {
        const auto list = s.specialList;
        initSpecialCampaign(list);
    } else {
        const auto won = s.wonList;
        const auto stars = s.starList;
        initCampaign(won, stars, s.lastCleared);
    }
}

void sendEnterNormal() { SocketSender::enterMainWorld(); }

void sendEnterSpecial() {
    // Level 17 is enough; below it the player gets a toast and no request is sent.
    if (PlayerOptData::getLevel() < SPECIAL_LEVEL) {
        GlobalSystem::toastKey("ui_main_function_scientific", SPECIAL_LEVEL);
        return;
    }
    // The player's own tab: a card still waiting for a list that never came stays closed.
    st().reopenSpecialOnEntry = false;
    sendEnterCampaign(0, BATTLE_TYPE_SPECIAL);
}

void sendEnterCampaign(int campaign, int type) { SocketSender::enterCampaign(type, campaign); }

bool checkAreaExist(int area) { return AreaDataLib::getDataById(area) != nullptr; }

// Direction 1 is the area before and 2 the area after. An arrow shows only if that neighbour has a
// row in the area data.
void checkAreaVisible(int area) {
    MainWorldCampaignUI* ui = MainWorldCampaignUI::shown();
    if (!ui) return;
    ui->setUpAndDownVisible(1, checkAreaExist(area - 1));
    ui->setUpAndDownVisible(2, checkAreaExist(area + 1));
}

// An arrow works only towards areas already reached: at area 3 with current area 3, the way to 2
// is enabled and the way to 4 is not. Arrows without an existing area are left alone.
void checkAreaEnable(int area) {
    MainWorldCampaignUI* ui = MainWorldCampaignUI::shown();
    if (!ui) return;
    if (checkAreaExist(area - 1)) ui->setUpAndDownEnable(1, area - 1 <= st().currentArea);
    if (checkAreaExist(area + 1)) ui->setUpAndDownEnable(2, area + 1 <= st().currentArea);
}

namespace {
// A step to an area that doesn't exist or isn't reached yet is ignored, with no event. From area 3
// with current area 3, +1 does nothing and -1 shows area 2.
void moveLook(int step) {
    int& look = lookArea();
    const int to = look + step;
    if (!checkAreaExist(to) || to > st().currentArea) return;
    look = to;
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_SHOW_CAMPAIGN, look);
}
}  // namespace

void upArea() { moveLook(-1); }
void downArea() { moveLook(1); }

// Oil comes before the count, so a player short of both is sent to the oil panels. The count is
// tested only when the record has server data.
int FightCheck(const MainStageOptData& record) {
    if (record.costOil() > PlayerOptData::getOil()) return OilLimit;
    if (record.serverData && record.dayAtkCount() - record.todayCount() == 0) return CountLimit;
    return CheckOK;
}

void openOilShortcut() {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(OIL_ITEM);
    // With the oil item in stock the player is offered that panel; with none, or no record of it,
    // the general oil panel opens.
    if (item && item->serverData.count > 0)
        AlertLueduolingBuy::open(3);  // oil mode
    else
        OilPanelOpener::open();
}

void sendNormalBattle(const MainStageOptData& record, const CampaignRow* campaign, int exp, int gold) {
    State& s = st();
    // A refused fight returns before any state is changed, so the last stage and the old star
    // still belong to the previous fight.
    switch (FightCheck(record)) {
    case OilLimit: {
        openOilShortcut();
        return;
    }
    case CountLimit:
        GlobalSystem::toastKey("panel_MainWorldStageSelectNormalPanel_txt_WindWord");
        return;
    default: break;
    }
    BattleSystem::setFirstBaseData(exp, gold);
    // Copies the record and notes the star before the request goes out, so both describe the stage
    // as it stood before this battle.
    s.lastNormal = record;
    UnlockSystem::shared().StageId = record.id();
    s.oldStar = record.star();
    BattleSystem::sendMainBattleStart(record.id());
    BakeData bake;
    // Type 1 stores the campaign id, which lets reCallPanel(1) ask for this campaign again.
    bake.type = 1;
    if (campaign) bake.id = campaign->id;
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_BAKE, bake);
}

// Leaves the last stage, old star and remembered campaign untouched; those follow real fights
// only.
void sendNormalSweepBattle(const MainStageOptData& record, const CampaignRow*, int kind) {
    BattleSystem::sendMainSweepBattleStart(record.id(), kind);
}

// Kind 1 asks the server again, and the panel opens when the reply reaches openCampaignPanel.
// Other kinds open the elite card at once from the remembered row. With nothing remembered,
// nothing happens.
void reCallPanel(int kind) {
    State& s = st();
    if (kind == 1) {
        if (s.rememberedCampaign) sendEnterCampaign(*s.rememberedCampaign, BATTLE_TYPE_NORMAL);
    } else if (s.rememberedSpecial) {
        MainWorldStageSelectSpecialPanel::open(s.rememberedSpecial);
    }
}

// Takes effect in the next initSpecialCampaign, unless initCampaign or sendEnterSpecial clears it
// first.
void reCallSpecialOnEntry() { st().reopenSpecialOnEntry = true; }

// Zero makes settleLookArea choose an area afresh on the next entry to either map.
void clearLookArea() {
    st().lookNormal = 0;
    st().lookSpecial = 0;
}

// The mode changes even when no campaign scene is shown, so lookArea and reLoadCampaign follow it
// in any case.
void switchBattleType(int mode) {
    st().mode = mode;
    if (auto* scene = MainWorldCampaignScene::shown()) scene->switchType(mode);
}

// Also runs as the tutorial's OpenCampaign action. An id without a row leaves the opened campaign
// null.
void setOpenCampain(int campaign) { st().opened = CampaignDataLib::getDataById(campaign); }

bool checkSpecial(int campaign) { return st().specialMap.count(campaign) > 0; }

// The value is the id of the last stage in wonList, not a campaign number; it is empty when
// nothing has been won.
std::optional<int> getLastCampaign() {
    if (st().wonList.empty()) return std::nullopt;
    return st().wonList.back();
}

int getCurrentBattleType() { return st().mode; }
int getLookArea() { return lookArea(); }
int getCurrentArea() { return st().currentArea; }
int getCurrentCampaign() { return st().currentCampaign; }
int getCurrentSpecialCampaign() { return st().currentSpecial; }
const MainStageOptData::SpecialMap& getSpecialList() { return st().specialMap; }
const std::vector<int>& getAllLastList() { return st().wonList; }
const std::vector<StageData>& getStarList() { return st().starList; }
int getLastStagaID() { return st().lastCleared; }
const std::vector<int>& getwinCampaignList() { return st().wonCampaigns; }
const CampaignRow* campaign() { return st().opened; }
// Null until an elite fight has been started, and again after the elite screen's close button.
const StageSpecialRow* bakeSpecialData() { return st().rememberedSpecial; }
// Empty until the first normal fight after load.
const std::optional<MainStageOptData>& getNormalStageData() { return st().lastNormal; }

}  // namespace MainWorldSystem
