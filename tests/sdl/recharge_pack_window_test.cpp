// A recharge pack bought in the window: the whole client of the UC channel build in a real window
// (software renderer on a private X server), its phone shell played by the sample scenario's
// host script as scripts/run hands it over, against the in-process stand-in game server, web
// service and pay service. A mouse click on a pack of the recharge screen goes to the channel's
// SDK, which settles it with the pay service; the game server credits it and the player sees the
// first-charge notice over the screen and the diamonds in the HUD. The saved frames show both.

#include "SdlEnv.h"

#include "channels/channel_env.h"

#include "channels/MonthCardPanel.h"
#include "channels/VipPayPanel.h"
#include "engine/Label.h"
#include "engine/sdl/SdlBackend.h"
#include "player/PlayerOptData.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kSample = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";
constexpr int kUc = 12;

class RechargePackWindowTest : public channeltest::ChannelTest {
protected:
    int channel() const override { return kUc; }
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
        m_set = true;
        ChannelTest::SetUp();
        ASSERT_TRUE(m_shots.make("velmora-recharge-pack"));
    }
    void beforeLaunch() override {
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;  // 1136x640: one pixel per design point
        m_window = engine::installWindowBackend(o);
        standin::VersionReply v;
        v.payUrl = web().base();
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
        // The sample's script, with the stand-in's address in place of the default port.
        std::ifstream in(kSample);
        std::stringstream text;
        text << in.rdbuf();
        std::string script = text.str();
        const std::string from = "127.0.0.1:18480/";
        for (std::size_t at = script.find(from); at != std::string::npos; at = script.find(from, at + web().base().size()))
            script.replace(at, from.size(), web().base());
        const std::string path = writableDir() + "host-script.json";
        std::ofstream(path, std::ios::binary) << script;
        ASSERT_TRUE(platform::HostBridge::setScriptFile(path));
    }
    void TearDown() override {
        if (!m_set) return;
        ChannelTest::TearDown();
        platform::HostBridge::setScriptFile("");
        m_window.reset();
    }
    // A press and release at the centre of the widget's box, posted to the window.
    void click(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Vec2 at = widget->convertToWorldSpace({widget->contentSize().width / 2, widget->contentSize().height / 2});
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, at);
        play(2);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, at);
        play(2);
    }
    sdltest::Picture shot(const std::string& name) {
        return sdltest::captureFrame(m_shots.path() + "/" + name, [this] { play(1); });
    }

    std::shared_ptr<engine::SdlWindow> m_window;
    sdltest::ShotDir m_shots;
    bool m_set = false;
};

TEST_F(RechargePackWindowTest, AClickedPackIsPaidThroughTheChannelAndItsDiamondsShow) {
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    click(hud("topLeft", "gem_btn"));
    ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; })) << "the recharge screen";
    play(15);
    const int cash = PlayerOptData::getCash();
    const sdltest::Picture before = shot("1-recharge.png");
    click(card(6));
    ASSERT_TRUE(playUntil([] { return FirstChargeAlert::instance() != nullptr; }))
        << "the first-charge notice; host calls: " << describeCalls() << "; web: " << describeWeb();
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    play(40);  // the HUD's counters follow within a second
    const sdltest::Picture paid = shot("2-pack-paid.png");
    EXPECT_EQ(FirstChargeAlert::instance()->packId(), 6);
    EXPECT_EQ(FirstChargeAlert::instance()->getChild<engine::Label>("txt_title")->string(), "Notice") << "its own title";
    EXPECT_EQ(PlayerOptData::getCash(), cash + 6480 + 6480) << "the pack and its first-purchase bonus";
    EXPECT_EQ(dynamic_cast<engine::Label*>(hud("topLeft", "txt_gem"))->string(), std::to_string(cash + 6480 + 6480));
    int changed = 0;
    const engine::Rect box = FirstChargeAlert::instance()->layout()->cascadeBoundingBox();
    for (float x = box.origin.x + 10; x < box.origin.x + box.size.width; x += 40)
        for (float y = box.origin.y + 10; y < box.origin.y + box.size.height; y += 40)
            changed += !sdltest::near(paid.at({x, y}), before.at({x, y}), 2);
    EXPECT_GT(changed, 10) << "the notice is drawn over the recharge screen";
}

}  // namespace
