// The campaign against the in-process stand-in game server over a loopback socket.
#include "controller_env.h"

#include "support/StandinEnv.h"
#include "campaign/CampaignRequests.h"
#include "frame/IODefines.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace standin {
void registerCampaignReplies(Server& server);
}

namespace {

using campaigntest::CampaignEnv;
namespace MWS = MainWorldSystem;

class CampaignStandinTest : public CampaignEnv {
protected:
    void SetUp() override {
        CampaignEnv::SetUp();
        auto scenario = standin::parseScenario(R"({"campaign": {
            "won": [100103], "last": 100201, "cash": 25, "resetCost": 20,
            "stages": [{"stageID": 100101, "star": 3}, {"stageID": 100102, "star": 2},
                       {"stageID": 100103, "star": 1}, {"stageID": 100201, "star": 3, "todayCount": 5}]}})");
        ASSERT_TRUE(scenario.has_value());
        testsupport::startStandin(server, registerCampaignHandlers, *scenario);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(GameConnection::start());
    }
    void TearDown() override {
        testsupport::stopStandin(server);
        CampaignEnv::TearDown();
    }
    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < maxFrames && !cond() && std::chrono::steady_clock::now() < end; ++i) {
            frames(1);
            server->poll(0);
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return cond();
    }
    std::unique_ptr<standin::Server> server;
};

TEST_F(CampaignStandinTest, ProgressStageListAndAPurchaseFromTheServer) {
    SocketSender::enterMainWorld();
    ASSERT_TRUE(playUntil([] { return !MWS::getAllLastList().empty(); }));
    EXPECT_EQ(MWS::getCurrentCampaign(), 2);
    EXPECT_EQ(StageDataLib::getAreaAllStarByCampaign(1), (StarSum{6, 9}));

    MainStageOptData::List opened;
    MWS::hooks().openNormalStagePanel = [&](const CampaignRow*, const MainStageOptData::List& l, int) { opened = l; };
    MWS::sendEnterCampaign(2, MWS::BATTLE_TYPE_NORMAL);
    ASSERT_TRUE(playUntil([&] { return !opened.empty(); }));
    ASSERT_EQ(opened.size(), 3u);  // 100201 recorded, 100202 next, 100203 locked
    EXPECT_EQ(opened[0].todayCount(), 5);
    EXPECT_TRUE(opened[2].isLock);

    // Stage 100201 sells no refills: buy for a stage that does, through the server's answer.
    SocketSender::DResetStageCount(100103);
    ASSERT_TRUE(playUntil([] { return !GlobalSystem::liveToasts().empty(); }));
    EXPECT_EQ(lastToast(), lang("BuyStageCountPanel_txt_wind_0"));
    SocketSender::DResetStageCount(100103);  // 5 diamonds left: refused
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("BuyStageCountPanel_txt_wind_1"); }));
}

}  // namespace
