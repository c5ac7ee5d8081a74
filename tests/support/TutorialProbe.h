#pragma once
// The real tutorial put where a screen test needs it, and read back: the screens call
// TutorialManager directly, so a test sees what they did in its state.

#include "engine/Node.h"

namespace testsupport {

// The main line running at a counter past its last step: each RunStep moves the counter on and
// runs no step, so tutorialSteps() counts them.
void runTutorial();
int tutorialSteps();
// A level branch at a step index; past the branch's last step (lvl_8 has five) each RunStep
// moves the index on and runs no step.
void runTutorialBranch(int index);

// A stand-in overlay hung, as a step would hang one, on a holder of the probe's own: tells
// whether it is still the one shown, forgotten (CleanPanel: still hung) or taken off (RunStep,
// RemovePanel).
class TutorialOverlayProbe {
public:
    enum class State { Shown, Forgotten, Removed };
    void show();
    State state() const;

private:
    engine::Node::Ptr m_holder;
    engine::Node::Ptr m_overlay;
};

}  // namespace testsupport
