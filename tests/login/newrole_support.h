#pragma once
// What the new-role tests read of the running screens: the open camp and portrait screens and the
// prologue's steps. The tutorial is not built yet, so its prologue flag is played by the test
// through the tutorial seam, and the DEMO_STEP events the controller dispatches are recorded.

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/TutorialBridge.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"

#include <any>
#include <string>
#include <vector>

namespace logintest {

class PrologueDouble {
public:
    PrologueDouble() {
        auto& h = TutorialBridge::hooks();
        h.first = [this] { return first; };
        h.setFirst = [this](bool on) { first = on; };
        EventManager::addEventListener(EventDefines::DEMO_STEP, this, [this](const std::any& a) {
            if (const int* payload = std::any_cast<int>(&a)) steps.push_back(*payload);
        });
    }
    ~PrologueDouble() {
        EventManager::removeEventListener(EventDefines::DEMO_STEP, this);
        TutorialBridge::load();
    }
    PrologueDouble(const PrologueDouble&) = delete;
    PrologueDouble& operator=(const PrologueDouble&) = delete;

    bool first = false;
    std::vector<int> steps;
};

// "camp <selected>" while the camp screen is open, "[assigned ]person <camp>" while the portrait
// screen is, then "demo <payload>" for each prologue step.
inline std::vector<std::string> newRoleShown(const PrologueDouble& prologue) {
    std::vector<std::string> out;
    if (ChooseCampPanel::instance()) out.push_back("camp " + std::to_string(ChooseCampPanel::selectedCamp()));
    if (ChoosePersonPanel* p = ChoosePersonPanel::instance())
        out.push_back(std::string(ChoosePersonPanel::random() ? "assigned " : "") + "person " +
                      std::to_string(p->camp()));
    for (int step : prologue.steps) out.push_back("demo " + std::to_string(step));
    return out;
}

}  // namespace logintest
