// The client against the in-process stand-in game server over a loopback socket: the bag comes
// from the scenario, and a use and a sale change it as the server says.
#include "support/ScreenEnv.h"

#include "support/StandinEnv.h"

#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "frame/IODefines.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "player/BagPanel.h"
#include "player/BagSystem.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerHandlers.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/VirtualDataLib.h"
#include "player/WarehouseOptData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Config_LocaleText::lang;

class StandinBagTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        ItemDataLib::processData("normal/config/", "item.txt");
        VirtualDataLib::processData("normal/config/", "virtualData.txt");
        standin::Scenario sc;
        sc.raw = nlohmann::json::parse(R"({"bag": {
            "items": [{"id": 1002, "count": 2}, {"id": 1001, "count": 1}, {"id": 1301, "count": 5}],
            "uses": {"1002": {"key": 1001, "drops": [{"type": 3, "id": 0, "count": 5000}, {"type": 1, "id": 1301, "count": 3}]}},
            "prices": {"1301": {"type": 1, "value": 100}}}})");
        testsupport::startStandin(server, PlayerHandlers::registerPlayerHandlers, std::move(sc));
    }
    void TearDown() override {
        testsupport::stopStandin(server);
        loadModules();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        ItemDataLib::load();
        VirtualDataLib::load();
        PlayerOptData::load();
        WarehouseOptData::load();
        WarehouseSystem::load();
        BagPanel::load();
        BagChestOpenPanel::load();
        BagTenOpenPanel::load();
    }

    // Frames on the test clock, the server answering between them; bounded by frames and wall time.
    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 30) {
        return testsupport::playUntil(*server, cond, maxFrames, 20);
    }
    static int held(int id) {
        const WarehouseItem* w = WarehouseOptData::getBagitemById(id);
        return w ? w->serverData.count : 0;
    }

    std::unique_ptr<standin::Server> server;
};

TEST_F(StandinBagTest, TheBagFromTheScenarioChangesWithAUseAndASale) {
    ASSERT_TRUE(GameConnection::start());
    ASSERT_TRUE(playUntil([] { return MainSystem::inited(); }));

    WarehouseSystem::SetWarehouseSystem_Open(true);
    SocketSender::getBagItemData();
    ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr; }));
    EXPECT_EQ(held(1002), 2);
    EXPECT_EQ(held(1301), 5);

    // The chest with its key: the popup of the drops, and the bag the server sends after it.
    WarehouseSystem::bagitemUseById(1002);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr && held(1301) == 8; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
    EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 2);
    EXPECT_EQ(held(1002), 1);
    EXPECT_EQ(held(1001), 0);
    BagChestOpenPanel::close();
    seconds(1);

    // The key is gone: the server's refusal names it.
    WarehouseSystem::bagitemUseById(1002);
    const std::string lacking =
        lang("panel_bag_txt_windword_1") + ItemDataLib::getItemById(1001)->name + lang("panel_bag_txt_windword_2");
    ASSERT_TRUE(playUntil([&] { return lastToast() == lacking; }));
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);

    WarehouseSystem::bagitemSellById(1301, 3);
    ASSERT_TRUE(playUntil([] { return held(1301) == 5; }));
    EXPECT_EQ(lastToast(), lang("panel_bag_txt_windword_7"));
    WarehouseSystem::bagitemSellById(1301, 9);  // more than held
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_bag_txt_windword_8"); }));
    EXPECT_EQ(held(1301), 5);
}

}  // namespace
