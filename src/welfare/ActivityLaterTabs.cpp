#include "welfare/ActivityTabs.h"

#include "engine/Node.h"

// The recharge-rewards, spending-rebate and invitation tabs.

namespace ActivityTabs {

void createYYHDPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createXFFLPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createYQZYPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createZYFLPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void refreshYQZYPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void refresZYFLPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void frushYYHD(ActivityPanel&) {}

}  // namespace ActivityTabs
