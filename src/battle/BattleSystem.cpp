/*
 * Runs one fight at a time from the request, through the outcome and its rounds, to the result
 * screen and the way out. The outcome message goes through onBattleEnter and battleInit to a
 * set-up, which opens the scene by enterScene; the rounds come apart from it through battlePlay.
 * The scene then pulls: each finished action leads to actionProcess, which hands out the next one
 * or arms the timer for endBattle. All of it shares the one State behind st(). A set-up has to run
 * before battlePlay, since it empties the round queue.
 */
#include "battle/BattleSystem.h"
#include "tutorial/DemoSystem.h"

#include "arena/ArenaRequests.h"
#include "arena/ArenaSystem.h"
#include "arena/PlunderSystem.h"
#include "arena/BiwuSystem.h"
#include "arena/GuradBiwuOverPanel.h"
#include "battle/BattleFieldSystem.h"
#include "battle/BattleHandlers.h"
#include "battle/BattleRequests.h"
#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "battle/EffectSystem.h"
#include "battle/NpcDataLib.h"
#include "battle/VirtualBattle.h"
#include "battle/WeatherSystem.h"
#include "campaign/AtlasMainPanel.h"
#include "campbattle/CampBattleSystem.h"
#include "frame/CanUseFlags.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "campaign/BattleOver.h"
#include "campaign/CampaignRequests.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign/UnlockSystem.h"
#include "guard/GuardOptData.h"
#include "guard/GuardRequests.h"
#include "harbour/OilPanelOpener.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPopups.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "player/WarehouseOptData.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/GuiManager.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"
#include "frame/Utils.h"
#include "net/SocketSender.h"
#include "platform/KeyValueStore.h"
#include "player/UserExpDataLib.h"
#include "platform/Log.h"
#include "net/NetServices.h"
#include "profile/PlayerLevelUpPanel.h"
#include "social/EmailSystem.h"
#include "toolkit/SceneSystem.h"

#include "welfare.pb.h"

#include <cmath>
#include <map>
#include <numbers>

namespace BattleSystem {
namespace {

using engine::Scheduler;

// Data of two lifetimes sit side by side here. clearBattle empties the teams, the result and the
// round queue, while saved, savedRounds and battleType outlast the fight, because replay,
// quickFight and existBattle still read them from the result screen.
struct State {
    int battleType = BATTLE_TYPE_MAIN_PVE;
    std::unique_ptr<DseBattleStart> saved;  // own copy of the last accepted outcome
    // Empty for the scripted fight and after clearBattle; endBattle opens no result panel without
    // it.
    std::optional<BattleResult> result;
    BattleTeamOptData::Ptr left;
    BattleTeamOptData::Ptr right;
    int lastStage = 0;
    int lastSpecialStage = 0;
    int baseExp = 0;
    int baseGold = 0;

    int speedType = 1;
    Flags flags;

    // Playing.
    Rounds remaining;          // consumed from the front (remainingFrom)
    // Finished rounds are stepped over, not erased, so during play remaining.size() stays equal to
    // roundCount and the round number can be worked out from this index.
    std::size_t remainingFrom = 0;
    bool hasCurrent = false;   // remaining[remainingFrom] is the current round
    // Index of the next action to hand out in the current round, so it is already one past
    // currentAction.
    std::size_t actionFrom = 0;
    ActionPtr currentAction;
    int roundCount = 0;
    int roundNumber = 0;
    // The rounds last given to battlePlay. Their actions are shared pointers, so this copy and the
    // queue point to the same action messages.
    Rounds savedRounds;
    std::vector<int> skillList;

