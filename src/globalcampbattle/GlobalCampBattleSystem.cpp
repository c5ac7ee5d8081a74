#include "globalcampbattle/GlobalCampBattleSystem.h"

#include "arena/ActiveGamePanel.h"
#include "battle/BattleSystem.h"
#include "campbattle/CampBattleShared.h"
#include "frame/AudioManager.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattlePortOptData.h"
#include "globalcampbattle/GlobalCampBattleRequests.h"
#include "globalcampbattle/GlobalCampBattleScene.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/AlarmSystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "battle.pb.h"

#include <algorithm>

namespace GlobalCampBattleSystem {

namespace {

using CampBattleShared::refusal;
using CampBattleShared::timeOfDay;
using CampBattleShared::toastText;
template <class... A>
void toast(std::string_view key, const A&... args) {
    toastText(Config_LocaleText::lang(key, args...));
}

struct State {
    bool isOpen = false;
    bool inited = false;
    bool needPosition = false;
    bool isError = false;
    bool isFirstEnter = false;
    bool actionReady = true;
    // State requests of the map not answered yet, and those left unanswered when the player left
    // the map: an answer to one of the latter must not rebuild the map the player just left.
    int syncsInFlight = 0;
    int staleSyncs = 0;
    // The end request's overlay: put up with the first request, and once its time-out has let the
    // player go, not again until the player acts.
    enum class EndOverlay { Ask, Shown, Released } endOverlay = EndOverlay::Ask;
    bool remindersPending = false;  // the reminders' test waits for the server's opening
    int cd = 0;
    int cdType = CD_DEAD;
    int morale = 0;
    int moraleLimit = 0;
    int score = 0;
    int campScore = 0;
    int currentPort = 0;
    int currentCamp = 0;
    int topRank = 0;
    int centerId = 0;
    int deathnum = 0;
    std::vector<std::string> startTime, endTime, rewardTime;
    std::map<int, CampData> campList;
    std::vector<CampData> campRank;
    std::vector<CampBuffData> buffList;
    int syncCountdown = SYNC_INTERVAL;
    CampBattleShared::ReportList reports;
    CampBattleShared::OpeningWindow window;
    int detect = 0;
    int bloodBuys = 0;
    int bloodUses = 0;
};

State& st() {
    static State s;
    return s;
}

const GlobalCampBattleBaseRow& base() { return GlobalCampBattleBaseDataLib::getData(); }

std::int64_t now() { return PlayerOptData::getOldServerTime(); }

GlobalCampBattleUI* hud() { return GlobalCampBattleUI::getInstance(); }

void askForTheEnd() {
    State& s = st();
    if (s.endOverlay == State::EndOverlay::Ask) {
        LoadingFrame_SetCallback_falg(1);
        LoadingFrame_Show();
        s.endOverlay = State::EndOverlay::Shown;
    } else if (s.endOverlay == State::EndOverlay::Shown && !LoadingFrame::overlay()) {
        s.endOverlay = State::EndOverlay::Released;
    }
    SocketSender::globalCampBattleEnd();
}

// A request of the player's own: the end request may hold the player again.
void playerActs() { st().endOverlay = State::EndOverlay::Ask; }

// The dead cool-down runs whatever screen is shown.
void deadCoolDown() {
    State& s = st();
    s.cd = base().deadCD;
    s.cdType = CD_DEAD;
    s.actionReady = false;
}

// A blood buff held is lost with the fleet.
void loseBlood() {
    State& s = st();
    if (s.bloodUses > 0) {
        s.bloodUses = 0;
        toast("ui_campbattle_bloodTimeFail");
    }
}

void remindersTest() {
    State& s = st();
    s.remindersPending = !CampBattleSystem::daysSinceOpening();
    if (s.remindersPending) return;
    if (s.window.openCondition(base())) {
        AlarmSystem::Send_BloodBattle_3();
        AlarmSystem::Send_BloodBattle_6();
    }
}

// --- handlers ------------------------------------------------------------------------------------

template <class M, void (*F)(const M&)>
void handle(google::protobuf::Message& m) {
    if (const auto* msg = dynamic_cast<const M*>(&m)) F(*msg);
}

void onEnter(const DseEnterCenterCampBattle& msg) {
    State& s = st();
    if (msg.res() != 0) {
        s.isOpen = false;
        if (msg.res() == -1) {
            LoadingFrame_Hide();
            s.isError = true;
            toast("ui_globalCampBattle_openError");
        } else {
            s.isError = false;
        }
    } else {
        ActiveGamePanel::closePanelOnClick();
        s.isError = false;
        s.isOpen = true;
        s.isFirstEnter = msg.camp() > 0;
    }
    setCenterId(msg.centerid());
}

void onData(const DseCenterCampBattleData& msg) {
    State& s = st();
    if (s.isError) return;
    if (s.syncsInFlight > 0) {
        --s.syncsInFlight;
    } else if (s.staleSyncs > 0) {
        --s.staleSyncs;
        return;
    }
    processData(msg);
    if (s.isOpen) {
        if (hud()) {
            if (GlobalCampBattleScene* scene = GlobalCampBattleScene::instance()) scene->updatePortList();
        } else {
            SceneSystem::initGlobalCampBattleScene();
        }
        ActiveGamePanel::closePanelOnClick();
    } else {
        LoadingFrame_Hide();
        GlobalCampBattleRankListPanel::open(1);
    }
}

void onResult(const DseCenterCampBattleResult& msg) {
    platform::Log::writef("GlobalCampBattleSystem: result attacks {} defences {} kills {} ports {} rank {}",
                          msg.attacknum(), msg.defendnum(), msg.killnum(), msg.occupynum(), msg.rank());
    LoadingFrame_Hide();
    showBattleEnd(msg);
}

void onClearCD(const DseClearCenterCampBattleCD& msg) {
    LoadingFrame_Hide();
    processClearCD(msg);
}

void registerGlobalCampBattleHandlers() {
    BasicWatcher::setHandler(ID_DseEnterCenterCampBattle, handle<DseEnterCenterCampBattle, onEnter>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleData, handle<DseCenterCampBattleData, onData>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleMsg, handle<DseCenterCampBattleMsg, showBattleMsg>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleMove, handle<DseCenterCampBattleMove, processOptData>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleResult, handle<DseCenterCampBattleResult, onResult>);
    BasicWatcher::setHandler(ID_DseClearCenterCampBattleCD, handle<DseClearCenterCampBattleCD, onClearCD>);
    BasicWatcher::setHandler(ID_DseCenterCampBattleBuy, handle<DseCenterCampBattleBuy, processDetectAndBlood>);
}

}  // namespace

bool inRadioList(int id) { return CampBattleSystem::inRadioList(id); }
bool inNeedRadioList(int id) { return CampBattleSystem::inNeedRadioList(id); }
bool inReportList(int id) { return CampBattleSystem::inReportList(id); }

bool isStart() { return st().window.isStart; }
bool isOpen() { return st().isOpen; }
bool inited() { return st().inited; }
bool needPosition() { return st().needPosition; }
void setNeedPosition(bool on) { st().needPosition = on; }
bool isError() { return st().isError; }
bool isFirstEnter() { return st().isFirstEnter; }
void setFirstEnter(bool on) { st().isFirstEnter = on; }

bool watching() { return st().window.watch; }
bool openCondition() { return st().window.openCondition(base()); }
void checkNeedUpdate() { st().window.checkNeedUpdate(base()); }

void update() {
    State& s = st();
    const std::int64_t t = now();
    if (s.remindersPending) remindersTest();
    // 1. The opening window of the cross-server settings row.
    s.window.step(base(), t);
    // 2. The lobby's countdown.
    if (!s.isOpen && GlobalCampBattleRankListPanel::isOpen()) {
        const long long left = CampBattleShared::lobbyCountdown(base(), s.startTime, s.endTime, t);
        GlobalCampBattleRankListPanel::updateTime(GlobalSystem::formatDate(left), left);
    }
    // 3. The cool-down runs on whatever screen is shown.
    if (s.cd > 0) --s.cd;
    if (s.cd <= 0) {
        s.cd = 0;
        s.actionReady = true;
    } else {
        s.actionReady = false;
    }
    if (GlobalCampBattleUI* ui = hud()) ui->updateCDTime(s.cd);
    // 4. Scouting.
    if (s.detect > 0) {
        --s.detect;
        if (GlobalCampBattleUI* ui = hud()) ui->updateDetectTime(s.detect);
        if (s.detect <= 0) {
            GlobalCampBattleScene::processDetect();
            toast("ui_campbattle_detectTimeEnd", 0);
        }
    }
    // 5. The rest needs the map; the cross-server map has no bosses.
    if (!hud()) return;
    // 6. The end of the window, by the state message's end time: the end request alone goes out.
    if (s.isOpen) {
        const auto end = CampBattleSystem::todayAt(s.endTime);
        const long long left = end ? std::max<long long>(0, *end - t) : 0;
        if (GlobalCampBattleUI* ui = hud()) ui->updateEndTime(GlobalSystem::formatDate(left), left < WARN_SECONDS);
        if (end && left == 0) {
            askForTheEnd();
            return;
        }
    }
    // 7. The state every 10 s while inside.
    if (s.isOpen && s.syncCountdown > 0) {
        if (--s.syncCountdown == 0) {
            s.syncCountdown = SYNC_INTERVAL;
            SocketSender::getGlobalCampBattleData();
            ++s.syncsInFlight;
        }
    }
}

void enter() {
    playerActs();
    st().staleSyncs = 0;  // the entry's state message is taken, whatever came before it
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::enterGlobalCampBattle();
}

void processData(const DseCenterCampBattleData& msg) {
    State& s = st();
    s.morale = msg.morale();
    s.moraleLimit = msg.moralelimit();
    s.score = msg.score();
    s.campScore = msg.campbattlescore();
    s.currentCamp = msg.camp();
    s.topRank = msg.rank();
    s.deathnum = msg.deathnum();
    s.startTime = timeOfDay(msg.starttime());
    s.endTime = timeOfDay(msg.endtime());
    s.rewardTime = timeOfDay(msg.rewardtime());
    const std::int64_t t = now();
    if (msg.detecttime() - t > 0) {
        s.detect = static_cast<int>(msg.detecttime() - t);
    } else {
        s.detect = 0;
        if (GlobalCampBattleUI* ui = hud()) ui->updateDetectTime(0);
        GlobalCampBattleScene::processDetect();
    }
    s.bloodBuys = msg.bloodbuytimes();
    s.bloodUses = msg.bloodtimes();
    if (!s.inited) {
        s.cd = std::max<int>(0, static_cast<int>(msg.cd() - t));
    } else {
        GlobalCampBattlePortOptData::resetPortList();
    }
    s.actionReady = s.cd <= 0;
    if (msg.portid() != s.currentPort) s.needPosition = true;
    s.currentPort = msg.portid();
    s.campList.clear();
    s.campRank.clear();
    if (msg.camplist_size() > 0) {
        for (const CampData& camp : msg.camplist()) {
            GlobalCampBattlePortOptData::processData({camp.portlist().begin(), camp.portlist().end()}, camp.campid());
            s.campList[camp.campid()] = camp;
        }
    } else {
        GlobalCampBattlePortOptData::processData({}, 0);
        for (int c = 1; c <= 3; ++c) {
            CampData empty;
            empty.set_campid(c);
            empty.set_resource(0);
            s.campList[c] = empty;
        }
    }
    for (const auto& [id, camp] : s.campList) s.campRank.push_back(camp);
    s.buffList.assign(msg.bufflist().begin(), msg.bufflist().end());
    s.inited = true;
}

void processOptData(const DseCenterCampBattleMove& msg) {
    LoadingFrame_NoImg_Hide();
    State& s = st();
    if (msg.res() != 0) return refusal("ui_campBattle_optError", msg.res());
    if (msg.actiontype() == OPT_MOV) {
        s.cd = base().moveCD + 1;
        s.cdType = CD_MOVE;
    } else if (msg.actiontype() == OPT_ATK) {
        if (s.cd < base().battleCD) {
            s.cd = base().battleCD + 1;
            s.cdType = CD_ATTACK;
        }
    }
    s.actionReady = false;
    if (s.detect <= 0) GlobalCampBattleScene::processDetect();
}

void showBattleMsg(const DseCenterCampBattleMsg& msg) {
    if (msg.id() != 1) return;
    if (msg.param_size() < 5) {
        platform::Log::writef("GlobalCampBattleSystem: a fight notice with {} texts, 5 expected", msg.param_size());
        return;
    }
    const int morale = Convert::intOr(msg.param(2));
    // Destroyed while on another screen: the cool-down still holds the fleet.
    if (morale <= 0) deadCoolDown();
    if (!hud()) return;
    std::string name = msg.param(0);
    if (msg.param(4) == "1") {
        if (const CampBattleNPCRow* npc = CampBattleNPCDataLib::getDataById(msg.param(0))) name = npc->name;
    }
    if (morale <= 0) {
        GlobalCampBattleDeadMsgPanel::open(Convert::intOr(msg.param(3)), name);
        loseBlood();
    } else {
        st().morale = morale;
        GlobalCampBattleUI::setQuickMsg(Config_LocaleText::lang("ui_campBattle_msg_battle", name, msg.param(1)));
    }
}

void processDetectAndBlood(const DseCenterCampBattleBuy& msg) {
    LoadingFrame_Hide();
    if (msg.res() > 0) return refusal("ui_campBattle_buyError", msg.res());
    if (msg.type() == 1) {
        st().detect = base().detectTime;
        GlobalCampBattleScene::processDetect();
        toast("ui_campbattle_detectTimeSucc", base().detectTime);
    } else if (msg.type() == 2) {
        st().bloodUses = base().bloodTimes;
        GlobalCampBattleScene::processBlood();
        toast("ui_campbattle_bloodTimeSucc", base().bloodCostMorale);
    }
}

void processClearCD(const DseClearCenterCampBattleCD& msg) {
    LoadingFrame_Hide();
    State& s = st();
    if (msg.res() == 0) {
        s.actionReady = true;
        s.cd = 0;
        s.cdType = CD_CLEARED;
        if (GlobalCampBattleUI* ui = hud()) ui->updateCDTime(0);
    } else if (msg.res() == 3) {
        toast("panel_oil_txt_windword_2");
    } else {
        refusal("ui_globalCampBattle_clearCDError", msg.res());
    }
}

void clearCD() {
    if (st().cd <= 0) return toast("ui_globalCampBattle_clearCDError");
    playerActs();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::globalCampBattleClearCD();
}

void showBattleOver(const DseBattleStart& msg) {
    if (st().morale - msg.campbattle().morale() <= 0) {
        deadCoolDown();
        loseBlood();
    }
    GlobalCampBattleOverPanel::open(msg);
}

void showBattleEnd(const DseCenterCampBattleResult& msg) {
    LoadingFrame_Hide();
    st().isOpen = false;
    playerActs();
    GlobalCampBattleEndPanel::onCloseBtnClicked();
    GlobalCampBattleEndPanel::open(msg);
}

bool checkCanOpt(int portId) {
    const CampBattlePortOptData* current = GlobalCampBattlePortOptData::getPort(st().currentPort);
    return current && current->baseData && current->baseData->checkInPortList(portId);
}

void moveAndAtkPort(const CampBattlePortOptData* port, int kind) {
    if (!port) return;
    if (!st().actionReady) return toast(kind == OPT_ATK ? "ui_campBattle_opt_atkError" : "ui_campBattle_opt_movError");
    playerActs();
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    SocketSender::globalCampBattleMove(port->baseData ? port->baseData->id : port->portId());
}

int bloodPrice() { return st().bloodBuys * base().bloodCostPlus + base().bloodCost; }

void buyDetect() {
    if (st().detect > 0) return toast("ui_campbattle_detectTimeUse");
    if (PlayerOptData::getCash() < base().detectCost) return toast("ui_campBattle_buyError3");
    playerActs();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::globalBuyDetect(1);
}

void buyBlood() {
    if (st().bloodUses > 0) return toast("ui_campbattle_bloodTimeUse");
    if (bloodPrice() > PlayerOptData::getCash()) return toast("ui_campBattle_buyError3");
    if (st().morale <= base().bloodCostMorale) return toast("ui_campBattle_buyError4");
    playerActs();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::globalBuyDetect(2);
}

void moveToCurrentPosition() {
    if (GlobalCampBattleScene* scene = GlobalCampBattleScene::instance()) scene->moveToCurrentPosition();
}

const CampBattlePortOptData* getCurrentPositionData() { return GlobalCampBattlePortOptData::getPort(st().currentPort); }

void returnHome() {
    State& s = st();
    s.syncCountdown = SYNC_INTERVAL;
    s.inited = false;
    s.staleSyncs += s.syncsInFlight;
    s.syncsInFlight = 0;
    GlobalCampBattlePortOptData::clearData();
    SceneSystem::initBaseScene();
    AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
}

std::vector<CampData> generalCampRankList() {
    CampBattleShared::rankCamps(st().campRank, GlobalCampBattlePortOptData::getPort(31));
    return st().campRank;
}

void addReportList(const BroadcastEntry& entry) { st().reports.add(entry, now()); }

std::vector<BroadcastEntry> getBattleReportList(int kind) { return st().reports.get(kind); }

void setCenterId(int id) {
    if (id == 0) {
        const auto bracket = GlobalCampBattleLevelDataLib::getCurrentLevel(PlayerOptData::getLevel());
        id = bracket ? bracket->row->serverid : 0;
    }
    st().centerId = id;
}
int getCenterId() { return st().centerId; }

int getCdTime() { return st().cd; }
int getCDTime() { return st().cd; }
int getCdType() { return st().cdType; }
bool actionReady() { return st().actionReady; }
int getMorale() { return st().morale; }
int getMoraleLmt() { return st().moraleLimit; }
int getScore() { return st().score; }
int getCampbattlescore() { return st().campScore; }
int getCurrentPortId() { return st().currentPort; }
int getCurrentCamp() { return st().currentCamp; }
int getTopRank() { return st().topRank; }
int getDeathnum() { return st().deathnum; }
const std::map<int, CampData>& getServerCampList() { return st().campList; }
const std::vector<CampBuffData>& getBuff() { return st().buffList; }
const std::vector<std::string>& getStartTime() { return st().startTime; }
const std::vector<std::string>& getEndTime() { return st().endTime; }
const std::vector<std::string>& getRewardTime() { return st().rewardTime; }
int getDetectTime() { return st().detect; }
int getBloodUseTimes() { return st().bloodBuys; }
int getBloodTimes() { return st().bloodUses; }

void load() {
    st() = State{};
    registerGlobalCampBattleHandlers();
    MainSystem::setTickRow("GlobalCampBattleSystem.update", update);
    BasicWatcher::setUserDataStep("AlarmSystem.globalCampBattleReminders",
                                  [](google::protobuf::Message&) { remindersTest(); });
    RankLists::setRoute(RankLists::GLOBAL_CAMP_BATTLE,
                        [](const DseRankList& reply) { GlobalCampBattleRankListPanel::updateRankList(reply); });
}

}  // namespace GlobalCampBattleSystem
