/*
 * Keeps one process-wide flag, false until setOther changes it.
 */
#include "frame/ViewedPlayer.h"

namespace ViewedPlayer {

namespace {

bool& other() {
    static bool on = false;
    return on;
}

}  // namespace

bool isOther() { return other(); }
void setOther(bool on) { other() = on; }

}  // namespace ViewedPlayer
