/*
 * Plays the oil purchase panel through taps and checks its texts, its toasts and the number of
 * purchase requests logged. The fixture loads the modules and the sample price and VIP tables,
 * then each test sets a VIP level and a day's purchase count before it opens the panel. The
 * server's side is played by the tests: a result code goes straight to Wind_Words, and a new
 * purchase count is set on the player state and announced with EVENT_REFRESH_ITEM.
 */
#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "harbour/BuyOilDataLib.h"
#include "channels/ViplDataLib.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplySystem.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/BasePanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the labels in block order, so a test can pick the number between two fixed texts by index
// 1. A null block gives an empty list.
std::vector<std::string> texts(const std::shared_ptr<ColorLabel>& block) {
    std::vector<std::string> out;
    if (block)
        for (const auto& l : block->labelList()) out.push_back(l->string());
    return out;
}

// VIP levels 0 to 15 (the highest), each allowing level + 2 purchases a day; prices from the
// sample table (10 purchases priced).
class OilTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        BuyOilDataLib::processData("normal/config/", "buyOilData.txt");
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
        // The sample VIP table: levels 0 to 15, level n buying oil n + 2 times a day.
        ViplDataLib::processData("normal/config/", "vip.txt");
    }
    void TearDown() override {
        // The transport goes first, before the static state of Transport and ProtocolMgr is loaded
        // again.
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        loadModules();
        ScreenEnv::TearDown();
    }
    // Runs before and after each test, so that the VIP level and purchase count one test sets
    // don't reach the next.
    static void loadModules() {
        PlayerOptData::load();
        BuyOilDataLib::load();
        ViplDataLib::load();
        OilPanel::load();
    }
    // Counts log lines, so no reply is needed. The tests compare it with absolute numbers, which
    // relies on the count starting at zero in each test.
    static int sent() { return platform::Log::count("message sent...DceBuyOil"); }

    std::unique_ptr<Transport> m_transport;
};

TEST_F(OilTest, FirstPurchaseShowsTheFirstPriceAndThePurchasesLeft) {
    PlayerOptData::setViplevel(3);
    OilPanel::open();
    ASSERT_EQ(topLayout(), "alert_buy_oil");
    EXPECT_EQ(text("txt_title"), lang("panel_building_buyOil"));
    EXPECT_EQ(texts(OilPanel::instance()->introduce()),
              (std::vector<std::string>{lang("panel_oil_txt_introduce1"), "10", lang("panel_oil_txt_introduce2"), "25",
                                        lang("panel_oil_txt_introduce3")}));
    // VIP 3 allows 3 + 2 = 5 purchases and none is made yet.
    EXPECT_EQ(texts(OilPanel::instance()->times())[1], "5");
    EXPECT_EQ(OilPanel::instance()->introduce()->labelList()[1]->color(), (engine::Color3B{101, 229, 110}));

    // Opening an open panel must not stack a second one.
    OilPanel::open();
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

TEST_F(OilTest, BuyingSendsAndTheNextRecordShowsTheNextPrice) {
    PlayerOptData::setViplevel(3);
    OilPanel::open();
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 1);
    OilPanel::Wind_Words(0);
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_1"));
    ASSERT_EQ(topLayout(), "alert_buy_oil");

    // One purchase made moves the price from 10 to 20 and leaves 5 - 1 = 4.
    PlayerOptData::setBuyoilcount(1);
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    EXPECT_EQ(texts(OilPanel::instance()->introduce())[1], "20");
    EXPECT_EQ(texts(OilPanel::instance()->times())[1], "4");
}

// A second tap before the server has answered the first buys nothing more; any answer, a refusal
// too, lets the next tap buy again.
TEST_F(OilTest, OnePurchaseAtATimeUntilTheServerAnswers) {
    // Four taps give three requests: the second tap falls before any answer, while codes 1 and 0
    // each free the next one.
    PlayerOptData::setViplevel(3);
    OilPanel::open();
    tap("btn_buy", "btn_red");
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 1);
    OilPanel::Wind_Words(1);
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 2);
    OilPanel::Wind_Words(0);
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 3);
}

// VIP 12 allows 14 purchases, so 4 are left after 10, but the eleventh has no price row. The block
// shrinks to a single text and the tap still sends.
TEST_F(OilTest, NoPriceRowShowsTheNoMoreTextAndStillSends) {
    PlayerOptData::setViplevel(12);
    PlayerOptData::setBuyoilcount(10);
    OilPanel::open();
    EXPECT_EQ(texts(OilPanel::instance()->introduce()), std::vector<std::string>{lang("panel_oil_txt_introduce4")});
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 1);
}

// 15 + 2 = 17 purchases are used up and no higher level exists, so the panel answers with a toast
// itself.
TEST_F(OilTest, LimitAtTheHighestVipLevelIsRefusedWithoutARequest) {
    PlayerOptData::setViplevel(15);
    PlayerOptData::setBuyoilcount(17);
    OilPanel::open();
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 0);
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_4"));
}

// VIP 4's 4 + 2 = 6 purchases are used up too, yet the request still goes out.
TEST_F(OilTest, LimitBelowTheHighestLevelIsLeftToTheServer) {
    PlayerOptData::setViplevel(4);
    PlayerOptData::setBuyoilcount(6);
    OilPanel::open();
    tap("btn_buy", "btn_red");
    EXPECT_EQ(sent(), 1);
}

// Code 3 is the one whose text depends on the level, changing between VIP 12 and 13.
TEST_F(OilTest, ResultToastsByCodeAndVipLevel) {
    struct Case {
        int res, vip;
        std::string key;
    } cases[] = {
        {1, 0, "panel_oil_txt_windword_2"},  {2, 0, "panel_oil_txt_windword_3"},
        {3, 12, "panel_oil_txt_windword_5"}, {3, 13, "panel_oil_txt_windword_4"},
    };
    for (const Case& c : cases) {
        PlayerOptData::setViplevel(c.vip);
        OilPanel::Wind_Words(c.res);
        EXPECT_EQ(lastToast(), lang(c.key)) << c.res << " at VIP " << c.vip;
    }
    // An unknown code adds no toast; the count is compared because the last toast would still be
    // the loop's.
    const auto before = GlobalSystem::liveToasts().size();
    OilPanel::Wind_Words(9);
    EXPECT_EQ(GlobalSystem::liveToasts().size(), before);
}

TEST_F(OilTest, CancelClosesAndLateRepliesStillToast) {
    OilPanel::open();
    tap("btn_cancel", "btn_blue");
    // Completes the close, so that the instance and the top layout can be checked as gone.
    BasePanel::flushClosed();
    EXPECT_EQ(OilPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "");
    OilPanel::Wind_Words(0);
    EXPECT_EQ(lastToast(), lang("panel_oil_txt_windword_1"));
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);  // nothing to redraw
}

}  // namespace
