// The mystery shop and the monthly sign-in as a player reaches them on the desktop: the whole
// client in a real window against the in-process stand-in of the sample scenario. From the
// harbour's welfare button to the mystery-shop tab and a purchase there, then, opened again, the
// monthly sign-in tab and today's day dialog; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "player/ItemsShowPanel.h"
#include "toolkit/List.h"
#include "welfare/ActivityPanel.h"

#include <algorithm>

namespace {

class WelfareShopDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    WelfareShopDesktopTest() : HarbourDesktopEnv("velmora-welfare-shop") {}
    // The mystery shop opens at level 22; the first goods cost 50 diamonds.
    void adjustScenario(standin::Scenario& s) override {
        s.player["level"] = 25;
        s.player["cash"] = 500;
    }

    // Clicks the tab's button in the tab column; a row below the shown ones is brought to the top.
    void chooseTab(int tab) {
        ActivityPanel* centre = ActivityPanel::instance();
        const auto& visible = centre->visibleTabs();
        const auto it = std::find(visible.begin(), visible.end(), tab);
        ASSERT_NE(it, visible.end()) << "tab " << tab;
        const int row = static_cast<int>(it - visible.begin()) + 1;
        List* list = centre->tabList();
        if (!list->getItemAt(row)) {
            ASSERT_GT(row, list->getHeadIndex()) << "tab " << tab;
            list->rollListByindexForHead(row - list->getHeadIndex());
            ASSERT_TRUE(playUntil([&] { return list->getItemAt(row) && !list->isGliding(); }));
        }
        play(10);
        click(list->getItemAt(row)->view().get());
        play(10);
    }
};

TEST_F(WelfareShopDesktopTest, ThePlayerBuysInTheMysteryShopAndOpensTodaysSignIn) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre";
    play(15);

    ASSERT_NO_FATAL_FAILURE(chooseTab(8));
    ActivityPanel* centre = ActivityPanel::instance();
    ASSERT_NE(centre->live.misteryShop, nullptr);
    const sdltest::Picture shop = shot("2-mystery-shop.png");
    EXPECT_EQ(sdltest::clearedSamples(shop, 1136, 640), 0);
    EXPECT_GT(changed(shop, harbour, centre->live.misteryShop->cascadeBoundingBox(), 24), 60);
    // The right-hand column stands at the window's right edge, the grid between the columns.
    const engine::Rect box = toolkit::findWidget(centre->live.misteryShop, "refreshBt")->cascadeBoundingBox();
    EXPECT_GT(box.origin.x, 1136 - 190);
    List* grid = centre->tabLists.at(8).get();
    ASSERT_NE(grid->getItemAt(1), nullptr);
    const engine::Rect first = grid->getItemAt(1)->view()->cascadeBoundingBox();
    EXPECT_GT(first.origin.x, 305 - 1);

    // The first goods, on sale: bought, and shown sold out once the new record came.
    click(toolkit::findWidget(toolkit::findWidget(grid->getItemAt(1)->view().get(), "butBt"), "btn"));
    ASSERT_TRUE(playUntil([] {
        ActivityPanel* c = ActivityPanel::instance();
        ListItem* cell = c && c->tabLists.count(8) ? c->tabLists.at(8)->getItemAt(1) : nullptr;
        return cell && toolkit::findWidget(cell->view().get(), "saleOut")->isVisible();
    })) << "sold out";
    play(20);
    shot("3-bought.png");

    // Closed and opened again, the column from its top: the monthly sign-in tab.
    click(centre->getChild("close"));
    ASSERT_TRUE(playUntil([] { return !ActivityPanel::isopen(); }));
    play(10);
    click(ui->widget("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre again";
    play(15);
    ASSERT_NO_FATAL_FAILURE(chooseTab(6));
    centre = ActivityPanel::instance();
    ASSERT_NE(centre->live.monthSignIn, nullptr);
    const sdltest::Picture month = shot("4-month-sign-in.png");
    EXPECT_EQ(sdltest::clearedSamples(month, 1136, 640), 0);
    EXPECT_GT(changed(month, shop, centre->live.monthSignIn->cascadeBoundingBox(), 24), 60);
    // The sample has signed four days: the fifth is today's.
    ListItem* today = centre->tabLists.at(6)->getItemAt(5);
    ASSERT_NE(today, nullptr);
    click(today->view().get());
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << "today's dialog";
    play(15);
    const sdltest::Picture dialog = shot("5-day-dialog.png");
    EXPECT_GT(changed(dialog, month, BagChestOpenPanel::instance()->layout()->cascadeBoundingBox(), 24), 30);
}

}  // namespace
