#include "welfare/ActivityTabs.h"

#include "engine/Node.h"

// The monthly sign-in and mystery-shop tabs.

namespace ActivityTabs {

void createYQPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createSRPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void showMisteryShopTime(ActivityPanel&, int) {}

void showSRPieceNum(ActivityPanel&) {}

}  // namespace ActivityTabs
