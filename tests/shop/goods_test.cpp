// The live shop's goods tabs: the rows each lists, limits, sold-out look and badges, the buy
// buttons' own refusals, the purchase replies, and the quantity dialog.

#include "shop_env.h"

#include "captains/CaptainTables.h"
#include "channels/VipBagOpenPanel.h"
#include "guild/GuildOptData.h"
#include "player/ItemDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "toolkit/AlertFrame.h"

#include <algorithm>

namespace {

using namespace shoptest;

class GoodsTest : public ShopEnv {
protected:
    void openNormal(int cash = 1000, int level = 30, const std::map<int, int>& today = {}, const std::vector<int>& once = {}) {
        openShop({}, {0, 0, 0, 0, 0}, cash);
        PlayerOptData::setLevel(level);
        sendShopData(once, today);
        tap(shop()->layout(), "btn_2", "btn");
        ASSERT_EQ(shop()->tab(), ShopType3Panel::NORMAL);
    }
    static std::vector<int> listed() {
        std::vector<int> ids;
        for (const auto& g : shop()->shown()) ids.push_back(g.row->id);
        return ids;
    }
    // The cell showing the goods row, or null.
    static engine::Node* cellOf(int id) {
        const auto& goods = shop()->shown();
        for (size_t i = 0; i < goods.size(); ++i)
            if (goods[i].row->id == id) {
                ListItem* item = shop()->list()->getItemAt(static_cast<int>(i) + 1);
                return item ? item->view().get() : nullptr;
            }
        return nullptr;
    }
    void buy(int id) { tap(find(find(cellOf(id), "btn_vip_buy"), "btn")); }
    static ShopTradePanel* dialog() { return ShopTradePanel::instance(); }
    static std::string quantity() { return text(find(dialog()->layout(), "txt_quantity")); }
    void step(const char* group, const char* button) { tap(find(find(dialog()->layout(), group), button)); }
};

TEST_F(GoodsTest, TheNormalTabListsEnabledGoodsByOrderWithTheirLimits) {
    // Row 2 (5 a day) bought 5 times today, row 3 (3 a day) never; row 6 bought once.
    openNormal(1000, 30, {{2, 5}}, {6});
    // Enabled kind-1 rows up to the first gap, without the once-bought, sorted by order.
    EXPECT_EQ(listed(), (std::vector<int>{2, 3, 1, 4, 5}));
    EXPECT_TRUE(shown(find(cellOf(2), "count_limt_img")));
    EXPECT_FALSE(shown(find(cellOf(2), "count_limt")));
    EXPECT_FALSE(toolkit::findWidget<engine::Button>(find(cellOf(2), "btn_vip_buy"), "btn")->isEnabled());
    EXPECT_EQ(text(find(cellOf(3), "count_limt")), lang("panel_shoptrade_txt_title_litm_count", 3));
    EXPECT_FALSE(shown(find(cellOf(3), "count_limt_img")));
    EXPECT_FALSE(shown(find(cellOf(1), "count_limt")));  // no limit: no count
    EXPECT_EQ(text(find(cellOf(3), "lvl")), lang("ui_campBattle_charge_reqLevel", 10));
    EXPECT_EQ(text(find(cellOf(1), "lvl")), "");
    EXPECT_EQ(text(find(find(cellOf(3), "btn_vip_buy"), "comment")), "40");
    EXPECT_EQ(text(find(cellOf(3), "txt_normal_name")), ItemDataLib::getItemById(1302)->name);
    EXPECT_FALSE(shown(find(cellOf(3), "vip_background")));
    // The sold-out button sends nothing.
    sentNames();
    buy(2);
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(GoodsTest, BuyButtonsRefuseByLevelAndDiamondsThenBuyOneOrOpenTheDialog) {
    openNormal(39, 9);
    sentNames();
    buy(3);  // level 10 needed
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_2"));
    PlayerOptData::setLevel(30);
    buy(3);  // 40 diamonds, 39 held: the recharge offer
    ASSERT_NE(AlertFrame::instance(), nullptr);
    EXPECT_EQ(alertText(), lang("panel_shoptrade_txt_windword_for_pay"));
    AlertFrame::instance()->closePanel();
    EXPECT_TRUE(sentNames().empty());
    // Diamonds equal to the price pass: 3 a day opens the dialog; a one-unit row is bought at once.
    PlayerOptData::setCash(40);
    buy(3);
    ASSERT_NE(dialog(), nullptr);
    dialog()->closePanel();
    BasePanel::flushClosed();
    PlayerOptData::setCash(60);
    buy(4);  // one per purchase
    const auto sent = lastSent<DceBuy>("DceBuy");
    EXPECT_EQ(sent.id(), 4);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(dialog(), nullptr);
    // The reply's toast names the item; a code the shop does not know shows nothing.
    sendBuy(4, 1, 0);
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_0") + ItemDataLib::getItemById(1401)->name);
    GlobalSystem::loadToasts();
    sendBuy(4, 1, 7);
    EXPECT_EQ(lastToast(), "");
    sendBuy(4, 1, 4);
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_4"));
    GlobalSystem::loadToasts();
    // Goods the table lacks: the overlay goes, nothing is told, the fault is logged.
    LoadingFrame_Show();
    sendBuy(404, 1, 0);
    frames(15);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(lastToast(), "");
    EXPECT_TRUE(logged("Handler Error: pcall error: DseBuy: no shop row 404"));
    sendBuy(4, 1, 6);
    EXPECT_NE(AlertFrame::instance(), nullptr);
}

TEST_F(GoodsTest, TheVipTabListsGoodsUpToThreeLevelsAboveAndRefusesByVipLevel) {
    openShop({{1010, 1}}, {0, 0, 0, 0, 0}, 1000, 2);
    tap(shop()->layout(), "btn_3", "btn");
    ASSERT_EQ(shop()->tab(), ShopType3Panel::VIP);
    std::vector<int> ids;
    for (const auto& g : shop()->shown()) ids.push_back(g.row->id);
    EXPECT_EQ(ids, (std::vector<int>{8, 9, 10}));  // VIP 1, 3 and 5; the VIP 8 row is too far
    EXPECT_FALSE(shown(find(shop()->layout(), "vip_shop_over")));
    EXPECT_TRUE(shown(find(find(shop()->layout(), "btn_3"), "flag")));  // VIP 2 reaches the VIP 1 good
    ListItem* first = shop()->list()->getItemAt(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(find(first->view().get(), "red_tips")));
    EXPECT_EQ(text(find(find(first->view().get(), "red_tips"), "txt_num")), "1");
    EXPECT_FALSE(shown(find(first->view().get(), "count_limt_img")));
    // VIP 3 is needed for the second.
    tap(find(find(shop()->list()->getItemAt(2)->view().get(), "btn_vip_buy"), "btn"));
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_3"));
    // The picture of a VIP good previews its gift.
    tap(find(first->view().get(), "goods_image"));
    EXPECT_NE(VipBagOpenPanel::instance(), nullptr);
}

TEST_F(GoodsTest, EveryVipGoodBoughtLeavesTheVipTabEmptyWithItsNote) {
    openShop({}, {0, 0, 0, 0, 0}, 1000, 9);
    sendShopData({8, 9, 10, 11});
    ShopPanel::GotoVipShopPanel();
    EXPECT_TRUE(shop()->shown().empty());
    EXPECT_TRUE(shown(find(shop()->layout(), "vip_shop_over")));
    EXPECT_EQ(text(find(shop()->layout(), "vip_shop_over")), lang("panel_shop_txt_vip_shop_over"));
    sendShopData({8, 9, 10, 11});  // the refresh keeps it
    EXPECT_TRUE(shown(find(shop()->layout(), "vip_shop_over")));
}

TEST_F(GoodsTest, TheQuantityDialogStepsWithinLimitAndBalance) {
    struct Case {
        const char* what;
        int row;        // goods row
        int cash;
        std::map<int, int> today;
        std::vector<std::pair<const char*, const char*>> taps;  // group, button
        std::string quantity;
        std::string toast;  // "" none
    };
    const std::pair<const char*, const char*> add1{"btn_add_1", "btn_buy_red"}, add10{"btn_add_10", "btn_buy_red"};
    const Case cases[] = {
        // Unlimited row 1, 20 each.
        {"+10 from the opening 1 gives 10", 1, 1000, {}, {add10}, "10", ""},
        {"+10 five times up to the balance", 1, 1000, {}, {add10, add10, add10, add10, add10}, "50", ""},
        {"one more +10 is short of diamonds", 1, 1000, {}, {add10, add10, add10, add10, add10, add10}, "50",
         lang("panel_shoptrade_txt_windword_1")},
        {"+1 short of diamonds", 1, 1000, {}, {add10, add10, add10, add10, add10, add1}, "50", lang("panel_shoptrade_txt_windword_1")},
        // Row 2, 5 a day at 10 each.
        {"+1 up to the daily limit", 2, 1000, {}, {add1, add1, add1, add1}, "5", ""},
        {"+1 past the daily limit", 2, 1000, {}, {add1, add1, add1, add1, add1}, "5", lang("panel_shoptrade_txt_windword_2")},
        {"+10 past the daily limit", 2, 1000, {}, {add10}, "1", lang("panel_shoptrade_txt_windword_2")},
        {"a purchase today bounds by the balance alone", 2, 70, {{2, 1}}, {add1, add1, add1, add1, add1, add1, add1},
         "7", lang("panel_shoptrade_txt_windword_1")},
        {"nothing left today", 2, 1000, {{2, 5}}, {add1}, "1", lang("panel_shoptrade_txt_windword_2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openShop({}, {0, 0, 0, 0, 0}, c.cash);
        sendShopData({}, c.today);
        ShopSystem::OpenShopTradePanel(*ShopDataLib::getShopDataById(c.row));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(quantity(), "1");
        GlobalSystem::loadToasts();
        for (const auto& [g, b] : c.taps) step(g, b);
        EXPECT_EQ(quantity(), c.quantity);
        EXPECT_EQ(text(find(dialog()->layout(), "txt_price")),
                  std::to_string(std::stoll(c.quantity) * ShopDataLib::getShopDataById(c.row)->saleValue));
        EXPECT_EQ(lastToast(), c.toast);
        dialog()->closePanel();
        shop()->closePanel();
        BasePanel::flushClosed();
    }
}

TEST_F(GoodsTest, TheQuantityDialogBuysItsCountAndAtZeroOnlyCloses) {
    openShop({}, {0, 0, 0, 0, 0}, 100000);
    sentNames();
    const ShopRow& row = *ShopDataLib::getShopDataById(1);
    // Confirmed as it opens: the one unit it starts with.
    ShopSystem::OpenShopTradePanel(row);
    step("btn_buy", "btn_red");
    const auto one = lastSent<DceBuy>("DceBuy");
    EXPECT_EQ(one.id(), 1);
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(dialog(), nullptr);

    ShopSystem::OpenShopTradePanel(row);
    ShopSystem::OpenShopTradePanel(*ShopDataLib::getShopDataById(2));  // the open one stays
    for (int i = 0; i < 100; ++i) step("btn_add_10", "btn_buy_red");
    EXPECT_EQ(quantity(), "999");
    step("btn_add_1", "btn_buy_red");
    EXPECT_EQ(quantity(), "999");  // 999 at most, without a toast
    EXPECT_TRUE(shown(find(dialog()->layout(), "btn_sub_10")));
    step("btn_sub_10", "btn_buy_blue");
    EXPECT_EQ(quantity(), "989");
    step("btn_buy", "btn_red");
    const auto sent = lastSent<DceBuy>("DceBuy");
    EXPECT_EQ(sent.id(), 1);
    EXPECT_EQ(sent.count(), 989);
    EXPECT_EQ(dialog(), nullptr);

    // A one-unit row: "+10" is refused; "-1" to 0 hides itself, and buying nothing only closes.
    ShopSystem::OpenShopTradePanel(*ShopDataLib::getShopDataById(4));
    step("btn_add_10", "btn_buy_red");
    EXPECT_EQ(lastToast(), lang("panel_shoptrade_txt_windword_5"));
    step("btn_sub_1", "btn_buy_blue");
    EXPECT_EQ(quantity(), "0");
    EXPECT_FALSE(shown(find(dialog()->layout(), "btn_sub_1")));
    GlobalSystem::loadToasts();
    step("btn_add_1", "btn_buy_red");  // at 0 the limit test refuses
    EXPECT_EQ(lastToast(), lang("panel_shoptrade_txt_windword_2"));
    step("btn_buy", "btn_red");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(GoodsTest, TheQuantityDialogNamesTheGoodsByTheirKind) {
    openShop();
    // A captain the item table does not hold is named as a reward of its kind.
    ShopRow captain = *ShopDataLib::getShopDataById(204);
    captain.itemId = 5013;
    ASSERT_EQ(ItemDataLib::getItemById(5013), nullptr);
    const struct {
        const ShopRow* row;
        std::string name;
    } cases[] = {
        {ShopDataLib::getShopDataById(1), ItemDataLib::getItemById(1076)->name},
        {ShopDataLib::getShopDataById(206), PaperPieceDataLib::getDataById(101)->name},
        {&captain, CaptainDataLib::getDataBtId(5013)->name},
    };
    for (const auto& c : cases) {
        ShopSystem::OpenShopTradePanel(*c.row, false, true);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(text(find(dialog()->layout(), "txt_introduce")),
                  lang("panel_shoptrade_txt_introduce_1") + c.name + lang("panel_shoptrade_txt_introduce_2"))
            << c.row->id;
        dialog()->closePanel();
        BasePanel::flushClosed();
    }
}

TEST_F(GoodsTest, PrestigeAndGuildPointStepsFollowTheirBalance) {
    openShop();
    // A free row (price 0) in guild points steps by ten rather than dividing by nothing.
    ShopRow free = *ShopDataLib::getShopDataById(1);
    free.saleValue = 0;
    GuildOptData::setGuildPoint(350);
    ShopSystem::OpenShopTradePanel(free, true);
    step("btn_add_10", "btn_buy_red");
    EXPECT_EQ(quantity(), "10");
    dialog()->closePanel();
    // Guild points 350 at 100 each: "+10" from 1 gives what they pay for, then refuses.
    ShopRow guild = *ShopDataLib::getShopDataById(1);
    guild.saleValue = 100;
    ShopSystem::OpenShopTradePanel(guild, true);
    step("btn_add_10", "btn_buy_red");
    EXPECT_EQ(quantity(), "3");
    step("btn_add_10", "btn_buy_red");
    EXPECT_EQ(quantity(), "3");
    EXPECT_EQ(lastToast(), lang("panel_guild_conNoEnough"));
    dialog()->closePanel();
    // Prestige: its own shortage text.
    ShopSystem::OpenShopTradePanel(guild, false, true);
    step("btn_add_1", "btn_buy_red");
    EXPECT_EQ(lastToast(), lang("panel_guard_biwu_duihuan_show_text_1"));
}

}  // namespace
