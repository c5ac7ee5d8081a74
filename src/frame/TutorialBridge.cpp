#include "frame/TutorialBridge.h"

namespace TutorialBridge {

Hooks& hooks() {
    static Hooks h;
    return h;
}

namespace {
bool& keptFirst() {
    static bool f = false;
    return f;
}
}  // namespace

void load() {
    hooks() = {};
    keptFirst() = false;
}

namespace {
template <typename R, typename F>
R read(const F& f, R fallback) {
    return f ? f() : fallback;
}
}  // namespace

void runStep() {
    if (hooks().runStep) hooks().runStep();
}
void cleanPanel() {
    if (hooks().cleanPanel) hooks().cleanPanel();
}
void removePanel() {
    if (hooks().removePanel) hooks().removePanel();
}
void setPause(bool p) {
    if (hooks().setPause) hooks().setPause(p);
}
bool paused() { return read(hooks().paused, false); }
void setFirst(bool f) {
    if (hooks().setFirst) hooks().setFirst(f);
    else keptFirst() = f;
}
bool first() { return read(hooks().first, keptFirst()); }
bool isRun() { return read(hooks().isRun, false); }
int step() { return read(hooks().step, 0); }
int branchType() { return read(hooks().branchType, 0); }
int branchIndex() { return read(hooks().branchIndex, 0); }
bool speFlag() { return read(hooks().speFlag, false); }
void setStep() {
    if (hooks().setStep) hooks().setStep();
}
void setMainStep(int step) {
    if (hooks().setMainStep) hooks().setMainStep(step);
}
void init() {
    if (hooks().init) hooks().init();
    else keptFirst() = false;
}

}  // namespace TutorialBridge
