/*
 * Runs the cross-server battle by joining one CampBattleCore to this battle's tables, requests and
 * screens. Server messages come in through the handlers set in load(): an entry reply opens or
 * refuses the battle, state messages fill the State record and then the core, and a result ends
 * the battle and shows its summary. The State record is shared by the handlers, the getters and,
 * through getCurrentCamp, the core's rules. load() has to run first, as it clears that record and
 * registers the handlers and the tick.
 */
#include "globalcampbattle/GlobalCampBattleSystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleRequests.h"
#include "globalcampbattle/GlobalCampBattleScene.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "net/RankLists.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/AlarmSystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "battle.pb.h"

namespace GlobalCampBattleSystem {

namespace {

// load() replaces the whole record with a fresh one, so a new field needs its starting value here.
struct State {
    bool isError = false;
    bool isFirstEnter = false;
    bool remindersPending = false;  // the reminders' test waits for the server's opening
    int currentCamp = 0;
    int topRank = 0;
    int centerId = 0;
    int deathnum = 0;
};

State& st() {
    static State s;
    return s;
}

// Functions are handed over instead of values, so the core gets the camp, scene and HUD of the
// moment of each call; a camp read while this is built would stay fixed for the whole run.
const CampBattleCore::Rules& rules() {
    static const CampBattleCore::Rules r{
        "GlobalCampBattleSystem",
        []() -> const CampBattleBaseRow& { return GlobalCampBattleBaseDataLib::getData(); },
        [](int id) { return GlobalCampBattleMapDataLib::getDataById(id); },
        GlobalCampBattleMapDataLib::getDataList,
        getCurrentCamp,
        {SocketSender::enterGlobalCampBattle, SocketSender::getGlobalCampBattleData, SocketSender::globalCampBattleMove,
         SocketSender::globalBuyDetect, SocketSender::globalCampBattleEnd},
        {[]() -> CampBattleScene* { return GlobalCampBattleScene::instance(); },
         []() -> CampBattleUI* { return GlobalCampBattleUI::getInstance(); }, SceneSystem::initGlobalCampBattleScene,
         [] { return GlobalCampBattleRankListPanel::instance() != nullptr; }, GlobalCampBattleRankListPanel::updateTime, GlobalCampBattleRankListPanel::open,
         GlobalCampBattleDeadMsgPanel::open},
        true,
        true,
    };
    return r;
}

}  // namespace

// Built at the first call and kept for the run; load() resets this object and does not replace it,
// so references to it stay valid.
CampBattleCore& battle() {
    static CampBattleCore b(rules());
    return b;
}

namespace {

void remindersTest() {
    State& s = st();
    // Written before the return below: while daysSinceOpening() tests false the flag stays set and
    // update() tries again each tick. The first tick that gets an answer clears it, whether or not
    // openCondition() holds, so the reminders are not sent again by the tick.
    s.remindersPending = !CampBattleSystem::daysSinceOpening();
    if (s.remindersPending) return;
    if (battle().openCondition()) {
        AlarmSystem::Send_BloodBattle_3();
        AlarmSystem::Send_BloodBattle_6();
    }
}

// Turns a function for one message type into the general signature the watcher takes; a message
// that is not an M is dropped. F is a template argument, so nothing has to be captured.
template <class M, void (*F)(const M&)>
void handle(google::protobuf::Message& m) {
    if (const auto* msg = as<M>(m)) F(*msg);
}

void onEnter(const DseEnterCenterCampBattle& msg) {
    State& s = st();
    // 0 opens the battle and other codes close it. Only -1 sets isError; after it a reply of, say,
    // 2 leaves the battle closed but lets onData() listen again.
    if (msg.res() != 0) {
        battle().setOpen(false);
        if (msg.res() == -1) {
            LoadingFrame_Hide();
            s.isError = true;
            GlobalSystem::toastKey("ui_globalCampBattle_openError");
        } else {
            s.isError = false;
        }
    } else {
        CampBattleCore::closeEntryScreens();
        s.isError = false;
        battle().setOpen(true);
        // With camp 0 there is nothing to announce. The flag stays up until the chart's frame step
        // takes it down and opens the notice.
        s.isFirstEnter = msg.camp() > 0;
    }
    // Done for refusals too, so the centre id is also known to a player who did not get in.
    setCenterId(msg.centerid());
}

void onData(const DseCenterCampBattleData& msg) {
    if (st().isError || !battle().takesState()) return;
    // Stored before it is shown, because the HUD reads the losses and the rest back through the
    // getters.
    processData(msg);
    battle().showState();
}

void onResult(const DseCenterCampBattleResult& msg) {
    platform::Log::writef("GlobalCampBattleSystem: result attacks {} defences {} kills {} ports {} rank {}",
                          msg.attacknum(), msg.defendnum(), msg.killnum(), msg.occupynum(), msg.rank());
    LoadingFrame_Hide();
    showBattleEnd(msg);
}

}  // namespace

bool isError() { return st().isError; }
bool isFirstEnter() { return st().isFirstEnter; }
void setFirstEnter(bool on) { st().isFirstEnter = on; }

void update() {
    if (st().remindersPending) remindersTest();
    battle().update();
}

void processData(const DseCenterCampBattleData& msg) {
    State& s = st();
    // Set before the core takes the message: its rules ask getCurrentCamp(), which would otherwise
    // still give the camp of the message before.
    s.currentCamp = msg.camp();
    s.topRank = msg.rank();
    s.deathnum = msg.deathnum();
    battle().processData(CampBattleCore::stateOf(msg));
}

void processClearCD(const DseClearCenterCampBattleCD& msg) {
    // Takes down the frame clearCD() put up, whatever the reply; a code other than 0 leaves the
    // cool-down running.
    LoadingFrame_Hide();
    if (msg.res() == 0) battle().clearCoolDown();
    else if (msg.res() == 3) GlobalSystem::toastKey("panel_oil_txt_windword_2");
    else CampBattleCore::refusal("ui_globalCampBattle_clearCDError", msg.res());
}

void clearCD() {
    // With no cool-down left, nothing is sent and no loading frame goes up, so none waits for a
    // reply.
    if (battle().getCdTime() <= 0) return GlobalSystem::toastKey("ui_globalCampBattle_clearCDError");
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::globalCampBattleClearCD();
}

void showBattleOver(const DseBattleStart& msg) {
    battle().fightResult(msg.campbattle().morale());
    GlobalCampBattleOverPanel::open(msg);
}

void showBattleEnd(const DseCenterCampBattleResult& msg) {
    LoadingFrame_Hide();
    battle().ended();
    // Closes a summary still standing from an earlier result, so the one opened next is for this
    // message.
    GlobalCampBattleEndPanel::onCloseBtnClicked();
    GlobalCampBattleEndPanel::open(msg);
}

void setCenterId(int id) {
    if (id == 0) {
        // For example, a player whose level falls in the bracket with serverid 301 gets 301; with
        // no fitting bracket the id stays 0.
        const auto bracket = GlobalCampBattleLevelDataLib::getCurrentLevel(PlayerOptData::getLevel());
        id = bracket ? bracket->row->serverid : 0;
    }
    st().centerId = id;
}
int getCenterId() { return st().centerId; }

int getCurrentCamp() { return st().currentCamp; }
int getTopRank() { return st().topRank; }
int getDeathnum() { return st().deathnum; }

void load() {
    // State and core are cleared before the handlers are set, so the first message meets a fresh
    // battle.
    st() = State{};
    battle().reset();
    BasicWatcher::setHandler(ID_DseEnterCenterCampBattle, handle<DseEnterCenterCampBattle, onEnter>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleData, handle<DseCenterCampBattleData, onData>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleResult, handle<DseCenterCampBattleResult, onResult>);
    BasicWatcher::setHandler(ID_DseClearCenterCampBattleCD, handle<DseClearCenterCampBattleCD, processClearCD>);
    // These three go straight to the core; this controller adds nothing to them.
    battle().takeMessages<DseCenterCampBattleMsg, DseCenterCampBattleMove, DseCenterCampBattleBuy>(
        ID_DseCenterCampBattleMsg, ID_DseCenterCampBattleMove, ID_DseCenterCampBattleBuy);
    MainSystem::setTickRow("GlobalCampBattleSystem.update", update);
    // Each arrival of user data starts the reminders' test anew, and update() carries it on while
    // it is pending.
    BasicWatcher::setUserDataStep("AlarmSystem.globalCampBattleReminders",
                                  [](google::protobuf::Message&) { remindersTest(); });
    RankLists::setRoute(RankLists::GLOBAL_CAMP_BATTLE,
                        [](const DseRankList& reply) { GlobalCampBattleRankListPanel::updateRankList(reply); });
}

}  // namespace GlobalCampBattleSystem
