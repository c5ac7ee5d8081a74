#pragma once
// The seam through which the toolkit, below the features, reads the tutorial: whether it runs
// (the panel stack takes no snapshot then), the first-battle hold and the harbour entry (the
// scene manager's harbour builder). Features call TutorialManager directly. Until the module list
// fills the hooks (connectCore) every reading says "not running" and the entry does nothing.

#include <functional>

namespace TutorialBridge {

struct Hooks {
    std::function<bool()> isRun;       // main line past no stop, or a level branch active
    std::function<int()> branchType;   // active level branch, 0 for none
    std::function<bool()> first;       // first-battle hold
    std::function<void()> init;        // at every harbour entry
};
Hooks& hooks();
// Empty hooks (load time, restart, tests).
void load();

bool isRun();
int branchType();
bool first();
void init();

}  // namespace TutorialBridge
