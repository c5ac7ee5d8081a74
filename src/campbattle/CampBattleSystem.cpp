#include "campbattle/CampBattleSystem.h"

#include "arena/ActiveGamePanel.h"
#include "battle/BattleSystem.h"
#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleRequests.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleShared.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "frame/AudioManager.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/RankLists.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivitySystem.h"

#include "battle.pb.h"

#include <algorithm>

namespace CampBattleSystem {

namespace {

struct State {
    bool isOpen = false;
    bool inited = false;
    bool needPosition = false;
    bool actionReady = true;
    // State requests of the map not answered yet, and those left unanswered when the player left
    // the map: an answer to one of the latter must not rebuild the map the player just left.
    int syncsInFlight = 0;
    int staleSyncs = 0;
    // The end request's overlay: put up with the first request, and once its time-out has let the
    // player go, not again until the player acts.
    enum class EndOverlay { Ask, Shown, Released } endOverlay = EndOverlay::Ask;
    int cd = 0;
    int morale = 0;
    int moraleLimit = 0;
    int score = 0;
    int campScore = 0;
    int currentPort = 0;
    std::vector<std::string> startTime, endTime, rewardTime;
    std::map<int, CampData> campList;
    std::vector<CampData> campRank;
    std::vector<CampBuffData> buffList;
    std::vector<CampBossData> bossList;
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

const CampBattleBaseRow& base() { return CampBattleBaseDataLib::getData(); }

using CampBattleShared::refusal;
using CampBattleShared::timeOfDay;
using CampBattleShared::toastText;
template <class... A>
void toast(std::string_view key, const A&... args) {
    toastText(Config_LocaleText::lang(key, args...));
}

std::int64_t now() { return PlayerOptData::getOldServerTime(); }

CampBattleUI* hud() { return CampBattleUI::getInstance(); }

void askForTheEnd() {
    State& s = st();
    if (s.endOverlay == State::EndOverlay::Ask) {
        LoadingFrame_SetCallback_falg(1);
        LoadingFrame_Show();
        s.endOverlay = State::EndOverlay::Shown;
    } else if (s.endOverlay == State::EndOverlay::Shown && !LoadingFrame::overlay()) {
        s.endOverlay = State::EndOverlay::Released;
    }
    SocketSender::campBattleEnd();
}

// A request of the player's own: the end request may hold the player again.
void playerActs() { st().endOverlay = State::EndOverlay::Ask; }

// The fleet was destroyed: the dead cool-down, and a blood buff held is lost.
void fleetLost() {
    State& s = st();
    s.cd = base().deadCD;
    s.actionReady = false;
    if (s.bloodUses > 0) {
        s.bloodUses = 0;
        toast("ui_campbattle_bloodTimeFail");
    }
}

// --- handlers ------------------------------------------------------------------------------------

template <class M, void (*F)(const M&)>
void handle(google::protobuf::Message& m) {
    if (const auto* msg = dynamic_cast<const M*>(&m)) F(*msg);
}

void onEnter(const DseEnterCampBattle& msg) { st().isOpen = msg.res() == 0; }

void onData(const DseCampBattleData& msg) {
    State& s = st();
    if (s.syncsInFlight > 0) {
        --s.syncsInFlight;
    } else if (s.staleSyncs > 0) {
        --s.staleSyncs;
        return;
    }
    processData(msg);
    if (st().isOpen) {
        if (hud()) {
            if (CampBattleScene* scene = CampBattleScene::instance()) scene->updatePortList();
        } else {
            SceneSystem::initCampBattleScene();
        }
        ActiveGamePanel::closePanelOnClick();
    } else {
        LoadingFrame_Hide();
        CampBattleRankListPanel::open(1);
    }
}

void onResult(const DseCampBattleResult& msg) {
    LoadingFrame_Hide();
    showBattleEnd(msg);
}

void registerCampBattleHandlers() {
    BasicWatcher::setHandler(ID_DseEnterCampBattle, handle<DseEnterCampBattle, onEnter>);
    BasicWatcher::setHandler(ID_DseCampBattleData, handle<DseCampBattleData, onData>);
    BasicWatcher::setHandler(ID_DseCampBattleMsg, handle<DseCampBattleMsg, showBattleMsg>);
    BasicWatcher::setHandler(ID_DseCampBattleMove, handle<DseCampBattleMove, processOptData>);
    BasicWatcher::setHandler(ID_DseCampBattleResult, handle<DseCampBattleResult, onResult>);
    BasicWatcher::setHandler(ID_DseCampBattleBuy, handle<DseCampBattleBuy, processDetectAndBlood>);
}

}  // namespace

RGB campColor(int camp) { return camp >= 0 && camp <= 3 ? COLOR_LIST[camp] : COLOR_LIST[0]; }

bool inRadioList(int id) {
    static constexpr int ids[] = {11, 12, 13, 14, 15, 17, 18, 19, 20};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}
bool inNeedRadioList(int id) {
    static constexpr int ids[] = {13, 14, 15, 18, 19, 20};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}
bool inReportList(int id) {
    static constexpr int ids[] = {11, 12, 13, 14, 15, 20};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool isStart() { return st().window.isStart; }
bool isOpen() { return st().isOpen; }
bool inited() { return st().inited; }
bool needPosition() { return st().needPosition; }
void setNeedPosition(bool on) { st().needPosition = on; }
bool watching() { return st().window.watch; }

std::optional<std::int64_t> todayAt(const std::vector<std::string>& hm) {
    if (hm.size() < 2) return std::nullopt;
    const std::int64_t t = now();
    const std::tm wall = GlobalSystem::serverWallTime(t, PlayerOptData::getTimeZone());
    const std::int64_t midnight = t - (wall.tm_hour * 3600 + wall.tm_min * 60 + wall.tm_sec);
    return midnight + Convert::intOr(hm[0]) * 3600LL + Convert::intOr(hm[1]) * 60LL;
}

int weekday() { return GlobalSystem::serverWallTime(now(), PlayerOptData::getTimeZone()).tm_wday; }

std::optional<long long> daysSinceOpening() { return ActivitySystem::daysSinceOpening(); }

bool openCondition() { return st().window.openCondition(base()); }

void checkNeedUpdate() { st().window.checkNeedUpdate(base()); }

void update() {
    State& s = st();
    const std::int64_t t = now();
    // 1. The opening window of the settings row.
    s.window.step(base(), t);
    // 2. The lobby's countdown: its enter button waits for the state message's start.
    if (!s.isOpen && CampBattleRankListPanel::isOpen()) {
        const long long left = CampBattleShared::lobbyCountdown(base(), s.startTime, s.endTime, t);
        CampBattleRankListPanel::updateTime(GlobalSystem::formatDate(left), left);
    }
    // 3. The cool-down runs on whatever screen is shown.
    if (s.cd > 0) --s.cd;
    if (s.cd <= 0) {
        s.cd = 0;
        s.actionReady = true;
    } else {
        s.actionReady = false;
    }
    if (CampBattleUI* ui = hud()) ui->updateCDTime(s.cd);
    // 4. Scouting.
    if (s.detect > 0) {
        --s.detect;
        if (CampBattleUI* ui = hud()) ui->updateDetectTime(s.detect);
        if (s.detect <= 0) {
            CampBattleScene::processDetect();
            toast("ui_campbattle_detectTimeEnd", 0);
        }
    }
    // 5. The rest needs the map.
    if (!hud()) return;
    // 6. Boss timers.
    CampBattleScene::updateBossLeftTime();
    // 7. The end of the window, by the state message's end time.
    if (s.isOpen) {
        const auto end = todayAt(s.endTime);
        const long long left = end ? std::max<long long>(0, *end - t) : 0;
        if (CampBattleUI* ui = hud()) ui->updateEndTime(GlobalSystem::formatDate(left), left < WARN_SECONDS);
        if (end && left == 0) {
            // Until the result comes, once a tick.
            askForTheEnd();
            return;
        }
    }
    // 8. The state every 10 s while inside.
    if (s.isOpen && s.syncCountdown > 0) {
        if (--s.syncCountdown == 0) {
            s.syncCountdown = SYNC_INTERVAL;
            SocketSender::getCampBattleData();
            ++s.syncsInFlight;
        }
    }
}

void enter() {
    playerActs();
    st().staleSyncs = 0;  // the entry's state message is taken, whatever came before it
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::enterCampBattle();
}

void processData(const DseCampBattleData& msg) {
    State& s = st();
    s.morale = msg.morale();
    s.moraleLimit = msg.moralelimit();
    s.score = msg.score();
    s.campScore = msg.campbattlescore();
    s.startTime = timeOfDay(msg.starttime());
    s.endTime = timeOfDay(msg.endtime());
    s.rewardTime = timeOfDay(msg.rewardtime());
    const std::int64_t t = now();
    if (msg.detecttime() - t > 0) {
        s.detect = static_cast<int>(msg.detecttime() - t);
    } else {
        s.detect = 0;
        if (CampBattleUI* ui = hud()) ui->updateDetectTime(0);
        CampBattleScene::processDetect();
    }
    s.bloodBuys = msg.bloodbuytimes();
    s.bloodUses = msg.bloodtimes();
    if (!s.inited) {
        s.cd = std::max<int>(0, static_cast<int>(msg.cd() - t));
    } else {
        CampBattlePortOptData::resetPortList();
    }
    s.actionReady = s.cd <= 0;
    if (msg.portid() != s.currentPort) s.needPosition = true;
    s.currentPort = msg.portid();
    s.campList.clear();
    s.campRank.clear();
    if (msg.camplist_size() > 0) {
        for (const CampData& camp : msg.camplist()) {
            CampBattlePortOptData::processData({camp.portlist().begin(), camp.portlist().end()}, camp.campid());
            s.campList[camp.campid()] = camp;
        }
    } else {
        // No camps reported: three empty ones, so every reader finds camps 1 to 3.
        CampBattlePortOptData::processData({}, 0);
        for (int c = 1; c <= 3; ++c) {
            CampData empty;
            empty.set_campid(c);
            empty.set_resource(0);
            s.campList[c] = empty;
        }
    }
    for (const auto& [id, camp] : s.campList) s.campRank.push_back(camp);
    s.buffList.assign(msg.bufflist().begin(), msg.bufflist().end());
    s.bossList.assign(msg.bosslist().begin(), msg.bosslist().end());
    s.inited = true;
}

void processOptData(const DseCampBattleMove& msg) {
    LoadingFrame_NoImg_Hide();
    State& s = st();
    if (msg.res() != 0) return refusal("ui_campBattle_optError", msg.res());
    if (msg.actiontype() == OPT_MOV) {
        s.cd = base().moveCD + 1;
    } else if (msg.actiontype() == OPT_ATK) {
        if (s.cd < base().battleCD) s.cd = base().battleCD + 1;
    }
    s.actionReady = false;
    if (s.detect <= 0) CampBattleScene::processDetect();
}

void showBattleMsg(const DseCampBattleMsg& msg) {
    if (msg.id() != 1 || !hud()) return;
    if (msg.param_size() < 5) {
        platform::Log::writef("CampBattleSystem: a fight notice with {} texts, 5 expected", msg.param_size());
        return;
    }
    std::string name = msg.param(0);
    if (msg.param(4) == "1") {
        if (const CampBattleNPCRow* npc = CampBattleNPCDataLib::getDataById(msg.param(0))) name = npc->name;
    }
    const int morale = Convert::intOr(msg.param(2));
    if (morale <= 0) {
        CampBattleDeadMsgPanel::open(Convert::intOr(msg.param(3)), name);
        fleetLost();
    } else {
        st().morale = morale;
        if (CampBattleUI* ui = hud()) ui->setQuickMsg(Config_LocaleText::lang("ui_campBattle_msg_battle", name, msg.param(1)));
    }
}

void processDetectAndBlood(const DseCampBattleBuy& msg) {
    LoadingFrame_Hide();
    if (msg.res() > 0) return refusal("ui_campBattle_buyError", msg.res());
    if (msg.type() == 1) {
        st().detect = base().detectTime;
        CampBattleScene::processDetect();
        toast("ui_campbattle_detectTimeSucc", base().detectTime);
    } else if (msg.type() == 2) {
        st().bloodUses = base().bloodTimes;
        CampBattleScene::processBlood();
        toast("ui_campbattle_bloodTimeSucc", base().bloodCostMorale);
    }
}

void showBattleOver(const DseBattleStart& msg) {
    if (st().morale - msg.campbattle().morale() <= 0) fleetLost();
    CampBattleOverPanel::open(msg);
}

void showBattleEnd(const DseCampBattleResult& msg) {
    st().isOpen = false;
    playerActs();
    CampBattleRankListPanel::close();
    CampBattleEndPanel::open(msg);
}

bool checkCanOpt(int portId) {
    const CampBattlePortOptData* current = CampBattlePortOptData::getPort(st().currentPort);
    return current && current->baseData && current->baseData->checkInPortList(portId);
}

void moveAndAtkPort(const CampBattlePortOptData* port, int kind) {
    if (!port) return;
    if (!st().actionReady) return toast(kind == OPT_ATK ? "ui_campBattle_opt_atkError" : "ui_campBattle_opt_movError");
    playerActs();
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    SocketSender::campBattleMove(port->baseData ? port->baseData->id : port->portId());
}

int bloodPrice() { return st().bloodBuys * base().bloodCostPlus + base().bloodCost; }

void buyDetect() {
    if (st().detect > 0) return toast("ui_campbattle_detectTimeUse");
    if (PlayerOptData::getCash() < base().detectCost) return toast("ui_campBattle_buyError3");
    playerActs();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::buyDetect(1);
}

void buyBlood() {
    if (st().bloodUses > 0) return toast("ui_campbattle_bloodTimeUse");
    if (bloodPrice() > PlayerOptData::getCash()) return toast("ui_campBattle_buyError3");
    if (st().morale <= base().bloodCostMorale) return toast("ui_campBattle_buyError4");
    playerActs();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::buyDetect(2);
}

void moveToCurrentPosition() {
    if (CampBattleScene* scene = CampBattleScene::instance()) scene->moveToCurrentPosition();
}

const CampBattlePortOptData* getCurrentPositionData() { return CampBattlePortOptData::getPort(st().currentPort); }

void returnHome() {
    State& s = st();
    s.syncCountdown = SYNC_INTERVAL;
    s.inited = false;
    s.staleSyncs += s.syncsInFlight;
    s.syncsInFlight = 0;
    CampBattlePortOptData::clearData();
    SceneSystem::initBaseScene();
    AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
}

int portCount(const CampData& camp) { return camp.portlist_size() > 0 ? camp.portlist_size() - 1 : 0; }

std::vector<CampData> generalCampRankList() {
    CampBattleShared::rankCamps(st().campRank, CampBattlePortOptData::getPort(31));
    return st().campRank;
}

void addReportList(const BroadcastEntry& entry) { st().reports.add(entry, now()); }

std::vector<BroadcastEntry> getBattleReportList(int kind) { return st().reports.get(kind); }

void Wind_Words(int res, int shopId, int /*count*/) {
    LoadingFrame_Hide();
    CampBattleRankListPanel::shopResult(res, shopId);
}

int getCdTime() { return st().cd; }
bool actionReady() { return st().actionReady; }
int getMorale() { return st().morale; }
int getMoraleLmt() { return st().moraleLimit; }
int getScore() { return st().score; }
int getCampbattlescore() { return st().campScore; }
int getCurrentPortId() { return st().currentPort; }
const std::map<int, CampData>& getServerCampList() { return st().campList; }
const CampBuffData* getBuffZhanGong() { return st().buffList.size() >= 1 ? &st().buffList[0] : nullptr; }
const CampBuffData* getBuffDMG() { return st().buffList.size() >= 2 ? &st().buffList[1] : nullptr; }
int getBuffZhanGongValue() { return getBuffZhanGong() ? getBuffZhanGong()->value() : 0; }
int getBuffDMGValue() { return getBuffDMG() ? getBuffDMG()->value() : 0; }
const std::vector<std::string>& getStartTime() { return st().startTime; }
const std::vector<std::string>& getEndTime() { return st().endTime; }
const std::vector<std::string>& getRewardTime() { return st().rewardTime; }
const std::vector<CampBossData>& getBossList() { return st().bossList; }
int getDetectTime() { return st().detect; }
int getBloodUseTimes() { return st().bloodBuys; }
int getBloodTimes() { return st().bloodUses; }

void load() {
    st() = State{};
    registerCampBattleHandlers();
    MainSystem::setTickRow("CampBattleSystem.update", update);
    RankLists::setRoute(RankLists::CAMP_BATTLE, [](const DseRankList& reply) { CampBattleRankListPanel::addItemToList(reply); });
}

}  // namespace CampBattleSystem
