#include "tutorial/MainLineSteps.h"

namespace TutorialManager {

void fillMainLineSteps(StepTable&) {}

}  // namespace TutorialManager
