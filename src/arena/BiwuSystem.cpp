/*
 * Keeps the duel's client state and updates it from the server's replies. Each reply handler hides
 * the busy overlay, checks the message, stores what it brought and then has the panels redraw from
 * the getters, so storing has to come before drawing. A one-shot open flag decides whether a data
 * or ranking reply opens the duel screen or just redraws it. Where a reply leaves out a count, the
 * handler adjusts the stored one itself.
 */
#include "arena/BiwuSystem.h"

#include "arena/BiwuRequests.h"
#include "arena/GuardBiwuBuyTimesPanel.h"
#include "arena/GuardBiwuDHPanel.h"
#include "arena/GuardBiwuMobaiPanel.h"
#include "arena/GuardBiwuPanel.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "arena/GuradBiwuOverPanel.h"
#include "channels/ViplDataLib.h"
#include "frame/Config_LocaleText.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "player/PlayerOptData.h"
#include "player/UseOrBuyPanel.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivitySystem.h"

#include <utility>

// A composed result key that the locale table lacks shows as itself.
using GlobalSystem::toastKey;

namespace BiwuSystem {

namespace {

// An empty main means no data reply has been accepted yet. At most one of action and revenge is
// filled by the handlers, since each clears the other, and that tells which kind of fight came
// last.
struct State {
    bool openFlag = false;
    std::optional<MainData> main;
    std::vector<ChallengeChampionData> players, ranks, hall;
    std::vector<ChallengeEnemyData> enemies;
    int hallGrade = 0;
    std::optional<CurPlayer> current;
    std::optional<DseChallengeAction> action;
    std::optional<DseChallengeRevenge> revenge;
};
State& st() {
    static State s;
    return s;
}


std::vector<ChallengeChampionData> listOf(const ChallengeChampionList& l) { return {l.list().begin(), l.list().end()}; }

// The refusals a challenge and a revenge share; true when the code was one of them.
bool refused(int result) {
    // Codes 2 and 3 lead to a purchase, 4 and 5 just show a text. Any other code returns false,
    // and the caller goes on to treat the reply as a fought duel.
    switch (result) {
        case 2: AlertLueduolingBuy::open(1); return true;
        case 3: buyGate(); return true;
        case 4: toastKey("panel_guard_biwu_buytimes_show_text_3"); return true;
        case 5: toastKey("panel_guard_biwu_buytimes_show_text_panel_2"); return true;
        default: return false;
    }
}

void onData(google::protobuf::Message& m) {
    // Hidden before the type check, so that even a message of the wrong type does not leave the
    // overlay up.
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeDataRequest>(m);
    if (!msg) return;
    State& s = st();
    // A refusal answering a request of the open screen is silent.
    if (msg->state() == 4 || (!msg->sign() && msg->state() != 0)) {
        // State 4 refuses signed and unsigned players alike; other non-zero states refuse only the
        // unsigned, so state 1 with sign set goes on. Lowering the flag also means that two
        // refusals in a row, as after StarBiwuSystem, show one toast.
        if (s.openFlag) toastKey(msg->state() == 4 ? "panel_guard_biwu_comment_41" : "panel_guard_biwu_comment_53");
        s.openFlag = false;
        return;
    }
    // The opponents are stored first because openBiwuPanel opens or redraws the screen at once.
    setBWPlayerData({msg->list().begin(), msg->list().end()});
    openBiwuPanel(*msg);
}

void onEnemyData(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseChallengeEnemyData>(m)) setEnemyData({msg->list().begin(), msg->list().end()});
}

void onAction(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeAction>(m);
    // A refusal returns before any stored value changes, so the record, the opponents and the last
    // result stay as they were.
    if (!msg || refused(msg->result())) return;
    setBWPlayerData(listOf(msg->data()));
    setBiwuMainDatachallengetime(msg->challengetime());
    setScore(msg->score());
    setRank(msg->rank());
    // Clearing the revenge makes lastRevenge null, so this action is the only last fight on
    // record.
    st().revenge.reset();
    st().action = *msg;
    // The list is redrawn from the new opponents, count, score and rank before the result panel
    // opens.
    GuardBiwuPanel::initTZPanel();
    GuradBiwuOverPanel::open(GuradBiwuOverPanel::replyOf(*msg));
}

void onRevenge(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeRevenge>(m);
    if (!msg || refused(msg->result())) return;
    setScore(msg->score());
    setRank(msg->rank());
    // One attempt is taken off locally, whether the revenge was won or lost: a stored 5 becomes 4.
    setBiwuMainDatachallengetimeOne();  // the reply carries no count
    // A lost revenge leaves the enemies as they were.
    if (msg->result() == 0) setEnemyData({msg->list().list().begin(), msg->list().list().end()});
    st().action.reset();
    st().revenge = *msg;
    GuradBiwuOverPanel::open(GuradBiwuOverPanel::replyOf(*msg));
}

void onSignUp(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeSignUp>(m);
    if (!msg) return;
    // Only result 0 changes the screen; each result, 0 included, then shows the text whose key
    // ends in its code.
    if (msg->result() == 0) {
        GuardBiwuPanel::setSignBtnEnable(false);
        GuardBiwuPanel::refreshChallengeTiems(msg->challengetime());
    }
    toastKey("panel_guard_biwu_signup_show_text_" + std::to_string(msg->result()));
}

void onRank(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseChallengeRank>(m)) setRankData(listOf(msg->list()));
}

