#pragma once
// The parts screen with the part screens it, the line-up and the cards open, none a module of its
// own: the module list loads them with the parts screen's row.

namespace PartScreens {

void load();

}  // namespace PartScreens
