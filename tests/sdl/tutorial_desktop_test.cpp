// A brand-new player's first tutorial step on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in. The harbour shows the
// guide's three-page dialogue over the dimmed harbour; mouse clicks turn the pages, then the arrow
// and the flashing frame point at the shipyard, whose click passes through to open it. The saved
// frames show each phase.

#include "HarbourDesktopEnv.h"

#include "engine/Director.h"
#include "frame/ColorLabel.h"
#include "harbour/BaseScene.h"
#include "harbour/BuildingOptData.h"
#include "shipgrowth/ShipyardPanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"

#include <string>

namespace {

namespace tm = TutorialManager;
using sdltest::Rgb;

class TutorialDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TutorialDesktopTest() : HarbourDesktopEnv("velmora-tutorial") {}
    void adjustScenario(standin::Scenario& sc) override { sc.raw["tutorial"] = {{"newPlayer", true}}; }

    static engine::Node* part(std::string_view name) {
        engine::Node* root = tm::state().currentOverlay.get();
        return root ? find(root, name) : nullptr;
    }
    static engine::Node* find(engine::Node* from, std::string_view name) {
        if (from->name() == name) return from;
        for (const auto& c : from->children())
            if (engine::Node* n = find(c.get(), name)) return n;
        return nullptr;
    }
    void clickAt(engine::Vec2 at) {
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, at);
        play(2);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, at);
        play(2);
    }
    static int brightness(Rgb c) { return c.r + c.g + c.b; }
    // Samples of a box darker in `dim` than in `clear` by at least a quarter.
    static int darker(const sdltest::Picture& dim, const sdltest::Picture& clear, const engine::Rect& box) {
        int n = 0;
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 6; ++j) {
                const engine::Vec2 at{box.origin.x + box.size.width * i / 10.f, box.origin.y + box.size.height * j / 6.f};
                const int a = brightness(dim.at(at)), b = brightness(clear.at(at));
                n += b > 60 && a * 4 < b * 3;
            }
        return n;
    }
};

TEST_F(TutorialDesktopTest, TheGuideTalksOverTheDimmedHarbourThenPointsAtTheShipyard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_TRUE(playUntil([] { return tm::dialogueShown(); })) << "onStep01's dialogue";
    play(5);
    const engine::Size screen = engine::Director::instance().visibleSize();
    const engine::Vec2 middle{screen.width / 2, screen.height / 2};
    const sdltest::Picture page1 = shot("1-guide.png");
    EXPECT_EQ(sdltest::clearedSamples(page1, 1136, 640), 0);

    // The text stands inside the talk box, the guide at its left.
    engine::Node* box = part("bg");
    ASSERT_NE(box, nullptr);
    const engine::Rect talk = box->cascadeBoundingBox();
    ASSERT_TRUE(tm::state().currentTextLabel);
    ASSERT_FALSE(tm::state().currentTextLabel->labelList().empty());
    for (const auto& line : tm::state().currentTextLabel->labelList()) {
        const engine::Rect r = line->cascadeBoundingBox();
        EXPECT_TRUE(talk.containsPoint(r.origin) && talk.containsPoint({r.maxX(), r.maxY()})) << line->string();
    }
    ASSERT_NE(part("guide_girl"), nullptr);
    EXPECT_LT(part("guide_girl")->cascadeBoundingBox().midX(), talk.minX() + 60);
    // The portrait covers neither the lines' first letters nor the shipyard the talk is about.
    const auto drawn = [](engine::Node* n) {
        const std::optional<engine::Rect> r = testsupport::drawnBox(n);
        return r ? *r : engine::Rect{};
    };
    const engine::Rect girl = drawn(part("guide_girl"));
    ASSERT_GT(girl.size.width, 0);
    for (const auto& line : tm::state().currentTextLabel->labelList()) EXPECT_FALSE(girl.intersects(drawn(line.get())));
    EXPECT_FALSE(girl.intersects(drawn(BaseScene::getBuildingList().at(BUILD_SHIPFACTORY)->dio())));

    clickAt(middle);
    ASSERT_EQ(tm::state().dialoguePage, 2);
    ASSERT_NE(part("guide_player"), nullptr);
    EXPECT_GT(part("guide_player")->cascadeBoundingBox().midX(), talk.maxX() - 60) << "the player speaks from the right";
    play(5);
    const sdltest::Picture page2 = shot("2-player.png");
    EXPECT_GT(changed(page2, page1, talk, 20), 5) << "the second page's text";

    clickAt(middle);
    clickAt(middle);
    ASSERT_FALSE(tm::dialogueShown());
    EXPECT_EQ(ShipyardPanel::instance(), nullptr) << "the touch that ends the talk presses nothing";
    play(5);
    const sdltest::Picture pointing = shot("3-pointer.png");
    EXPECT_EQ(sdltest::clearedSamples(pointing, 1136, 640), 0);

    // The talk dimmed the harbour; the pointer does not.
    const engine::Rect upper{0, screen.height * 0.7f, screen.width, screen.height * 0.3f};
    EXPECT_GT(darker(page1, pointing, upper), 20);

    // The arrow below the shipyard, pointing up at it, and the frame around it are drawn.
    const auto& views = BaseScene::getBuildingList();
    auto factory = views.find(BUILD_SHIPFACTORY);
    ASSERT_NE(factory, views.end());
    const engine::Rect yard = factory->second->img()->cascadeBoundingBox();
    engine::Node* arrow = part("guide_arrow");
    ASSERT_NE(arrow, nullptr);
    const engine::Rect mark = arrow->cascadeBoundingBox();
    EXPECT_LT(mark.maxY(), yard.minY() + 1);
    EXPECT_NEAR(mark.midX(), yard.midX(), 2);
    // Without art the arrow is drawn across its whole box, pointing left unturned and turned up
    // here: its tip at the box's end next to the shipyard, its tail at the far end.
    EXPECT_EQ(arrow->rotation(), 90.0f);
    EXPECT_TRUE(sdltest::near(pointing.at({mark.midX(), mark.maxY() - 1.5f}), {255, 196, 32}, 24)) << "the tip";
    EXPECT_TRUE(sdltest::near(pointing.at({mark.midX(), mark.minY() + 1.5f}), {255, 196, 32}, 24)) << "the tail";
    EXPECT_GT(changed(pointing, page1, mark, 24), 3) << "the arrow shows";

    click(factory->second->dio());
    EXPECT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the click passes to the shipyard";
    play(15);
    shot("4-shipyard.png");
}

}  // namespace