void onRefresh(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeRefresh>(m);
    if (!msg) return;
    // Code 2 borrows text 5; the other codes name their own text, so 1 shows text 1. The paid
    // refresh maps its codes differently.
    if (msg->result() == 2) toastKey("panel_guard_biwu_refresh_show_text_5");
    else toastKey("panel_guard_biwu_refresh_show_text_" + std::to_string(msg->result()));
    if (msg->result() != 0) return;
    // A time of 0 means the reply brings no new refresh time, and the stored one is kept.
    if (msg->time() != 0) setBiwuMainDataRefreshTime(msg->time());
    setBWPlayerData(listOf(msg->list()));
    GuardBiwuPanel::initTZPanel();
}

void onRefreshCharge(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeRefreshCharge>(m);
    if (!msg) return;
    // Here code 1 shows text 3 and code 2 text 5, while 0 and the rest use their own number.
    // Unlike the plain refresh, this reply does not touch the refresh time.
    if (msg->result() == 1) toastKey("panel_guard_biwu_refresh_show_text_3");
    else if (msg->result() == 2) toastKey("panel_guard_biwu_refresh_show_text_5");
    else toastKey("panel_guard_biwu_refresh_show_text_" + std::to_string(msg->result()));
    if (msg->result() != 0) return;
    setBWPlayerData(listOf(msg->list()));
    GuardBiwuPanel::initTZPanel();
}

void onChampion(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeChampion>(m);
    if (!msg) return;
    // The list and its grade are a pair and both must be stored before the hall is shown, or it
    // would draw one with the other's old value.
    setRYDTData(listOf(msg->list()));
    setRYDTPanleType(msg->grade());
    GuardBiwuPanel::ShowRongYaoDT();
}

void onWorship(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeWorship>(m);
    if (!msg) return;
    // The worship state is taken from the reply whatever the result, then the button is refreshed
    // from it.
    setWorship(msg->worship());
    GuardBiwuMobaiPanel::refreshBtn();
    toastKey("panel_guard_biwu_mobai_show_text_" + std::to_string(msg->result()));
}

