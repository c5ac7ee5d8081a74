#include "welfare/ActivityTabs.h"

#include "engine/Node.h"

// The reward tabs: first charge, oil supply, VIP gift, open-server gifts, daily sign-in, level rewards, growth fund.

namespace ActivityTabs {

void createSCPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createOilPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createVipPanel(ActivityPanel& panel, bool) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createKFPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createQDPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void createDJPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

void creatGrowUpPanel(ActivityPanel& panel) {
    if (engine::Node* c = panel.contentArea()) c->removeAllChildren();
}

}  // namespace ActivityTabs