    bool fightOpen = false;    // set up or playing, not yet ended
    bool playing = false;      // rounds stored
    bool openingDone = false;  // the scene asked for an action before the rounds came
    bool handing = false;      // inside the dispatch of an action
    bool nextAsked = false;    // an action ended during that dispatch
    // For both timers 0 means none is armed. actionProcess also reads a non-zero endTimer as the
    // end being on its way.
    Scheduler::Handle endTimer = 0;
    Scheduler::Handle waitTimer = 0;
};

State& st() {
    static State s;
    return s;
}

Scheduler& scheduler() { return engine::Director::instance().scheduler(); }

// Zeroes the handle even when the director is already gone, so a stale handle is not taken for an
// armed timer later. Calling it with nothing armed does nothing.
void cancel(Scheduler::Handle& h) {
    if (h && engine::Director::alive()) scheduler().unschedule(h);
    h = 0;
}

bool playerLevelAtLeast(int level) { return PlayerOptData::getLevel() >= level; }

int bagCount(int itemId) {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(itemId);
    return item ? item->serverData.count : 0;
}

// A screen fights are started from, as registerStartScreen notes it.
struct StartEntry {
    std::function<void()> close;
    std::function<bool()> isOpen;
    std::function<void(std::string_view)> reopen;
};

// Kept outside State, so the reset in load does not lose the screens that have registered before
// it.
std::map<StartScreen, StartEntry>& startScreens() {
    static std::map<StartScreen, StartEntry> s;
    return s;
}

// The pointer leads into a std::map node, so it stays valid when further screens register. An
// unregistered screen is logged and gives null, which callers have to check.
const StartEntry* startScreen(StartScreen screen) {
    const auto it = startScreens().find(screen);
    if (it != startScreens().end()) return &it->second;
    platform::Log::writef("BattleSystem: no screen {} registered", startScreenName(screen));
    return nullptr;
}

// A screen a fight was started from, closed once its scene is up.
void closePanel(StartScreen screen) {
    if (const StartEntry* s = startScreen(screen); s && s->close) s->close();
}

bool startScreenOpen(StartScreen screen) {
    const StartEntry* s = startScreen(screen);
    return s && s->isOpen && s->isOpen();
}

// Looks of the stage row a fight is set up from: the weathers to choose from and its map.
struct StageLook {
    std::vector<int> weather;
    int background = 1;
};

// Works for any row type with a list of weather strings and a background number. A weather text
// that is no number becomes 0, and a null row gives nullopt so that the caller picks the default
// looks.
template <class Row>
std::optional<StageLook> lookOf(const Row* row) {
    if (!row) return std::nullopt;
    StageLook look;
    for (const std::string& w : row->weather) look.weather.push_back(Convert::intOr(w, 0));
    look.background = row->background;
    return look;
}

std::optional<StageLook> normalStageLook() {
    const auto& stage = MainWorldSystem::getNormalStageData();
    return stage ? lookOf(stage->baseData) : std::nullopt;
}

// Undoes the touch lock that the fight requests set; the refusal branches with a message in
// onBattleEnter call it.
void release() { SceneSystem::setAllTouchEnable(true); }

void codeToast(int code) { GlobalSystem::toastKey("battleResult_" + std::to_string(code)); }

const std::vector<int>& allWeathers() {
    static const std::vector<int> all = {1, 2, 3, 4, 5};
    return all;
}

int randomMap() { return BattleFieldSystem::getMapRandom(); }

// The set-ups call this before enterScene, so the weather list and the map are in place by the
// time the scene switch is asked for.
void setLooks(const std::vector<int>& weathers, int map) {
    WeatherSystem::setRandomList(weathers);
    BattleFieldSystem::setBattleField(map);
}

// A stage row the set-up expected is missing: the fight is still shown, on the default looks.
StageLook lookOr(const std::optional<StageLook>& row, const char* what) {
    if (row) return *row;
    platform::Log::writef("BattleSystem: no {} row, default weather and map", what);
    return StageLook{{1, 2, 3}, 1};
}

// Null drops leave the list empty, as arena fights and replays need. Fields that belong to one
// type, such as honour or condition, are filled in by the caller afterwards.
BattleResult makeResult(const Drops* drops, int exp, int gold, int star) {
    BattleResult r;
    if (drops) {
        for (const DropData& d : *drops) r.dropList.push_back({d.type(), d.id(), d.count()});
    }
    r.exp = exp;
    r.gold = gold;
    r.star = star;
    return r;
}

// Past ROUNDS_WAIT without rounds the fight ends as played, so the player reaches the result.
void armRoundsWait() {
    State& s = st();
    cancel(s.waitTimer);
    s.waitTimer = scheduler().scheduleOnce(
        [](double) {
            State& s2 = st();
            // The timer has fired, so its handle is dropped first; otherwise the cancel inside
            // endBattle would unschedule a handle that is spent.
            s2.waitTimer = 0;
            if (s2.fightOpen && !s2.playing) {
                platform::Log::write("BattleSystem: rounds did not arrive, ending the fight");
                endBattle();
            }
        },
        ROUNDS_WAIT);
}

// The common steps of every set-up once the looks are chosen.
void enterScene(BattleTeamOptData::Ptr left, BattleTeamOptData::Ptr right, std::optional<BattleResult> record,
                std::vector<StartScreen> closeOnEnter) {
    State& s = st();
    // An end timer left from the fight before would close the new one. The wait timer is replaced
    // in the same way inside armRoundsWait.
    cancel(s.endTimer);
    s.left = std::move(left);
    s.right = std::move(right);
    s.result = std::move(record);
    s.remaining.clear();
    s.remainingFrom = 0;
    s.hasCurrent = false;
    // The queue is emptied here, so rounds stored before a set-up are lost. savedRounds is left
    // alone, which lets replay set the scene up again and then play the same rounds.
    s.currentAction.reset();
    s.fightOpen = true;
    s.playing = false;
    s.openingDone = false;
    armRoundsWait();
    // This callback runs later, once the scene is there, and reads the teams from the state
    // instead of capturing them. If the fight has been cleared meanwhile, it gets null teams.
    SceneSystem::initMainBattleScene([closeOnEnter = std::move(closeOnEnter)] {
        for (StartScreen p : closeOnEnter) closePanel(p);
        State& s2 = st();
        if (BattleScene* scene = BattleScene::current()) scene->initBattle(s2.left, s2.right);
    });
}

// Left is the player's fleet when the attacker is the player, else the defender is drawn left.
void playerLeft(const TacticInfo& atk, const TacticInfo& def, BattleTeamOptData::Ptr& left,
                BattleTeamOptData::Ptr& right) {
    // With the player as defender the two sides swap: his fleet, the def argument, goes left and
    // the attacker goes right. When neither uid is his, the defender is also drawn left.
    const bool atkIsPlayer = atk.uid() == IODefines::uid();
    left = BattleTeamOptData::processDataByTacticInfo(atkIsPlayer ? atk : def);
    right = BattleTeamOptData::processDataByTacticInfo(atkIsPlayer ? def : atk);
}

void stageFight(int type, const StageLook& look, const TacticInfo& atk, const TacticInfo& def, BattleResult record,
                std::vector<StartScreen> close) {
    // The type is stored before the scene is asked for, as endBattle, existBattle and quickFight
    // all branch on it.
    st().battleType = type;
    setLooks(look.weather, look.background);
    BattleTeamOptData::Ptr l, r;
    playerLeft(atk, def, l, r);
    enterScene(std::move(l), std::move(r), std::move(record), std::move(close));
}

// Drops the queue and the end timer but leaves savedRounds and fightOpen as they are; closing the
// fight is left to the callers.
void stopPlaying() {
    State& s = st();
    cancel(s.endTimer);
    s.remaining.clear();
    s.remainingFrom = 0;
    s.hasCurrent = false;
    s.actionFrom = 0;
    s.currentAction.reset();
    s.skillList.clear();
    s.playing = false;
}

// Null means that the level starts no tutorial branch. Level 15 is missing because levelUpFollowUp
// handles it by a guide step before asking here.
const char* branchOfLevel(int level) {
    switch (level) {
        case 8: return "lvl_8";
        case 9: return "lvl_9";
        case 10: return "lvl_10";
        case 12: return "lvl_12";
        case 13: return "lvl_13";
        case 14: return "lvl_14";
        case 17: return "lvl_20";
        case 18: return "lvl_18";
        case 19: return "lvl_19";
        default: return nullptr;
    }
}

// The first-charge reward has been taken, by the welfare centre's last status record.
bool firstRechargeTaken() {
    const DseActivityData* record = CanUseSystem::getActivityData();
    return record && record->first_recharge();
}

// Called from endBattle when the level-up flag is set: moves the tutorial on for the new level,
// clears the flag and shows the level-up panel. It reads battleType, so it relies on that value
// outlasting the fight.
void levelUpFollowUp() {
    const int level = PlayerOptData::getLevel();
    if (level == 15) {
        // The main line waits at 82 for this level; a finished one must not be sent back to 87.
        if (TutorialManager::state().model) SocketSender::setGuideStep(87);
    } else if (const char* branch = branchOfLevel(level)) {
        // Level 13 starts its branch unless the first-charge reward is already taken. With no
        // activity record yet the reward counts as not taken, and the branch starts.
        if (!(level == 13 && firstRechargeTaken())) {
            TutorialManager::setBranch(branch);
            if (level == 18 || level == 19) TutorialManager::setSpeFlag(st().battleType == BATTLE_TYPE_MAIN_SPECIAL);
        }
    }
    // Cleared here so that the next endBattle does not treat the same level-up as a new one.
    PlayerOptData::setLevelUpFlag(false);
    PlayerLevelUpPanel::create(level);
}

// Any star above 0 counts as a win. Null, for types without a panel here such as the camp fights,
// makes endBattle open none.
const char* resultPanel(int type, int star) {
    const bool won = star > 0;
    switch (type) {
        case BATTLE_TYPE_ARENA: return won ? "BattleOverPvpWinPanel" : "BattleOverPvpLostPanel";
        case BATTLE_TYPE_ROBBERY: return won ? "BattleOverQiangduoWinPanel" : "BattleOverQiangduoLostPanel";
        // A mail replay is set up with star 0, so the star says nothing about the winner. The
        // attacker winning shows the lost panel, the other case the win panel.
        case BATTLE_TYPE_EMAIL_REPLAY: {
            return EmailSystem::attackerWin() ? "BattleOverPvpLostPanel" : "BattleOverPvpWinPanel";
        }
        case BATTLE_TYPE_MAIN_PVE:
        case BATTLE_TYPE_MAIN_SPECIAL:
        case BATTLE_TYPE_PRESSURE:
        case BATTLE_TYPE_TRANSPORT:
        case BATTLE_TYPE_GUARD_OIL: return won ? "BattleOverWinPanel" : "BattleOverLostPanel";
        default: return nullptr;
    }
}

// Events carry a pointer to the message, which may be null; such an event is ignored.
void onEnterEvent(const DseBattleStart* const& msg) {
    if (msg) onBattleEnter(*msg);
}
// May come before or after the scene asks for its first action; battlePlay and actionProcess
// handle both orders between them.
void onStartEvent(const DseBattleInfo* const& msg) {
    if (msg) battlePlay(msg->info());
}
// The scene's report that an action is over is what drives the fight forward; no timer steps
// through the actions.
void onActionEndEvent() { actionProcess(); }

}  // namespace

int CURRENT_SPEED_TYPE() { return st().speedType; }
Flags& flags() { return st().flags; }

// Each action is copied once into a shared const object, so the rounds can outlive the network
// message and later copies of Rounds share the actions instead of duplicating them. Order and
// empty rounds are kept.
Rounds copyRounds(const BattleInfo& info) {
    Rounds out;
    out.reserve(static_cast<std::size_t>(info.roundlist_size()));
    for (const BattleRound& r : info.roundlist()) {
        Round round;
        round.roundid = r.roundid();
        round.actionlist.reserve(static_cast<std::size_t>(r.actionlist_size()));
        for (const BattleAction& a : r.actionlist()) round.actionlist.push_back(std::make_shared<const BattleAction>(a));
        out.push_back(std::move(round));
    }
    return out;
}

std::string_view startScreenName(StartScreen screen) {
    switch (screen) {
        case StartScreen::MainWorldStageSelectNormalPanel: return "MainWorldStageSelectNormalPanel";
        case StartScreen::MainWorldStageSelectSpecialPanel: return "MainWorldStageSelectSpecialPanel";
        case StartScreen::EmailPanel: return "EmailPanel";
        case StartScreen::PlunderPanel: return "PlunderPanel";
        case StartScreen::PlunderFightPanel: return "PlunderFightPanel";
        case StartScreen::GuardBiwuPanel: return "GuardBiwuPanel";
        case StartScreen::ArenaPanel: return "ArenaPanel";
        case StartScreen::ActiveGamePanel: return "ActiveGamePanel";
        case StartScreen::GuardPiratePanel: return "GuardPiratePanel";
        case StartScreen::GuardOilFieldPanel: return "GuardOilFieldPanel";
    }
    return "?";
}

bool startScreenRegistered(StartScreen screen) { return startScreens().count(screen) != 0; }

// Registering a screen again replaces its earlier functions. Each of them may be empty, since the
// callers test before calling.
void registerStartScreen(StartScreen screen, std::function<void()> close, std::function<bool()> isOpen,
                         std::function<void(std::string_view)> reopen) {
    StartEntry& s = startScreens()[screen];
    s.close = std::move(close);
    s.isOpen = std::move(isOpen);
    s.reopen = std::move(reopen);
}

// Puts the module back to its starting state and hooks it into start-up, the tutorial actions and
// the network handlers. The event listeners are not added here but in init, which is handed over
// as an init row.
void load() {
    State& s = st();
    if (engine::Director::alive()) {
        // Must come before the reset below: once the state is overwritten the handles are gone,
        // and the timers could no longer be cancelled.
        cancel(s.endTimer);
        cancel(s.waitTimer);
    }
    s = State{};
    setPlayFrames(BATTLE_SPEED_X1);
    MainSystem::setInitRow("BattleSystem.init", init);
    TutorialRegistry::registerAction(TutorialRegistry::names::StartScriptedFight, [](int) { startVirtualBattle(); });
    TutorialRegistry::registerAction(TutorialRegistry::names::EnterStageFight,
                                     [](int stage) { SocketSender::enterBattle(1, std::to_string(stage), 0); });
    registerBattleHandlers();
}

void init() {
    EventManager::addEventListener(EventDefines::BATTLE_ENTER, &onEnterEvent);
    EventManager::addEventListener(EventDefines::BATTLE_START, &onStartEvent);
    EventManager::addEventListener(EventDefines::BATTLE_ACTION_END, &onActionEndEvent);
}

int getBattleType() { return st().battleType; }
BattleTeamOptData::Ptr getLeftTeam() { return st().left; }
BattleTeamOptData::Ptr getRightTeam() { return st().right; }
// Points into the shared state: null without a result, and no longer valid after the next set-up
// or clearBattle.
const BattleResult* getBattleResult() { return st().result ? &*st().result : nullptr; }
// Stays valid until the next accepted outcome replaces the message or existBattle drops it, so
// callers should not keep the pointer across either.
const DseBattleStart* getSavedStartMessage() { return st().saved.get(); }
const Rounds& getSavedRounds() { return st().savedRounds; }
const std::vector<int>& getSkillList() { return st().skillList; }
int getRoundNumber() { return st().roundNumber; }
int getRoundCount() { return st().roundCount; }
ActionPtr getCurrentAction() { return st().currentAction; }

// --- stage requests ----------------------------------------------------------------------------

void sendMainBattleStart(int stageId) {
    NetServices::LoadingFrame_SetCallback_falg(1);
    NetServices::LoadingFrame_Show();
    SceneSystem::setAllTouchEnable(false);
    st().lastStage = stageId;
    st().battleType = BATTLE_TYPE_MAIN_PVE;
    SocketSender::enterBattle(BATTLE_TYPE_MAIN_PVE, std::to_string(stageId), 0);
}

// A sweep notes the stage as well, but sets no touch lock and leaves battleType alone.
void sendMainSweepBattleStart(int stageId, int kind) {
    NetServices::LoadingFrame_SetCallback_falg(1);
    NetServices::LoadingFrame_Show();
    st().lastStage = stageId;
    SocketSender::enterSweepBattle(BATTLE_TYPE_MAIN_PVE, std::to_string(stageId), 0, kind);
}

// Locks touch like the normal request but shows no overlay. The id is kept twice: here for
// quickFight, and in UnlockSystem.
void sendMainSpecialBattleStart(int specialStageId) {
    SceneSystem::setAllTouchEnable(false);
    st().lastSpecialStage = specialStageId;
    UnlockSystem::shared().specialStageId = specialStageId;
    SocketSender::enterBattle(BATTLE_TYPE_MAIN_SPECIAL, std::to_string(specialStageId), 0);
}

void setFirstBaseData(int exp, int gold) {
    st().baseExp = exp;
    st().baseGold = gold;
}
int getFirstBaseExpData() { return st().baseExp; }
int getFirstBaseGoldData() { return st().baseGold; }
void setCurrentStage(int stageId) { st().lastStage = stageId; }
int getLastStageId() { return st().lastStage; }
int getLastSpecialStageId() { return st().lastSpecialStage; }

// --- outcome -----------------------------------------------------------------------------------

void onBattleEnter(const DseBattleStart& msg) {
    State& s = st();
    platform::Log::writef("BattleSystem result:{} type:{}", msg.result(), msg.type());
    if (msg.has_droplist()) {
        platform::Log::writef("BattleSystem drops:{} exp:{} gold:{} star:{}", msg.droplist().droplist_size(), msg.exp(),
                              msg.gold(), msg.star());
    }
    const int code = msg.result();
    if (code > 0) {
        // A refused next-stage fight never moves the stage on: the step waits for a started one.
        if (msg.type() == BATTLE_TYPE_GUARD_OIL) GuardOptData::setIsFromBattle(false);
        switch (code) {
            case 1:
                // With the guard screen open the player gets its own text and the guard data are
                // requested anew; elsewhere the general text for the code is enough.
                if (GuardOptData::getIsOpen()) {
                    GlobalSystem::toastKey("panel_oilfiled_battle_err1");
                    SocketSender::EnterGuard();
                } else {
                    codeToast(code);
                }
                release();
                break;
            case 3:
                if (s.battleType == BATTLE_TYPE_ROBBERY) {
                    GlobalSystem::toastKey("battleResult_qiangduo");
                    release();
                } else {
                    release();
                    if (bagCount(ItemDataLib::ITEM_OIL) > 0) {  // the use-or-buy popup offers it first
                        AlertLueduolingBuy::open(3);
                    } else {
                        OilPanelOpener::open();
                    }
                }
                break;
            case 5:
            case 11:
                // An arena refusal while the arena panel is open also requests the arena data
                // again, with the flag set before the request goes out. The message and the unlock
                // follow in either case.
                if (startScreenOpen(StartScreen::ArenaPanel) && msg.type() == BATTLE_TYPE_ARENA) {
                    ArenaSystem::setIsOpenArenaRankFlag(true);
                    SocketSender::enterArena();
                }
                codeToast(code);
                release();
                break;
            case 2:
            case 4:
            case 6:
            case 9:
                codeToast(code);
                release();
                break;
            default:
                // Codes without a message: the handler's hide of the overlay lowers the request's
                // touch lock.
                break;
        }
        return;
    }
    // A result screen from which the next fight was asked for stays up until that fight is
    // accepted. A refusal has returned above, so the player still has the screen to choose from.
    // The same goes for the lost panels below.
    if (s.flags.onemoreplay_flag_win) {
        for (auto p : {"BattleOverWinPanel", "BattleOverPvpWinPanel", "BattleOverQiangduoWinPanel"}) {
            BattleOver::closeScreen(p);
        }
        s.flags.onemoreplay_flag_win = false;
    }
    if (s.flags.onemoreplay_flag_lost) {
        for (auto p : {"BattleOverLostPanel", "BattleOverPvpLostPanel", "BattleOverQiangduoLostPanel"}) {
            BattleOver::closeScreen(p);
        }
        s.flags.onemoreplay_flag_lost = false;
    }
    // Copied before use, because the message belongs to the caller and replay needs it long after
    // this call. battleInit then reads the kept copy.
    s.saved = std::make_unique<DseBattleStart>(msg);
    battleInit(*s.saved);
}

// Sends an outcome to the set-up of its type. Besides onBattleEnter, replay calls it with the kept
// message, so whatever is done here happens again on each replay. An unknown type opens nothing.
void battleInit(const DseBattleStart& msg) {
    // The old star count belongs to campaign stages. The arena, pirate, transport, robbery and
    // guard cases zero it, so a count from an earlier stage is not carried into their fights.
    auto noStar = [] { MainWorldSystem::oldStar() = 0; };
    // A message without a drop list yields protobuf's empty default here, so the set-ups can read
    // drops without a check.
    const Drops& drops = msg.droplist().droplist();
    switch (msg.type()) {
        case BATTLE_TYPE_MAIN_PVE:
            initMainBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star());
            break;
        case BATTLE_TYPE_MAIN_SPECIAL:
            initMainSpecialBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star());
            break;
        case BATTLE_TYPE_ARENA:
            noStar();
            initArenaBattle(msg.atktac(), msg.deftac(), msg.exp(), msg.gold(), msg.star(), msg.militaryhonour());
            break;
        case BATTLE_TYPE_PRESSURE:
            noStar();
            platform::Log::write("targetID = " + msg.targetid());
            // Targets below 4 are set up as pressure fights, the rest as transport ones: "3" goes
            // to the first, "4" to the second. Text that is no number counts as 0 and so goes to
            // the first.
            if (Convert::numberOr(msg.targetid(), 0) < 4) {
                initPressureBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star());
            } else {
                initTransportBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star());
            }
            break;
        case BATTLE_TYPE_TRANSPORT:
            noStar();
            initTransportBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star());
            break;
        case BATTLE_TYPE_ROBBERY:
            noStar();
            initRobbertyBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star());
            break;
        case BATTLE_TYPE_GUARD_OIL:
            // The flag is set when the next guard stage is requested. The stage moves on by one,
            // say from 4 to 5, and the flag is cleared at once, so replaying the same message does
            // not count it a second time.
            if (GuardOptData::getIsFromBattle()) {
                if (GuardOptData* record = GuardOptData::getGuardData())
                    record->data.set_curstage(record->data.curstage() + 1);
                GuardOptData::setIsFromBattle(false);
            }
            noStar();
            initGuardOilBattle(msg.atktac(), msg.deftac(), drops, msg.exp(), msg.gold(), msg.star(), msg.condition());
            break;
        // The two camp types open no battle scene from here; their own systems take the whole
        // message and show the result.
        case BATTLE_TYPE_CAMP:
            CampBattleSystem::showBattleOver(msg);
            break;
        case BATTLE_TYPE_GLOBALCAMP:
            GlobalCampBattleSystem::showBattleOver(msg);
            break;
        default:
            break;
    }
}

void initMainBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star) {
    // Looks come from the stage currently selected in the main world. Without a row the fight
    // still opens, on weathers 1 to 3 and map 1.
    std::optional<StageLook> row = normalStageLook();
    BattleResult r = makeResult(&drops, exp, gold, star);
    r.isSpecal = false;
    stageFight(BATTLE_TYPE_MAIN_PVE, row ? *row : StageLook{{1, 2, 3}, 1}, atk, def, std::move(r),
               {StartScreen::MainWorldStageSelectNormalPanel});
}

void initMainSpecialBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold,
                           int star) {
    StageLook look = lookOr(lookOf(MainWorldSystem::bakeSpecialData()), "special stage");
    stageFight(BATTLE_TYPE_MAIN_SPECIAL, look, atk, def, makeResult(&drops, exp, gold, star),
               {StartScreen::MainWorldStageSelectSpecialPanel});
}

namespace {
void pirateLike(int type, const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold,
                int star) {
    // For these fights the defender's uid is the stage id in text form: "12" picks row 12. Text
    // that is no number asks for row 0, and a missing row falls back to the default looks.
    const int id = Convert::intOr(def.uid(), 0);
    StageLook look = lookOr(lookOf(StageSpecialDataLib::getDataById(id)), "pirate stage");
    stageFight(type, look, atk, def, makeResult(&drops, exp, gold, star),
               {StartScreen::GuardPiratePanel, StartScreen::ActiveGamePanel});
}
}  // namespace

void initPressureBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star) {
    pirateLike(BATTLE_TYPE_PRESSURE, atk, def, drops, exp, gold, star);
}

void initTransportBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold,
                         int star) {
    pirateLike(BATTLE_TYPE_TRANSPORT, atk, def, drops, exp, gold, star);
}

void initArenaBattle(const TacticInfo& atk, const TacticInfo& def, int exp, int gold, int star, int honour) {
    // The arena has no drops, hence the null; honour is the extra that its result carries instead.
    BattleResult r = makeResult(nullptr, exp, gold, star);
    r.honour = honour;
    stageFight(BATTLE_TYPE_ARENA, StageLook{allWeathers(), randomMap()}, atk, def, std::move(r),
               {StartScreen::ArenaPanel, StartScreen::ActiveGamePanel});
}

void initRobbertyBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star) {
    // Three screens may lie open below a robbery fight, and all are closed once the scene is up.
    // Closing goes through the registry, so a screen that has not registered is logged and
    // skipped.
    stageFight(BATTLE_TYPE_ROBBERY, StageLook{allWeathers(), randomMap()}, atk, def,
               makeResult(&drops, exp, gold, star), {StartScreen::PlunderFightPanel, StartScreen::PlunderPanel, StartScreen::ActiveGamePanel});
}

