// The older shops, each started by its switches: the cool-down checks and draw modes of their
// scouting tabs, the card taps, the discount labels, version 1's per-second badge, the
// one-or-ten choosers and the draw results' buttons.

#include "shop_env.h"

#include "frame/IODefines.h"
#include "frame/SpriteHelpers.h"
#include "frame/StartUp.h"
#include "frame/TimeText.h"
#include "platform/KeyValueStore.h"
#include "profile/ShareSystem.h"
#include "shipgrowth/PaperDataLib.h"
#include "shop/ShopOlderChoosers.h"
#include "shop/ShopOlderPanel.h"
#include "shop/ShopOlderResults.h"
#include "toolkit/RulesPopup.h"
#include "support/NodeCheck.h"

namespace {

using namespace shoptest;

// Holds the checks as methods, so that the two fixtures below run one body against both older
// shops. Where the shops differ the body branches on m_version; everything outside those branches
// must hold for both.
class OlderShopEnv : public ShopSwitchesEnv {
protected:
    // The shop under test, 1 or 2. switches() turns it into the first switch, so a fixture has to
    // set it before the base SetUp runs.
    int m_version = 1;
    std::pair<std::optional<bool>, std::optional<bool>> switches() override { return {m_version == 2, false}; }

    // Brings the shop up as a session would: the player first, then the opening, then the scouting
    // state, the bag and the goods, and only then the screen is looked for. lasttime holds one
    // draw time per tier at index tier - 1, so {0, busy, 0, 0, 0} has only tier 2 cooling down.
    // Prices are fixed at 60 for the mid tier, 280 for the high one and 2500 for its ten-draw. A
    // failed ASSERT in here leaves open() alone, not the case that called it.
    void open(const std::map<int, int>& bag = {}, std::vector<int> lasttime = {0, 0, 0, 0, 0}, bool midDiscount = false,
              bool hasbuy2 = false, int cash = 1000, int vip = 0) {
        givenPlayer(30, 500000, vip);
        PlayerOptData::setCash(cash);
        ShopSystem::openShop();
        sendSpyData(std::move(lasttime), hasbuy2, false, 60, 280, 2500, midDiscount);
        sendBag(bag);
        sendShopData();
        ASSERT_NE(older(), nullptr);
        ASSERT_EQ(older()->version(), m_version);
    }
    static ShopOlderPanel* older() { return ShopOlderPanel::instance(); }
    // Finds a label of the scouting tab by its group. The same name can occur in two groups:
    // comment_4 exists in both txt_spy_zj and panel_spy_zj with different uses, so the group
    // matters.
    static engine::Node* spyOf(std::string_view group, std::string_view name) {
        return find(find(older()->layout(), "panel_spy"), group, name);
    }
    static void tapCard(std::string_view card) { tap(find(find(older()->layout(), "panel_spy"), card), "bg"); }
    // The tier's cool-down from the table, in seconds; a free draw falls due at the last draw time
    // plus this.
    static int cd(int tier) { return SpyDataLib::getDataBySpyId(tier)->cd; }

    // On a share channel a one-draw of a grade-A blueprint offers the share with its text, using up
    // one of the day's offers; a lower grade hides it and uses none.
    void shareCase() {
        // The channel is a global that outlives this case, so it is kept here and put back on the
        // last line.
        const int channel = StartUp::globals().LOGIN_CHANNEL;
        StartUp::globals().LOGIN_CHANNEL = StartUp::APPSTORE_SERVER;
        // The stored count of offers left belongs to one player, as the key starts with the uid.
        // Read with a default of 3, it gives 3 before any offer and 2 after the first.
        const std::string offers = IODefines::values().uid + "day_sharetimes3";
        open({{MID_TICKET, 2}});
        const PaperRow* paper = PaperDataLib::getDataByPaperId(1);
        // Quality 4 and up is grade A. This check and the one on row 3 guard the table data: were
        // a row regraded, the case would stop here instead of misreporting the share button.
        ASSERT_GE(paper->quality, 4);
        // No card was tapped, so the flag that a one-draw is awaited is set by hand; the reply
        // then shows its result.
        ShopSystem::SetShopSpyHavOnePanel_Open(true);
        sendSpy(2, 0, false, {1});
        LoadingFrame_Hide();
        ASSERT_NE(BasePanel::topPanel(), nullptr);
        // Taken once and used after the later replies too, which works because a further one-draw
        // reply redraws the open screen instead of building a new one.
        engine::Node* result = BasePanel::topPanel()->layout();
        EXPECT_TRUE(shown(find(result, "share")));
        EXPECT_EQ(platform::KeyValueStore::getInt(offers, 3), 2);
        ASSERT_LT(PaperDataLib::getDataByPaperId(3)->quality, 4);
        sendSpy(2, 0, false, {3});
        EXPECT_FALSE(shown(find(result, "share")));
        EXPECT_EQ(platform::KeyValueStore::getInt(offers, 3), 2);
        sendSpy(2, 0, false, {1});
        press("share", "btn_share");
        EXPECT_FALSE(shown(find(result, "share")));
        ASSERT_NE(AlertShare::instance(), nullptr);
        // The text joins the blueprint's name and its ship type between two fixed phrases; a ship
        // type without a name adds nothing.
        EXPECT_EQ(ShareSystem::pendingText(), lang("Share_Dec_2") + paper->name +
                                                  GlobalSystem::getShipType(paper->shipType).value_or("") +
                                                  lang("Share_Dec_3"));
        AlertShare::instance()->closePanel();
        StartUp::globals().LOGIN_CHANNEL = channel;
    }

