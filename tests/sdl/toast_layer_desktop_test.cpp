// Toasts in the window stand above every panel. The arena's Top Ten list answers a computer
// fleet's "View Fleet" with a toast drawn over the row labels it lies on; and toasts still up when
// the player goes back to the harbour and opens the oil purchase are no part of the picture of the
// harbour that lies under that window, so nothing of them stays there once they have faded.

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "frame/Toasts.h"
#include "harbour/OilPanel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sdltest::Picture;

class ToastLayerDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ToastLayerDesktopTest() : HarbourDesktopEnv("velmora-toast-layer") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 30; }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 0.5f &&
               std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 0.5f;
    }
    static bool under(const engine::Node* n, const engine::Node* ancestor) {
        for (const engine::Node* p = n; p; p = p->parent())
            if (p == ancestor) return true;
        return false;
    }
};

TEST_F(ToastLayerDesktopTest, ATopTenRefusalStandsOverTheListAndLeavesNoCopyUnderTheNextWindow) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ArenaPanel* arena = ArenaPanel::GetPanel();
    click(toolkit::findWidget(arena->getChild("btn_3"), "btn"));
    ASSERT_TRUE(playUntil([arena] { return arena->page() == ArenaPanel::Page::TopTen; })) << "the Top Ten";
    play(15);
    shot("1-top-ten.png");

    // The first computer fleet of the list, asked three times: three toasts, one over another.
    const auto& rows = ArenaSystem::getTop10List();
    const auto computer = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.serverData.uid().size() <= 7; });
    ASSERT_NE(computer, rows.end());
    ListItem* item = arena->list()->getItemAt(static_cast<int>(computer - rows.begin()) + 1);
    ASSERT_NE(item, nullptr);
    for (int i = 0; i < 3; ++i)
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(item->view().get(), "btn_look"), "btn_blue"));
    shot("2-toasts.png");
    const auto toasts = GlobalSystem::liveToasts();
    ASSERT_EQ(toasts.size(), 3u);
    EXPECT_EQ(toolkit::findWidget<engine::Label>(toasts.back().get(), "text")->string(),
              Config_LocaleText::lang("panel_arena_txt_comment_5"));

    // Each toast is drawn after every label of the list it lies over.
    const auto drawn = drawnInOrder();
    std::vector<engine::Rect> strips;
    int labelsUnder = 0;
    for (const auto& toast : toasts) {
        engine::Node* strip = toast->getChildByName("strip");
        const auto self = std::find_if(drawn.begin(), drawn.end(), [strip](const auto& e) { return e.first == strip; });
        ASSERT_NE(self, drawn.end()) << "the toast's strip is drawn";
        strips.push_back(self->second);
        for (auto it = drawn.begin(); it != drawn.end(); ++it) {
            if (!dynamic_cast<engine::Label*>(it->first) || !under(it->first, arena->layout()) || !overlap(it->second, self->second))
                continue;
            ++labelsUnder;
            EXPECT_LT(it - drawn.begin(), self - drawn.begin())
                << "\"" << static_cast<engine::Label*>(it->first)->string() << "\" drawn over the toast";
        }
    }
    EXPECT_GT(labelsUnder, 0) << "the toasts lie over the list";

    // Back to the harbour while they are up, and straight into the oil purchase.
    click(arena->getChild("clise"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() == nullptr; })) << "the arena closes";
    click(toolkit::findWidget<engine::Button>(ActiveGamePanel::instance()->getChild("topRight"), "btn_close"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() == nullptr; })) << "the hub closes";
    ASSERT_EQ(GlobalSystem::liveToasts().size(), 3u) << "the toasts are still up";
    click(hud("topLeft", "oil_btn"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; })) << "the oil purchase";
    ASSERT_TRUE(playUntil([] { return GlobalSystem::liveToasts().empty(); })) << "the toasts fade";
    play(5);
    const Picture faded = shot("3-oil-toasts-faded.png");
    const engine::Rect window = OilPanel::instance()->layout()->cascadeBoundingBox();

    // The same window opened again with no toast up: beside it the dimmed harbour is the same.
    click(toolkit::findWidget<engine::Button>(OilPanel::instance()->getChild("btn_cancel"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() == nullptr; }));
    play(5);
    click(hud("topLeft", "oil_btn"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; }));
    play(10);
    const Picture plain = shot("4-oil-plain.png");
    int beside = 0;
    for (const engine::Rect& strip : strips) {
        // The part of the strip above the window.
        if (strip.maxY() <= window.maxY() + 4) continue;
        const float bottom = std::max(strip.minY(), window.maxY() + 2);
        const engine::Rect above{strip.minX(), bottom, strip.size.width, strip.maxY() - bottom};
        ++beside;
        EXPECT_EQ(changed(faded, plain, above, 24), 0) << "a toast left under the window at y " << strip.midY();
    }
    EXPECT_GT(beside, 0) << "a toast stood beside the window";
}

}  // namespace
