// Every screen of the treasure hunt, the exchange, the card flip, the wheel and the limited-time
// draws reads well: the node-tree check finds no label off its plate, covered, overlapping
// another, and no caption beyond its button.

#include "draws_env.h"

#include "frame/Constants.h"
#include "luckydraws/BaoxiangDHSystem.h"
#include "luckydraws/DenglufanpaiPopups.h"
#include "luckydraws/DenglufanpaiSystem.h"
#include "luckydraws/LimitCaptainDetailPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoSystem.h"
#include "luckydraws/TanbaoXiangqingPanel.h"
#include "luckydraws/XianshizhanjianDescPanel.h"
#include "luckydraws/XianshizhanjianSystem.h"
#include "luckydraws/ZhuanPanSystem.h"
#include "support/NodeCheck.h"

namespace {

using namespace drawstest;
namespace C = Constants;

// Puts the screens up one after another, fills them with sample data and runs the node-tree check
// over what is then showing. A popup opened without closing the screen below is checked together
// with it, while closing everything first lets the next one be checked by itself. Where a screen
// needs server data, it is opened or asked for first, then the answer is sent, then the check
// runs. A failed check does not end the test, so one run also reports on the screens after it.
class DrawScreensCheckTest : public DrawsEnv {
protected:
    // The steps come first so that a screen just opened or filled has run a few frames before it
    // is measured. The argument only names the screen in the failure text.
    void check(const char* what) {
        steps(3);
        EXPECT_EQ(testsupport::screenFaults(), "") << "on " << what;
    }
    void closeAll() {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        steps(2);
    }
};

TEST_F(DrawScreensCheckTest, TreasureHuntScreens) {
    TanbaoSystem::openFromHome();
    sendRanks(5, {{"Mira Vance", 1, 120}, {"Old Harlan", 2, 96}, {"Juno Reyes", 3, 80}, {"Captain Ardent", 4, 12}});
    check("the treasure hunt");
    TanbaoXiangqingPanel::open();
    check("its reward pool");
    TanbaoXiangqingPanel::instance()->showTab(2);
    check("its rank rewards");
    closeAll();
    // The drops go straight to the popup as type, id and count, with no hunt asked of the server.
    // Gold needs no id and takes 0.
    TanbaoSystem::OpenOneBox({{C::DROP_TYPE_PAPERPIECE, TEMPEST_PIECE, 3}, {C::DROP_TYPE_GOLD, 0, 5000}});
    check("one hunt's rewards");
    closeAll();
    // The list holds six drops of five kinds, so the popup is checked with six entries, not ten.
    TanbaoSystem::OpenTenBox({{C::DROP_TYPE_PAPERPIECE, TEMPEST_PIECE, 3}, {C::DROP_TYPE_GOLD, 0, 5000}, {C::DROP_TYPE_ITEM, 1002, 1},
                              {C::DROP_TYPE_CASH, 0, 50}, {C::DROP_TYPE_PAPER, TEMPEST_PAPER, 1}, {C::DROP_TYPE_ITEM, 1003, 2}});
    check("ten hunts' rewards");
}

TEST_F(DrawScreensCheckTest, ExchangeCardsAndWheel) {
    BaoxiangDHSystem::OpenPanel();
    DseLuckBoxPointExchangeOpen open;
    open.set_ownpoint(900);
    serverSends(open);
    check("the chest exchange");
    closeAll();
    DenglufanpaiSystem::OpenPanel();
    DseLoginPokerOpen cards;
    for (int n : {4, -1, 7, -1, -1, -1, -1, -1}) cards.add_nums(n);
    // Day 3 has its number 7, but the flags for today's turn and the claim are left unset.
    cards.set_today(3);
    serverSends(cards);
    check("the card flip");
    DenglufanpaiDescPanel::open();
    check("its rules");
    closeAll();
    // Opened directly, with no granted claim before it, so no gold amount has come from the
    // server.
    DenglufanpaiGetgoldPanel::open();
    check("the gold popup");
    closeAll();
    ZhuanPanSystem::SendOpenSocket();
    DseLuckyWheelActivityData wheel;
    wheel.set_rechargecounttoday(600);
    serverSends(wheel);
    check("the lucky wheel");
}

TEST_F(DrawScreensCheckTest, LimitedDrawScreens) {
    XianshizhanjianSystem::openFromHome();
    sendRanks(6, {{"Mira Vance", 1, 400}, {"Old Harlan", 2, 300}, {"Juno Reyes", 3, 200}});
    check("the ship draw");
    XianshizhanjianSystem::OpenGetShip({2, 20, TEMPEST_PAPER, TEMPEST_PIECE});
    check("the ship it gave");
    closeAll();
    XianshizhanjianDescPanel::open();
    check("its rank rewards");
    closeAll();
    LimitCaptainPanel::openFromHome();
    DseLimitCaptainData data;
    data.set_res(0);
    serverSends(data);
    check("the captain draw");
    DseLimitCaptain drawn;
    drawn.set_res(0);
    // The captain, the flag and the piece go into three separate lists, one entry in each for a
    // single draw.
    drawn.add_captainlist(GRANT);
    drawn.add_ishave(true);
    drawn.add_captainpiecelist(GRANT_PIECE);
    drawn.set_score(20);
    serverSends(drawn);
    check("the captain it gave");
    closeAll();
    LimitCaptainDetailPanel::open();
    check("its rank rewards");
}

}  // namespace
