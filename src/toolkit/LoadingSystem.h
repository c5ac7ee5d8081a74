#pragma once
// The one-second ticker of the loading screen: raises the progress value by 60 while the screen
// is updating or loading, then lets the screen take its step.

#include <functional>

namespace LoadingSystem {

void init();  // schedules update every second
int getExpValue();
void setExpValue(int value);
void update();
void unscheduler();
bool scheduled();

// Value 0, nothing scheduled (load time, restart, tests).
void load();

}  // namespace LoadingSystem
