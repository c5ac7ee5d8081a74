// A display for a benchmark that opens a window: the one it runs under, else the private X
// server it is handed (which lives as long as the caller keeps it). SDL's sound goes to the dummy
// driver. False, said on stderr, when there is neither.
#pragma once

#include "support/Xvfb.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchsupport {

inline bool ensureDisplay(testsupport::Xvfb& xvfb, const char* program) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::string why;
        if (!xvfb.start(&why)) {
            std::fprintf(stderr, "%s: no display and no X server: %s\n", program, why.c_str());
            return false;
        }
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}

}  // namespace benchsupport
