// The shop as a player reaches it on the desktop: the whole client in a real window (software
// renderer on a private X server) against the in-process stand-in game server and web service of
// the sample scenario. Mouse clicks posted to the window take the player from the harbour's shop
// button to the scouting tab, the goods tab, and a ten-draw of cadet scouting paid with the
// stand-in's tickets; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "player/PlayerOptData.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopTables.h"
#include "shop/ShopSpyChooserPanel.h"
#include "shop/ShopTradePanel.h"
#include "shop/ShopType3Panel.h"
#include "toolkit/List.h"

namespace {

class ShopDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ShopDesktopTest() : HarbourDesktopEnv("velmora-shop") {}
};

TEST_F(ShopDesktopTest, ThePlayerScoutsAndShopsFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();

    // The shop button: the scouting state, the bag and the limits, then the scouting tab.
    click(ui->widget("bottomLeft", "btn_shop/btn_shop"));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() != nullptr; })) << "the shop";
    play(15);
    ShopType3Panel* shop = ShopType3Panel::instance();
    EXPECT_EQ(shop->tab(), ShopType3Panel::SPY);
    const sdltest::Picture scouting = shot("2-scouting.png");
    EXPECT_EQ(sdltest::clearedSamples(scouting, 1136, 640), 0);
    EXPECT_GT(changed(scouting, harbour, shop->layout()->cascadeBoundingBox(), 24), 60) << "the shop covers the harbour";
    // The sample's mid and high free tickets are ready: their claim buttons show.
    engine::Node* spy = shop->getChild("panel_spy");
    EXPECT_TRUE(toolkit::findWidget(toolkit::findWidget(spy, "txt_spy_zj"), "btn")->isVisibleInTree());

    // The goods tab: the normal goods in a row of cells inside the list's region.
    click(toolkit::findWidget(shop->getChild("btn_2"), "btn"));
    ASSERT_TRUE(playUntil([shop] { return shop->tab() == ShopType3Panel::NORMAL; }));
    play(15);
    const sdltest::Picture goods = shot("3-goods.png");
    EXPECT_EQ(sdltest::clearedSamples(goods, 1136, 640), 0);
    ASSERT_NE(shop->list(), nullptr);
    for (int i = 1; i <= 4; ++i) {
        ListItem* cell = shop->list()->getItemAt(i);
        ASSERT_NE(cell, nullptr) << i;
        const engine::Rect box = toolkit::findWidget(cell->view().get(), "btn_vip_buy")->cascadeBoundingBox();
        EXPECT_GT(box.origin.y, 60) << i;
        EXPECT_LT(box.origin.x + box.size.width, 1136 / 2 + 460) << i;
    }

    // Back to scouting: the cadet card, ten draws with the sample's twelve tickets.
    click(toolkit::findWidget(shop->getChild("btn_1"), "btn"));
    ASSERT_TRUE(playUntil([shop] { return shop->tab() == ShopType3Panel::SPY; }));
    play(10);
    click(toolkit::findWidget(toolkit::findWidget(spy, "panel_spy_dj"), "bg"));
    ASSERT_TRUE(playUntil([] { return ShopSpyForType3Panel::instance() != nullptr; })) << "the chooser";
    play(15);
    const sdltest::Picture chooser = shot("4-chooser.png");
    EXPECT_GT(changed(chooser, scouting, ShopSpyForType3Panel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    click(toolkit::findWidget(toolkit::findWidget(ShopSpyForType3Panel::instance()->layout(), "spy_ten"), "background"));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavTenForType3Panel::instance() != nullptr; })) << "the ten-draw result";
    ASSERT_TRUE(playUntil([] { return ShopSpyHavTenForType3Panel::instance()->ready(); })) << "the reveal";
    play(10);
    const sdltest::Picture ten = shot("5-ten-draw.png");
    EXPECT_EQ(sdltest::clearedSamples(ten, 1136, 640), 0);
    EXPECT_GT(changed(ten, scouting, ShopSpyHavTenForType3Panel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    // Two tickets are left.
    EXPECT_EQ(dynamic_cast<engine::Label*>(toolkit::findWidget(ShopSpyHavTenForType3Panel::instance()->getChild("panel_money"), "number"))->string(), "2");

    // Once more: the ten-draw result gives way to the one-draw result of the stand-in's draw.
    click(toolkit::findWidget(toolkit::findWidget(toolkit::findWidget(ShopSpyHavTenForType3Panel::instance()->getChild("panel_btn"), "panel_price"), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavOneForType3Panel::instance() != nullptr; })) << "the one-draw result";
    play(20);
    EXPECT_EQ(ShopSpyHavTenForType3Panel::instance(), nullptr);
    const sdltest::Picture one = shot("6-one-draw.png");
    EXPECT_EQ(sdltest::clearedSamples(one, 1136, 640), 0);
    EXPECT_NE(ShopSpyHavOneForType3Panel::instance()->shipId(), 0);
    click(toolkit::findWidget(toolkit::findWidget(ShopSpyHavOneForType3Panel::instance()->getChild("panel_btn"), "btn_1"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavOneForType3Panel::instance() == nullptr; }));
    play(5);

    // The veteran card without veteran tickets: the ticket purchase, with the stand-in's prices.
    click(toolkit::findWidget(toolkit::findWidget(spy, "panel_spy_zj"), "bg"));
    ASSERT_TRUE(playUntil([] { return ShopBuySpyForType3Panel::instance() != nullptr; })) << "the ticket purchase";
    play(15);
    shot("7-tickets.png");
    click(ShopBuySpyForType3Panel::instance()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return ShopBuySpyForType3Panel::instance() == nullptr; }));
    play(5);

    // The oil can has no limit: its buy button opens the quantity dialog, whose purchase the
    // stand-in answers.
    click(toolkit::findWidget(shop->getChild("btn_2"), "btn"));
    ASSERT_TRUE(playUntil([shop] { return shop->tab() == ShopType3Panel::NORMAL; }));
    play(10);
    engine::Node* oil = nullptr;
    for (int i = 1; i <= 4 && !oil; ++i)
        if (shop->shown()[static_cast<size_t>(i - 1)].row->id == 1) oil = shop->list()->getItemAt(i)->view().get();
    ASSERT_NE(oil, nullptr);
    click(toolkit::findWidget(toolkit::findWidget(oil, "btn_vip_buy"), "btn"));
    ASSERT_TRUE(playUntil([] { return ShopTradePanel::instance() != nullptr; })) << "the quantity dialog";
    play(15);
    click(toolkit::findWidget(ShopTradePanel::instance()->getChild("btn_add_10"), "btn_buy_red"));
    play(5);
    EXPECT_EQ(ShopTradePanel::instance()->quantity(), 10);
    shot("8-quantity.png");
    click(toolkit::findWidget(ShopTradePanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShopTradePanel::instance() == nullptr; }));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCash() == 680 - 200; })) << "the purchase";
    play(5);

    click(shop->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() == nullptr; }));
}

}  // namespace