// Unlike the stage fights this does not go through playerLeft: the attacker is drawn left whatever
// his uid, and the map is fixed at 1.
void initGuardOilBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star,
                        int condition) {
    st().battleType = BATTLE_TYPE_GUARD_OIL;
    setLooks(allWeathers(), 1);
    BattleResult r = makeResult(&drops, exp, gold, star);
    r.condition = condition;
    enterScene(BattleTeamOptData::processDataByTacticInfo(atk), BattleTeamOptData::processDataByTacticInfo(def),
               std::move(r), {StartScreen::GuardOilFieldPanel, StartScreen::ActiveGamePanel});
}

// Sets the guard fight up with its drops but with experience, gold, star and condition all 0. It
// does not go through battleInit, so the guard stage is not moved on.
void battleGuardOilInit(const DseBattleStart& msg) {
    initGuardOilBattle(msg.atktac(), msg.deftac(), msg.droplist().droplist(), 0, 0, 0, 0);
}

// Shows a mailed fight again, with the attacker on the left. The tactics are handed to
// EmailSystem, since replay starts this type over through StartEmailFight instead of the saved
// message. The zero result only opens the way to resultPanel, which asks EmailSystem for the
// winner.
void EmailRepalybattleInit(const TacticInfo& atk, const TacticInfo& def) {
    State& s = st();
    s.battleType = BATTLE_TYPE_EMAIL_REPLAY;
    setLooks(allWeathers(), randomMap());
    s.flags.replay_flag = true;
    EmailSystem::setFightInfo(atk, def);
    enterScene(BattleTeamOptData::processDataByTacticInfo(atk), BattleTeamOptData::processDataByTacticInfo(def),
               makeResult(nullptr, 0, 0, 0), {StartScreen::EmailPanel});
}

