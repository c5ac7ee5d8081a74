// Every live shop screen reads well: the node-tree check finds no label off its plate, covered,
// overlapping another, and no caption beyond its button.

#include "shop_env.h"

#include "support/NodeCheck.h"

namespace {

using namespace shoptest;

// Takes one running shop through its tabs, dialogs and draw results; check lets the screen settle
// for five steps before it asks for an empty fault string. A popup is closed before the next one
// opens, so that a fault is reported under the name of the screen it belongs to.
class ShopScreensCheckTest : public ShopEnv {
protected:
    void check(const char* what) {
        steps(5);
        EXPECT_EQ(testsupport::screenFaults(nullptr, {}), "") << "on " << what;
    }
};

TEST_F(ShopScreensCheckTest, TheShopItsTabsAndItsPopups) {
    const int busy = static_cast<int>(NOW);
    openShop({{LOW_TICKET, 12}, {HIGH_TICKET, 10}}, {0, busy, 0, 0, 0}, 5000, 4);
    check("the scouting tab");
    tap(shop()->layout(), "btn_2", "btn");
    check("the goods tab");
    tap(shop()->layout(), "btn_3", "btn");
    check("the VIP goods tab");
    ShopSystem::OpenShopTradePanel(*ShopDataLib::getShopDataById(1));
    check("the quantity dialog");
    ShopTradePanel::instance()->closePanel();
    ShopBuySpyForType3Panel::open();
    check("the ticket purchase");
    ShopBuySpyForType3Panel::instance()->closePanel();
    ShopSpyForType3Panel::open(3);
    check("the chooser");
    ShopSpyForType3Panel::instance()->closePanel();
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    sendSpy(2, 0, false, {4});
    check("the one-draw result");
    ShopSpyHavOneForType3Panel::instance()->closePanel();
    ShopSystem::SetShopSpyHavTenPanel_Open(true);
    sendSpy(3, 0, true, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
    // With the five in check, the ten-draw result gets 45 steps before it is read, where the other
    // screens get five.
    steps(40);
    check("the ten-draw result");
}

}  // namespace
