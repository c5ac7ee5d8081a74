#pragma once
// Reply handlers of the oil field: its record, the reset, purchase and sweep results (each a
// toast), and the server's own rank message that may open the screen; and the question round's
// list, answer verdict and ranking.

namespace GuardHandlers {
void registerGuardHandlers();
void registerQuestionHandlers();
}
