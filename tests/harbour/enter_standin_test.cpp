// Entering the harbour against the stand-in game server, in process over a real socket. Built
// when the test program links the stand-in's library.
#if __has_include("Server.h")

#include "harbour_env.h"

#include "Scenario.h"
#include "Server.h"
#include "frame/IODefines.h"
#include "harbour/BuyOilDataLib.h"
#include "harbour/HarbourRequests.h"
#include "harbour/SupplySystem.h"

#include <chrono>
#include <thread>

namespace {

using harbourtest::HarbourEnv;

class EnterStandinTest : public HarbourEnv {
protected:
    void SetUp() override {
        HarbourEnv::SetUp();
        auto scenario = standin::parseScenario(R"({
            "player": {"name": "Captain Ardent", "level": 20, "gold": "125000", "cash": 680, "oil": 100,
                       "viplevel": 3, "buildlevels": 2, "centergoldcount": 2},
            "harbour": {"science": [3, 0, 0, 0, 7]}})");
        ASSERT_TRUE(scenario);
        m_server = std::make_unique<standin::Server>(*scenario);
        standin::registerAllReplies(*m_server);
        ASSERT_TRUE(m_server->listen(0));
        IODefines::Values& io = IODefines::values();
        io.server_port = m_server->port();
        io.uid = m_server->uid();
        io.secret = m_server->secret();
    }
    void TearDown() override {
        m_server.reset();
        HarbourEnv::TearDown();
    }
    // Frames and server rounds until the condition holds or a few wall seconds pass.
    bool until(const std::function<bool()>& cond) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond() && std::chrono::steady_clock::now() < end) {
            m_server->poll(2);
            frames(3);
        }
        return cond();
    }
    std::unique_ptr<standin::Server> m_server;
};

TEST_F(EnterStandinTest, LogInEntersTheHarbourAndTheResearchCentreOpensItsScreen) {
    startConnection();
    ASSERT_TRUE(until([] { return BaseScene::shown() != nullptr; }));
    EXPECT_EQ(BaseScene::getBuildingList().size(), 6u);
    EXPECT_EQ(BaseScene::getBuildingList().at(BUILD_TECH)->optData().serverData, 2);

    tapBuilding(BUILD_TECH);
    ASSERT_TRUE(until([] { return ScienceCenterPanel::instance() != nullptr; }));
    EXPECT_EQ(ScienceOptData::getOptDataById(ScienceDataLib::IRON)->serverData, 7);

    // An upgrade: the stand-in accepts it and sends the new list.
    PlayerOptData::setGold(100000000);
    ScienceCenterPanel::refresh();
    tap(ScienceCenterPanel::instance()->cards().front().button);
    ASSERT_TRUE(until([] { return ScienceOptData::getOptDataById(ScienceDataLib::AMMO)->serverData == 4; }));
    EXPECT_EQ(ScienceCenterPanel::instance()->cards().front().value->string(), "+40");
}

// The server's answers bring the new player record, so the counts follow what the player does.
TEST_F(EnterStandinTest, ASupplyAndAnOilPurchaseComeBackInThePlayerRecord) {
    startConnection();
    ASSERT_TRUE(until([] { return BaseScene::shown() != nullptr; }));
    const long long gold = PlayerOptData::getGold();
    SupplySystem::supplyByType(1);
    ASSERT_TRUE(until([gold] { return PlayerOptData::getGold() > gold; }));

    const int oil = PlayerOptData::getOil(), cash = PlayerOptData::getCash();
    SocketSender::BuyOil();
    ASSERT_TRUE(until([oil] { return PlayerOptData::getOil() == oil + BuyOilDataLib::OIL_PER_PURCHASE; }));
    EXPECT_LT(PlayerOptData::getCash(), cash);
    EXPECT_EQ(PlayerOptData::getBuyoilcount(), 1);
}

}  // namespace

#endif
