#include "guard/GuardSystem.h"

#include "battle/BattleSystem.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "guard/GuardHandlers.h"
#include "guard/GuardOilFieldPanel.h"
#include "guard/GuardOptData.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardRequests.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "battle.pb.h"

namespace GuardSystem {

namespace {
struct State {
    bool oilPanelFlag = false;
};
State& st() {
    static State s;
    return s;
}

// The second of the day of the display clock as the device's calendar reads it.
long long secondOfDay() {
    const long long t = PlayerOptData::getServerTime();
    const long long local = t + GlobalSystem::deviceOffset(t);
    return ((local % 86400) + 86400) % 86400;
}

void onGuardOilEnter(const DseBattleStart* const& msg) {
    if (msg && msg->result() == 0) BattleSystem::battleGuardOilInit(*msg);
}
}  // namespace

void load() {
    st() = State{};
    loadWeekRank();
    GuardHandlers::registerGuardHandlers();
    MainSystem::setTickRow("GuardSystem.checkDays", checkDays);
    MainSystem::setInitRow("GuardSystem.initGuardSystem", initGuardSystem);
    loadQuestion();
    loadOtherFleet();
}

void setGuardOilPanelFlag(bool flag) { st().oilPanelFlag = flag; }
bool getGuardOilPanelFlag() { return st().oilPanelFlag; }

void openGuardOilPanel(int) {
    if (!st().oilPanelFlag) return;
    GuardOilFieldPanel::open();
    st().oilPanelFlag = false;
}

void enterOilField() {
    setGuardOilPanelFlag(true);
    GuardOptData::setIsNeedOpen(true);
    SocketSender::EnterGuard();
    LoadingFrame_SetCallback_falg(2);
    LoadingFrame_Show();
}

// The clock moves one second a tick, so 00:00:00 is seen once; a reply that sets the clock over
// it asks nothing that day.
void checkDays() {
    if (secondOfDay() == 0) SocketSender::checkDays();
}

void initGuardSystem() { EventManager::addEventListener(EventDefines::GUARD_OIL_ENTER, &onGuardOilEnter); }

void setGuardPiratePanelType(int kind) { GuardPiratePanel::setPanelType(kind); }
void openGuardPiratePanel() { GuardPiratePanel::open(); }

}  // namespace GuardSystem
