// The slot machine, the lucky goddess and the lucky cat as a player reaches them on the desktop:
// the whole client in a real window (software renderer on a private X server) against the
// in-process stand-in of the sample scenario with the three draws switched on. Mouse clicks posted
// to the window fold out the harbour's activity strip and open each draw; a spin, a free draw and
// a lucky-cat win run to their results; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "luckydraws/LaohujiPanel.h"
#include "luckydraws/LuckGirlPanel.h"
#include "luckydraws/LuckgirlRewardPanel.h"
#include "luckydraws/ZhaocaimaoPanel.h"
#include "player/ItemsShowPanel.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"

#include <algorithm>
#include <functional>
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
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_laohuji"));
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
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_luck_girl"));
    ASSERT_TRUE(playUntil([] { return LuckGirlPanel::isOpen(); })) << "the wheel";
    play(20);
    const sdltest::Picture goddess = shot("4-goddess.png");
    EXPECT_EQ(sdltest::clearedSamples(goddess, 1136, 640), 0);
    EXPECT_GT(changed(goddess, harbour, LuckGirlPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    {
        // Each slot's picture reads its thing, the diamonds' under their pulsing light too; the
        // lights, which have no art, draw nothing over them, and the lit slot is framed.
        const auto& d = engine::Director::instance();
        int lit = 0;
        for (int i = 1; i <= LuckGirlPanel::SLOTS; ++i) {
            engine::Node* slot = toolkit::findWidget(LuckGirlPanel::instance()->getChild("item_list"), "item_" + std::to_string(i));
            engine::Node* icon = named("icon", toolkit::findWidget(slot, "item_img"));
            ASSERT_NE(icon, nullptr) << i;
            EXPECT_NE(reads(icon), "") << i;
            if (engine::Node* light = named("light", toolkit::findWidget(slot, "item_img"))) {
                EXPECT_EQ(reads(icon), "Gems") << i;
                EXPECT_FALSE(d.drawnRect(*light).has_value()) << i;
            }
            engine::Node* effect = toolkit::findWidget(slot, "effect");
            EXPECT_FALSE(d.drawnRect(*effect->getChildByName("glow")).has_value()) << i;
            if (effect->isVisible()) ++lit;
        }
        EXPECT_EQ(lit, 1);
        // The prize pool's number in its bitmap font, drawn as text without the font.
        engine::Node* pool = toolkit::findWidget(LuckGirlPanel::instance()->getChild("right"), "txt_gem")->getChildByName("pool");
        ASSERT_NE(pool, nullptr);
        EXPECT_TRUE(d.drawnRect(*static_cast<engine::BitmapLabel*>(pool)->textLabel()).has_value());
    }
    click(toolkit::findWidget(LuckGirlPanel::instance()->getChild("left"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }, 30 * 20)) << "the draw's popup";
    play(90);
    shot("5-goddess-draw.png");
    closeAll();

    // The lucky cat, and a win on its counter.
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_zhaocaimao"));
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoPanel::instance() != nullptr; })) << "the lucky cat";
    play(40);
    const sdltest::Picture cat = shot("6-lucky-cat.png");
    EXPECT_EQ(sdltest::clearedSamples(cat, 1136, 640), 0);
    EXPECT_GT(changed(cat, harbour, ZhaocaimaoPanel::instance()->layout()->cascadeBoundingBox(), 24), 25);
    // The chains of the two high wheels lie under their digits, and the sparkles draw nothing.
    const auto drawnAfter = [](engine::Node* over, engine::Node* under) {
        const auto order = drawnInOrder();
        const auto at = [&](engine::Node* n) {
            return std::find_if(order.begin(), order.end(), [n](const auto& e) { return e.first == n; }) - order.begin();
        };
        return at(over) < static_cast<long>(order.size()) && at(under) < at(over);
    };
    for (int wheel : {4, 5}) {
        ASSERT_TRUE(ZhaocaimaoPanel::instance()->chainShown(wheel - 1)) << wheel;
        engine::Node* chain = named("chain_" + std::to_string(wheel), ZhaocaimaoPanel::instance()->layout());
        engine::Node* strip = named("wheel_" + std::to_string(wheel), ZhaocaimaoPanel::instance()->layout());
        ASSERT_TRUE(chain && strip) << wheel;
        const auto box = engine::Director::instance().drawnRect(*chain);
        ASSERT_TRUE(box.has_value()) << wheel;
        int digits = 0;
        for (const auto& digit : strip->children())
            if (const auto r = engine::Director::instance().drawnRect(*digit); r && r->intersects(*box)) {
                ++digits;
                EXPECT_TRUE(drawnAfter(digit.get(), chain)) << "wheel " << wheel << " digit drawn over its chain";
            }
        EXPECT_GT(digits, 0) << wheel;
    }
    for (const char* sparkle : {"gem_effect1", "gem_effect2"})
        visit(ZhaocaimaoPanel::instance()->getChild(sparkle), [sparkle](engine::Node* n) {
            EXPECT_FALSE(engine::Director::instance().drawnRect(*n).has_value()) << sparkle;
        });
    click(toolkit::findWidget(ZhaocaimaoPanel::instance()->getChild("btn_red_2"), "btn_red"));
    // While the wheels spin, their flames have no art and draw nothing over the digits.
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoPanel::instance()->flameShown(0); })) << "the spin";
    play(2);
    EXPECT_FALSE(engine::Director::instance().drawnRect(*named("flame_1", ZhaocaimaoPanel::instance()->layout())).has_value());
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoGetGemPanel::instance() != nullptr; }, 30 * 15)) << "the win";
    play(10);
    shot("7-lucky-cat-win.png");
    EXPECT_EQ(ZhaocaimaoPanel::instance()->shownValue(), 250);
}

// The goddess's reward pool from its link on the wheel screen: five rewards a row, every name
// inside the list's window.
TEST_F(LuckyDrawsDesktopTest, TheGoddessPoolShowsItsRewardsInsideItsList) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_luck_girl"));
    ASSERT_TRUE(playUntil([] { return LuckGirlPanel::isOpen(); })) << "the wheel";
    play(20);
    click(toolkit::findWidget(LuckGirlPanel::instance()->getChild("bottom"), "txt_yulan_1"));
    ASSERT_TRUE(playUntil([] { return LuckgirlXiangqingPanel::instance() != nullptr; })) << "the pool";
    play(20);
    shot("goddess-pool.png");
    auto* window = dynamic_cast<engine::ClippingNode*>(LuckgirlXiangqingPanel::instance()->getChild("huadong_1")->parent());
    ASSERT_NE(window, nullptr);
    const engine::Rect region = window->worldClippingRegion();
    int names = 0;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->isVisible()) return;
        if (auto* l = dynamic_cast<engine::Label*>(n); l && n->name() == "item_name" && !l->string().empty()) {
            const auto box = engine::Director::instance().drawnRect(*l);
            if (box && box->maxY() > region.minY() && box->minY() < region.maxY()) {
                ++names;
                EXPECT_GE(box->minX(), region.minX()) << l->string();
                EXPECT_LE(box->maxX(), region.maxX()) << l->string();
            }
        }
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(LuckgirlXiangqingPanel::instance()->getChild("huadong_1"));
    EXPECT_GE(names, 5) << "a row of names";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
