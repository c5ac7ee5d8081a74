// The live shop's draw results: the one-draw card and its again and ship-card buttons, the
// ten-draw reveal and its one-more and ten-more buttons, and the ticket purchase popup.

#include "shop_env.h"

#include "frame/IODefines.h"
#include "frame/SpriteHelpers.h"
#include "frame/StartUp.h"
#include "platform/KeyValueStore.h"
#include "profile/ShareSystem.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shipgrowth/PaperDataLib.h"

namespace {

using namespace shoptest;

class ResultsTest : public ShopEnv {
protected:
    static ShopSpyHavOneForType3Panel* one() { return ShopSpyHavOneForType3Panel::instance(); }
    static ShopSpyHavTenForType3Panel* ten() { return ShopSpyHavTenForType3Panel::instance(); }
};

TEST_F(ResultsTest, AOneDrawOpensItsCardAndTheAgainButtonRedrawsInPlace) {
    openShop({{MID_TICKET, 2}, {MID_GIFT, 1}});
    tap(card("panel_spy_zj"));
    sentNames();
    sendSpy(2, 0, false, {4, 1}, 10);  // two ids: only the first is shown
    ASSERT_NE(one(), nullptr);
    EXPECT_FALSE(ShopSystem::oneRequested());
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_12", 10));
    const PaperRow* paper = PaperDataLib::getDataByPaperId(4);
    EXPECT_EQ(text(find(one()->layout(), "panel_paper", "ship_name")), paper->name);
    EXPECT_EQ(one()->shipId(), paper->shipId);
    EXPECT_EQ(text(find(one()->layout(), "panel_money", "number")), "3");
    EXPECT_EQ(text(find(find(one()->layout(), "panel_price"), "price", "number")), " X 1");
    EXPECT_FALSE(shown(find(one()->layout(), "share")));
    EXPECT_EQ(one()->cardEffects(), 5);
    EXPECT_EQ(one()->backgroundEffects(), 2);

    // Again: one more of the tier with a ticket, without a new result; the reply redraws.
    pressPath({"panel_price", "btn", "btn_red"});
    const auto again = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(again.id(), 2);
    EXPECT_EQ(again.mode(), SpyDataLib::MODE_TICKET);
    EXPECT_FALSE(ShopSystem::oneRequested());
    sendBag({{MID_TICKET, 1}, {MID_GIFT, 1}});
    sendSpy(2, 0, false, {3});
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 2u);
    EXPECT_EQ(text(find(one()->layout(), "panel_paper", "ship_name")), PaperDataLib::getDataByPaperId(3)->name);
    EXPECT_EQ(one()->cardEffects(), 10);
    EXPECT_EQ(one()->backgroundEffects(), 2);
    // A ticket purchase rewrites the count alone.
    sendBag({{MID_TICKET, 11}, {MID_GIFT, 1}});
    sendBuySpy(2, 2, 0);
    EXPECT_EQ(text(find(one()->layout(), "panel_money", "number")), "12");
    EXPECT_EQ(one()->cardEffects(), 10);

    // The ship card opens over it; the close shows the shop again.
    press("btn_2", "btn_red");
    ASSERT_NE(ShopSpyShipDitlPanel::instance(), nullptr);
    ShopSpyShipDitlPanel::instance()->closePanel();
    press("btn_1", "btn_blue");
    BasePanel::flushClosed();
    EXPECT_EQ(one(), nullptr);
    EXPECT_EQ(BasePanel::topPanel(), shop());
}

TEST_F(ResultsTest, ADrawOfATierTheTableLacksShowsItsCardAndOneWithoutBlueprintsNone) {
    openShop();
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    sendSpy(9, 0, false, {4});
    ASSERT_NE(one(), nullptr);
    EXPECT_EQ(one()->shipId(), PaperDataLib::getDataByPaperId(4)->shipId);
    press("btn_1", "btn_blue");
    BasePanel::flushClosed();
    ASSERT_EQ(one(), nullptr);
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    sendSpy(2, 0, false, {});
    ASSERT_NE(one(), nullptr);
    EXPECT_EQ(one()->shipId(), 0);
    EXPECT_EQ(one()->cardEffects(), 0);
    press("btn_2", "btn_red");  // no ship known: no card
    EXPECT_EQ(ShopSpyShipDitlPanel::instance(), nullptr);
}

