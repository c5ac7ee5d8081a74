// The home HUD in the window against the stand-in's sample player, who has many time-limited
// events running: the event icons folded out in their grid, and the fold-out menu with the screens
// it opens. The saved frames show them.

#include "HarbourDesktopEnv.h"

#include "social/EmailPanel.h"
#include "support/TapCheck.h"

#include <vector>

namespace {

using engine::Rect;

class HudDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    HudDesktopTest() : HarbourDesktopEnv("velmora-hud") {}
    static bool within(const Rect& inner, const Rect& outer) {
        return inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 && inner.minY() >= outer.minY() - 1 &&
               inner.maxY() <= outer.maxY() + 1;
    }
    static Rect box(engine::Node* n) {
        const std::optional<Rect> r = testsupport::drawnBox(n);
        return r ? *r : Rect{};
    }
};

// Each icon's picture, name and countdown stay inside its cell of the grid (105 wide, one row's
// pitch high), and the grid stands on the screen.
TEST_F(HudDesktopTest, TheEventIconsKeepTheirNamesAndCountdownsInTheirCells) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_TRUE(playUntil([ui] { return ui->widget("topLeft", "btn_limt_active")->isVisibleInTree(); })) << "the events";
    click(ui->widget("topLeft", "btn_limt_active/btn"));
    play(40);  // the countdowns are drawn each second
    shot("events.png");
    const float pitch = ui->widget("topLeft", "list_bg")->position().y - ui->widget("topLeft", "list_bg2")->position().y;
    ASSERT_GE(pitch, 57);
    const Rect screen{{0, 0}, engine::Director::instance().visibleSize()};
    std::vector<Rect> cells;
    int shown = 0;
    for (const auto& child : ui->widget("topLeft", "list_bg")->parent()->children()) {
        engine::Node* icon = child.get();
        if (!icon->isVisible() || !icon->getChildByName("time")) continue;
        SCOPED_TRACE(icon->name());
        ++shown;
        const engine::Vec2 at = icon->parent()->convertToWorldSpace(icon->position());
        const Rect cell{at.x - 52.5f, at.y - pitch / 2, 105, pitch};
        EXPECT_TRUE(within(cell, screen));
        const Rect whole = box(icon);
        EXPECT_TRUE(within(whole, cell)) << "drawn " << whole.minX() << "," << whole.minY() << " " << whole.size.width << "x"
                                         << whole.size.height;
        EXPECT_GT(box(icon->getChildByName("time")).size.width, 0) << "a countdown";
        for (const Rect& other : cells) EXPECT_FALSE(whole.intersects(other));
        cells.push_back(cell);
    }
    EXPECT_GE(shown, 15) << "the sample player's events";
}

// The menu folds out beside the row of Mail and Guide without covering them; the screens it opens
// stand over it: the HUD gives way to a still of the screen, where the harbour and menu stood.
TEST_F(HudDesktopTest, TheFoldOutMenuStandsBesideMailAndGuideAndUnderTheScreensItOpens) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
    ASSERT_TRUE(playUntil([ui] { return ui->menuOpen(); }));
    play(30);
    shot("menu.png");
    std::vector<Rect> menu;
    for (const char* item : {"bg", "bag_btn", "medal_btn", "friends_btn", "supply_btn", "tj_btn", "gongneng_btn"})
        menu.push_back(box(ui->widget("bottomRight", std::string("sys_btn/") + item)));
    for (const char* item : {"mail_btn", "gl_btn"}) {
        const Rect b = box(ui->widget("bottomRight", std::string("gongneng_btn/") + item));
        ASSERT_GT(b.size.width, 0) << item;
        for (const Rect& m : menu) EXPECT_FALSE(m.intersects(b)) << item;
    }

    click(ui->widget("bottomRight", "gongneng_btn/mail_btn/btn"));
    ASSERT_TRUE(playUntil([] { return EmailPanel::instance() != nullptr; })) << "the mail";
    play(30);
    shot("mail.png");
    EXPECT_FALSE(SceneSystem::uiLayer()->isVisible()) << "the live HUD gives way to the still";
    engine::Node* still = BasePanel::snapshot();
    ASSERT_NE(still, nullptr);
    const engine::Size s = engine::Director::instance().designSize();
    EXPECT_EQ(engine::Director::instance().drawnRect(*still), (Rect{0, 0, s.width, s.height}));
}

}  // namespace
