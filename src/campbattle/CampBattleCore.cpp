/*
 * Keeps the client's side of a timed camp battle and turns server messages, timer ticks and player
 * taps into screen updates and requests. The texts, screens and requests come through the Rules
 * object, so the same logic can serve more than one battle mode. For a state message, takesState
 * decides whether it counts, processData stores it and showState picks map or lobby. Between
 * messages, update counts the cool-down and scouting time down locally and asks for a fresh state
 * while the map is shown. Player actions only send requests; their effects arrive through the
 * result handlers. returnHome marks the state as not initialised, so the next state message sets
 * the cool-down anew.
 */
#include "campbattle/CampBattleCore.h"

#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "frame/AudioManager.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "net/SocketSender.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivitySystem.h"

#include <algorithm>
#include <limits>

namespace {

// Server time in whole seconds, used for the schedule and the report stamps. The sync deadline
// uses the monotonic clock instead, so the two must not be compared.
std::int64_t now() { return PlayerOptData::getOldServerTime(); }

// A function-local static is built on first use, so a screen may register even during static
// initialisation of another source file.
std::map<std::string, std::function<void()>, std::less<>>& entryScreens() {
    static std::map<std::string, std::function<void()>, std::less<>> s;
    return s;
}

}  // namespace

// Only the address of the rules is kept, so the object passed in must outlive the core.
CampBattleCore::CampBattleCore(const Rules& rules) : m_rules(&rules), m_ports(*this) {}

// Registering a name again replaces its earlier callback.
void CampBattleCore::registerEntryScreen(std::string_view name, std::function<void()> close) {
    entryScreens()[std::string(name)] = std::move(close);
}

void CampBattleCore::closeEntryScreens() {
    for (const auto& [name, close] : entryScreens())
        if (close) close();
}

// Besides the battle data this forgets the syncs in flight and the deadline set by returnHome;
// otherwise the first state message afterwards could be dropped as a late answer.
void CampBattleCore::reset() {
    m_ports.clear();
    m_open = m_inited = m_needPosition = false;
    m_actionReady = true;
    m_cd = 0;
    m_cdType = CD_DEAD;
    m_morale = m_moraleLimit = m_score = m_campScore = m_currentPort = 0;
    m_startTime.clear();
    m_endTime.clear();
    m_rewardTime.clear();
    m_camps.clear();
    m_campRank.clear();
    m_buffs.clear();
    m_bosses.clear();
    m_syncCountdown = SYNC_INTERVAL;
    m_syncsInFlight = 0;
    m_lastSyncAt = 0;
    m_leftSyncUntil.reset();
    m_reports.clear();
    m_window = OpeningWindow{};
    m_detect = m_bloodBuys = m_bloodUses = 0;
}

// --- toasts ----------------------------------------------------------------------------------------

void CampBattleCore::refusal(const std::string& base, int code) {
    // The text made for this very code wins: base "ui_campBattle_buyError" with code 3 looks up
    // "ui_campBattle_buyError3".
    const std::string key = base + std::to_string(code);
    if (Config_LocaleText::hasKey(key)) return GlobalSystem::toastKey(key);
    // A base text without a place for the code is followed by it: the cross-server cool-down's
    // refusal would otherwise lose its code.
    const std::string text = Config_LocaleText::lang(base);
    GlobalSystem::toast(text.find("#0#") != std::string::npos ? Config_LocaleText::lang(base, code) : text + std::to_string(code));
}

