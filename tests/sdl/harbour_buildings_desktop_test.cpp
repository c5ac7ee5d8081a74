// The harbour's buildings as a player meets them in the window: without the harbour's art each
// building is drawn as its stand-in with its name plate, and a mouse click on the stand-in or on
// the name opens the building's screen. The saved frame shows the harbour.

#include "HarbourDesktopEnv.h"

#include "captains/JianzhangPanel.h"
#include "harbour/BaseBuildingTitleDIO.h"
#include "harbour/OilPanel.h"
#include "harbour/ScienceCenterPanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "ships/DockPanel.h"
#include "support/TapCheck.h"
#include "toolkit/LoadingFrame.h"

#include "engine/Label.h"

#include <functional>

namespace {

class HarbourBuildingsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    HarbourBuildingsDesktopTest() : HarbourDesktopEnv("velmora-buildings") {}
    // The command centre opens from level 50.
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 50; }
};

TEST_F(HarbourBuildingsDesktopTest, AClickOnABuildingOrItsNameOpensItsScreen) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("harbour.png");
    struct Case {
        int id;
        std::function<bool()> open;
    };
    const Case cases[] = {
        {BUILD_CENTER, [] { return JianzhangPanel::instance() != nullptr; }},
        {BUILD_STAFF, [] { return BasePanel::topPanel() && BasePanel::topPanel()->layoutName().rfind("panel_guild", 0) == 0; }},
        {BUILD_TECH, [] { return ScienceCenterPanel::instance() != nullptr; }},
        {BUILD_SHIPFACTORY, [] { return ShipyardPanel::instance() != nullptr; }},
        {BUILD_YARD, [] { return DockPanel::instance() != nullptr; }},
        {BUILD_OILFACTORY, [] { return OilPanel::instance() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "building " << c.id);
        const auto& view = BaseScene::getBuildingList().at(c.id);
        const auto& plate = BaseScene::shown()->titleList().at(c.id);
        // The stand-in is drawn where its box is: the frame differs there from the bare water.
        const std::optional<engine::Rect> body = testsupport::drawnBox(view->standIn());
        ASSERT_TRUE(body.has_value());
        EXPECT_FALSE(sdltest::near(harbour.at({body->midX(), body->maxY() - 8}), sdltest::Rgb{0, 0, 0}, 2));
        for (engine::Node* part : {static_cast<engine::Node*>(view->dio()), static_cast<engine::Node*>(plate->txt())}) {
            ASSERT_NO_FATAL_FAILURE(click(part));
            EXPECT_TRUE(playUntil([&] { return c.open() && !LoadingFrame::overlay(); })) << part->name();
            BasePanel::CloseAllPanel();
            ASSERT_TRUE(playUntil([] { return BasePanel::topPanel() == nullptr && !LoadingFrame::overlay(); }));
            play(5);
        }
    }
}

// Each building's name reads on one line, at a readable size, within the plate the last frame drew
// for it: the longest English names ("Command Centre", "Research Centre") too.
TEST_F(HarbourBuildingsDesktopTest, EachBuildingsNameStaysOnItsPlateOnOneLine) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    shot("names.png");
    for (const auto& [id, plate] : BaseScene::shown()->titleList()) {
        engine::Label* name = plate->txt();
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(testing::Message() << "building " << id << " \"" << name->string() << "\"");
        const std::optional<engine::Rect> drawn = testsupport::drawnBox(plate->dio());
        ASSERT_TRUE(drawn.has_value());
        ASSERT_FALSE(name->lines().empty());
        EXPECT_EQ(name->lines().size(), 1u);
        EXPECT_GE(name->drawnFontSize(), 14.0f);
        for (const engine::Label::Line& line : name->lines()) {
            const engine::Rect text =
                name->nodeToWorldTransform().applyToRect({line.offset, {line.width, name->lineHeight()}});
            const bool within = text.minX() >= drawn->minX() - 1 && text.maxX() <= drawn->maxX() + 1 &&
                                text.minY() >= drawn->minY() - 1 && text.maxY() <= drawn->maxY() + 1;
            EXPECT_TRUE(within) << "text " << text.origin.x << "," << text.origin.y << " "
                                                   << text.size.width << "x" << text.size.height;
        }
    }
}

}  // namespace
