// The harbour entered from the server's player record, drawn in a real window (software renderer
// on a private X server): the frame shows the harbour with its buildings and the home HUD over it.
#include "SdlEnv.h"

#include "harbour/harbour_env.h"

#include "engine/sdl/SdlBackend.h"
#include "harbour/BaseUI.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplyPanel.h"
#include "harbour/SupplySystem.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using sdltest::Rgb;

class HarbourScreenshotTest : public harbourtest::HarbourEnv {
protected:
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
        m_set = true;
        HarbourEnv::SetUp();
        loadMine();
        BaseScene::uiFactory() = {};  // the real home HUD
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;
        o.width = 960;  // one pixel per design point
        o.height = 640;
        m_window = engine::installWindowBackend(o);
        ASSERT_TRUE(m_window) << "no window on " << std::getenv("DISPLAY");
        ASSERT_TRUE(m_shots.make("velmora-harbour"));
    }
    void TearDown() override {
        if (!m_set) return;
        HarbourEnv::TearDown();  // resets the director, which drops the backend before its window
        loadMine();
        m_window.reset();
    }
    static void loadMine() {
        BaseUI::load();
        SupplySystem::load();
        SupplyPanel::load();
        OilPanel::load();
    }
    sdltest::Picture shot(const std::string& name) {
        return sdltest::captureFrame(m_shots.path() + "/" + name, [this] { frames(1); });
    }

    std::shared_ptr<engine::SdlWindow> m_window;
    sdltest::ShotDir m_shots;
    bool m_set = false;
};

TEST_F(HarbourScreenshotTest, TheHarbourAndItsHudAreDrawnAfterEnteringTheGame) {
    online();
    DseUserData r;
    r.set_name("Captain Ardent");
    r.set_level(20);
    r.set_gold("125000");
    r.set_cash(680);
    r.set_oil(100);
    r.set_viplevel(3);
    r.set_buildlevels(2);
    serverSends(r);
    BaseUI* hud = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(BaseScene::getBuildingList().size(), 6u);
    frames(2);

    const sdltest::Picture withHud = shot("harbour.png");
    ASSERT_EQ(withHud.width(), 960);
    ASSERT_EQ(withHud.height(), 640);
    const Rgb clear{0, 0, 0};
    // The harbour covers the window.
    EXPECT_EQ(sdltest::clearedSamples(withHud, 960, 640), 0);

    // Every building is drawn where the scene put it.
    for (const auto& [id, view] : BaseScene::getBuildingList()) {
        const engine::Vec2 at = view->img()->convertToWorldSpace({view->img()->contentSize().width / 2,
                                                                  view->img()->contentSize().height / 2});
        EXPECT_FALSE(sdltest::near(withHud.at(at), clear, 2)) << "building " << id;
    }

    // The HUD's player bar and campaign button are drawn over the harbour: hiding the HUD changes them.
    const auto centre = [](engine::Node* n) {
        return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
    };
    engine::Node* bar = hud->widget("topLeft", "bar");
    engine::Node* campaign = hud->widget("bottomRight", "btn_campaign/btn_campaign");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(campaign, nullptr);
    const engine::Vec2 campaignAt = centre(campaign);
    hud->container()->setVisible(false);
    const sdltest::Picture withoutHud = shot("harbour-no-hud.png");
    // The bar's plate is about the harbour's colour: what it holds (name, power, amounts) shows.
    const engine::Rect barBox = bar->boundingBox();
    int barChanged = 0;
    for (int i = 1; i < 40; ++i)
        for (int j = 1; j < 12; ++j) {
            const engine::Vec2 at = bar->parent()->convertToWorldSpace(
                {barBox.minX() + barBox.size.width * i / 40, barBox.minY() + barBox.size.height * j / 12});
            barChanged += !sdltest::near(withHud.at(at), withoutHud.at(at), 2);
        }
    EXPECT_GT(barChanged, 10) << "the player bar";
    EXPECT_FALSE(sdltest::near(withHud.at(campaignAt), withoutHud.at(campaignAt), 2)) << withHud.at(campaignAt);
}

}  // namespace