    // The mid tier's cool-down check: its countdown, its price or discount label, its mode.
    void coolDownCase() {
        struct Case {
            const char* what;
            std::map<int, int> bag;
            bool discount;
            int mode;
        };
        const Case cases[] = {
            {"no tickets", {}, false, SpyDataLib::MODE_DIAMOND},
            {"a mid ticket", {{MID_TICKET, 1}}, true, SpyDataLib::MODE_TICKET},
            {"only the gift ticket, which the older shops do not count", {{MID_GIFT, 1}}, false, SpyDataLib::MODE_DIAMOND},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Leaves exactly one second of cool-down. With a cool-down of 100 and the clock at
            // 1000 this is 901, so the free draw is due at 1001 and the countdown reads 00:00:01.
            const int oneLeft = static_cast<int>(PlayerOptData::getOldServerTime() - cd(2) + 1);
            open(c.bag, {0, oneLeft, 0, 0, 0}, c.discount);
            const std::string left = "00:00:01";
            // Version 1 has a single label for the countdown and the free notice and moves it,
            // from y 23.6 down to 9.0. Version 2 has two labels and swaps them: the countdown in
            // panel_spy_zj, the free notice in txt_spy_zj.
            if (m_version == 1) {
                EXPECT_EQ(text(spyOf("txt_spy_zj", "comment_1")), left + lang("panel_shop_txt_spy_zj_comment_1"));
                EXPECT_FLOAT_EQ(spyOf("txt_spy_zj", "comment_1")->position().y, 23.6f);
            } else {
                EXPECT_EQ(text(spyOf("panel_spy_zj", "comment_4")), left + lang("panel_shop_txt_price_now_new_2_4"));
                EXPECT_TRUE(shown(spyOf("panel_spy_zj", "comment_box_1")));
                EXPECT_FALSE(shown(spyOf("txt_spy_zj", "comment_4")));
            }
            // The discount label and the plain price exclude each other. The plain price is still
            // filled in while hidden, which is why its text is 60 in every case.
            EXPECT_EQ(shown(spyOf("txt_spy_zj", "comment_3")), c.discount);
            EXPECT_EQ(shown(spyOf("txt_spy_zj", "comment_2")), !c.discount);
            EXPECT_EQ(text(spyOf("txt_spy_zj", "comment_2")), "60");
            EXPECT_EQ(ShopPanel::getSpyType(2), c.mode);
            // The card draws in that mode, nothing tested on the screen.
            sentNames();
            tapCard("panel_spy_zj");
            const auto draw = lastSent<DceSpy>("DceSpy");
            EXPECT_EQ(draw.id(), 2);
            EXPECT_EQ(draw.mode(), c.mode);
            EXPECT_FALSE(draw.tencount());
            EXPECT_TRUE(ShopSystem::oneRequested());
            // No reply follows in this case, so the awaited draw and its loading overlay are
            // cleared by hand before the next round.
            ShopSystem::SetShopSpyHavOnePanel_Open(false);
            LoadingFrame_Hide();
            // A second later the free draw is due.
            tick();
            // Free comes before a ticket: in the second case the mid ticket is still in the bag,
            // yet the mode changes from ticket to free.
            EXPECT_EQ(ShopPanel::getSpyType(2), SpyDataLib::MODE_FREE);
            if (m_version == 1) {
                EXPECT_EQ(text(spyOf("txt_spy_zj", "comment_1")), lang("panel_shop_txt_spy_zj_comment_3"));
                EXPECT_FLOAT_EQ(spyOf("txt_spy_zj", "comment_1")->position().y, 9.0f);
            } else {
                EXPECT_EQ(text(spyOf("txt_spy_zj", "comment_4")), lang("panel_shop_txt_spy_zj_comment_3"));
                EXPECT_FALSE(shown(spyOf("panel_spy_zj", "comment_4")));
            }
            EXPECT_FALSE(shown(spyOf("txt_spy_zj", "comment_2")));
            EXPECT_FALSE(shown(spyOf("txt_spy_zj", "comment_3")));
            // The next round calls open() again and must get a newly built screen, so this one is
            // closed and flushed out first.
            older()->closePanel();
            BasePanel::flushClosed();
        }
    }