void onBuy(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseChallengeBuy>(m);
    if (!msg) return;
    if (msg->result() == 0) {
        // The attempts and remaining purchases are both updated before the purchase panel
        // refreshes, so it can show the new numbers.
        setBiwuMainDatachallengetime(msg->challengetime());
        GuardBiwuPanel::refreshChallengeTiems(msg->challengetime());
        setBuyTimes();  // the reply carries no purchase count
        GuardBiwuBuyTimesPanel::refresh();
    }
    // Code 2 splits by VIP level: a player at the highest level gets a different text from one who
    // can still rise.
    if (msg->result() == 2)
        toastKey(PlayerOptData::getViplevel() == ViplDataLib::getMaxLevel() ? "panel_guard_biwu_buytimes_show_text_2"
                                                                            : "panel_guard_biwu_comment_54");
    else toastKey("panel_guard_biwu_buytimes_show_text_" + std::to_string(msg->result()));
}

}  // namespace

void load() {
    // The state is emptied before the panels load and the handlers are set, so no reply handled
    // afterwards meets leftovers of an earlier session.
    st() = State{};
    GuardBiwuBuyTimesPanel::load();
    GuradBiwuOverPanel::load();
    GuardBiwuMobaiPanel::load();
    GuardBiwuYulanPanel::load();
    GuardBiwuDHPanel::load();
    BasicWatcher::setHandler(ID_DseChallengeDataRequest, onData);
    BasicWatcher::setHandler(ID_DseChallengeEnemyData, onEnemyData);
    BasicWatcher::setHandler(ID_DseChallengeRank, onRank);
    BasicWatcher::setHandler(ID_DseChallengeSignUp, onSignUp);
    BasicWatcher::setHandler(ID_DseChallengeAction, onAction);
    BasicWatcher::setHandler(ID_DseChallengeRevenge, onRevenge);
    BasicWatcher::setHandler(ID_DseChallengeRefresh, onRefresh);
    BasicWatcher::setHandler(ID_DseChallengeRefreshCharge, onRefreshCharge);
    BasicWatcher::setHandler(ID_DseChallengeChampion, onChampion);
    BasicWatcher::setHandler(ID_DseChallengeWorship, onWorship);
    BasicWatcher::setHandler(ID_DseChallengeBuy, onBuy);
}

void StarBiwuSystem() {
    // The flag goes up after the first request is sent but before its reply is handled, and that
    // reply is what consumes it.
    SocketSender::getChallengeData();
    st().openFlag = true;
    // The replies come in request order: the first data reply opens the duel, the second redraws
    // it; on Sunday from 23:00 the ranking follows instead.
    const std::tm wall = GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone());
    // tm_wday 0 is Sunday, so the ranking is asked for from 23:00:00 to 23:59:59 that day, in the
    // wall time computed for the server's zone.
    if (wall.tm_wday == 0 && wall.tm_hour == 23) SocketSender::getChallengeRank();
    else SocketSender::getChallengeData();
}

std::optional<long long> openMoment() {
    // The opening as the display clock has it, its day counted in the server's zone.
    const auto start = ActivitySystem::getServerStartTime();
    if (!start) return std::nullopt;
    const long long zone = 3600LL * PlayerOptData::getTimeZone();
    const long long local = *start + zone;
    // Rounds down for negative values too, where plain division would round toward zero: local =
    // -1 gives day -1, not 0.
    const long long day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    // The result is a local midnight turned back into server time. With start 100000 and zone 8,
    // local is 128800 and the day is 1, so the opening lies at 57600 plus OPEN_DAY days of 86400
    // seconds.
    return (day + OPEN_DAY) * 86400 - zone;
}

bool getBiwuCanUse() {
    if (PlayerOptData::getLevel() < OPEN_LEVEL) return false;
    const auto t = openMoment();
    // An unknown server start counts as closed. At the opening second itself the difference is 0
    // and the duel is open.
    return t && *t - PlayerOptData::getOldServerTime() <= 0;
}

void setBiwuPanelFlag(bool flag) { st().openFlag = flag; }
bool getBiwuPanelFlag() { return st().openFlag; }