// The player's own side is passed first and drawn left. The empty result is not shown: endBattle
// opens a separate panel for this type.
void initBiwuBattleInit(const TacticInfo& self, const TacticInfo& enemy) {
    State& s = st();
    s.battleType = BATTLE_TYPE_GLOBALARENA;
    setLooks(allWeathers(), randomMap());
    s.flags.replay_flag = false;
    enterScene(BattleTeamOptData::processDataByTacticInfo(self), BattleTeamOptData::processDataByTacticInfo(enemy),
               makeResult(nullptr, 0, 0, 0), {StartScreen::GuardBiwuPanel});
}

// Sets up the scripted fight from two local tables. The ship table has to be loaded before
// getTacticInfo builds the fleets from it, and the round table before startVirtualBattle reads it.
// There is no result record, so no drops or stars are shown at the end.
void initVirtualBattle() {
    const std::string folder(Config::CONFIG_PATH);
    VirtualBattleShipDataLib::processData(folder, "virtualBattleShipData.txt");
    VirtualBattleRoundDataLib::processData(folder, "virtualBattleRoundData.txt");
    auto [own, enemy] = VirtualBattleShipDataLib::getTacticInfo();
    st().battleType = BATTLE_TYPE_VIRTUAL;
    setLooks({1}, 1);
    auto left = BattleTeamOptData::processDataByTacticInfo(own);
    auto right = BattleTeamOptData::processDataByTacticInfo(enemy);
    GuiManager::addResource({std::string(Config::RES_TUTORIAL_PATH) + "tutorial",
                             std::string(Config::UI_PATH) + "panel_tutorial/panel_tutorial"});
    enterScene(std::move(left), std::move(right), std::nullopt, {});
}

// The order matters: the set-up empties the round queue, and battlePlay then fills it and cancels
// the wait for rounds that the set-up has armed.
void startVirtualBattle() {
    initVirtualBattle();
    battlePlay(VirtualBattleRoundDataLib::getRoundData().info());
}

// --- playing -------------------------------------------------------------------------------------

void battlePlay(const BattleInfo& info) { battlePlay(copyRounds(info)); }

// Stores the rounds and opens the queue, but hands out no action unless the scene has already
// asked for one. Passing no rounds is allowed: the first actionProcess then goes straight to
// arming the end timer.
void battlePlay(const Rounds& rounds) {
    State& s = st();
    Rounds copy = rounds;  // the input may be the kept copy itself
    s.skillList.clear();
    // One entry per action in playing order, repeats included. The list is complete before
    // initSkillEffect runs, so getSkillList already describes this fight there.
    for (const Round& r : copy) {
        for (const ActionPtr& a : r.actionlist) s.skillList.push_back(a->skillid());
    }
    s.savedRounds = copy;
    EffectSystem::initSkillEffect();
    cancel(s.endTimer);
    // The rounds are here, so the timer that would end the fight for lack of them must go.
    cancel(s.waitTimer);
    s.remaining = std::move(copy);
    s.remainingFrom = 0;
    s.hasCurrent = false;
    s.actionFrom = 0;
    s.currentAction.reset();
    s.roundCount = static_cast<int>(s.remaining.size());
    s.roundNumber = 1;
    s.playing = true;
    startBattle();
    // The scene's opening finished first and its request was parked in actionProcess. It is
    // answered now, since the scene will not ask again. The flag is lowered first so that it
    // counts once.
    if (s.openingDone) {
        s.openingDone = false;
        actionProcess();
    }
}

// Raises the flags that endBattle lowers again. It starts no action by itself.
void startBattle() {
    State& s = st();
    s.flags.isStop = false;
    s.flags.isStart = true;
    s.fightOpen = true;
}

// Hands the scene its next action, stepping over used-up and empty rounds, and arms the end timer
// when no round is left. It is a loop and not a recursion: an action that ends inside its own
// start event sets nextAsked, and the next one follows from here, so many instant actions do not
// deepen the call stack.
void actionProcess() {
    State& s = st();
    // Late reports are ignored once the fight is closed or its end is scheduled; without the timer
    // test each further report would arm another one.
    if (!s.fightOpen || s.endTimer) return;
    if (!s.playing) {
        s.openingDone = true;  // the rounds start as soon as they arrive
        return;
    }
    if (s.handing) {
        s.nextAsked = true;  // the scene ended the action inside its start: go on after it
        return;
    }
    for (;;) {
        if (!s.hasCurrent) {
            if (s.remainingFrom < s.remaining.size()) {
                s.hasCurrent = true;
                s.actionFrom = 0;
                // Counts from 1. With 5 rounds and remainingFrom at 2, this is 5 - (5 - 2) + 1 =
                // 3.
                s.roundNumber = s.roundCount - static_cast<int>(s.remaining.size() - s.remainingFrom) + 1;
                platform::Log::writef("BattleSystem round {}/{}", s.roundNumber, s.roundCount);
                if (BattleUI* ui = SceneSystem::currentUIAs<BattleUI>()) {
                    ui->battleRoundChange(s.roundNumber, s.roundCount);
                }
            } else {
                // The end waits a while so the last action can be seen. The delay is scaled by
                // PLAYFRAMES() as it stands at this moment; a later speed change does not alter
                // it.
                s.endTimer = scheduler().scheduleOnce(
                    [](double) {
                        st().endTimer = 0;
                        endBattle();
                    },
                    PLAYFRAMES() * END_DELAY);
                return;
            }
        }
        Round& round = s.remaining[s.remainingFrom];
        if (s.actionFrom < round.actionlist.size()) {
            s.currentAction = round.actionlist[s.actionFrom++];
            // An own reference for the dispatch: a listener may end the fight, which resets
            // currentAction, and the action must live until the event has been delivered.
            ActionPtr action = s.currentAction;
            s.handing = true;
            s.nextAsked = false;
            EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_START, action);
            s.handing = false;
            // Without a request during the dispatch the scene is still showing the action and will
            // report later. The other two tests cover a listener that closed the fight, which
            // leaves the queue empty, so round must not be used after the dispatch.
            if (!s.nextAsked || !s.fightOpen || s.endTimer) return;
            s.nextAsked = false;
            continue;
        }
        // The round is used up, or had no actions at all; the next pass opens the following one or
        // arms the end.
        s.hasCurrent = false;
        ++s.remainingFrom;
    }
}

