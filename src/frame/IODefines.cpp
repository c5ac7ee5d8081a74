/*
 * Holds one shared set of connection values, which load resets to defaults.
 */
#include "frame/IODefines.h"

namespace IODefines {

namespace {

Values& state() {
    static Values s;
    return s;
}

}  // namespace

void load() { state() = Values{}; }

Values& values() { return state(); }

}  // namespace IODefines
