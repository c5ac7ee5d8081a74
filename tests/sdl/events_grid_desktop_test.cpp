// The harbour's grid of time-limited events in the window, folded out with a dozen events on:
// the rows' backdrops lie under every icon, its caption and its remaining time, and make one
// plate, so that nothing of the harbour's buildings shows between the icons; and no picture
// without art lies over an icon's texts.

#include "HarbourDesktopEnv.h"

#include "harbour/BaseUI.h"
#include "support/TextCheck.h"
#include "timedevents/YYActivitySystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

class EventsGridDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    EventsGridDesktopTest() : HarbourDesktopEnv("velmora-events-grid") {}
    void adjustScenario(standin::Scenario& scenario) override {
        using namespace YYActivitySystem;
        auto list = nlohmann::json::array();
        for (int index : {ZUANSHI, THRANK, DHSUPER, SEVENDAY, TANBAO, XIAOFEIFANLI, XIANSHIZHANJIAN, ZHUANPAN, ACTIVITY11,
                          LUCKGIRL, CHRISTMAS_TREE, CHRISTMAS_TREATURE, ZHAOCAIMAO})
            list.push_back({{"index", index}, {"enable", true}, {"start", 1762851600}, {"end", 2000000000}});
        scenario.raw["switches"] = list;
    }
    static bool under(const engine::Node* n, const engine::Node* ancestor) {
        for (const engine::Node* p = n; p; p = p->parent())
            if (p == ancestor) return true;
        return false;
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 0.5f &&
               std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 0.5f;
    }
    // What the last frame drew of the node and everything under it, as one box; none for nothing.
    static std::optional<engine::Rect> drawnBox(engine::Node* n) {
        std::optional<engine::Rect> out;
        visit(n, [&out](engine::Node* c) {
            if (auto r = engine::Director::instance().drawnRect(*c)) out = out ? out->unionWith(*r) : *r;
        });
        return out;
    }
};

TEST_F(EventsGridDesktopTest, TheRowsBackdropLiesUnderEveryIconCaptionAndTime) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(hud("topLeft", "btn_limt_active/btn"));
    ASSERT_TRUE(playUntil([] { return hud("topLeft", "list_bg") && hud("topLeft", "list_bg")->isVisible(); })) << "unfolded";
    play(45);  // the remaining times are written at the next seconds
    shot("grid.png");

    const std::vector<int> open = BaseUI::activityList();
    ASSERT_GE(open.size(), 8u) << "two rows";
    const auto drawn = drawnInOrder();
    // The place in the frame's drawing order of the first thing drawn of the node or under it.
    const auto order = [&drawn](engine::Node* n) {
        return std::find_if(drawn.begin(), drawn.end(), [n](const auto& e) { return under(e.first, n); }) - drawn.begin();
    };
    std::vector<engine::Rect> rows;
    std::vector<long> rowOrder;
    for (const char* name : {"list_bg", "list_bg2", "list_bg3"}) {
        engine::Node* bg = hud("topLeft", name);
        if (!bg || !bg->isVisible()) continue;
        const auto box = engine::Director::instance().drawnRect(*bg);
        ASSERT_TRUE(box.has_value()) << name << " is drawn";
        rows.push_back(*box);
        rowOrder.push_back(order(bg));
    }
    ASSERT_EQ(rows.size(), (open.size() + 6) / 7);
    // One plate: each row meets the next.
    for (size_t r = 1; r < rows.size(); ++r) EXPECT_LE(rows[r].maxY(), rows[r - 1].minY() + 1) << "row " << r + 1;
    for (size_t r = 1; r < rows.size(); ++r) EXPECT_GE(rows[r].maxY(), rows[r - 1].minY() - 1) << "row " << r + 1;

    for (size_t k = 0; k < open.size() && k < 21; ++k) {
        const std::string name = BaseUI::activityIcons()[static_cast<size_t>(open[k])].widget;
        engine::Node* icon = hud("topLeft", name);
        ASSERT_NE(icon, nullptr) << name;
        const auto box = drawnBox(icon);
        ASSERT_TRUE(box.has_value()) << name << " is drawn";
        EXPECT_FALSE(testsupport::shownText(hud("topLeft", name + "/time")).empty()) << name << ": its remaining time";
        const engine::Rect& row = rows[k / 7];
        SCOPED_TRACE(fmt::format("{} at ({:.0f},{:.0f} {:.0f}x{:.0f}), its row ({:.0f},{:.0f} {:.0f}x{:.0f})", name,
                                 box->origin.x, box->origin.y, box->size.width, box->size.height, row.origin.x,
                                 row.origin.y, row.size.width, row.size.height));
        EXPECT_GE(box->minX(), row.minX() - 1);
        EXPECT_LE(box->maxX(), row.maxX() + 1);
        EXPECT_GE(box->minY(), row.minY() - 1);
        EXPECT_LE(box->maxY(), row.maxY() + 1);
        EXPECT_LT(rowOrder[k / 7], order(icon)) << "the backdrop is drawn first";
        // Nothing of the icon but text is drawn over its caption or its time.
        for (auto it = drawn.begin(); it != drawn.end(); ++it) {
            if (!dynamic_cast<engine::Label*>(it->first) || !under(it->first, icon)) continue;
            for (auto later = it + 1; later != drawn.end(); ++later)
                if (!dynamic_cast<engine::Label*>(later->first) && !under(later->first, it->first) &&
                    overlap(later->second, it->second))
                    ADD_FAILURE() << "\"" << static_cast<engine::Label*>(it->first)->string() << "\" under \""
                                  << later->first->name() << "\"";
        }
    }
}

}  // namespace
