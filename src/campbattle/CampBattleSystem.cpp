/*
 * Ties the shared battle logic to the camp battle's own tables, requests, screens and messages.
 * load() resets the battle and registers the packet handlers, the per-second step and the
 * rank-list reply. From then on a server message reaches a small typed handler, which passes it to
 * the object behind battle() and then to the panels. That object holds the battle's state; the
 * functions here keep none and may be called in any order, since it is built on first use.
 */
#include "campbattle/CampBattleSystem.h"

#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattleRequests.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "frame/Convert.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "net/RankLists.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivitySystem.h"

#include "battle.pb.h"

#include <algorithm>

namespace CampBattleSystem {

namespace {

// The entries are matched to the rules' members by position, so a new one must go in at its
// member's place.
const CampBattleCore::Rules& rules() {
    static const CampBattleCore::Rules r{
        "CampBattleSystem",
        CampBattleBaseDataLib::getData,
        [](int id) { return CampBattleMapDataLib::getDataById(id); },
        CampBattleMapDataLib::getDataList,
        PlayerOptData::getCamp,
        {SocketSender::enterCampBattle, SocketSender::getCampBattleData, SocketSender::campBattleMove,
         SocketSender::buyDetect, SocketSender::campBattleEnd},
        {CampBattleScene::instance, CampBattleUI::getInstance, SceneSystem::initCampBattleScene,
         [] { return CampBattleRankListPanel::instance() != nullptr; }, CampBattleRankListPanel::updateTime, CampBattleRankListPanel::open,
         CampBattleDeadMsgPanel::open},
        false,
        false,
    };
    return r;
}

// Turns a typed handler into the plain message signature the watcher stores; a message of another
// type is dropped.
template <class M, void (*F)(const M&)>
void handle(google::protobuf::Message& m) {
    if (const auto* msg = as<M>(m)) F(*msg);
}

void onEnter(const DseEnterCampBattle& msg) { battle().setOpen(msg.res() == 0); }

// A state the battle does not take is dropped whole. Otherwise it is stored before it is shown, so
// the screens draw the new values.
void onData(const DseCampBattleData& msg) {
    if (!battle().takesState()) return;
    processData(msg);
    battle().showState();
}

void onResult(const DseCampBattleResult& msg) {
    LoadingFrame_Hide();
    showBattleEnd(msg);
}

}  // namespace

CampBattleCore& battle() {
    static CampBattleCore b(rules());
    return b;
}

RGB campColor(int camp) { return camp >= 0 && camp <= 3 ? COLOR_LIST[camp] : COLOR_LIST[0]; }

// 16 is left out, so this is no plain range. Id 17 is in this list alone, while 11 is here and
// among the reports but not in the chat and banner list.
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

// Midnight is the raw clock less the wall time passed today: at 14:30:20 that is 52220 s, and
// "20", "30" then adds 73800 s. The result may already be past.
std::optional<std::int64_t> todayAt(const std::vector<std::string>& hm) {
    if (hm.size() < 2) return std::nullopt;
    const std::int64_t t = PlayerOptData::getOldServerTime();
    const std::tm wall = GlobalSystem::serverWallTime(t, PlayerOptData::getTimeZone());
    const std::int64_t midnight = t - (wall.tm_hour * 3600 + wall.tm_min * 60 + wall.tm_sec);
    return midnight + Convert::intOr(hm[0]) * 3600LL + Convert::intOr(hm[1]) * 60LL;
}

int weekday() {
    return GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone()).tm_wday;
}

std::optional<long long> daysSinceOpening() { return ActivitySystem::daysSinceOpening(); }

void update() { battle().update(); }

void processData(const DseCampBattleData& msg) { battle().processData(CampBattleCore::stateOf(msg)); }

void showBattleOver(const DseBattleStart& msg) {
    battle().fightResult(msg.campbattle().morale());
    CampBattleOverPanel::open(msg);
}

// The battle is marked ended and the ranking closed before the result panel opens.
void showBattleEnd(const DseCampBattleResult& msg) {
    battle().ended();
    CampBattleRankListPanel::close();
    CampBattleEndPanel::open(msg);
}

void Wind_Words(int res, int shopId, int /*count*/) {
    LoadingFrame_Hide();
    CampBattleRankListPanel::shopResult(res, shopId);
}

// BUFF_ZHANGONG and BUFF_DMG count from 1. With one buff in the list the merit is found at index 0
// and the damage buff is null. Read the result at once, as the pointer leads into the battle's
// list.
const CampBuffData* getBuffZhanGong() {
    const auto& buffs = battle().getBuff();
    return buffs.size() >= BUFF_ZHANGONG ? &buffs[BUFF_ZHANGONG - 1] : nullptr;
}
const CampBuffData* getBuffDMG() {
    const auto& buffs = battle().getBuff();
    return buffs.size() >= BUFF_DMG ? &buffs[BUFF_DMG - 1] : nullptr;
}
int getBuffZhanGongValue() { return getBuffZhanGong() ? getBuffZhanGong()->value() : 0; }
int getBuffDMGValue() { return getBuffDMG() ? getBuffDMG()->value() : 0; }

void load() {
    battle().reset();
    BasicWatcher::setHandler(ID_DseEnterCampBattle, handle<DseEnterCampBattle, onEnter>);
    BasicWatcher::setHandler(ID_DseCampBattleData, handle<DseCampBattleData, onData>);
    BasicWatcher::setHandler(ID_DseCampBattleResult, handle<DseCampBattleResult, onResult>);
    // The message types and the ids pair up by position.
    battle().takeMessages<DseCampBattleMsg, DseCampBattleMove, DseCampBattleBuy>(ID_DseCampBattleMsg, ID_DseCampBattleMove,
                                                                                ID_DseCampBattleBuy);
    MainSystem::setTickRow("CampBattleSystem.update", update);
    RankLists::setRoute(RankLists::CAMP_BATTLE, [](const DseRankList& reply) { CampBattleRankListPanel::addItemToList(reply); });
}

}  // namespace CampBattleSystem
