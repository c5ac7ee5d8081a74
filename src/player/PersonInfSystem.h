#pragma once
// Oil and electric regeneration: the server owns both values and their refill; the client tells
// it, once a second by the raw server clock, when a refill step is due.

namespace PersonInfSystem {

inline constexpr int OIL_STEP = 300;        // seconds between two oil refills
inline constexpr int ELECTRIC_STEP = 1200;  // seconds between two electric refills

// Registers AutoOilAdd as the tick's fourth step.
void load();

// Sends DceUpdateOil when an oil step is due and oil is below its cap, then DceUpdateElectric
// likewise. Nothing remembers an outstanding request: it goes again every second until a player
// record moves the recovery time on or fills the value.
void AutoOilAdd();

}  // namespace PersonInfSystem
