#pragma once
// What the new-role tests read of the running screens: the open camp and portrait screens and the
// prologue's steps. The prologue's hold is the tutorial's own flag (TutorialManager::setFirst,
// state().first); the DEMO_STEP events the controller dispatches are recorded.

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"

#include <string>
#include <vector>

namespace logintest {

class PrologueSteps {
public:
    PrologueSteps() {
        EventManager::addEventListener(EventDefines::DEMO_STEP, this, [this](const int& payload) {
            steps.push_back(payload);
        });
    }
    ~PrologueSteps() { EventManager::removeEventListener(EventDefines::DEMO_STEP, this); }
    PrologueSteps(const PrologueSteps&) = delete;
    PrologueSteps& operator=(const PrologueSteps&) = delete;

    std::vector<int> steps;
};

// "camp <selected>" while the camp screen is open, "[assigned ]person <camp>" while the portrait
// screen is, then "demo <payload>" for each prologue step.
inline std::vector<std::string> newRoleShown(const PrologueSteps& prologue) {
    std::vector<std::string> out;
    if (ChooseCampPanel::instance()) out.push_back("camp " + std::to_string(ChooseCampPanel::selectedCamp()));
    if (ChoosePersonPanel* p = ChoosePersonPanel::instance())
        out.push_back(std::string(ChoosePersonPanel::random() ? "assigned " : "") + "person " +
                      std::to_string(p->camp()));
    for (int step : prologue.steps) out.push_back("demo " + std::to_string(step));
    return out;
}

}  // namespace logintest
