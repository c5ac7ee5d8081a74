#pragma once
// Reply handlers of the oil field: its record, the reset, purchase and sweep results (each a
// toast), and the server's own rank message that may open the screen.

namespace GuardHandlers {
void registerGuardHandlers();
}
