#pragma once
// The formation view inside the fleet line-up: the battle arrangement of the line-up ships over
// eight positions, rearranged by dragging one ship onto another position; the list of formations
// with their lock state and level; the details of the one shown, and its use and level-up. It is
// no panel of its own: it is drawn into the line-up's "formation" group and lives with it.

#include <array>
#include <string>

namespace engine {
class Node;
}

namespace FormationPanel {

// Screen slots 1 to 8 ("ship_1".."ship_8") show these battle positions.
inline constexpr std::array<int, 8> SLOT_POSITIONS{5, 1, 6, 2, 7, 3, 8, 4};
// Player level from which formations can be levelled.
inline constexpr int LEVEL_UP_LEVEL = 30;

// Nothing drawn, listener flag clear (load time, restart, tests).
void load();
// Draws the view into the container the first time, then shows it and hides the strip and pager.
void init(engine::Node* container);
// Forgets the container and the list; the line-up's close calls it.
void closePanel();
bool isDrawn();
// Redraws the details of the shown formation and the list cells (the formation info reply).
void updateUI();
// EVENT_REFRESH_ITEM: the positions again from the saved line-up.
void refresh();
// The level-up particle on the level-up window.
void showParticle();

// What the tests read and do.
int shownFormation();
const std::array<std::string, 8>& positions();
engine::Node* slotNode(int screenSlot);
// Taps a formation of the list as the player would.
void choose(int formationId);

}  // namespace FormationPanel
