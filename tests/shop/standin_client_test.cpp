// The whole client against the stand-in: the shop from the harbour's button, a purchase of a row's
// whole daily limit, which the stand-in's next limits mark sold out, and a ten-draw the
// stand-in refuses for want of tickets.

#include "game/client_env.h"

#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopSpyChooserPanel.h"
#include "shop/ShopTables.h"
#include "shop/ShopTradePanel.h"
#include "shop/ShopType3Panel.h"
#include "toolkit/List.h"

#include <functional>

namespace {

using clienttest::ClientTest;

class ShopStandinTest : public ClientTest {
protected:
    void openShop() {
        tap(hud("bottomLeft", "btn_shop/btn_shop"));
        ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() != nullptr; })) << "the shop";
        play(10);
    }
    static engine::Node* cellOf(int id) {
        ShopType3Panel* shop = ShopType3Panel::instance();
        const auto& goods = shop->shown();
        for (size_t i = 0; i < goods.size(); ++i)
            if (goods[i].row->id == id) {
                ListItem* item = shop->list()->getItemAt(static_cast<int>(i) + 1);
                return item ? item->view().get() : nullptr;
            }
        return nullptr;
    }
};

TEST_F(ShopStandinTest, ADailyRowBoughtOnceIsSoldOutAndAMissingTicketDrawIsRefused) {
    player()["cash"] = 1000;
    player()["level"] = 35;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openShop());
    ShopType3Panel* shop = ShopType3Panel::instance();
    tap(toolkit::findWidget(shop->getChild("btn_2"), "btn"));
    play(5);
    // Row 3: 40 diamonds, three a day: the quantity dialog buys all three.
    ASSERT_NE(cellOf(3), nullptr);
    tap(toolkit::findWidget(toolkit::findWidget(cellOf(3), "btn_vip_buy"), "btn"));
    ASSERT_TRUE(playUntil([] { return ShopTradePanel::instance() != nullptr; })) << "the quantity dialog";
    tap(toolkit::findWidget(ShopTradePanel::instance()->getChild("btn_add_1"), "btn_buy_red"));
    tap(toolkit::findWidget(ShopTradePanel::instance()->getChild("btn_add_1"), "btn_buy_red"));
    tap(toolkit::findWidget(ShopTradePanel::instance()->getChild("btn_add_1"), "btn_buy_red"));  // a fourth: the limit
    EXPECT_EQ(ShopTradePanel::instance()->quantity(), 3);
    tap(toolkit::findWidget(ShopTradePanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCash() == 880; })) << "the purchase";
    play(10);
    EXPECT_EQ(testsupport::newestToast(), Config_LocaleText::lang("panel_shop_txt_windword_0") + ItemDataLib::getItemById(1302)->name);
    // The stand-in's next limits mark it sold out.
    EXPECT_TRUE(visible(toolkit::findWidget(cellOf(3), "count_limt_img")));
    EXPECT_FALSE(toolkit::findWidget<engine::Button>(toolkit::findWidget(cellOf(3), "btn_vip_buy"), "btn")->isEnabled());

    // The scouting tab: the cadet card's chooser, ten draws without a ticket: the stand-in refuses.
    tap(toolkit::findWidget(shop->getChild("btn_1"), "btn"));
    play(5);
    tap(toolkit::findWidget(toolkit::findWidget(shop->getChild("panel_spy"), "panel_spy_dj"), "bg"));
    ASSERT_TRUE(playUntil([] { return ShopSpyForType3Panel::instance() != nullptr; }));
    play(5);
    tap(toolkit::findWidget(toolkit::findWidget(ShopSpyForType3Panel::instance()->layout(), "spy_ten"), "background"));
    ASSERT_TRUE(playUntil([] { return testsupport::newestToast() == Config_LocaleText::lang("panel_shop_spy_txt_windword_8"); }))
        << "the refusal";
    EXPECT_EQ(ShopSpyHavTenForType3Panel::instance(), nullptr);
    play(15);  // the busy overlay goes
    // The veteran card without tickets: the purchase popup; a pack bought for diamonds.
    tap(toolkit::findWidget(toolkit::findWidget(shop->getChild("panel_spy"), "panel_spy_zj"), "bg"));
    ASSERT_TRUE(playUntil([] { return ShopBuySpyForType3Panel::instance() != nullptr; }));
    play(5);
    tap(toolkit::findWidget(ShopBuySpyForType3Panel::instance()->getChild("item_panel_1"), "bg"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCash() == 820; })) << "the ticket purchase";
    play(10);
    EXPECT_EQ(testsupport::newestToast(), Config_LocaleText::lang("panel_shop_txt_spy_comment_3_show_0", 1,
                                                                   Config_LocaleText::lang("panel_shop_txt_spy_comment_3_008")));
}

// A ticket pack names the gold it brings beside its tickets: bought, the pack's tickets and that
// gold are the player's.
TEST_F(ShopStandinTest, ATicketPackBringsTheGoldItNames) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openShop());
    ShopType3Panel* shop = ShopType3Panel::instance();
    tap(toolkit::findWidget(toolkit::findWidget(shop->getChild("panel_spy"), "panel_spy_zj"), "bg"));
    ASSERT_TRUE(playUntil([] { return ShopBuySpyForType3Panel::instance() != nullptr; })) << "the ticket packs";
    play(5);
    engine::Node* pack = ShopBuySpyForType3Panel::instance()->getChild("item_panel_2");
    std::string named;
    std::function<void(engine::Node*)> read = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) named += l->string();
        else
            for (const auto& c : n->children()) read(c.get());
    };
    read(toolkit::findWidget(pack, "text"));
    ASSERT_EQ(named, lang("panel_shop_txt_spy_comment_3_002") + "10000" + lang("panel_shop_txt_spy_comment_3_003"));
    const auto tickets = [] {
        const WarehouseItem* held = WarehouseOptData::getBagitemById(1008);
        return held ? held->serverData.count : 0;
    };
    const int before = tickets();
    const long long gold = PlayerOptData::getGold();
    const int cash = PlayerOptData::getCash();
    tap(toolkit::findWidget(pack, "bg"));
    ASSERT_TRUE(playUntil([cash] { return PlayerOptData::getCash() == cash - 280; })) << "the purchase";
    play(10);
    EXPECT_EQ(PlayerOptData::getGold(), gold + 10000);
    EXPECT_EQ(tickets(), before + 1);
}

}  // namespace
