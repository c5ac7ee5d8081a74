// The shop's opening sequence, its deferred open on the shop-data reply, the VIP opener, the
// close with the shop badge, and the per-second step.

#include "shop_env.h"

#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattleSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "player/WhereToGet.h"
#include "channels/VipIntroducePanel.h"

#include <algorithm>

#include "campbattle.pb.h"

namespace {

using namespace shoptest;

class ShopOpenTest : public ShopEnv {};

TEST_F(ShopOpenTest, TheShopOpensOnlyOnTheShopDataThatFollowsItsRequest) {
    givenPlayer(30);
    ShopSystem::openShop();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSpyData", "DcePropList", "DceShopData"}));
    EXPECT_EQ(recorded().overlayShows, 1);  // the scouting request's
    sendSpyData();
    sendBag({{LOW_TICKET, 2}});
    EXPECT_EQ(shop(), nullptr);  // the scouting state and the bag alone open nothing
    sendShopData();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->tab(), ShopType3Panel::SPY);
    EXPECT_FALSE(ShopSystem::shopOpenRequested());
    EXPECT_TRUE(shown(find(shop()->layout(), "panel_spy")));
    EXPECT_FALSE(shown(find(shop()->layout(), "huadong")));
    // The refresh that the shop data fires lights the scouting tab: low tickets are held.
    EXPECT_TRUE(shown(find(find(shop()->layout(), "btn_1"), "flag")));
    // A shop-data reply nobody asked for refreshes the open screen and opens no second one.
    sendShopData();
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);

    // Closed, an unasked shop data opens nothing.
    tap(shop()->layout(), "btn_close");
    BasePanel::flushClosed();
    sendShopData();
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(ShopOpenTest, WhileTheCampLobbyIsOpenTheShopDataRebuildsItsShopAndTheShopWaits) {
    givenPlayer(30);
    // The lobby, as the camp battle's entry opens it outside the battle's window.
    CampBattleSystem::enter();
    DseEnterCampBattle notOpen;
    notOpen.set_res(1);
    serverSends(notOpen);
    DseCampBattleData state;
    state.set_campbattlescore(500);
    serverSends(state);
    ASSERT_NE(CampBattleRankListPanel::getInstance(), nullptr);
    const auto goods = [] {
        std::vector<int> ids;
        for (const ShopRow* r : CampBattleRankListPanel::getInstance()->goods()) ids.push_back(r->id);
        return ids;
    };
    ShopSystem::openShop();
    sendSpyData();
    sendBag({});
    // The one-purchase good 103 was bought: the camp shop drops it; the shop does not open.
    sendShopData({103});
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(ShopSystem::shopOpenRequested());
    EXPECT_EQ(goods(), (std::vector<int>{102, 101, 104}));
    EXPECT_EQ(BasePanel::topPanel(), CampBattleRankListPanel::getInstance());
    // With the lobby closed the next shop data opens the shop still asked for.
    CampBattleRankListPanel::close();
    BasePanel::flushClosed();
    sendShopData();
    EXPECT_NE(shop(), nullptr);
}

TEST_F(ShopOpenTest, TheVipOpenerLandsOnTheVipGoodsUntilAShopScreenCloses) {
    givenPlayer(30, 500000, 2);
    ShopSystem::openShop(ShopSystem::OPEN_VIP);
    sentNames();
    EXPECT_EQ(ShopSystem::ShopSystem_Type(), ShopSystem::OPEN_VIP);
    // The shop data does not come: the next opening from the harbour lands on the VIP tab too.
    ShopSystem::openShop();
    sendSpyData();
    sendBag({});
    sendShopData();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->tab(), ShopType3Panel::VIP);
    shop()->closePanel();  // the backdrop's close
    BasePanel::flushClosed();
    EXPECT_EQ(ShopSystem::ShopSystem_Type(), ShopSystem::OPEN_NORMAL);
    ShopSystem::openShop();
    sendSpyData();
    sendShopData();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->tab(), ShopType3Panel::SPY);
}

TEST_F(ShopOpenTest, TheVipIntroductionsGoBuyOpensTheVipGoodsAndSwitchesAnOpenShop) {
    openShop({}, {0, 0, 0, 0, 0}, 1000, 3);
    VipIntroducePanel::open();
    ASSERT_NE(VipIntroducePanel::instance(), nullptr);
    tap(find(find(top(), "btn_gobuy"), "btn"));
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSpyData", "DcePropList", "DceShopData"}));
    sendSpyData();
    sendShopData();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->tab(), ShopType3Panel::VIP);  // the shop already open switches to it
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 2u);
}

TEST_F(ShopOpenTest, TheWhereToGetRouteOpensTheNormalGoods) {
    givenPlayer(30);
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART);
    ASSERT_NE(GetGoodFromPanel::instance(), nullptr);
    press("btn_2", "btn_red");
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(SceneSystem::isLock());
    const auto names = sentNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"DceSpyData", "DcePropList", "DceShopData"}));
    sendSpyData();
    sendShopData();
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());  // the shop ends the touch lock
    EXPECT_EQ(shop()->tab(), ShopType3Panel::NORMAL);
    EXPECT_TRUE(shown(find(shop()->layout(), "huadong")));
    shop()->closePanel();
    BasePanel::flushClosed();
    EXPECT_FALSE(ShopType3Panel::openShopPanelFlag());
}

TEST_F(ShopOpenTest, ClosingWithTheButtonAppliesTheBadgeRuleAndTheBackdropDoesNot) {
    struct Case {
        const char* what;
        std::map<int, int> bag;
        std::vector<int> lasttime;
        int vip;
        bool badge;
    };
    // The free tickets of tiers 2 and 3 are not ready: a draw there was made just now.
    const std::vector<int> cooling{0, static_cast<int>(NOW), static_cast<int>(NOW), 0, 0};
    const Case cases[] = {
        {"nothing held, cooling down, no VIP", {}, cooling, 0, false},
        {"a low ticket", {{LOW_TICKET, 1}}, cooling, 0, true},
        {"a special ticket", {{SPECIAL_TICKET, 1}}, cooling, 0, true},
        {"a gift high ticket", {{HIGH_GIFT, 1}}, cooling, 0, true},
        {"the free tickets ready", {}, {0, 0, 0, 0, 0}, 0, true},
        {"VIP 1 reaches the cheapest VIP good", {}, cooling, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanUseSystem::setShopUseFlag(!c.badge);
        openShop(c.bag, c.lasttime, 1000, c.vip);
        shop()->closePanel();  // by the backdrop: the badge stays
        BasePanel::flushClosed();
        EXPECT_EQ(CanUseSystem::getShopUseFlag(), !c.badge);
        openShop(c.bag, c.lasttime, 1000, c.vip);
        tap(shop()->layout(), "btn_close");
        BasePanel::flushClosed();
        EXPECT_EQ(shop(), nullptr);
        EXPECT_EQ(CanUseSystem::getShopUseFlag(), c.badge);
    }
}

TEST_F(ShopOpenTest, TheBuySpyReplyIsHandledInVersionThree) {
    EXPECT_EQ(ShopPanel::version(), 3);
    EXPECT_TRUE(BasicWatcher::filled(ID_DseBuySpyItem));
    EXPECT_TRUE(BasicWatcher::filled(ID_DseShopData));
}

}  // namespace