// Speeds 1 to 3 select a frame setting. Any other number leaves the frames as they are but is
// still noted as the current type. With save the choice is also written to the key-value store.
void setBattleSpeed(int speed, bool save) {
    State& s = st();
    if (speed == 1) setPlayFrames(BATTLE_SPEED_X1);
    if (speed == 2) setPlayFrames(BATTLE_SPEED_X2);
    if (speed == 3) setPlayFrames(BATTLE_SPEED_X3);
    s.speedType = speed;
    if (save) platform::KeyValueStore::setString(std::string(BATTLE_SPEED_SAVE_STR), std::to_string(speed));
}

// Restores the stored speed within what the player's level allows: a stored 3 with a limit of 2
// plays at 2. The limited value is not written back, so the stored 3 counts again once the level
// permits it.
void setSavedBattleSpeed() {
    int speed = Convert::intOr(platform::KeyValueStore::getString(std::string(BATTLE_SPEED_SAVE_STR)), 0);
    const int cap = UserExpDataLib::getSpeedUpLv(PlayerOptData::getLevel());
    if (cap < speed) speed = cap;
    setBattleSpeed(speed, false);
}

// True when the player may use this speed. Otherwise a text naming the needed level is shown, in
// one of two forms by the player's level, and the caller gets false.
bool checkSpdUpLv(int speed) {
    const UserExpDataLib::SpeedCheck c = UserExpDataLib::checkSpeedUpLv(PlayerOptData::getLevel(), speed);
    // The check returns a variant, and its int alternative is the level still needed. Any other
    // alternative is read as 0, which lets the speed through.
    const int* level = std::get_if<int>(&c);
    const int needed = level ? *level : 0;
    if (needed <= 0) return true;
    if (!playerLevelAtLeast(5)) {
        GlobalSystem::globalWindWords(Config_LocaleText::lang("ui_mainBattle_spdUpLvLmt", needed, 2));
    } else if (!playerLevelAtLeast(25)) {
        GlobalSystem::globalWindWords(Config_LocaleText::lang("ui_mainBattle_spdUpLvLmt", needed, 3));
    }
    return false;
}

// Plays the last fight again without asking the server. It sets the scene up anew, from
// EmailSystem for a mailed fight and from the saved message for others, and then feeds it the kept
// rounds.
void replay() {
    State& s = st();
    s.flags.replay_flag = true;
    // Taken before the set-up runs, so the rounds played do not depend on what it does to the
    // state.
    Rounds rounds = s.savedRounds;
    if (s.battleType == BATTLE_TYPE_EMAIL_REPLAY) {
        EmailSystem::StartEmailFight();
    } else if (s.saved) {
        // battleInit gets its own copy, so the references it passes down stay good even if saved
        // is replaced on the way.
        const DseBattleStart again = *s.saved;
        battleInit(again);
    } else {
        platform::Log::write("BattleSystem: nothing to replay");
        return;
    }
    // Has to come last, because the set-up has just emptied the queue and armed the wait for
    // rounds.
    battlePlay(rounds);
}

// Turns an effect node along the line between two points. A left-side node is turned by the
// negated slope. On the right side a sprite is mirrored and turned by the same angle, while a node
// that cannot be mirrored gets a half turn more.
void setNodeRotation(bool isLeft, double x1, double y1, double x2, double y2, engine::Node* node) {
    if (!node) return;
    // From (0,0) to (10,10) this gives 45. The result lies between -90 and 90, so swapping the
    // points changes nothing. A vertical line divides by zero, which in floating point is infinite
    // and gives 90 or -90.
    double a = std::atan((y2 - y1) / (x2 - x1)) * 180.0 / std::numbers::pi;
    if (std::isnan(a)) a = 0;  // both points the same
    if (isLeft) {
        node->setRotation(float(-a));
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setFlippedX(true);
        sprite->setRotation(float(-a));
    } else {
        // With an angle of 45 this is -225, where the mirrored sprite above gets -45.
        node->setRotation(float(-180 - a));
    }
}

// --- ending --------------------------------------------------------------------------------------

void endBattle() {
    State& s = st();
    if (!s.fightOpen) return;
    s.fightOpen = false;
    cancel(s.endTimer);
    cancel(s.waitTimer);
    s.flags.isStop = true;
    s.flags.isStart = false;
    if (s.battleType == BATTLE_TYPE_VIRTUAL) {
        DemoSystem::showGirlWords2();
    } else if (s.battleType == BATTLE_TYPE_GLOBALARENA) {
        GuradBiwuOverPanel::open(std::nullopt, 1);
    } else {
        const bool levelUp = PlayerOptData::getLevelUpFlag();
        // The tutorial is paused before the result panel opens, ahead of the level-up steps that
        // follow it.
        if (levelUp) TutorialManager::SetPause(true);
        if (s.result) {
            if (const char* panel = resultPanel(s.battleType, s.result->star)) BattleOver::openScreen(panel, *s.result);
        }
        if (levelUp) {
            // A level-up takes precedence over a new formation. In that case the formation is not
            // cleared, so it remains to be announced after a later fight.
            levelUpFollowUp();
        } else if (const int formation = FormationOptData::getNewFormation(); formation != 0) {
            FormationGetPanel::open(formation);
            FormationOptData::setNewFormation(0);
        }
    }
    // Without a kept outcome (the prologue) the queued entries are measured against the last
    // known power, as outside a battle.
    const long long power = s.saved ? s.saved->atktac().power() : 0;
    AtlasMainPanel::flushPkg(power > 0 ? std::optional<long long>(power) : std::nullopt);
    // Last, because it resets the result that the panel above was opened from. The saved message
    // and rounds stay, so the result screen can still offer a replay.
    clearBattle();
}

// Drops what belongs to the fight on screen and may be called with none open. It does not touch
// battleType, saved or savedRounds.
void clearBattle() {
    State& s = st();
    stopPlaying();
    cancel(s.waitTimer);
    s.result.reset();
    s.left.reset();
    s.right.reset();
    s.fightOpen = false;
    s.openingDone = false;
}

