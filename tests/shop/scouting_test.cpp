// The live shop's scouting tab: the cool-downs and ticket counts of the four tiers, the taps on
// the cards and the free-ticket buttons, the ticket draw chooser, and the replies of draws.

#include "shop_env.h"

#include "toolkit/AlertFrame.h"

namespace {

using namespace shoptest;

class ScoutingTest : public ShopEnv {
protected:
    static engine::Node* block(const char* name) { return find(find(shop()->layout(), "panel_spy"), name); }
    static engine::Node* inBlock(const char* b, const char* name) { return find(block(b), name); }
};

TEST_F(ScoutingTest, TheMidAndHighTiersCountDownToTheirFreeTicket) {
    const int cd2 = SpyDataLib::getDataBySpyId(2)->cd;
    // Mid: one hour, two minutes and five seconds left; high: 100 hours and more; both without
    // tickets but the high tier with two.
    const std::int64_t now = PlayerOptData::getOldServerTime();
    const int mid = static_cast<int>(now - cd2 + 3725);
    const int high = static_cast<int>(now);  // drawn just now: its whole cool-down of 48 h is left
    openShop({{HIGH_TICKET, 1}, {HIGH_GIFT, 1}, {LOW_TICKET, 3}}, {0, mid, high, 0, 0});
    EXPECT_EQ(text(inBlock("txt_spy_zj", "comment_4")), "01:02:05" + lang("panel_shop_txt_spy_comment_3_001"));
    EXPECT_EQ(text(inBlock("txt_spy_zj", "comment_3")), lang("panel_shop_txt_spy_comment_2_008", 0));
    EXPECT_FALSE(shown(inBlock("txt_spy_zj", "btn")));
    EXPECT_EQ(ShopPanel::getSpyType(2), SpyDataLib::MODE_DIAMOND);
    EXPECT_EQ(ShopPanel::getSpyType(3), SpyDataLib::MODE_TICKET);
    EXPECT_EQ(ShopPanel::getSpyType(1), SpyDataLib::MODE_TICKET);
    EXPECT_EQ(ShopPanel::getSpyType(4), std::nullopt);
    EXPECT_EQ(text(inBlock("txt_spy_gj", "comment_3")), lang("panel_shop_txt_spy_comment_2_008", 2));
    EXPECT_EQ(text(inBlock("txt_spy_dj", "comment_1")), lang("panel_shop_txt_spy_comment_2_008", 3));
    const std::string highLeft = text(inBlock("txt_spy_gj", "comment_4"));
    EXPECT_EQ(highLeft, "48:00:00 until a free ticket");

    // Each second the countdown goes down; at 0 the free-ticket button takes its place.
    tick();
    EXPECT_EQ(text(inBlock("txt_spy_zj", "comment_4")), "01:02:04" + lang("panel_shop_txt_spy_comment_3_001"));
    for (int i = 0; i < 3723; ++i) tick();
    EXPECT_EQ(text(inBlock("txt_spy_zj", "comment_4")), "00:00:01" + lang("panel_shop_txt_spy_comment_3_001"));
    EXPECT_TRUE(shown(inBlock("txt_spy_zj", "comment_4")));
    tick();
    EXPECT_FALSE(shown(inBlock("txt_spy_zj", "comment_4")));
    EXPECT_FALSE(shown(inBlock("txt_spy_zj", "comment_3")));
    EXPECT_TRUE(shown(inBlock("txt_spy_zj", "btn")));
    EXPECT_EQ(ShopPanel::getSpyType(2), SpyDataLib::MODE_FREE);

    // The free ticket is claimed with the block's button, with the overlay.
    pressPath({"panel_spy", "txt_spy_zj", "btn", "btn_red"});
    const auto claim = lastSent<DceBuySpyItem>("DceBuySpyItem");
    EXPECT_EQ(claim.id(), 2);
    EXPECT_EQ(claim.mode(), SpyDataLib::MODE_FREE);
    sendBuySpy(2, 1, 0);
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_spy_comment_3_007", lang("panel_shop_txt_spy_comment_3_008")));
}

TEST_F(ScoutingTest, AShortOrMissingCoolDownListCountsAsReadyAndTheOfferNotesFollowTheFlags) {
    openShop({}, {0});  // a list without the entries of tiers 2 and 3
    EXPECT_TRUE(shown(inBlock("txt_spy_zj", "btn")));
    EXPECT_TRUE(shown(inBlock("txt_spy_gj", "btn")));
    EXPECT_TRUE(shown(find(card("panel_spy_zj"), "comment_3")));
    shop()->closePanel();
    BasePanel::flushClosed();
    ShopSystem::openShop();
    sendSpyData({0, 0, 0, 0, 0}, true, false);
    sendShopData();
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(shown(find(card("panel_spy_zj"), "comment_3")));
    EXPECT_FALSE(shown(find(card("panel_spy_zj"), "comment_box")));
    EXPECT_TRUE(shown(find(card("panel_spy_gj"), "comment_3")));
}

TEST_F(ScoutingTest, CardTapsDrawWithTicketsOrLeadToTheTicketPurchase) {
    const int busy = static_cast<int>(PlayerOptData::getOldServerTime());
    openShop({}, {0, busy, busy, 0, 0});
    sentNames();
    // Mid without tickets: the ticket purchase; special without: its toast and nothing sent.
    tap(card("panel_spy_zj"));
    ASSERT_NE(ShopBuySpyForType3Panel::instance(), nullptr);
    ShopBuySpyForType3Panel::instance()->closePanel();
    tap(card("panel_spy_wp"));
    EXPECT_EQ(lastToast(), lang("panel_shop_spy_txt_windword_9"));
    tap(card("panel_spy_gj"));
    ASSERT_NE(ShopBuySpyForType3Panel::instance(), nullptr);
    ShopBuySpyForType3Panel::instance()->closePanel();
    EXPECT_TRUE(sentNames().empty());
    // The low card opens the chooser whatever is held.
    tap(card("panel_spy_dj"));
    ASSERT_NE(ShopSpyForType3Panel::instance(), nullptr);
    EXPECT_EQ(ShopSpyForType3Panel::tier(), 1);
    ShopSpyForType3Panel::instance()->closePanel();
    BasePanel::flushClosed();

    // With tickets: the mid and special cards draw one with a ticket, asking for the result.
    sendBag({{MID_GIFT, 1}, {SPECIAL_TICKET, 2}, {HIGH_TICKET, 1}});
    tap(card("panel_spy_zj"));
    auto draw = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(draw.id(), 2);
    EXPECT_EQ(draw.mode(), SpyDataLib::MODE_TICKET);
    EXPECT_FALSE(draw.tencount());
    EXPECT_TRUE(ShopSystem::oneRequested());
    tap(card("panel_spy_wp"));
    EXPECT_EQ(lastSent<DceSpy>("DceSpy").id(), 4);
    tap(card("panel_spy_gj"));
    ASSERT_NE(ShopSpyForType3Panel::instance(), nullptr);
    EXPECT_EQ(ShopSpyForType3Panel::tier(), 3);
}

TEST_F(ScoutingTest, TheChooserDrawsOneOrTenOfItsTierAndAPressEndingOutsideSendsNothing) {
    openShop({{LOW_TICKET, 12}});
    sentNames();
    tap(card("panel_spy_dj"));
    ASSERT_NE(ShopSpyForType3Panel::instance(), nullptr);
    ShopSpyForType3Panel::open(3);  // the open one keeps its tier
    EXPECT_EQ(ShopSpyForType3Panel::tier(), 1);
    engine::Node* chooser = ShopSpyForType3Panel::instance()->layout();
    EXPECT_EQ(text(find(find(chooser, "panel_ten"), "comment_2")), "X 10");
    EXPECT_FALSE(shown(find(chooser, "img")));
    // Pressed on the ten tile, released outside it.
    engine::Node* ten = find(chooser, "spy_ten");
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(testsupport::boxCentre(find(ten, "background")));
    EXPECT_FLOAT_EQ(ten->scaleX(), 0.9f);
    touch.ended({5, 5});
    EXPECT_FLOAT_EQ(ten->scaleX(), 1.0f);
    EXPECT_NE(ShopSpyForType3Panel::instance(), nullptr);
    EXPECT_TRUE(sentNames().empty());
    tap(find(ten, "background"));
    EXPECT_EQ(ShopSpyForType3Panel::instance(), nullptr);
    const auto draw = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(draw.id(), 1);
    EXPECT_EQ(draw.mode(), 3);
    EXPECT_TRUE(draw.tencount());
    EXPECT_TRUE(ShopSystem::tenRequested());
}

TEST_F(ScoutingTest, FailedDrawsShowTheirRefusalAndOpenNoResult) {
    openShop();
    struct Case {
        int id, res;
        std::string toast;  // "" none
        bool purchase;      // the ticket purchase opens
        bool recharge;      // the recharge offer opens
    };
    const Case cases[] = {
        {1, 3, lang("panel_shop_spy_txt_windword_8"), false, false},
        {4, 3, lang("panel_shop_spy_txt_windword_9"), false, false},
        {3, 3, "", true, false},
        {2, 2, "", false, true},
        {2, 1, lang("panel_shop_spy_txt_windword_2"), false, false},
        {3, 6, lang("panel_shop_spy_txt_windword_7"), false, false},
        {3, 9, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.id << " res " << c.res);
        GlobalSystem::loadToasts();
        ShopSystem::SetShopSpyHavOnePanel_Open(true);
        sendSpy(c.id, c.res, false);
        EXPECT_EQ(ShopSpyHavOneForType3Panel::instance(), nullptr);
        EXPECT_TRUE(ShopSystem::oneRequested());  // kept for the next successful draw
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_EQ(ShopBuySpyForType3Panel::instance() != nullptr, c.purchase);
        EXPECT_EQ(GlobalSystem::alertOpen(), c.recharge);
        if (c.recharge) {
            EXPECT_EQ(alertText(), lang("panel_shoptrade_txt_windword_for_pay"));
        }
        if (ShopBuySpyForType3Panel::instance()) ShopBuySpyForType3Panel::instance()->closePanel();
        if (AlertFrame::instance()) AlertFrame::instance()->closePanel();
        BasePanel::flushClosed();
    }
}

}  // namespace
