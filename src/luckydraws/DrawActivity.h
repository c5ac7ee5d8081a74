#pragma once
// What the slot machine (31), the lucky goddess (16) and the lucky cat (20) read of their
// activity in the feature-switch registry: whether it is online (a model of its index, whose
// change re-lays out the harbour's activity strip), its time left by the display clock, its
// period text and its parameter fields. The time-limited events registry is not built yet; when
// it is, these open flags and texts are its to keep.

#include "harbour/BaseUI.h"

#include <string>
#include <vector>

namespace DrawActivity {

inline constexpr int SLOT_MACHINE = 31;
inline constexpr int LUCKY_GODDESS = 16;
inline constexpr int LUCKY_CAT = 20;

// Registers the activity's open flag with the registry (off until its evaluation says on).
void registerSwitch(int index);
bool isOnline(int index);
// End time less the display clock, split; all 0 once the end has passed or with no record.
BaseUI::TimeLeft timeLeft(int index);
// The period in the device's local time: start month and day " ~ " end month and day, then the
// end hour plus one. Empty without a record.
std::string dateString(int index);
// The parameter text with its line breaks removed, split at "|"; empty text gives no fields.
std::vector<std::string> params(int index);
// "days d hours h minutes m seconds s" with the goddess's unit keys, numbers unpadded.
std::string timeLeftText(int index);

}  // namespace DrawActivity