TEST_F(ResultsTest, TheTenDrawRevealsItsCardsAndItsButtonsWaitForTheLast) {
    openShop({{HIGH_TICKET, 6}, {HIGH_GIFT, 4}});
    tap(card("panel_spy_gj"));
    ASSERT_NE(ShopSpyForType3Panel::instance(), nullptr);
    tap(find(find(ShopSpyForType3Panel::instance()->layout(), "spy_ten"), "background"));
    EXPECT_TRUE(lastSent<DceSpy>("DceSpy").tencount());
    sendBag({});
    sendSpy(3, 0, true, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
    ASSERT_NE(ten(), nullptr);
    EXPECT_EQ(ten()->tier(), 3);
    EXPECT_FALSE(ten()->ready());
    EXPECT_EQ(text(find(ten()->layout(), "panel_money", "number")), "0");
    // One more before the reveal ends does nothing.
    pressPath({"panel_price", "btn", "btn_red"});
    EXPECT_NE(ten(), nullptr);
    // Ten more with too few tickets: the ticket purchase, whatever the reveal.
    pressPath({"btn_2", "btn", "btn_red"});
    ASSERT_NE(ShopBuySpyForType3Panel::instance(), nullptr);
    ShopBuySpyForType3Panel::instance()->closePanel();
    EXPECT_TRUE(sentNames().empty());
    // The tenth card lands at 3.6 s.
    steps(30);
    EXPECT_FALSE(ten()->ready());
    steps(10);
    EXPECT_TRUE(ten()->ready());
    engine::Node* name = ten()->layout()->getChildByTag(10);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(text(name), PaperDataLib::getDataByPaperId(4)->name);

    // Ten more with ten tickets: sent without a new result; the reply replays the reveal.
    sendBag({{HIGH_TICKET, 6}, {HIGH_GIFT, 4}});
    pressPath({"btn_2", "btn", "btn_red"});
    const auto again = lastSent<DceSpy>("DceSpy");
    EXPECT_TRUE(again.tencount());
    EXPECT_EQ(again.id(), 3);
    EXPECT_FALSE(ten()->ready());
    sendSpy(3, 0, true, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 2u);
    steps(40);
    EXPECT_EQ(text(ten()->layout()->getChildByTag(1)), PaperDataLib::getDataByPaperId(2)->name);

    // One more: closes it and asks for the one-draw result.
    pressPath({"panel_price", "btn", "btn_red"});
    BasePanel::flushClosed();
    EXPECT_EQ(ten(), nullptr);
    EXPECT_TRUE(ShopSystem::oneRequested());
    const auto spy = lastSent<DceSpy>("DceSpy");
    EXPECT_TRUE(spy.has_tencount()) << "one scouting is sent as tencount = false, not left out";
    EXPECT_EQ(spy.tencount(), false);
}

TEST_F(ResultsTest, TheLowTenDrawRefusesTenMoreWithAToastBelowTenTickets) {
    openShop({{LOW_TICKET, 10}});
    ShopSystem::SetShopSpyHavTenPanel_Open(true);
    sendBag({{LOW_TICKET, 9}});
    sendSpy(1, 0, true, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
    ASSERT_NE(ten(), nullptr);
    EXPECT_EQ(ten()->tier(), 1);
    steps(40);
    sentNames();
    pressPath({"btn_2", "btn", "btn_red"});
    EXPECT_EQ(lastToast(), lang("panel_shop_spy_txt_windword_8"));
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(ResultsTest, TheTicketPurchaseShowsItsPacksAndTheToastOfEachReply) {
    givenPlayer(30, 500000, 2);
    ShopSystem::openShop();
    sendSpyData({0, 0, 0, 0, 0}, false, false, 60, 280, 2500, true, false);
    sendShopData();
    ShopBuySpyForType3Panel::open();
    auto* popup = ShopBuySpyForType3Panel::instance();
    ASSERT_NE(popup, nullptr);
    const std::string factor = "0.95";  // VIP 2's discount in the sample table: 950 per mille
    ASSERT_EQ(ViplDataLib::getDataBylevel(2)->spyFirstDiscount, 950);
    EXPECT_EQ(shownText(find(find(popup->layout(), "item_panel_1"), "text_1")),
              lang("panel_shop_txt_spy_comment_3_005") + "60" + lang("panel_shop_txt_sall_comment", factor));
    EXPECT_EQ(shownText(find(find(popup->layout(), "item_panel_2"), "text_1")), lang("panel_shop_txt_spy_comment_3_005") + "280");
    EXPECT_TRUE(shown(find(find(popup->layout(), "item_panel_3"), "zhekou")));
    EXPECT_FALSE(shown(find(find(popup->layout(), "item_panel_1"), "zhekou")));
    sentNames();
    tap(find(find(popup->layout(), "item_panel_3"), "bg"));
    const auto buy = lastSent<DceBuySpyItem>("DceBuySpyItem");
    EXPECT_EQ(buy.id(), 5);
    EXPECT_EQ(buy.mode(), SpyDataLib::MODE_DIAMOND);
    sendBuySpy(5, 2, 0);
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_spy_comment_3_show_0", 10, lang("panel_shop_txt_spy_comment_3_009")));
    EXPECT_NE(ShopBuySpyForType3Panel::instance(), nullptr);  // it stays for the next purchase
    sendBuySpy(2, 2, 2);
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_spy_comment_3_show_2"));
    // Every other code takes the key of its number, without arguments.
    for (int res : {3, 77}) {
        sendBuySpy(2, 2, res);
        EXPECT_EQ(lastToast(), lang("panel_shop_txt_spy_comment_3_show_" + std::to_string(res))) << res;
    }
}

// On a share channel a grade-A blueprint offers the share with the blueprint's text; a lower
// grade hides the offer without using one up.
TEST_F(ResultsTest, AGradeABlueprintOffersTheShareOnAShareChannel) {
    const int channel = StartUp::globals().LOGIN_CHANNEL;
    StartUp::globals().LOGIN_CHANNEL = StartUp::APPSTORE_SERVER;
    const std::string offers = IODefines::values().uid + "day_sharetimes3";
    openShop({{MID_TICKET, 2}});
    tap(card("panel_spy_zj"));
    sentNames();
    const PaperRow* paper = PaperDataLib::getDataByPaperId(1);
    ASSERT_GE(paper->quality, 4);
    sendSpy(2, 0, false, {1});
    ASSERT_NE(one(), nullptr);
    EXPECT_TRUE(shown(find(one()->layout(), "share")));
    EXPECT_EQ(platform::KeyValueStore::getInt(offers, 3), 2);

    ASSERT_LT(PaperDataLib::getDataByPaperId(3)->quality, 4);
    sendSpy(2, 0, false, {3});
    EXPECT_FALSE(shown(find(one()->layout(), "share")));
    EXPECT_EQ(platform::KeyValueStore::getInt(offers, 3), 2);

    sendSpy(2, 0, false, {1});
    press("share", "btn_share");
    EXPECT_FALSE(shown(find(one()->layout(), "share")));
    ASSERT_NE(AlertShare::instance(), nullptr);
    EXPECT_EQ(ShareSystem::pendingText(), lang("Share_Dec_2") + paper->name +
                                              GlobalSystem::getShipType(paper->shipType).value_or("") +
                                              lang("Share_Dec_3"));
    AlertShare::instance()->closePanel();
    StartUp::globals().LOGIN_CHANNEL = channel;
}

}  // namespace
