#pragma once
// The main loop: the one-second tick and the per-frame step, started once per run when the game
// is entered, and never stopped.
//
// The tick makes 39 calls in a fixed order; init runs the feature systems' set-ups in a fixed
// order; the step calls the scene manager's frame update. Each of these is a named row filled
// by the feature that owns its callee (setTickRow, setInitRow, setStepRow), from that feature's
// load(), which runs after this module's. A row not filled is skipped; init lists the empty rows
// in one log line.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MainSystem {

using Row = std::function<void()>;

// Not inited, nothing scheduled (load time, restart, tests). The rows are kept.
void load();
// Empties every row but the built-in ones. The module loader calls it once, ahead of every
// module's load(), since the modules that fill rows load both before and after this one.
void resetRows();

// Set by the first player record of the run, before it starts the game.
bool inited();
void setInited(bool on);

// Schedules tick every second and step every frame on the engine's scheduler (neither paused
// with the scene), then runs the init rows. A second call does nothing: one tick per run.
void init();
bool running();

void tick();
void step();

// Fills the row of the named callee; false (logged) for a name that has no row.
bool setTickRow(std::string_view callee, Row row);
bool setInitRow(std::string_view callee, Row row);
void setStepRow(Row row);

std::span<const char* const> tickRows();
std::span<const char* const> initRows();
// "tick 1 PlayerOptData.addServerTime", "init 3 GuiManager.init", "step SceneSystem.rendScene".
std::vector<std::string> emptyRows();

}  // namespace MainSystem
