#include "tutorial/BranchSteps.h"

namespace TutorialManager {

void fillBranchSteps(StepTable&) {}

}  // namespace TutorialManager
