/*
 * Runs the game's main loop from fixed tables of names, each paired by position with a callable
 * that a feature fills in. Features fill rows by name, init puts the tick and the step on the
 * engine's scheduler and runs the set-up rows, and from then on the scheduler drives the rest. All
 * of it shares one static state, in which the rows outlive load while the flags and handles do
 * not. Rows must therefore be emptied before the features load, and filled before the loop reaches
 * them.
 */
#include "frame/MainSystem.h"

#include "engine/Director.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "platform/Log.h"

#include <fmt/ranges.h>

#include <array>
#include <exception>

namespace MainSystem {

namespace {

// The 39 calls of each second, in order. The order matters: the clock advances first, the HUD
// updates before the badges of the second, and the feature switches (19) before the screens of
// the time-limited events (20 to 39).
constexpr const char* kTick[] = {
    "PlayerOptData.addServerTime",
    "SceneSystem.rendUI",
    "SupplySystem.Autosupply",
    "PersonInfSystem.AutoOilAdd",
    "SupplySystem.BtnLimitRefresh",
    "ShopSystem.resveSpyShow",
    "ArenaPanel.refresItem",
    "GuardQuestionPanel.refresQuestionTime",
    "GuardSystem.checkDays",
    "RadioSystem.showRadio",
    "LoadingFrame_Schedule",
    "CanUseSystem.CheckGetOil",
    "GuardSystem.CountDownShow",
    "EVENT_SECOND_REFRESH",
    "LimitWarPanel.update",
    "GuildJoinPanel.update",
    "PlunderFightPanel.refreshchangeBtn",
    "PlunderPanel.update",
    "ModelManager.updateOnline",
    "XianshizhanjianPanel.secondFresh",
    "CampBattleSystem.update",
    "GlobalCampBattleSystem.update",
    "GuardOilFieldPanel.update",
    "ZhuanpanPanel.secondFresh",
    "LuckGirlPanel.SecondFresh",
    "ActivityPanel.update",
    "SkillPanel.refresSkillTimes",
    "ChristmasTreePanel.update",
    "PayShipModelPanel.update",
    "ChristmasTreasurePanel.update",
    "ZhaocaimaoPanel.updatelabel",
    "ExitGamePanel.refreshTime",
    "LuckgirlRewardPanel.update",
    "ActivityLikeRecharge.refrePanelTitle",
    "ActivityNextDayPanel.refreshPanelComment",
    "GuardBiwuPanel.refresBomontText",
    "DenglufanpaiPanel.freshlabel",
    "JianzhangPanel.Second",
    "LimitCaptainPanel.secondFresh",
};
constexpr std::size_t kTickCount = std::size(kTick);
// A row added to or taken from the table must change this number too. Positions matter beyond the
// order of calls, since emptyRows prints them.
static_assert(kTickCount == 39);

// The set-ups that follow the two schedules in init, in order.
constexpr const char* kInit[] = {
    "GuiManager.init",
    "AudioManager.init",
    "BattleSystem.init",
    "MainWorldSystem.init",
    "BuffSystem.init",
    "GuardSystem.initGuardSystem",
    "ArenaSystem.init",
    "PlayerNameSystem.init",
    "CanUseSystem.init",
};
constexpr std::size_t kInitCount = std::size(kInit);

constexpr const char* kStepName = "SceneSystem.rendScene";

// Entry i of `tick` and `init` belongs to entry i of kTick and kInit; an empty function means that
// the row is not filled. The handles mean something only while `running` is true.
struct State {
    bool inited = false;
    bool running = false;
    engine::Scheduler::Handle tickHandle = 0;
    engine::Scheduler::Handle stepHandle = 0;
    std::array<Row, kTickCount> tick;
    std::array<Row, kInitCount> init;
    Row step;
};

State& st() {
    static State s;
    return s;
}

// Zero-based position of an exact, case-sensitive match, or -1. "EVENT_SECOND_REFRESH" gives 13,
// although it is the 14th call of the second.
int indexOf(std::span<const char* const> names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

// A failing callee ends its own call only; the rest of the second still runs.
void runRow(const Row& row, const char* name) {
    // Calling an empty std::function would throw, and each unfilled row would then log a failure
    // every second or every frame.
    if (!row) return;
    try {
        row();
    } catch (const std::exception& e) {
        platform::Log::writef("MainSystem: {} failed: {}", name, e.what());
    } catch (...) {
        // Catches what is not a std::exception as well, so that nothing thrown by a callee reaches
        // the scheduler.
        platform::Log::writef("MainSystem: {} failed", name);
    }
}

}  // namespace

// Leaves the schedules alone: a loop that is running goes on with the emptied rows. Stopping it is
// the work of load.
void resetRows() {
    State& s = st();
    s.tick.fill(nullptr);
    s.init.fill(nullptr);
    s.step = nullptr;
    // The one built-in row, put back here because the fill above has just emptied it. It turns the
    // 14th call of the tick into a game event, so listeners need no row of their own.
    setTickRow("EVENT_SECOND_REFRESH", [] { EventManager::dispatchGameEvent(EventDefines::EVENT_SECOND_REFRESH); });
}

void load() {
    State& s = st();
    // The handles come from init alone, so they are given back only when it has run. Without this,
    // a restart would leave the old tick scheduled and the next init would add another, giving two
    // ticks a second.
    if (s.running) {
        auto& sched = engine::Director::instance().scheduler();
        sched.unschedule(s.tickHandle);
        sched.unschedule(s.stepHandle);
    }
    // The rows stay: modules ahead of this one in the module list have filled theirs already.
    s.inited = false;
    s.running = false;
    s.tickHandle = 0;
    s.stepHandle = 0;
}

bool inited() { return st().inited; }
// Independent of `running`: init neither reads nor sets this flag, and load clears both.
void setInited(bool on) { st().inited = on; }

void init() {
    State& s = st();
    if (s.running) {
        platform::Log::write("MainSystem.init: the main loop already runs");
        return;
    }
    platform::Log::write("MainSystem.init");
    // Set before the set-up rows run, so that a set-up which calls init again is turned away
    // instead of scheduling a second loop.
    s.running = true;
    auto& sched = engine::Director::instance().scheduler();
    s.tickHandle = sched.schedule([](double) { tick(); }, 1.0, false);
    s.stepHandle = sched.scheduleUpdate([](double) { step(); }, false);
    // The set-ups run inside this call, one after the other; one that throws is logged and the
    // next still runs.
    for (std::size_t i = 0; i < kInitCount; ++i) runRow(s.init[i], kInit[i]);
    // Taken after the set-ups, so a row that one of them has filled is not listed as waiting.
    const auto empty = emptyRows();
    if (!empty.empty()) platform::Log::writef("MainSystem: rows wait for their features: {}", fmt::join(empty, ", "));
}

bool running() { return st().running; }

void tick() {
    State& s = st();
    for (std::size_t i = 0; i < kTickCount; ++i) runRow(s.tick[i], kTick[i]);
}

void step() { runRow(st().step, kStepName); }

// Filling a row again replaces the earlier callable, and an empty one clears the row; both return
// true, as only an unknown name is refused. The spelling must match the table exactly.
bool setTickRow(std::string_view callee, Row row) {
    const int i = indexOf(kTick, callee);
    if (i < 0) {
        platform::Log::writef("MainSystem: no tick row {}", callee);
        return false;
    }
    st().tick[static_cast<std::size_t>(i)] = std::move(row);
    return true;
}

bool setInitRow(std::string_view callee, Row row) {
    const int i = indexOf(kInit, callee);
    if (i < 0) {
        platform::Log::writef("MainSystem: no init row {}", callee);
        return false;
    }
    st().init[static_cast<std::size_t>(i)] = std::move(row);
    return true;
}

void setStepRow(Row row) { st().step = std::move(row); }

// The span looks into a static table, so it stays valid for the whole run.
std::span<const char* const> tickRows() { return kTick; }
std::span<const char* const> initRows() { return kInit; }

// Lists the ticks, then the set-ups, then the step, each in table order.
std::vector<std::string> emptyRows() {
    const State& s = st();
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kTickCount; ++i)
        if (!s.tick[i]) out.push_back("tick " + std::to_string(i + 1) + " " + kTick[i]);
    // Set-ups are numbered as steps of init, where the two schedules are 1 and 2: the first row (i
    // = 0) prints as "init 3" and the ninth as "init 11".
    for (std::size_t i = 0; i < kInitCount; ++i)
        if (!s.init[i]) out.push_back("init " + std::to_string(i + 3) + " " + kInit[i]);
    if (!s.step) out.push_back(std::string("step ") + kStepName);
    return out;
}

}  // namespace MainSystem
