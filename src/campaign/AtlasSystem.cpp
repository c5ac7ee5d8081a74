#include "campaign/AtlasSystem.h"

#include "campaign/AtlasMainPanel.h"
#include "campaign/CampaignRequests.h"

namespace AtlasSystem {
namespace {
struct State {
    bool open = false;
    int type = 1;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() {
    st() = State{};
}

void open(int tab) {
    setAtlasPanelFlag(true);
    SocketSender::OwnedPaper(tab == 2 ? 2 : 1);
}
void setAtlasPanelFlag(bool open) { st().open = open; }
bool getAtlasPanelFlag() { return st().open; }
void setAtlasPanelType(int type) { st().type = type; }
int getAtlasPanelType() { return st().type; }

void openAtlasPanel(const DseOwnedPaper& reply) {
    if (!st().open) return;
    // Lowered first: a second reply to a doubled request must not open a second screen.
    st().open = false;
    AtlasMainPanel::open(reply, st().type);
}

}  // namespace AtlasSystem
