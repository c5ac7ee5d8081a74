#pragma once
// The seam through which screens below the tutorial's own module reach it: they advance it when
// they open and close, pause it, forget its highlight and read where it stands. Until the tutorial
// fills the hooks every call is a no-op and every reading says "not running", except the
// first-battle flag: the prologue sets it and the battle reads it, so it is kept here until then
// and cleared at the harbour entry, as the tutorial's own entry does.

#include <functional>
#include <string>

namespace TutorialBridge {

struct Hooks {
    std::function<void()> runStep;        // advance the running line or branch by one step
    std::function<void()> cleanPanel;     // forget the highlight (it goes with its panel)
    std::function<void()> removePanel;    // remove the highlight and forget it
    std::function<void(bool)> setPause;   // pause or resume
    std::function<bool()> paused;
    std::function<void(bool)> setFirst;   // first-battle flow on or off
    std::function<bool()> first;
    std::function<bool()> isRun;          // main line past no stop, or a level branch active
    std::function<int()> step;            // main-line step counter
    std::function<int()> branchType;      // active level branch, 0 for none
    std::function<int()> branchIndex;     // step within the active branch
    std::function<bool()> speFlag;        // the branch's level-up came from a special fight
    std::function<void()> setStep;        // report the next checkpoint to the server
    std::function<void(int)> setMainStep;  // move the main-line step counter
    std::function<void()> init;           // at every harbour entry
};
Hooks& hooks();
// Empty hooks (load time, restart, tests).
void load();

void runStep();
void cleanPanel();
void removePanel();
void setPause(bool paused);
bool paused();
void setFirst(bool first);
bool first();
bool isRun();
int step();
int branchType();
int branchIndex();
bool speFlag();
void setStep();
void setMainStep(int step);
void init();

}  // namespace TutorialBridge
