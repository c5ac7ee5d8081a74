#include "tutorial/LateMainLineSteps.h"

namespace TutorialManager {

void fillLateMainLineSteps(StepTable&) {}

}  // namespace TutorialManager
