/*
 * Drives the tutorial from one shared state and one table of step functions. load has to come
 * first, since it fills the table; init then takes the main-line counter from the stored guide
 * step, and RunStep moves a counter on by one and runs the function it maps to. Level branches
 * have their own counter, and the main line stands still while one is set.
 */
#include "tutorial/TutorialManager.h"

#include "tutorial/BranchSteps.h"
#include "tutorial/BranchSteps2.h"
#include "tutorial/LateMainLineSteps.h"
#include "tutorial/MainLineSteps.h"
#include "tutorial/MainLineSteps2.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialRegistry.h"

#include "frame/Config.h"
#include "frame/GuiManager.h"
#include "net/SocketSender.h"
#include "platform/Log.h"

#include <map>

namespace TutorialManager {

State& state() {
    static State s;
    return s;
}

StepTable& steps() {
    static StepTable t;
    return t;
}

namespace {

// Successor of each stored guide step that closes a stretch of the main line.
int nextCheckpoint(int stored) {
    // A lookup follows one link, for example 58 to 64. Neither 82 nor 150 is a key, so from there
    // the result is -1 and setStep sends nothing.
    static const std::map<int, int> kChain = {
        {0, 4},   {4, 8},   {8, 15},  {15, 19}, {19, 23}, {23, 27}, {27, 34}, {34, 41}, {41, 48},
        {48, 58}, {58, 64}, {64, 65}, {65, 66}, {66, 71}, {71, 78}, {78, 82}, {87, 93}, {93, 150},
    };
    auto it = kChain.find(stored);
    return it == kChain.end() ? -1 : it->second;
}

void sendCheckpoint(int step) {
    if (state().first) return;
    SocketSender::setGuideStep(step);
}

void loadAtlases() {
    GuiManager::addResource({std::string(Config::RES_PATH) + "tutorial/tutorial",
                             std::string(Config::UI_PATH) + "panel_tutorial/panel_tutorial"});
}

void removeOverlay() {
    State& s = state();
    if (!s.currentOverlay) return;
    s.currentOverlay->removeFromParent(true);
    s.currentOverlay.reset();
}

template <std::size_t N>
const StepFn* at(const std::array<StepFn, N>& table, int i) {
    return i >= 1 && i < static_cast<int>(N) ? &table[static_cast<std::size_t>(i)] : nullptr;
}

void run(const StepFn* fn) {
    // A null pointer means there is no such step; an empty entry is tested too, because calling an
    // empty std::function throws.
    if (fn && *fn) (*fn)();
}

}  // namespace

// Counters and step numbers drift apart. 58 repeats onStep57, so 59 runs onStep58; 68 and 69 run
// the two sub-steps of onStep66, so 70 runs onStep67 and 95 runs onStep92. From 96 on they agree
// again.
const StepFn* mainLineStep(int c) {
    StepTable& t = steps();
    if (c >= 1 && c <= 57) return &t.onStep[static_cast<std::size_t>(c)];
    if (c == 58) return &t.onStep[57];
    if (c >= 59 && c <= 66) return &t.onStep[static_cast<std::size_t>(c - 1)];
    if (c == 67) return &t.onStep[66];
    if (c == 68) return &t.onStep66_1;
    if (c == 69) return &t.onStep66_2;
    if (c >= 70 && c <= 95) return &t.onStep[static_cast<std::size_t>(c - 3)];
    if (c >= 96 && c <= 99) return &t.onStep[static_cast<std::size_t>(c)];
    return nullptr;
}

const StepFn* branchStep(int branch, int i, bool spe) {
    StepTable& t = steps();
    // The special-campaign variants run their extra step third and the rest one later.
    auto special = [i](const auto& table, int extra) -> const StepFn* {
        // For lvl_18, whose extra step is in slot 7, indices 1 to 7 run slots 1, 2, 7, 3, 4, 5, 6.
        if (i <= 2) return at(table, i);
        if (i == 3) return at(table, extra);
        return at(table, i - 1);
    };
    switch (branch) {
    case lvl_8: return i <= 5 ? at(t.lvl8, i) : nullptr;
    case lvl_9: return i <= 8 ? at(t.lvl9, i) : nullptr;
    case lvl_10: return i <= 19 ? at(t.lvl10, i) : nullptr;
    case lvl_12: return i <= 6 ? at(t.lvl12, i) : nullptr;
    case lvl_13: return i <= 6 ? at(t.lvl13, i) : nullptr;
    case lvl_14: return i <= 7 ? at(t.lvl14, i) : nullptr;
    case lvl_18:
        if (spe) return i <= 7 ? special(t.lvl18, 7) : nullptr;
        return i <= 6 ? at(t.lvl18, i) : nullptr;
    case lvl_19:
        if (spe) return i <= 14 ? special(t.lvl19, 14) : nullptr;
        return i <= 13 ? at(t.lvl19, i) : nullptr;
    case lvl_20: return i <= 7 ? at(t.lvl20, i) : nullptr;
    default: return nullptr;
    }
}

void init() {
    State& s = state();
    buildDialogueTexts();  // once per run: later entries find them built
    const int level = TutorialRegistry::number(TutorialRegistry::names::PlayerLevel);
    if (level == 1 || level == 2) {
        s.pause = false;
        s.first = false;
    }
    const int guide = TutorialRegistry::number(TutorialRegistry::names::PlayerGuideStep);
    if (guide == TutorialSteps) {
        s.model = false;
    } else {
        // A paused tutorial keeps its counter. Otherwise the stored step replaces it and RunStep
        // goes one past it: 34 leads to onStep35.
        if (!s.pause) {
            s.step = guide;
            // An entry part-way through the skill upgrades moves on to 71, so RunStep reaches 72,
            // which is onStep69. From 65 the checkpoints go out one link at a time.
            if (guide == 65) {
                sendCheckpoint(66);
                sendCheckpoint(71);
                s.step = 71;
            } else if (guide == 66) {
                sendCheckpoint(71);
                s.step = 71;
            }
        }
        if (s.branch_type == BRANCH_NONE) RunStep();
    }
    // Outside the guide-step test, so a branch runs even when the main line is finished.
    if (s.branch_type != BRANCH_NONE) RunStep();
}

void RunStep() {
    loadAtlases();
    State& s = state();
    platform::Log::writef("TutorialManager: step {} branch {} index {} pause {} first {}", s.step, s.branch_type,
                          s.branch_index, s.pause, s.first);
    if (s.model && !s.pause && s.branch_type == BRANCH_NONE && !s.first) {
        // The old overlay goes first: the step stores its own in currentOverlay, and the old node
        // would stay in the tree with nothing here to remove it by.
        removeOverlay();
        // Counted before the call, because a step may change the counter itself or close a screen
        // that runs the next step.
        ++s.step;
        platform::Log::writef("TutorialManager: main line {}", s.step);
        run(mainLineStep(s.step));
    }
    if (s.branch_type != BRANCH_NONE && !s.pause && !s.first) {
        removeOverlay();
        // Past the branch's last step nothing runs, yet the index climbs and isRun stays true
        // until endBranch.
        ++s.branch_index;
        platform::Log::writef("TutorialManager: branch {} step {}", s.branch_type, s.branch_index);
        run(branchStep(s.branch_type, s.branch_index, s.Spe_flag));
    }
}

void setStep() {
    if (state().first) return;
    const int next = nextCheckpoint(TutorialRegistry::number(TutorialRegistry::names::PlayerGuideStep));
    if (next >= 0) sendCheckpoint(next);
}

bool isRun() {
    const State& s = state();
    // At 82 the main line is enabled but only waiting for level 15, so it does not count as
    // running.
    return (s.model && s.step != 82) || s.branch_type != BRANCH_NONE;
}

void SetPause(bool paused) { state().pause = paused; }
void setFirst(bool first) { state().first = first; }
// Only forgets the overlay; unlike RemovePanel, it does not detach the node from its parent.
void CleanPanel() { state().currentOverlay.reset(); }
void RemovePanel() { removeOverlay(); }
void setMainStep(int step) { state().step = step; }
void setSpeFlag(bool flag) { state().Spe_flag = flag; }

void endBranch() {
    State& s = state();
    s.branch_type = BRANCH_NONE;
    s.branch_index = 0;
}

void setBranch(std::string_view name) {
    static const std::map<std::string_view, int> kBranches = {
        {"lvl_8", lvl_8},   {"lvl_9", lvl_9},   {"lvl_10", lvl_10}, {"lvl_12", lvl_12}, {"lvl_13", lvl_13},
        {"lvl_14", lvl_14}, {"lvl_18", lvl_18}, {"lvl_19", lvl_19}, {"lvl_20", lvl_20},
    };
    auto it = kBranches.find(name);
    // The index is left alone, so the branch starts from the 0 set by endBranch or load.
    if (it != kBranches.end()) state().branch_type = it->second;
}

void load() {
    // Has to precede the reset, which drops the only pointer used to detach the overlay.
    removeOverlay();
    state() = State{};
    steps() = {};
    fillMainLineSteps(steps());
    fillMainLineSteps2(steps());
    fillLateMainLineSteps(steps());
    fillBranchSteps(steps());
    fillBranchSteps2(steps());
}

}  // namespace TutorialManager
