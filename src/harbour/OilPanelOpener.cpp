/*
 * Holds one callback in a function-local static; a later registration replaces the earlier one.
 */
#include "harbour/OilPanelOpener.h"

namespace OilPanelOpener {

namespace {

std::function<void()>& opener() {
    static std::function<void()> f;
    return f;
}

}  // namespace

void registerOpener(std::function<void()> open) { opener() = std::move(open); }

void open() {
    if (opener()) opener()();
}

}  // namespace OilPanelOpener
