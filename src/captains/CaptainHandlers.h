#pragma once
// The handlers of the captain replies and pushes.

namespace CaptainHandlers {

// Fills the handler rows; JianZhangSystem::load calls it.
void registerCaptainsHandlers();

}  // namespace CaptainHandlers
