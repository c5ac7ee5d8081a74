#include "campaign/AtlasMianShipDetial.h"

#include "platform/Log.h"

void AtlasMianShipDetial::open(const AtlasPaperRow& row) {
    platform::Log::writef("atlas ship detail {} is not available yet", row.id);
}
AtlasMianShipDetial* AtlasMianShipDetial::instance() { return nullptr; }
void AtlasMianShipDetial::load() {}
