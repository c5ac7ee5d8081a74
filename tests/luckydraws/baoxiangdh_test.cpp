// The chest-points exchange: every open reply opens the screen; the rows of "ChestExchange.txt"
// with the server's counts; an exchange disables its row until the redraw; the result toasts.

#include "draws_env.h"

#include "luckydraws/BaoxiangDHPanel.h"
#include "luckydraws/BaoxiangDHSystem.h"
#include "net/Transport.h"
#include "player/ItemsShowPanel.h"
#include "shop/ShopSystem.h"
#include "shop/ShopType3Panel.h"

namespace {

using namespace drawstest;

class BaoxiangDHTest : public DrawsEnv {
protected:
    void sendOpen(int points, const std::vector<std::pair<int, int>>& times) {
        DseLuckBoxPointExchangeOpen m;
        m.set_ownpoint(points);
        for (const auto& [id, n] : times) {
            LuckBoxPointExchangeUnit* u = m.add_itemsinfo();
            u->set_itemid(id);
            u->set_times(n);
        }
        serverSends(m);
    }
    engine::Node* row(int i) {
        ListItem* item = BaoxiangDHPanel::instance()->list()->getItemAt(i);
        return item ? item->view().get() : nullptr;
    }
    engine::Node* exchangeButton(int i) { return find(find(row(i), "btn"), "btn_red"); }
};

TEST_F(BaoxiangDHTest, TheRowsShowPricesAndWhatIsLeftAndAnExchangeWaitsForItsRedraw) {
    ASSERT_NO_FATAL_FAILURE(tapIcon("btn_baoxiangdh"));
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceLuckBoxPointExchangeOpen"});
    EXPECT_TRUE(overlayUp());
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::Three);
    sendOpen(900, {{2, 1}, {4, 10}});
    BaoxiangDHPanel* p = BaoxiangDHPanel::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(text(p->getChild("total")), lang("panel_yy_activite_yy_daduihuan_2", 900));
    EXPECT_EQ(p->rows().size(), 5u);
    // No limit: no count line. A limit of 5 with one made: 4. A row without a record: its whole
    // limit. Used up: 0, and its button still enabled (the server decides).
    EXPECT_FALSE(shown(find(row(1), "count")));
    EXPECT_EQ(text(find(row(2), "count")), lang("panel_yy_activite_yy_daduihuan_5", 4));
    EXPECT_EQ(text(find(row(3), "count")), lang("panel_yy_activite_yy_daduihuan_5", 1));
    EXPECT_EQ(text(find(row(2), "comment_1")), lang("Config_paperPieceData_6_103") + "*5") << "a piece by its full name";
    EXPECT_EQ(text(find(row(2), "comment_2")), lang("panel_yy_activite_yy_daduihuan_4", 300));
    EXPECT_NE(added(find(row(2), "img"), "light_effect"), nullptr) << "flashing row";
    // A touch on an item's picture shows what it holds.
    tap(find(row(1), "img"));
    ASSERT_NE(BagChestOpenPanel::instance(), nullptr);
    BagChestOpenPanel::instance()->closePanel();
    // Point prices above the player's points leave every button enabled.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(dynamic_cast<engine::Button*>(exchangeButton(i))->isEnabled()) << i;

    tap(exchangeButton(3));
    EXPECT_EQ(lastSent<DceLuckBoxPointExchange>("DceLuckBoxPointExchange").itemid(), 3);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(exchangeButton(3))->isEnabled());
    // A fresh open message while open opens no second screen; an unknown result shows nothing but redraws.
    sendOpen(100, {{2, 1}, {3, 1}});
    EXPECT_EQ(BaoxiangDHPanel::instance(), p);
    DseLuckBoxPointExchange r;
    r.set_sucess(4);
    serverSends(r);
    EXPECT_EQ(lastToast(), "");
    EXPECT_TRUE(dynamic_cast<engine::Button*>(exchangeButton(3))->isEnabled());
    EXPECT_EQ(text(find(row(3), "count")), lang("panel_yy_activite_yy_daduihuan_5", 0));
    EXPECT_EQ(text(p->getChild("total")), lang("panel_yy_activite_yy_daduihuan_2", 100));
    for (int code = 0; code <= 3; ++code) {
        r.set_sucess(code);
        serverSends(r);
        EXPECT_EQ(lastToast(), lang("panel_yy_activite_yy_show_word_" + std::to_string(code)));
    }
}

// An exchange whose reply is lost with the connection: the next connection made, on which that
// reply can no longer come, draws the rows again and the pressed row's button with them.
TEST_F(BaoxiangDHTest, AnExchangeWhoseReplyIsLostIsEnabledAgainByTheNextConnection) {
    ASSERT_NO_FATAL_FAILURE(tapIcon("btn_baoxiangdh"));
    sendOpen(900, {});
    ASSERT_NE(BaoxiangDHPanel::instance(), nullptr);
    tap(exchangeButton(3));
    EXPECT_EQ(lastSent<DceLuckBoxPointExchange>("DceLuckBoxPointExchange").itemid(), 3);
    peer().closeConnection();
    steps(1);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(exchangeButton(3))->isEnabled()) << "no connection made yet";
    ASSERT_TRUE(peer().accept());
    steps(3);
    ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    EXPECT_TRUE(dynamic_cast<engine::Button*>(exchangeButton(3))->isEnabled());
}

TEST_F(BaoxiangDHTest, AResultWhileClosedOnlyToasts) {
    DseLuckBoxPointExchange r;
    r.set_sucess(1);
    serverSends(r);
    EXPECT_EQ(lastToast(), lang("panel_yy_activite_yy_show_word_1"));
    EXPECT_EQ(BaoxiangDHPanel::instance(), nullptr);
}

// Get points leaves the exchange for the shop: the shop's opening requests go out and its screen
// will open on the normal goods when the shop data comes.
TEST_F(BaoxiangDHTest, GetPointsClosesTheExchangeAndOpensTheShopOnItsGoods) {
    ASSERT_NO_FATAL_FAILURE(tapIcon("btn_baoxiangdh"));
    sendOpen(900, {});
    ASSERT_NE(BaoxiangDHPanel::instance(), nullptr);
    sentNames();
    tap(find(BaoxiangDHPanel::instance()->getChild("btn"), "btn"));
    EXPECT_EQ(BaoxiangDHPanel::instance(), nullptr);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSpyData", "DcePropList", "DceShopData"}));
    EXPECT_TRUE(ShopSystem::shopOpenRequested());
    EXPECT_TRUE(ShopType3Panel::openShopPanelFlag()) << "the normal goods tab";
}

}  // namespace
