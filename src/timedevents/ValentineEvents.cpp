/*
 * Loads the Valentine gift table first, then has ActivitySystem load the timed-event openings.
 */
#include "timedevents/ValentineEvents.h"

#include "timedevents/EventOpenings.h"
#include "timedevents/ValentineDataLib.h"

namespace ValentineEvents {

void load() {
    ValentineDataLib::load();
    ActivitySystem::loadTimedEventOpenings();
}

}  // namespace ValentineEvents
