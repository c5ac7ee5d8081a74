/*
 * Forwards each tutorial reading to a replaceable callback in one shared Hooks object, answering
 * false or 0 where none is set.
 */
#include "frame/TutorialBridge.h"

namespace TutorialBridge {

Hooks& hooks() {
    static Hooks h;
    return h;
}

void load() { hooks() = {}; }

bool isRun() { return hooks().isRun ? hooks().isRun() : false; }
int branchType() { return hooks().branchType ? hooks().branchType() : 0; }
bool first() { return hooks().first ? hooks().first() : false; }
void init() {
    if (hooks().init) hooks().init();
}

}  // namespace TutorialBridge