    void cardTapsCase() {
        open({{SPECIAL_TICKET, 1}});
        sentNames();
        tapCard("panel_spy_wp");
        const auto special = lastSent<DceSpy>("DceSpy");
        EXPECT_EQ(special.id(), 4);
        EXPECT_EQ(special.mode(), SpyDataLib::MODE_TICKET);
        // The draw took the last ticket: the next tap is refused on the screen.
        ShopSystem::SetShopSpyHavOnePanel_Open(false);
        // The bag changes only when the server sends it, so the spent ticket has to be taken away
        // here before the second tap.
        sendBag({});
        LoadingFrame_Hide();
        sentNames();
        tapCard("panel_spy_wp");
        EXPECT_EQ(lastToast(), lang("panel_shop_spy_txt_windword_9"));
        EXPECT_TRUE(sentNames().empty());
        // The high and low cards send nothing themselves; each opens its chooser between one draw
        // and ten.
        tapCard("panel_spy_gj");
        ASSERT_NE(ShopSpyPanel::instance(), nullptr);
        ShopSpyPanel::instance()->closePanel();
        BasePanel::flushClosed();
        tapCard("panel_spy_dj");
        ASSERT_NE(ShopSpyPanelForDj::instance(), nullptr);
        ShopSpyPanelForDj::instance()->closePanel();
        BasePanel::flushClosed();
        // The second shop's rules link, on the screen's root.
        engine::Node* rules = older()->layout()->getChildByName("rules_link");
        EXPECT_EQ(rules != nullptr, m_version == 2);
        if (rules) {
            ShipsEnv::tap(rules);
            EXPECT_NE(ActivityYaoQingDescPanel::instance(), nullptr);
        }
    }

    // Opened for the VIP goods, and on the normal goods when an opener asked: the close forgets both.
    void openingTabsCase() {
        givenPlayer(30, 500000, 2);
        ShopSystem::openShop(ShopSystem::OPEN_VIP);
        sendSpyData();
        sendBag({});
        sendShopData();
        ASSERT_NE(older(), nullptr);
        EXPECT_EQ(older()->tab(), ShopGoodsPanel::VIP);
        EXPECT_FALSE(older()->shown().empty());
        tap(older()->layout(), "btn_close");
        BasePanel::flushClosed();
        EXPECT_EQ(ShopSystem::ShopSystem_Type(), ShopSystem::OPEN_NORMAL);
        ShopPanel::setOpenShopPanelFlag(true);
        ShopSystem::openShop();
        sendSpyData();
        sendBag({});
        sendShopData();
        ASSERT_NE(older(), nullptr);
        EXPECT_EQ(older()->tab(), ShopGoodsPanel::NORMAL);
        older()->closePanel();
        BasePanel::flushClosed();
        // The flag is set through ShopPanel but read back per version from the older shop, which
        // must have cleared it on closing.
        EXPECT_FALSE(ShopOlderPanel::openShopPanelFlag(m_version));
    }

