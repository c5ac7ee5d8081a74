#pragma once
// The guard controller: the oil-field flag of the screen that a DseGetGuardRank may open, the
// hub's and the where-to-get popup's way into the oil field, the midnight new-day request, and
// the way into the pirate and transport-line screen.

namespace GuardSystem {

void load();

void setGuardOilPanelFlag(bool flag);
bool getGuardOilPanelFlag();
// A DseGetGuardRank: opens the oil-field screen when the flag is set, then clears it.
void openGuardOilPanel(int rank);
// Asks for the oil-field record with the screen to open on it: both flags, DceEnterGuard and
// the busy overlay with its silent time-out.
void enterOilField();

// The one-second step: the first second of a new server day sends DceNewDay.
void checkDays();
// The init row: the listener of GUARD_OIL_ENTER.
void initGuardSystem();

// The pirates (GuardPiratePanel::PIRATE_TYPE) or the transport line (TRAN_LINE_TYPE).
void setGuardPiratePanelType(int kind);
void openGuardPiratePanel();

}  // namespace GuardSystem