// Leaves the battle scene for the place the fight was started from. This part only prepares and
// announces the switch; closing the panels and choosing the destination happen in the callback,
// when the switch runs it.
void existBattle(std::function<void()> callback) {
    State& s = st();
    // Back to normal speed outside a battle, without saving, so the player's stored choice is
    // still there for the next fight.
    setBattleSpeed(1, false);
    SceneSystem::setAllTouchEnable(false);
    s.flags.replay_flag = false;
    MainWorldSystem::newStar() = 0;
    WeatherSystem::clear();
    SceneSystem::SwitchStart sw;
    sw.notAuto = true;
    sw.callback = [callback = std::move(callback)] {
        State& s2 = st();
        // Which result panel is open depends on type and outcome, so the whole set is closed.
        for (auto p : {"BattleOverWinPanel", "BattleOverLostPanel", "BattleOverPvpWinPanel", "BattleOverPvpLostPanel",
                       "BattleOverQiangduoLostPanel", "BattleOverQiangduoWinPanel"}) {
            BattleOver::closeScreen(p);
        }
        // From here on replay has nothing to work with; the kept data go once the result screen is
        // left.
        s2.saved.reset();
        s2.savedRounds.clear();
        // Opens the harbour first and the activity grid from its callback, so the grid lands on
        // the new scene. The entry names are string literals, so holding the bare pointer until
        // then is fine.
        auto harbourThen = [](const char* entry) {
            SceneSystem::initBaseScene([entry] {
                if (const StartEntry* grid = startScreen(StartScreen::ActiveGamePanel); grid && grid->reopen) grid->reopen(entry);
            });
        };
        // battleType is read when the callback runs, not when existBattle was called; clearBattle
        // leaves it standing for this.
        switch (s2.battleType) {
            case BATTLE_TYPE_MAIN_PVE:
                if (TutorialManager::state().first) {
                    SceneSystem::initBaseScene();
                } else {
                    // The map's reply comes first, so the stage list opens over the new map; an
                    // unlock show that is due opens nothing itself.
                    SocketSender::enterMainWorld();
                    if (UnlockSystem::SectionUnlockShow()) MainWorldSystem::reCallPanel(1);
                }
                break;
            case BATTLE_TYPE_MAIN_SPECIAL:
                MainWorldSystem::sendEnterCampaign(0, MainWorldSystem::BATTLE_TYPE_SPECIAL);
                // Opened now, the card would stand over the battle being left: its panel keeps a
                // picture of the screen it opens over. It waits for the elite map that this
                // list builds.
                if (UnlockSystem::SpecialSectionUnlockShow()) MainWorldSystem::reCallSpecialOnEntry();
                break;
            case BATTLE_TYPE_ARENA: harbourThen("fun_Arena"); break;
            case BATTLE_TYPE_ROBBERY: harbourThen("fun_NewAdd_1"); break;
            case BATTLE_TYPE_PRESSURE: harbourThen("fun_Pirate"); break;
            case BATTLE_TYPE_TRANSPORT: harbourThen("fun_TransportLine"); break;
            case BATTLE_TYPE_GUARD_OIL: harbourThen("fun_Defence"); break;
            case BATTLE_TYPE_GLOBALARENA:
                SceneSystem::initBaseScene();
                BiwuSystem::StarBiwuSystem();
                break;
            case BATTLE_TYPE_EMAIL_REPLAY:
                SceneSystem::initBaseScene();
                EmailSystem::open();
                break;
            default: break;
        }
        // Runs after the destination has been asked for, whatever the type; an empty function is
        // allowed.
        if (callback) callback();
        engine::audio().stopAllEffects();
    };
    EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH_START, sw);
}

// Tells whether the fight may be cut short by the end button. Campaign stages need a three-star
// result, before or now: 2 earlier and 3 in this fight shows it, 1 and then 2 does not.
bool checkEndButtonShow() {
    switch (st().battleType) {
        case BATTLE_TYPE_MAIN_PVE:
        case BATTLE_TYPE_MAIN_SPECIAL:
            return MainWorldSystem::oldStar() >= 3 || MainWorldSystem::newStar() == 3;
        case BATTLE_TYPE_PRESSURE:
        case BATTLE_TYPE_TRANSPORT: return false;
        case BATTLE_TYPE_GUARD_OIL: {
            const GuardOptData* record = GuardOptData::getGuardData();
            // Only stages below the best one reached can be ended early: best 5 and current 4
            // shows the button, current 5 does not. Without guard data it stays hidden.
            return record && record->data.maxstage() > record->data.curstage();
        }
        default: return true;
    }
}

// Decides by type and level whether the fight button is shown. The listed types hide it at any
// level.
bool checkFightisShow() {
    const int t = st().battleType;
    bool show = !(t == BATTLE_TYPE_ARENA || t == BATTLE_TYPE_PRESSURE || t == BATTLE_TYPE_TRANSPORT ||
                  t == BATTLE_TYPE_GUARD_OIL || t == BATTLE_TYPE_EMAIL_REPLAY);
    // Robbery is exempt from the level bound: at level 19 it shows the button, while a campaign
    // stage does so from level 20.
    if (!playerLevelAtLeast(20) && t != BATTLE_TYPE_ROBBERY) show = false;
    return show;
}

// Asks for another fight of the type just played, using the ids noted by the earlier request. The
// answer comes back through onBattleEnter like any other. Types not listed do nothing.
void quickFight() {
    State& s = st();
    switch (s.battleType) {
        case BATTLE_TYPE_MAIN_PVE:
            sendMainBattleStart(s.lastStage);
            break;
        case BATTLE_TYPE_MAIN_SPECIAL: sendMainSpecialBattleStart(s.lastSpecialStage); break;
        case BATTLE_TYPE_ARENA:
            // With no arena tries left no request is sent and touch stays unlocked, so the popup
            // can be used.
            if (ArenaSystem::remainCount() <= 0) {
                AlertLueduolingBuy::open(2);
            } else {
                // As the arena's own challenge, the touch lock alone waits for the answer: the new
                // fight's scene switch or the refusal lifts it, and so does a broken connection's
                // reconnect.
                SceneSystem::setAllTouchEnable(false);
                const ArenaSystem::QuickFight v = ArenaSystem::getQuickFight_value();
                SocketSender::enterBattle(BATTLE_TYPE_ARENA, v.uid, v.rank, v.selfRank);
            }
            break;
        case BATTLE_TYPE_ROBBERY:
            PlunderSystem::QuickFight();
            break;
        case BATTLE_TYPE_GUARD_OIL:
            // Marks the request as one for the next stage. The stage number moves in battleInit
            // once the fight is accepted, and a refusal takes the mark back.
            GuardOptData::setIsFromBattle(true);
            SocketSender::enterOilBattle();
            break;
        default: break;
    }
}

}  // namespace BattleSystem
