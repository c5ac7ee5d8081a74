/*
 * Runs a one-second scheduler tick that adds 60 to a stored progress value and then steps the
 * current loading screen.
 */
#include "toolkit/LoadingSystem.h"

#include "engine/Director.h"
#include "toolkit/LoadingUI.h"

namespace LoadingSystem {

namespace {

struct State {
    int value = 0;
    engine::Scheduler::Handle handle = 0;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void init() {
    // A second init replaces the ticker, so the value does not rise twice per second.
    unscheduler();
    st().handle = engine::Director::instance().scheduler().schedule([](double) { update(); }, 1.0);
}

int getExpValue() { return st().value; }
void setExpValue(int value) { st().value = value; }

void update() {
    LoadingUI* ui = LoadingUI::current();
    const int phase = ui ? ui->getLoadingFlag() : 0;
    if (phase == 1 || phase == 2) st().value += 60;
    if (ui) ui->update();
}

void unscheduler() {
    if (st().handle) engine::Director::instance().scheduler().unschedule(st().handle);
    st().handle = 0;
}

bool scheduled() { return st().handle != 0; }

void load() {
    // Comes before the reset, which would lose the handle.
    unscheduler();
    st() = State{};
}

}  // namespace LoadingSystem
