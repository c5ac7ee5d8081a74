#pragma once
// Opens the oil purchase window for the features that send the player to it when oil runs short
// (a stage, a pirate raid, a fight's end), without their including the harbour's screens: the
// window registers its opener as it loads. Until then opening does nothing.

#include <functional>

namespace OilPanelOpener {

void registerOpener(std::function<void()> open);
void open();

}  // namespace OilPanelOpener
