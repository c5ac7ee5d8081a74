#include "tutorial/MainLineSteps2.h"

namespace TutorialManager {

void fillMainLineSteps2(StepTable&) {}

}  // namespace TutorialManager
