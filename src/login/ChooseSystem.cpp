#include "login/ChooseSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "frame/Config_LocaleText.h"
#include "login/LoginHandlers.h"
#include "login/LoginRequests.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace ChooseSystem {
namespace {

struct State {
    bool first = false;  // the prologue flag while no prologue is plugged in
};
State& state() {
    static State s;
    return s;
}

bool first() { return prologue().first ? prologue().first() : state().first; }
void setFirst(bool on) {
    if (prologue().setFirst) prologue().setFirst(on);
    else state().first = on;
}
void demoStep(int payload) {
    if (prologue().demoStep) prologue().demoStep(payload);
    else EventManager::dispatchGameEvent(EventDefines::DEMO_STEP, payload);
}

}  // namespace

Screens& screens() {
    static Screens s;
    return s;
}

Prologue& prologue() {
    static Prologue p;
    return p;
}

void load() {
    state() = State{};
    registerLoginHandlers();
}

void ChoosePanelOpen() {
    if (PlayerOptData::getCamp() == 0) {
        LoadingFrame_Show();
        getWeakCamp();
        return;
    }
    if (PlayerOptData::getHead() == 0) {
        if (screens().openPerson) screens().openPerson(PlayerOptData::getCamp());
        return;
    }
    if (PlayerOptData::getLevel() == 1) setFirst(true);
    if (first()) demoStep(DEMO_FIRST);
}

void getWeakCamp() { SocketSender::getWeakCamp(); }

void setRole(const std::string& name, int head, int camp, bool byweak) { SocketSender::setRole(name, head, camp, byweak); }

void ChoosePersonPanel(int camp) {
    if (screens().setPersonRandom) screens().setPersonRandom(true);
    if (screens().openPerson) screens().openPerson(camp);
}

void onWeakCamp(int camp) {
    LoadingFrame_Hide();
    if (screens().openCamp) screens().openCamp(camp);
}

void onSetRole(int res, const std::string& name, int head, int camp) {
    if (res == 0) {
        LoadingFrame_Hide();
        PlayerOptData::setName(name);
        PlayerOptData::setHead(head);
        PlayerOptData::setCamp(camp);
        if (screens().closePerson) screens().closePerson();
        if (screens().closeCamp) screens().closeCamp();
        ChoosePanelOpen();
        // The PPS and Xunlei builds report the new role to their SDK through their adapters.
        return;
    }
    if (res == 2) {
        LoadingFrame_Hide();
        GlobalSystem::Wind_Words(SceneSystem::alertLayer(), Config_LocaleText::lang("panel_chooseperson_txt_windword"),
                                 255, 255, 255);
        return;
    }
    // The overlay's own time-out ends the wait with its alert.
    platform::Log::writef("DseSetRole res {}", res);
}

}  // namespace ChooseSystem
