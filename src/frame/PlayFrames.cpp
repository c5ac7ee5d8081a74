/*
 * Holds the one battle time factor shared by the whole program, x1 until set.
 */
#include "frame/PlayFrames.h"

namespace BattleSystem {

namespace {

double& factor() {
    static double value = BATTLE_SPEED_X1;
    return value;
}

}  // namespace

double PLAYFRAMES() { return factor(); }
void setPlayFrames(double f) { factor() = f; }

}  // namespace BattleSystem
