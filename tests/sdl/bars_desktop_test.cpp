// Bars of two screens as the player sees them in the window, without their pictures: the atlas's
// collection bar lies along its back and fills the share of the collection it shows, and the
// building screen's selection bar stands out round the selected tab, not as a square under it.
// The whole client against the in-process stand-in of the sample scenario.

#include "HarbourDesktopEnv.h"

#include "campaign/AtlasMainPanel.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingPanel.h"
#include "harbour/BuildingSystem.h"
#include "support/TapCheck.h"

#include <optional>

namespace {

using sdltest::Picture;

class BarsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    BarsDesktopTest() : HarbourDesktopEnv("velmora-bars") {}
    // Two blueprints of the collection's eight are owned.
    void adjustScenario(standin::Scenario& scenario) override { scenario.raw["campaign"]["owned"] = {1, 3}; }
    static engine::Rect box(engine::Node* n) {
        const std::optional<engine::Rect> r = testsupport::drawnBox(n);
        EXPECT_TRUE(r.has_value()) << n->name() << " is not drawn";
        return r.value_or(engine::Rect{});
    }
    // The whole box of a bar, filled or not.
    static engine::Rect barBox(engine::Node& bar) {
        const engine::Size s = bar.contentSize();
        return bar.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
    }
};

TEST_F(BarsDesktopTest, TheAtlasBarLiesAlongItsBackAndFillsTheShareOfTheCollection) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openAtlas());
    play(30);
    const Picture pic = shot("atlas.png");

    AtlasMainPanel* atlas = AtlasMainPanel::instance();
    engine::ProgressBar* bar = atlas->progressBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->percentage(), 25);
    const engine::Rect back = box(atlas->getChild("exp")), whole = barBox(*bar);
    EXPECT_GE(whole.size.width, back.size.width - 10) << "the bar runs the length of its back";
    EXPECT_GE(whole.minX(), back.minX());
    EXPECT_LE(whole.maxX(), back.maxX());
    EXPECT_GE(whole.minY(), back.minY());
    EXPECT_LE(whole.maxY(), back.maxY());
    EXPECT_NEAR(sdltest::plainFillShare(pic, *bar), bar->percentage() / 100.0, 2.0 / whole.size.width);
}

TEST_F(BarsDesktopTest, TheBuildingScreensSelectionBarStandsOutRoundTheSelectedTab) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    // Nothing in the harbour opens the screen: it is reached through its opener alone.
    BuildingSystem::openBuilding(BuildingOptData::getOptDataById(BUILD_OILFACTORY));
    ASSERT_TRUE(playUntil([] { return BuildingPanel::instance() != nullptr; })) << "the building screen";
    play(30);
    BuildingPanel* panel = BuildingPanel::instance();
    const char* tabs[] = {"btn_command", "btn_oil_refinery", "btn_scientific", "btn_wharf", "btn_shipyard"};
    // The selected tab's bar shows round its button, the fill colour beside each of its ends;
    // beside the other tabs lies the screen.
    const auto check = [&](const char* selected, const char* moment) {
        const Picture pic = shot(std::string("building-") + moment + ".png");
        for (const char* name : tabs) {
            SCOPED_TRACE(std::string(moment) + ": " + name);
            engine::Node* button = toolkit::findWidget<engine::Button>(panel->getChild(name), "btn");
            ASSERT_NE(button, nullptr);
            const engine::Rect tab = box(button);
            const bool on = std::string(name) == selected;
            for (const engine::Vec2 at : {engine::Vec2{tab.minX() - 3, tab.midY()}, engine::Vec2{tab.maxX() + 3, tab.midY()}})
                EXPECT_EQ(sdltest::near(pic.at(at), {52, 150, 84}, 12), on) << pic.at(at) << " at " << at.x << "," << at.y;
        }
        ASSERT_NE(panel->selectionBar(), nullptr);
        EXPECT_EQ(panel->selectionBar()->parent(), panel->getChild(selected));
    };
    ASSERT_NO_FATAL_FAILURE(check("btn_oil_refinery", "opened"));
    click(toolkit::findWidget<engine::Button>(panel->getChild("btn_wharf"), "btn"));
    play(20);  // the bar grows in
    ASSERT_EQ(panel->selected(), BUILD_YARD);
    ASSERT_NO_FATAL_FAILURE(check("btn_wharf", "clicked"));
}

}  // namespace
