#pragma once
// The handlers of the medal chain's and the decorations' server messages.

namespace MedalHandlers {

// Fills the handler rows; DecorationDataSystem's load calls it.
void registerMedalsHandlers();

}  // namespace MedalHandlers
