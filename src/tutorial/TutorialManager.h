#pragma once
// The guided tutorial: its state for the whole run, the dispatch of the main line's and the level
// branches' steps when a screen lets it go on, the server checkpoints of the main line, the
// highlight overlay of the step now shown, and the funnel marks sent to the web service.

#include "engine/Node.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class ColorLabel;

namespace TutorialManager {

inline constexpr int TutorialSteps = 150;  // guide step of a finished main line

// Level-branch ids: plain numbers compared for equality, not levels.
inline constexpr int lvl_8 = 1001;
inline constexpr int lvl_9 = 1002;
inline constexpr int lvl_10 = 1003;
inline constexpr int lvl_12 = 1004;
inline constexpr int lvl_13 = 1010;
inline constexpr int lvl_14 = 1005;
inline constexpr int lvl_18 = 1006;
inline constexpr int lvl_19 = 1011;
inline constexpr int lvl_20 = 1007;
inline constexpr int BRANCH_NONE = 0;

struct State {
    bool model = true;  // main line enabled
    int step = 0;       // last main-line counter dispatched
    bool pause = false;
    bool first = false;  // prologue and first-battle hold
    int branch_type = BRANCH_NONE;
    int branch_index = 0;
    bool Spe_flag = false;
    bool dialogueTextsBuilt = false;
    engine::Node::Ptr currentOverlay;
    std::weak_ptr<engine::Node> heldOverlay;       // hidden while a story talk plays over it
    std::shared_ptr<ColorLabel> currentTextLabel;  // the dialogue page now shown
    int dialoguePage = 1;                          // 1-based
};
State& state();

// --- the step functions ----------------------------------------------------------------------
// The scripts fill these tables; an empty entry runs nothing (the counter has still moved on).
using StepFn = std::function<void()>;
struct StepTable {
    // Main-line step functions by their own number: onStep01 .. onStep99 at [1] .. [99].
    std::array<StepFn, 100> onStep;
    StepFn onStep66_1, onStep66_2;
    // Branch step functions by their own number, [1] .. [n].
    std::array<StepFn, 6> lvl8;    // lvl8_onStep01 .. 05
    std::array<StepFn, 9> lvl9;    // lvl9_onStep01 .. 08
    std::array<StepFn, 20> lvl10;  // lvl10_onStep01 .. 19
    std::array<StepFn, 7> lvl12;   // lvl12_onStep01 .. 06
    std::array<StepFn, 7> lvl13;   // lvl13_onStep01 .. 06
    std::array<StepFn, 8> lvl14;   // lvl14_onStep01 .. 07
    std::array<StepFn, 8> lvl18;   // lvl18_onStep01 .. 07
    std::array<StepFn, 15> lvl19;  // lvl19_onStep01 .. 14
    std::array<StepFn, 8> lvl20;   // lvl20_onStep01 .. 07
};
StepTable& steps();

// The step function a main-line counter runs, or null; and the one of a branch index.
const StepFn* mainLineStep(int counter);
const StepFn* branchStep(int branch, int index, bool speFlag);

// --- interface ----------------------------------------------------------------------------------
void init();  // every harbour entry
void RunStep();
void setStep();
bool isRun();
void SetPause(bool paused);
void setFirst(bool first);
void CleanPanel();
void RemovePanel();
// Moves the main-line counter (the level-up popup at level 15).
void setMainStep(int step);
// Starts a level branch by its name ("lvl_8" .. "lvl_20"); unknown names are ignored.
void setBranch(std::string_view name);
void setSpeFlag(bool flag);
// Ends the level branch that runs: no branch, index 0.
void endBranch();

// Sends the funnel mark of a step name; names without a mark send nothing.
void WebMark(std::string_view stepName);
// The mark id of a step name, empty when it has none.
std::string_view webMarkId(std::string_view stepName);
// The web-service address of the build's test server (channel field 0 on the own channel).
inline constexpr std::string_view TEST_SERVER_ADDRESS = "127.0.0.1:8090/";
// The log text of a mark: uid, region, channel, model, mark, origin, open id joined by ",".
std::string webMarkLog(std::string_view markId);

// State back to the start values; fills the frame's tutorial hooks.
void load();

}  // namespace TutorialManager
