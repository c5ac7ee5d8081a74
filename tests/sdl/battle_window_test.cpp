// The stand-in's scripted stage fight played in a real window (software renderer on a private X
// server): a frame taken mid-fight shows the battle field and the fleets where the scene put them.
#include "SdlEnv.h"

#include "battle/fixture_battle_env.h"

#include "support/StandinEnv.h"

#include "frame/MainSystem.h"
#include "battle/BattleHandlers.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using sdltest::Rgb;

class BattleWindowTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
        m_set = true;
        SceneEnv::SetUp();
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;
        o.width = 960;  // the design size of the screen fixture: one pixel per design point
        o.height = 640;
        m_window = engine::installWindowBackend(o);
        ASSERT_TRUE(m_window) << "no window on " << std::getenv("DISPLAY");

        testsupport::startStandin(server, registerBattleHandlers);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(m_shots.make("velmora-battle"));
    }
    void TearDown() override {
        if (!m_set) return;
        testsupport::stopStandin(server);
        SceneEnv::TearDown();  // resets the director, which drops the backend before its window
        m_window.reset();
    }

    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 60) {
        return testsupport::playUntil(*server, cond, maxFrames, 60);
    }
    bool traced(const std::string& line) const { return std::find(trace.begin(), trace.end(), line) != trace.end(); }

    sdltest::Picture shot(const std::string& name) {
        return sdltest::captureFrame(m_shots.path() + "/" + name, [this] { frames(1); server->poll(0); });
    }

    std::unique_ptr<standin::Server> server;
    std::shared_ptr<engine::SdlWindow> m_window;
    sdltest::ShotDir m_shots;
    bool m_set = false;
};

TEST_F(BattleWindowTest, TheServersStageFightIsDrawnInTheWindowAndPlaysToItsResult) {
    ASSERT_TRUE(GameConnection::start());
    ASSERT_TRUE(playUntil([] { return MainSystem::inited(); }));
    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    ASSERT_TRUE(playUntil([this] { return traced("action a1"); }));
    frames(15);  // the first salvo in flight

    const sdltest::Picture pic = shot("mid-fight.png");
    ASSERT_EQ(pic.width(), 960);
    ASSERT_EQ(pic.height(), 640);
    const Rgb clear{0, 0, 0};
    // The battle field covers the window: no sample of a coarse grid shows the clear colour.
    EXPECT_EQ(sdltest::clearedSamples(pic, 960, 640), 0);
    // Every ship is drawn where the scene placed it: its hull differs from the open sea beside it.
    auto& scene = BattleScene::state();
    ASSERT_EQ(scene.unitsById.size(), 4u);
    for (const auto& [id, unit] : scene.unitsById) {
        const engine::Vec2 at = unit->container()->convertToWorldSpace({0, 0});
        const Rgb hull = pic.at(at);
        EXPECT_FALSE(sdltest::near(hull, clear, 2)) << id << " at " << at.x << "," << at.y;
        EXPECT_FALSE(sdltest::near(hull, pic.at({480, 600}), 2)) << id << " looks like open sea: " << hull;
    }

    ASSERT_TRUE(playUntil([] { return resultScreen() == "BattleOverWinPanel"; }));
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/3", "action a1", "round 2/3", "round 3/3", "action e2",
                                                   "action a2"}));
    ASSERT_NE(shownRecord(), nullptr);
    EXPECT_EQ(shownRecord()->star, 3);
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    EXPECT_TRUE(logged("standin: <- DceBattleStart"));
}

}  // namespace
