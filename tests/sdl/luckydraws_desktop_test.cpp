// The slot machine, the lucky goddess and the lucky cat as a player reaches them on the desktop:
// the whole client in a real window (software renderer on a private X server) against the
// in-process stand-in of the sample scenario with the three draws switched on. Mouse clicks posted
// to the window fold out the harbour's activity strip and open each draw; a spin, a free draw and
// a lucky-cat win run to their results; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "luckydraws/LaohujiPanel.h"
#include "luckydraws/LuckGirlPanel.h"
#include "luckydraws/ZhaocaimaoPanel.h"
#include "player/ItemsShowPanel.h"
#include "toolkit/LoadingFrame.h"

#include <string>

namespace {

class LuckyDrawsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    LuckyDrawsDesktopTest() : HarbourDesktopEnv("velmora-luckydraws") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.raw["switches"] = nlohmann::json::array();
        for (int index : {31, 16, 20}) {
            nlohmann::json e = {{"index", index}, {"enable", true}, {"start", 0}, {"end", 2000000000}};
            if (index == 16) e["para"] = "20|180||70006";
            scenario.raw["switches"].push_back(e);
        }
    }
    void openFromStrip(BaseUI* ui, const char* icon) {
        engine::Node* button = ui->widget("topLeft", std::string(icon) + "/btn");
        ASSERT_NE(button, nullptr) << icon;
        if (!button->isVisibleInTree()) {
            click(ui->widget("topLeft", "btn_limt_active/btn"));
            play(15);
        }
        ASSERT_TRUE(button->isVisibleInTree()) << icon;
        click(button);
    }
    void closeAll() {
        BasePanel::CloseAllPanel();
        play(15);
    }
};

TEST_F(LuckyDrawsDesktopTest, ThePlayerReachesTheThreeDrawsFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    play(40);  // the switches come after the player record
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The slot machine, and one free spin to its result.
    ASSERT_NO_FATAL_FAILURE(openFromStrip(ui, "btn_laohuji"));
    ASSERT_TRUE(playUntil([] { return LaohujiPanel::instance() != nullptr; })) << "the reels";
    play(20);
    const sdltest::Picture reels = shot("2-slot-machine.png");
    EXPECT_EQ(sdltest::clearedSamples(reels, 1136, 640), 0);
    EXPECT_GT(changed(reels, harbour, LaohujiPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    click(toolkit::findWidget(LaohujiPanel::instance()->getChild("btn_red"), "btn"));
    ASSERT_TRUE(playUntil([] { return LaohujiGetPanel::instance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
        << "the spin's result";
    play(10);
    const sdltest::Picture won = shot("3-slot-result.png");
    EXPECT_GT(changed(won, reels, LaohujiGetPanel::instance()->layout()->cascadeBoundingBox(), 20), 30);
    closeAll();

    // The lucky goddess, and its free draw to the items popup.
    ASSERT_NO_FATAL_FAILURE(openFromStrip(ui, "btn_luck_girl"));
    ASSERT_TRUE(playUntil([] { return LuckGirlPanel::isOpen(); })) << "the wheel";
    play(20);
    const sdltest::Picture goddess = shot("4-goddess.png");
    EXPECT_EQ(sdltest::clearedSamples(goddess, 1136, 640), 0);
    EXPECT_GT(changed(goddess, harbour, LuckGirlPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    click(toolkit::findWidget(LuckGirlPanel::instance()->getChild("left"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }, 30 * 20)) << "the draw's popup";
    play(90);
    shot("5-goddess-draw.png");
    closeAll();

    // The lucky cat, and a win on its counter.
    ASSERT_NO_FATAL_FAILURE(openFromStrip(ui, "btn_zhaocaimao"));
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoPanel::instance() != nullptr; })) << "the lucky cat";
    play(40);
    const sdltest::Picture cat = shot("6-lucky-cat.png");
    EXPECT_EQ(sdltest::clearedSamples(cat, 1136, 640), 0);
    EXPECT_GT(changed(cat, harbour, ZhaocaimaoPanel::instance()->layout()->cascadeBoundingBox(), 24), 25);
    click(toolkit::findWidget(ZhaocaimaoPanel::instance()->getChild("btn_red_2"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoGetGemPanel::instance() != nullptr; }, 30 * 15)) << "the win";
    play(10);
    shot("7-lucky-cat-win.png");
    EXPECT_EQ(ZhaocaimaoPanel::instance()->shownValue(), 250);
}

}  // namespace
