/*
 * Sets the tutorial's shared state directly and reads back what the code under test did to it.
 */
#include "support/TutorialProbe.h"

#include "tutorial/TutorialManager.h"

namespace testsupport {

namespace {
constexpr int PAST_LAST_STEP = 100;
}  // namespace

void runTutorial() {
    TutorialManager::state().model = true;
    TutorialManager::setMainStep(PAST_LAST_STEP);
}

// A counter at 103 means three steps were run.
int tutorialSteps() { return TutorialManager::state().step - PAST_LAST_STEP; }

void runTutorialBranch(int index) {
    TutorialManager::setBranch("lvl_8");
    // Written after setBranch(), so this index is the one that stands.
    TutorialManager::state().branch_index = index;
}

void TutorialOverlayProbe::show() {
    if (!m_holder) m_holder = engine::Node::create();
    m_overlay = engine::Node::create();
    m_holder->addChild(m_overlay);
    TutorialManager::state().currentOverlay = m_overlay;
}

TutorialOverlayProbe::State TutorialOverlayProbe::state() const {
    // Checked first: an overlay off its holder is Removed even if the manager still points to it.
    if (!m_overlay || !m_overlay->parent()) return State::Removed;
    return TutorialManager::state().currentOverlay == m_overlay ? State::Shown : State::Forgotten;
}

}  // namespace testsupport
