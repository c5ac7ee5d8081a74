/*
 * Gates the science centre behind a one-shot flag, which openPanel uses up so that the next
 * opening needs SetScienceSystem_Open(true) again, and passes the upgrade and decompose requests
 * straight to SocketSender.
 */
#include "harbour/ScienceSystem.h"

#include "harbour/HarbourRequests.h"
#include "harbour/ScienceCenterPanel.h"
#include "parts/PartsRequests.h"

namespace {
struct State {
    bool open = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

namespace ScienceSystem {

void load() { st() = State{}; }
void SetScienceSystem_Open(bool on) { st().open = on; }
bool isOpenFlag() { return st().open; }

void openPanel() {
    if (!st().open) return;
    ScienceCenterPanel::open();
    st().open = false;
}

void UpgradeScience(int id) { SocketSender::UpgradeScience(id); }

void DecomposeParts(const std::vector<std::string>& ids, bool type) { SocketSender::DecomposeParts(ids, type); }

}  // namespace ScienceSystem