// Splits at each bar and drops the first piece: "x|20|30" gives "20" and "30". Text without a bar,
// or empty text, gives an empty list.
std::vector<std::string> CampBattleCore::timeOfDay(const std::string& text) {
    std::vector<std::string> pieces;
    std::string cur;
    for (char c : text) {
        if (c == '|') {
            pieces.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece is stored even when empty, so there is at least one element and the erase
    // below is valid for any input.
    pieces.push_back(cur);
    pieces.erase(pieces.begin());
    return pieces;
}

// --- the opening window ----------------------------------------------------------------------------

bool CampBattleCore::openCondition() const {
    // While the number of days since opening is unknown, the condition is false.
    const auto days = ActivitySystem::daysSinceOpening();
    return days && *days >= base().beginDay && PlayerOptData::getLevel() >= base().reqLevel;
}

void CampBattleCore::checkNeedUpdate() {
    const auto days = ActivitySystem::daysSinceOpening();
    // The opening comes with its own message after the player record: ask again once it is known.
    m_window.watchPending = !days;
    if (!days) return;
    // Before beginDay the watch is switched off. Once that day is reached, it is switched on only
    // on an open weekday; on other weekdays it keeps its former value.
    if (base().beginDay - *days > 0) m_window.watch = false;
    else if (base().checkIsOpen(CampBattleSystem::weekday())) m_window.watch = true;
}

// Raises isStart from 300 seconds before the start until the end. With a start at 20:00, 19:54:59
// changes nothing and 19:55:00 sets it. At the exact start second neither branch runs and the flag
// stays as it is.
void CampBattleCore::windowStep(std::int64_t t) {
    if (m_window.watchPending) checkNeedUpdate();
    if (!m_window.watch || PlayerOptData::getLevel() < base().reqLevel) return;
    const auto start = CampBattleSystem::todayAt(base().startTime);
    const auto end = CampBattleSystem::todayAt(base().endTime);
    if (!start || !end) return;
    const std::int64_t d = *start - t;
    if (d > 0 && d <= 300) {
        m_window.isStart = true;
    } else if (d < 0) {
        if (*end - t < 0) {
            m_window.isStart = false;
            // Past the end the watch goes off too, so later ticks return early until
            // checkNeedUpdate switches it on again.
            m_window.watch = false;
        } else {
            m_window.isStart = true;
        }
    }
}

// --- the per-second step ---------------------------------------------------------------------------

void CampBattleCore::update() {
    // The time is read once, so the steps of this tick that use it agree on the same second.
    const std::int64_t t = now();
    const Screens& screens = m_rules->screens;
    // 1. The opening window of the settings row.
    windowStep(t);
    // 2. The lobby's countdown: its enter button waits for the state message's start.
    if (!m_open && screens.lobbyOpen()) {
        // The value passed to the lobby has three meanings: above 0 the seconds to the start, 0
        // under way, -1 closed or start unknown. With a start at 1000 and an end at 1600, time 990
        // gives 10, 1200 gives 0 and 1601 gives -1.
        long long left = -1;
        const auto start = CampBattleSystem::todayAt(m_startTime);
        const auto end = CampBattleSystem::todayAt(m_endTime);
        if (base().checkIsOpen(CampBattleSystem::weekday()) && start) {
            left = *start - t;
            if (left < 0) left = (end && *end - t < 0) ? -1 : 0;
        }
        screens.lobbyTime(GlobalSystem::formatDate(left), left);
    }
    // 3. The cool-down runs on whatever screen is shown.
    if (m_cd > 0) --m_cd;
    // Readiness is derived again from the counter on each tick, so a handler that clears
    // m_actionReady without setting a cool-down blocks actions only until the next tick.
    if (m_cd <= 0) {
        m_cd = 0;
        m_actionReady = true;
    } else {
        m_actionReady = false;
    }
    if (CampBattleUI* ui = hud()) ui->updateCDTime(m_cd);
    // 4. Scouting.
    if (m_detect > 0) {
        --m_detect;
        if (CampBattleUI* ui = hud()) ui->updateDetectTime(m_detect);
        if (m_detect <= 0) {
            redrawMap();
            GlobalSystem::toastKey("ui_campbattle_detectTimeEnd", 0);
        }
    }
    // 5. The rest needs the map.
    CampBattleUI* ui = hud();
    // Without the map there are no end requests and no periodic syncs; the steps above still run.
    if (!ui) return;
    // 6. Boss timers.
    if (CampBattleScene* s = scene()) s->updateBossLeftTime();
    // 7. The end of the window, by the state message's end time: the end request once a tick
    // until the result comes.
    if (m_open) {
        const auto end = CampBattleSystem::todayAt(m_endTime);
        // An unknown end time also shows as 0, which is why the request below tests end as well as
        // left.
        const long long left = end ? std::max<long long>(0, *end - t) : 0;
        ui->updateEndTime(GlobalSystem::formatDate(left), left < WARN_SECONDS);
        if (end && left == 0) {
            // A timer's request: its overlay goes with it, so that while the connection is down
            // it never comes back over the connection alert to swallow the taps on its buttons.
            if (m_rules->endAlone) {
                SocketSender::sendOnTimer([this] {
                    LoadingFrame_SetCallback_falg(1);
                    LoadingFrame_Show();
                    m_rules->requests.end();
                });
                // Leaving here skips the state request of step 8 for this tick; with the other
                // rules both can go out in the same tick.
                return;
            }
            SocketSender::sendOnTimer(m_rules->requests.end);
        }
    }
    // 8. The state every 10 s while inside; one due while the connection is down stays due.
    if (m_open && m_syncCountdown > 0) {
        // The countdown waits at 1, not 0, until a send succeeds. Reaching 0 would fail the outer
        // test and stop the syncs for good.
        if (m_syncCountdown > 1) {
            --m_syncCountdown;
        } else if (SocketSender::sendOnTimer(m_rules->requests.state)) {
            m_syncCountdown = SYNC_INTERVAL;
            ++m_syncsInFlight;
            // returnHome reckons from this moment how long a late answer may still arrive.
            m_lastSyncAt = platform::clock().monotonicSeconds();
        }
    }
}

void CampBattleCore::redrawMap() const {
    if (CampBattleScene* s = scene()) s->updatePortList();
}

// --- the server's messages -------------------------------------------------------------------------

void CampBattleCore::enter() {
    m_leftSyncUntil.reset();  // the entry's state message is taken, whatever came before it
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    m_rules->requests.enter();
}

// Tells whether a state message should be applied, and uses up one expected answer, so call it
// exactly once per message. With a last sync at 100 and an interval of 10, after returnHome a
// message at 105 is refused and the next one taken; if the first comes at 111, it is taken.
bool CampBattleCore::takesState() {
    if (m_syncsInFlight > 0) {
        --m_syncsInFlight;
        return true;
    }
    if (!m_leftSyncUntil) return true;
    const bool answer = platform::clock().monotonicSeconds() <= *m_leftSyncUntil;
    m_leftSyncUntil.reset();
    return !answer;
}

// Replaces the stored state with the message's. camplist and bufflist are read without a null
// test, so both must be set; bosslist may be null.
void CampBattleCore::processData(const StateMessage& msg) {
    m_morale = msg.morale;
    m_moraleLimit = msg.moralelimit;
    m_score = msg.score;
    m_campScore = msg.campbattlescore;
    m_startTime = timeOfDay(msg.starttime);
    m_endTime = timeOfDay(msg.endtime);
    m_rewardTime = timeOfDay(msg.rewardtime);
    const std::int64_t t = now();
    if (msg.detecttime - t > 0) {
        // A span too long for an int is capped at the largest int instead of wrapping to a
        // negative number.
        m_detect = Convert::narrowInt(msg.detecttime - t).value_or(std::numeric_limits<int>::max());
    } else {
        m_detect = 0;
        if (CampBattleUI* ui = hud()) ui->updateDetectTime(0);
        redrawMap();
    }
    m_bloodBuys = msg.bloodbuytimes;
    m_bloodUses = msg.bloodtimes;
    if (!m_inited) {
        // Reckoned in whole seconds of the wire's width: a time long past must not wrap into a
        // cool-down of years.
        const std::int64_t left = msg.cd - t;
        m_cd = left > 0 ? Convert::narrowInt(left).value_or(std::numeric_limits<int>::max()) : 0;
    } else {
        // On later messages the local cool-down keeps running and msg.cd is ignored; only the
        // first state after reset or returnHome sets it.
        m_ports.resetPortList();
    }
    m_actionReady = m_cd <= 0;
    // The comparison must come before the assignment below, or a change of port would go
    // unnoticed.
    if (msg.portid != m_currentPort) m_needPosition = true;
    m_currentPort = msg.portid;
    m_camps.clear();
    m_campRank.clear();
    if (!msg.camplist->empty()) {
        for (const CampData& camp : *msg.camplist) {
            m_ports.processData({camp.portlist().begin(), camp.portlist().end()}, camp.campid());
            m_camps[camp.campid()] = camp;
        }
    } else {
        // No camps reported: three empty ones, so every reader finds camps 1 to 3.
        m_ports.processData({}, 0);
        for (int c = 1; c <= 3; ++c) {
            CampData empty;
            empty.set_campid(c);
            empty.set_resource(0);
            m_camps[c] = empty;
        }
    }
    // The rank list is a separate copy, refilled here unsorted; generalCampRankList puts it in
    // order.
    for (const auto& [id, camp] : m_camps) m_campRank.push_back(camp);
    m_buffs.assign(msg.bufflist->begin(), msg.bufflist->end());
    // A message without a boss list leaves the known bosses as they were, whereas an empty list
    // clears them.
    if (msg.bosslist) m_bosses.assign(msg.bosslist->begin(), msg.bosslist->end());
    m_inited = true;
}

// Chooses the screen from m_open: the map is redrawn if already shown, otherwise entered, and the
// registered entry screens are closed. When the battle is not open, the lobby comes up instead.
void CampBattleCore::showState() {
    const Screens& screens = m_rules->screens;
    if (m_open) {
        if (hud()) redrawMap();
        else screens.enterMap();
        closeEntryScreens();
    } else {
        LoadingFrame_Hide();
        screens.openLobby(1);
    }
}

void CampBattleCore::processOptData(int res, int actionType) {
    LoadingFrame_NoImg_Hide();
    if (res != 0) return refusal("ui_campBattle_optError", res);
    if (actionType == CampBattleSystem::OPT_MOV) {
        // The extra 1 is taken by the next tick: a moveCD of 30 is stored as 31 and first shown as
        // 30.
        m_cd = base().moveCD + 1;
        // A move overwrites whatever cool-down is running, while an attack replaces only one
        // shorter than battleCD, so a longer death cool-down survives it.
        m_cdType = CD_MOVE;
    } else if (actionType == CampBattleSystem::OPT_ATK && m_cd < base().battleCD) {
        m_cd = base().battleCD + 1;
        m_cdType = CD_ATTACK;
    }
    m_actionReady = false;
    if (m_detect <= 0) redrawMap();
}

// Overwrites any running cool-down, even a longer one.
void CampBattleCore::deadCoolDown() {
    m_cd = base().deadCD;
    m_cdType = CD_DEAD;
    m_actionReady = false;
}

// The early return keeps the toast for players who really had uses left to lose.
void CampBattleCore::loseBlood() {
    if (m_bloodUses <= 0) return;
    m_bloodUses = 0;
    GlobalSystem::toastKey("ui_campbattle_bloodTimeFail");
}

// Handles only notices with id 1. Text 0 is a name or an NPC id, text 2 the morale left, and text
// 4 is "1" when text 0 is to be looked up as an NPC; an id not in the table is shown as it stands.
void CampBattleCore::showBattleMsg(int id, const google::protobuf::RepeatedPtrField<std::string>& param) {
    if (id != 1 || (!hud() && !m_rules->deadWithoutHud)) return;
    if (param.size() < 5) {
        platform::Log::writef("{}: a fight notice with {} texts, 5 expected", m_rules->name, param.size());
        return;
    }
    const int morale = Convert::intOr(param[2]);
    // Set before the map test, so that rules with deadWithoutHud get the death cool-down even when
    // no map is shown.
    if (morale <= 0) deadCoolDown();
    if (!hud()) return;
    std::string name = param[0];
    if (param[4] == "1") {
        if (const CampBattleNPCRow* npc = CampBattleNPCDataLib::getDataById(param[0])) name = npc->name;
    }
    if (morale <= 0) {
        m_rules->screens.openDeadNotice(Convert::intOr(param[3]), name);
        loseBlood();
    } else {
        m_morale = morale;
        hud()->addQuickMsg(Config_LocaleText::lang("ui_campBattle_msg_battle", name, param[1]));
    }
}

// The types match the numbers sent by buyDetect (1) and buyBlood (2). Only codes above 0 count as
// refusals.
void CampBattleCore::processDetectAndBlood(int res, int type) {
    LoadingFrame_Hide();
    if (res > 0) return refusal("ui_campBattle_buyError", res);
    if (type == 1) {
        m_detect = base().detectTime;
        redrawMap();
        GlobalSystem::toastKey("ui_campbattle_detectTimeSucc", base().detectTime);
    } else if (type == 2) {
        m_bloodUses = base().bloodTimes;
        if (CampBattleScene* s = scene()) s->processBlood();
        GlobalSystem::toastKey("ui_campbattle_bloodTimeSucc", base().bloodCostMorale);
    }
}

// Applies the death penalty when the loss uses up the morale: 30 less 30 triggers it, 30 less 29
// does not. m_morale itself is left for a state message or fight notice to update.
void CampBattleCore::fightResult(int moraleLost) {
    if (m_morale - moraleLost > 0) return;
    deadCoolDown();
    loseBlood();
}

// Clearing the flag stops both the repeated end request and the syncs in update.
void CampBattleCore::ended() { m_open = false; }

void CampBattleCore::clearCoolDown() {
    m_actionReady = true;
    m_cd = 0;
    m_cdType = CD_CLEARED;
    if (CampBattleUI* ui = hud()) ui->updateCDTime(0);
}

// --- the player's moves ----------------------------------------------------------------------------

bool CampBattleCore::checkCanOpt(int portId) const {
    // Answers whether a port can be reached from the current one; false while the current port or
    // its table row is unknown.
    const CampBattlePortOptData* current = m_ports.getPort(m_currentPort);
    return current && current->baseData && current->baseData->checkInPortList(portId);
}

// The kind only selects the refusal text; the request carries just the port. Reachability is not
// tested here, checkCanOpt answers that.
void CampBattleCore::moveAndAtkPort(const CampBattlePortOptData* port, int kind) {
    if (!port) return;
    if (!m_actionReady)
        return GlobalSystem::toastKey(kind == CampBattleSystem::OPT_ATK ? "ui_campBattle_opt_atkError" : "ui_campBattle_opt_movError");
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    m_rules->requests.move(port->baseData ? port->baseData->id : port->portId());
}

// Grows with each purchase: a base cost of 50 and a step of 20 give 90 after two buys.
int CampBattleCore::bloodPrice() const { return m_bloodBuys * base().bloodCostPlus + base().bloodCost; }

void CampBattleCore::buyDetect() {
    if (m_detect > 0) return GlobalSystem::toastKey("ui_campbattle_detectTimeUse");
    if (PlayerOptData::getCash() < base().detectCost) return GlobalSystem::toastKey("ui_campBattle_buyError3");
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    m_rules->requests.buy(1);
}

void CampBattleCore::buyBlood() {
    if (m_bloodUses > 0) return GlobalSystem::toastKey("ui_campbattle_bloodTimeUse");
    if (bloodPrice() > PlayerOptData::getCash()) return GlobalSystem::toastKey("ui_campBattle_buyError3");
    // Morale must exceed the cost, so paying it would leave at least 1: with a cost of 10, 10 is
    // refused and 11 passes.
    if (m_morale <= base().bloodCostMorale) return GlobalSystem::toastKey("ui_campBattle_buyError4");
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    m_rules->requests.buy(2);
}

void CampBattleCore::moveToCurrentPosition() {
    if (CampBattleScene* s = scene()) s->moveToCurrentPosition();
}

const CampBattlePortOptData* CampBattleCore::getCurrentPositionData() { return m_ports.getPort(m_currentPort); }

void CampBattleCore::returnHome() {
    // A full interval passes on the next visit before the first periodic sync, since the entry
    // brings a state of its own.
    m_syncCountdown = SYNC_INTERVAL;
    m_inited = false;
    // The last sync alone is awaited, for a sync's interval: the ones before it have had longer
    // than that to be answered.
    if (m_syncsInFlight > 0) m_leftSyncUntil = m_lastSyncAt + SYNC_INTERVAL;
    m_syncsInFlight = 0;
    m_ports.clear();
    SceneSystem::initBaseScene();
    AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
}

// --- the camps and the reports ---------------------------------------------------------------------

int CampBattleCore::portCount(const CampData& camp) { return camp.portlist_size() > 0 ? camp.portlist_size() - 1 : 0; }

// Sorts the stored list by resource, then by port list size, then puts the camp holding port 31
// first. With 500 resource each, 6 ports beat 5. If that port is unknown, tied camps keep their
// order, because the sort is stable.
std::vector<CampData> CampBattleCore::generalCampRankList() {
    const CampBattlePortOptData* tieBreak = m_ports.getPort(31);
    auto holds = [tieBreak](const CampData& c) { return tieBreak && tieBreak->camp == c.campid(); };
    std::stable_sort(m_campRank.begin(), m_campRank.end(), [&](const CampData& a, const CampData& b) {
        if (a.resource() != b.resource()) return a.resource() > b.resource();
        if (a.portlist_size() != b.portlist_size()) return a.portlist_size() > b.portlist_size();
        return holds(a) && !holds(b);
    });
    return m_campRank;
}

void CampBattleCore::addReportList(const BroadcastEntry& entry) {
    while (static_cast<int>(m_reports.size()) >= REPORT_LIMIT) m_reports.pop_back();
    BroadcastEntry e = entry;
    // The arrival time replaces any time the entry carried, so the order below follows arrival.
    e.serverTime = now();
    // In front, so that reports of the same second also stand newest first.
    m_reports.insert(m_reports.begin(), std::move(e));
    std::stable_sort(m_reports.begin(), m_reports.end(),
                     [](const BroadcastEntry& a, const BroadcastEntry& b) { return a.serverTime > b.serverTime; });
}

// Kind 0 returns everything, 1 the entries with id 11, 2 those with id 12 and 3 the rest; any
// other kind gives an empty list. The stored order, newest first, is kept.
std::vector<BroadcastEntry> CampBattleCore::getBattleReportList(int kind) const {
    if (kind == 0) return m_reports;
    std::vector<BroadcastEntry> out;
    if (kind < 1 || kind > 3) return out;
    for (const BroadcastEntry& e : m_reports) {
        const bool keep = kind == 1 ? e.id == 11 : kind == 2 ? e.id == 12 : (e.id != 11 && e.id != 12);
        if (keep) out.push_back(e);
    }
    return out;
}
