// The shop version switches of the build file: read once when the modules load, before the shop
// fills its reply rows; version 2 wins over 3, neither gives 1.

#include "shop_env.h"

#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "shop/ShopOlderPanel.h"

namespace {

using namespace shoptest;

// Each case starts and stops the client itself.
class ShopVersionTest : public ShopSwitchesEnv {
protected:
    void SetUp() override {}
    void TearDown() override {}
    void stop() { ShopEnv::TearDown(); }
    void start(std::optional<bool> v2, std::optional<bool> v3) { startWith(v2, v3); }
};

TEST_F(ShopVersionTest, TheSwitchesChooseTheVersionAndTheTicketPurchaseHandler) {
    struct Case {
        std::optional<bool> v2, v3;
        int version;
        bool ticketHandler;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 3, true},  // the shipped values when the file is silent
        {false, true, 3, true},
        {true, true, 2, true},
        {true, false, 2, false},
        {false, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version);
        start(c.v2, c.v3);
        EXPECT_EQ(ShopPanel::version(), c.version);
        EXPECT_EQ(BasicWatcher::filled(ID_DseBuySpyItem), c.ticketHandler);
        EXPECT_TRUE(BasicWatcher::filled(ID_DseSpy));
        stop();
    }
}

TEST_F(ShopVersionTest, VersionOneTellsTheBonusGoldOfItsDrawsAndTheOthersDoNot) {
    for (bool v1 : {true, false}) {
        SCOPED_TRACE(v1 ? "version 1" : "version 3");
        start(false, !v1);
        GlobalSystem::loadToasts();
        sendSpy(2, 0, false, {4});
        const std::string bonus = lang("panel_shop_txt_windword_16", SpyDataLib::getDataBySpyId(2)->gold);
        EXPECT_EQ(lastToast() == bonus, v1);
        GlobalSystem::loadToasts();
        sendSpy(3, 0, true, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4});
        EXPECT_EQ(lastToast() == lang("panel_shop_txt_windword_16", SpyDataLib::getDataBySpyId(5)->gold), v1);
        // The shop data opens the screen of the version.
        ShopSystem::openShop();
        sendShopData();
        EXPECT_EQ(ShopType3Panel::instance() != nullptr, !v1);
        EXPECT_EQ(ShopOlderPanel::instance() != nullptr, v1);
        stop();
    }
}

}  // namespace