    void discountAndFirstPurchaseCase() {
        // A draw made just now keeps the mid tier cooling down; were it due, the free notice would
        // hide both price labels and there would be no discount to read.
        const int busy = static_cast<int>(PlayerOptData::getOldServerTime());
        open({}, {0, busy, 0, 0, 0}, true, true, 1000, 1);
        engine::Node* holder = spyOf("txt_spy_zj", "comment_3");
        ASSERT_NE(holder, nullptr);
        const std::string label = shownText(holder);
        EXPECT_NE(label.find("60"), std::string::npos);
        EXPECT_NE(label.find(lang("panel_shop_txt_sall_comment", "0.95")), std::string::npos);
        // hasbuy2 is true, so the mid tier's first-purchase note and its box are gone, while the
        // high tier, not yet bought from, keeps its own.
        EXPECT_FALSE(shown(spyOf("panel_spy_zj", "comment_3")));
        EXPECT_FALSE(shown(spyOf("panel_spy_zj", "comment_box")));
        EXPECT_TRUE(shown(spyOf("panel_spy_gj", "comment_3")));
        // A new price: the plain price follows, the discount label keeps the opening's.
        sendSpyData({0, busy, 0, 0, 0}, false, false, 75, 280, 2500, true);
        sendBag({});
        EXPECT_EQ(text(spyOf("txt_spy_zj", "comment_2")), "75");
        EXPECT_EQ(shownText(holder), label);
        // The second message says hasbuy2 is false, yet the note stays hidden: like the discount
        // label, it keeps what the opening set.
        EXPECT_FALSE(shown(spyOf("panel_spy_zj", "comment_3")));
    }
};

class FirstShopScreenTest : public OlderShopEnv {};
class SecondShopScreenTest : public OlderShopEnv {
protected:
    // The version goes first, so that anything the base set-up reads through switches() already
    // sees 2.
    void SetUp() override {
        m_version = 2;
        OlderShopEnv::SetUp();
    }
};

// Each shared case is registered under both fixtures, so the suite name in a failure tells which
// shop broke.
TEST_F(FirstShopScreenTest, TheMidTierCountsDownAndDrawsInItsMode) { coolDownCase(); }
TEST_F(SecondShopScreenTest, TheMidTierCountsDownAndDrawsInItsMode) { coolDownCase(); }
TEST_F(FirstShopScreenTest, CardTaps) { cardTapsCase(); }
TEST_F(FirstShopScreenTest, AGradeABlueprintOffersTheShareOnAShareChannel) { shareCase(); }
TEST_F(SecondShopScreenTest, AGradeABlueprintOffersTheShareOnAShareChannel) { shareCase(); }
TEST_F(SecondShopScreenTest, CardTaps) { cardTapsCase(); }
TEST_F(FirstShopScreenTest, OpeningOnTheVipOrTheNormalGoods) { openingTabsCase(); }
TEST_F(SecondShopScreenTest, OpeningOnTheVipOrTheNormalGoods) { openingTabsCase(); }
TEST_F(FirstShopScreenTest, TheDiscountLabelKeepsThePriceOfTheOpening) { discountAndFirstPurchaseCase(); }
TEST_F(SecondShopScreenTest, TheDiscountLabelKeepsThePriceOfTheOpening) { discountAndFirstPurchaseCase(); }

TEST_F(FirstShopScreenTest, ItsPerSecondStepKeepsTheHomeBadgeEvenWhileClosed) {
    CanUseSystem::setShopUseFlag(false);
    tick();  // no scouting state yet: the badge is the server's
    EXPECT_FALSE(CanUseSystem::getShopUseFlag());
    const int busy = static_cast<int>(PlayerOptData::getOldServerTime());
    // Mid and high are cooling down, so no free draw of theirs can light the badge; the low ticket
    // sent below is what does it.
    sendSpyData({0, busy, busy, 0, 0});
    tick();  // no bag yet
    EXPECT_FALSE(CanUseSystem::getShopUseFlag());
    sendBag({{LOW_TICKET, 1}});
    tick();
    EXPECT_TRUE(CanUseSystem::getShopUseFlag());
    EXPECT_EQ(older(), nullptr);
}

TEST_F(SecondShopScreenTest, ItsPerSecondStepLeavesTheBadgeAlone) {
    CanUseSystem::setShopUseFlag(false);
    // With every draw time at 0 and a low ticket in the bag, the first shop's step would have
    // cause to light the badge; here it must stay off.
    sendSpyData({0, 0, 0, 0, 0});
    sendBag({{LOW_TICKET, 1}});
    tick();
    EXPECT_FALSE(CanUseSystem::getShopUseFlag());
}

TEST_F(FirstShopScreenTest, TheHighChooserShowsTheFreeDrawOrThePriceAndSendsTenWithDiamonds) {
    const int busy = static_cast<int>(PlayerOptData::getOldServerTime());
    // Only the high tier, at index 2, is cooling down, so its chooser has to show the price of 280
    // and the discount instead of the free draw.
    open({{HIGH_TICKET, 10}}, {0, 0, busy, 0, 0}, false, false, 1000, 2);
    ShopSpyPanel::open();
    engine::Node* one = find(ShopSpyPanel::instance()->layout(), "panel_one");
    EXPECT_FALSE(shown(find(one, "comment")));
    EXPECT_EQ(text(find(one, "txt_number")), "280");
    EXPECT_NE(shownText(find(one, "txt_number_2")).find(lang("panel_shop_txt_sall_comment", "0.95")), std::string::npos);
    EXPECT_EQ(text(find(one, "desc")), lang("panel_shop_txt_price_now_new_2", SpyDataLib::getDataBySpyId(3)->gold, "3"));
    sentNames();
    tap(ShopSpyPanel::instance()->layout(), "spy_ten", "background");
    BasePanel::flushClosed();
    EXPECT_EQ(ShopSpyPanel::instance(), nullptr);
    const auto ten = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(ten.id(), 3);
    EXPECT_EQ(ten.mode(), SpyDataLib::MODE_DIAMOND);  // even with ten tickets
    EXPECT_TRUE(ten.tencount());
    EXPECT_TRUE(ShopSystem::tenRequested());
    LoadingFrame_Hide();
    ShopSpyPanel::open();
    tap(ShopSpyPanel::instance()->layout(), "spy_one", "background");
    // With the free draw not due, the single draw does spend a ticket, unlike the ten-draw above.
    EXPECT_EQ(lastSent<DceSpy>("DceSpy").mode(), SpyDataLib::MODE_TICKET);
}

TEST_F(SecondShopScreenTest, TheChoosersTellTheGoldOfVersionTwo) {
    open({}, {0, 0, 0, 0, 0});
    ShopSpyPanel::open();
    engine::Node* one = find(ShopSpyPanel::instance()->layout(), "panel_one");
    EXPECT_EQ(text(find(one, "comment")), lang("panel_shop_spy_hav_txt_2_1"));
    EXPECT_FALSE(shown(find(one, "txt_number")));
    // Row 5 of the table describes the ten-draw of the high tier, although the request itself goes
    // out with id 3.
    EXPECT_EQ(text(find(ShopSpyPanel::instance()->layout(), "panel_ten", "desc")),
              lang("panel_shop_txt_price_now_new_2_2", SpyDataLib::getDataBySpyId(5)->gold));
    sentNames();
    tap(ShopSpyPanel::instance()->layout(), "spy_one", "background");
    EXPECT_EQ(lastSent<DceSpy>("DceSpy").mode(), SpyDataLib::MODE_FREE);
    LoadingFrame_Hide();
    BasePanel::flushClosed();
    ShopSpyPanelForDj::open();
    EXPECT_TRUE(shown(find(ShopSpyPanelForDj::instance()->layout(), "panel_one", "desc")));
    tap(ShopSpyPanelForDj::instance()->layout(), "spy_ten", "background");
    const auto low = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(low.id(), 1);
    // The low tier's ten goes out in ticket mode even with the empty bag given above.
    EXPECT_EQ(low.mode(), SpyDataLib::MODE_TICKET);
    EXPECT_TRUE(low.tencount());
}

TEST_F(FirstShopScreenTest, TheTenDrawButtonsWaitForTheRevealAndTestTheDiamondsFirst) {
    // One diamond below the 2500 of the ten-draw, so its button has to offer a recharge; the exact
    // price is tried at the end and passes.
    open({}, {0, 0, 0, 0, 0}, false, false, 2499);
    ShopSystem::SetShopSpyHavTenPanel_Open(true);
    sendSpy(3, 0, true, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
    LoadingFrame_Hide();
    ShopSpyHavTenPanel* ten = ShopSpyHavTenPanel::instance();
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(lastToast(), lang("panel_shop_txt_windword_16", SpyDataLib::getDataBySpyId(5)->gold));
    engine::Node* tenMore = find(find(find(ten->layout(), "panel_btn"), "btn_2"), "btn");
    engine::Node* oneMore = find(find(find(ten->layout(), "panel_btn"), "panel_price"), "btn");
    sentNames();
    tap(oneMore, "btn_red");  // during the reveal: nothing
    tap(tenMore, "btn_red");  // one diamond short: the offer, even during the reveal
    EXPECT_NE(GlobalSystem::openAlertNode(), nullptr);
    EXPECT_TRUE(sentNames().empty());
    tap(find(GlobalSystem::openAlertNode(), GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_CANCEL_BUTTON);
    EXPECT_FALSE(GlobalSystem::alertOpen());
    // The two waits bracket the landing of the last card: not ready after 80 frames, ready after
    // 120 in all.
    frames(80);  // the tenth card lands 3.6 s after the reply
    EXPECT_FALSE(ten->ready());
    frames(40);
    EXPECT_TRUE(ten->ready());
    PlayerOptData::setCash(2500);
    tap(tenMore, "btn_red");
    const auto again = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(again.mode(), SpyDataLib::MODE_DIAMOND);
    EXPECT_TRUE(again.tencount());
    // Asking again ends readiness at once, before any reply, so the buttons wait for the next
    // reveal.
    EXPECT_FALSE(ten->ready());
}

TEST_F(FirstShopScreenTest, TheOneDrawOfTheSpecialTierDrawsAgainWithATicket) {
    open({{SPECIAL_TICKET, 3}});
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    sendSpy(4, 0, false, {4});
    LoadingFrame_Hide();
    ShopSpyHavOnePanel* one = ShopSpyHavOnePanel::instance();
    ASSERT_NE(one, nullptr);
    engine::Node* price = find(find(one->layout(), "panel_btn"), "panel_price");
    EXPECT_EQ(text(find(find(price, "price"), "number")), " X 1");
    // The money panel counts special tickets here, not diamonds: three in the bag, one asked for
    // each draw.
    EXPECT_EQ(text(find(one->getChild("panel_money"), "number")), "3");
    EXPECT_FALSE(shown(find(price, "desc")));
    sentNames();
    tap(find(price, "btn"), "btn_red");
    const auto again = lastSent<DceSpy>("DceSpy");
    EXPECT_EQ(again.id(), 4);
    EXPECT_EQ(again.mode(), SpyDataLib::MODE_TICKET);
    // Its reply redraws the screen in place, with five more card effects.
    sendSpy(4, 0, false, {5});
    EXPECT_EQ(ShopSpyHavOnePanel::instance(), one);
    // Five effects for each draw: the first reply's five remain counted when the second adds its
    // own.
    EXPECT_EQ(one->cardEffects(), 10);
}

}  // namespace

// Every screen of the older shops reads well: the node-tree check finds no label off its plate,
// covered, overlapping another, and no caption beyond its button.
class OlderScreensCheck : public OlderShopEnv {
protected:
    void check(const char* what) {
        steps(5);
        // The check returns the faults it found as text, so comparing with an empty string prints
        // them on failure.
        EXPECT_EQ(testsupport::screenFaults(nullptr, {}), "") << "on " << what;
    }
    void walk() {
        const int busy = static_cast<int>(NOW);
        // Chosen to fill the labels: the mid tier cools down at a discount with no first purchase
        // made, both tiers have tickets, and 5000 diamonds cover a ten-draw.
        open({{LOW_TICKET, 12}, {HIGH_TICKET, 10}}, {0, busy, 0, 0, 0}, true, false, 5000, 4);
        check("the scouting tab");
        tap(older()->layout(), "btn_2", "btn");
        check("the goods tab");
        tap(older()->layout(), "btn_1", "btn");
        ShopSpyPanel::open();
        check("the high chooser");
        ShopSpyPanel::instance()->closePanel();
        ShopSpyPanelForDj::open();
        check("the low chooser");
        ShopSpyPanelForDj::instance()->closePanel();
        ShopSystem::SetShopSpyHavOnePanel_Open(true);
        sendSpy(2, 0, false, {4});
        LoadingFrame_Hide();
        check("the one-draw result");
        BasePanel::topPanel()->closePanel();
        ShopSystem::SetShopSpyHavTenPanel_Open(true);
        sendSpy(3, 0, true, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
        LoadingFrame_Hide();
        check("the ten-draw result");
        // The second shop's ten-draw result waits for a press of its middle button before it deals
        // the cards; the first shop's deals them by itself.
        if (m_version == 2) tap(find(ShopSpyHavTenForType2Panel::instance()->getChild("middle"), "btn"), "btn_red");
        steps(130);
        check("the ten cards");
    }
};

TEST_F(OlderScreensCheck, TheFirstShop) { walk(); }

class OlderScreensCheck2 : public OlderScreensCheck {
protected:
    void SetUp() override {
        m_version = 2;
        OlderScreensCheck::SetUp();
    }
};

TEST_F(OlderScreensCheck2, TheSecondShop) { walk(); }