void openBiwuPanel(const DseChallengeDataRequest& msg) {
    // The record is rebuilt whole, so counts adjusted locally since the last reply give way to the
    // server's values.
    MainData d;
    d.state = msg.state();
    d.sign = msg.sign();
    d.challengetime = msg.challengetime();
    d.score = msg.score();
    d.rank = msg.rank();
    d.grade = msg.grade();
    d.refreshtime = msg.refreshtime();
    d.champion = msg.champion();
    d.round = msg.round();
    d.buytime = msg.buytime();
    d.worship = msg.worship();
    st().main = std::move(d);
    if (st().openFlag) {
        // Lowered before opening, so that the next data reply redraws the screen instead of
        // opening it again.
        st().openFlag = false;
        GuardBiwuPanel::open();
    } else {
        GuardBiwuPanel::initTZPanel();
    }
}

const MainData* getBiwuMainData() { return st().main ? &*st().main : nullptr; }
// The setters act on the record; before the first accepted data reply there is none to change.
void setBiwuMainDatachallengetime(int n) {
    if (st().main) st().main->challengetime = n;
}
void setBiwuMainDatachallengetimeOne() {
    // The count is not checked against a lower bound here; callers use this once per revenge that
    // was not refused.
    if (st().main) --st().main->challengetime;
}
void setBiwuMainDataRefreshTime(int t) {
    if (st().main) st().main->refreshtime = t;
}
void setWorship(bool on) {
    if (st().main) st().main->worship = on;
}
void setBuyTimes() {
    if (st().main) --st().main->buytime;
}
void setScore(int n) {
    if (st().main) st().main->score = n;
}
void setRank(int n) {
    if (st().main) st().main->rank = n;
}

// Storing the opponents draws nothing, unlike setEnemyData and setRankData; the caller redraws
// once its other values are in place.
void setBWPlayerData(std::vector<ChallengeChampionData> list) { st().players = std::move(list); }
const std::vector<ChallengeChampionData>& getBWPlayerData() { return st().players; }
void setEnemyData(std::vector<ChallengeEnemyData> list) {
    st().enemies = std::move(list);
    GuardBiwuPanel::initCDPanel();
}
const std::vector<ChallengeEnemyData>& getEnemyData() { return st().enemies; }
void setRankData(std::vector<ChallengeChampionData> list) {
    st().ranks = std::move(list);
    // Shares the open flag with the data reply: whichever is handled first while it is up opens
    // the screen, the ranking with argument 1, and the later one finds it down and redraws.
    if (st().openFlag) {
        st().openFlag = false;
        GuardBiwuPanel::open(1);
    } else {
        GuardBiwuPanel::initPHPanel();
    }
}
const std::vector<ChallengeChampionData>& getRankData() { return st().ranks; }
void setRYDTData(std::vector<ChallengeChampionData> list) { st().hall = std::move(list); }
const std::vector<ChallengeChampionData>& getRYDTData() { return st().hall; }
void setRYDTPanleType(int grade) { st().hallGrade = grade; }
int getRYDTPanleType() { return st().hallGrade; }

void setCurPlayerDate(const std::string& name, int region) { st().current = CurPlayer{name, region}; }
const std::optional<CurPlayer>& getCurPlayerData() { return st().current; }

void buyGate() {
    // The VIP level is checked first, so a player below PURCHASE_VIP gets that text even with
    // purchases left. Without a record the purchases count as used up, and the last text depends
    // on whether a higher VIP level exists.
    if (PlayerOptData::getViplevel() < PURCHASE_VIP) return toastKey("panel_guard_biwu_buytimes_show_text_panel_1");
    if (st().main && st().main->buytime > 0) return GuardBiwuBuyTimesPanel::open();
    toastKey(PlayerOptData::getViplevel() == ViplDataLib::getMaxLevel() ? "panel_guard_biwu_buytimes_show_text_2"
                                                                        : "panel_guard_biwu_comment_54");
}

// Null until an action succeeds, and again once a revenge is stored. The pointer leads into the
// state, so it must not be kept past the next fight reply.
const DseChallengeAction* lastAction() { return st().action ? &*st().action : nullptr; }
const DseChallengeRevenge* lastRevenge() { return st().revenge ? &*st().revenge : nullptr; }

}  // namespace BiwuSystem
