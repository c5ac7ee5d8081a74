// The parts screen as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario. Mouse clicks take the player from the login to the harbour, onto
// the HUD's parts button, through the three tabs and to a part's card; the saved frames show each.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsPanel.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "support/NodeCheck.h"
#include "support/TextCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <cmath>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using sdltest::Rgb;

class PartsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    PartsDesktopTest() : HarbourDesktopEnv("velmora-parts") {}
    // A press, a move up by `by` in steps of about 4 points, a release, posted to the window.
    void dragUp(engine::Vec2 from, float by) {
        drag(from, {from.x, from.y + by}, static_cast<int>(std::ceil(by / 4)), 45);
    }
    // The bottom and top of a row: a cell of the list's item height centred where the list put it.
    static std::pair<float, float> rowSpan(const List& list, ListItem& item) {
        const float y = item.view()->convertToWorldSpace({0, 0}).y;
        return {y - list.itemHeight() / 2, y + list.itemHeight() / 2};
    }
    // Data indexes of the rows drawn whole inside the list's region.
    static std::set<int> wholeRows(const List& list) {
        std::set<int> out;
        const engine::Rect r = list.boundingBox_;
        for (const auto& d : list.getDisplayItems()) {
            if (!d.item) continue;
            const auto [bottom, top] = rowSpan(list, *d.item);
            if (bottom >= r.origin.y - 1 && top <= r.origin.y + r.size.height + 1) out.insert(d.index);
        }
        return out;
    }
};

// "Parts: 8" over three rows: the region also draws the top of the fourth, so the list shows it
// goes on, and dragging it up brings every part it counts and, last, the where-to-get cell.
TEST_F(PartsDesktopTest, TheListShowsItGoesOnAndDraggingBringsEveryPartItCounts) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(BaseUI::current()->widget("bottomRight", "btn_science/btn_science"));
    ASSERT_TRUE(playUntil([] { return PartsPanel::instance() != nullptr; })) << "the parts screen";
    play(15);
    PartsPanel* parts = PartsPanel::instance();
    List& list = *parts->list();
    const engine::Node* count = toolkit::findWidget(parts->getChild("btn_panel"), "count");
    EXPECT_EQ(dynamic_cast<const engine::Label*>(count)->string(), Config_LocaleText::lang("panel_parts_txt_count") + "8");
    const engine::Rect region = list.boundingBox_;
    float lowest = region.origin.y + region.size.height;
    for (const auto& d : list.getDisplayItems())
        if (d.item) lowest = std::min(lowest, rowSpan(list, *d.item).first);
    EXPECT_LE(lowest, region.origin.y + 1) << "a row is drawn down to the region's foot";
    shot("8-list-goes-on.png");

    std::set<int> seen = wholeRows(list);
    for (int i = 0; i < 12 && !seen.count(9); ++i) {
        dragUp({560, region.origin.y + 60}, 110);
        for (int index : wholeRows(list)) seen.insert(index);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "the eight parts, then the where-to-get cell";
    shot("9-list-end.png");
}

TEST_F(PartsDesktopTest, ThePlayerOpensThePartsFromTheHudAndWalksItsTabs) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The HUD's parts button.
    click(BaseUI::current()->widget("bottomRight", "btn_science/btn_science"));
    ASSERT_TRUE(playUntil([] { return PartsPanel::instance() != nullptr; })) << "the parts screen";
    play(15);
    PartsPanel* parts = PartsPanel::instance();
    ASSERT_EQ(parts->entries().size(), 9u);  // the sample player's eight parts and the where-to-get cell
    const sdltest::Picture mine = shot("2-my-parts.png");
    EXPECT_EQ(sdltest::clearedSamples(mine, 1136, 640), 0);
    EXPECT_GT(changed(mine, harbour, parts->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    // Three rows in view, each under the filter bar and drawn apart from the panel.
    for (int i = 1; i <= 3; ++i) {
        ListItem* row = parts->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        EXPECT_GT(box.size.height, 90) << i;
        EXPECT_LT(box.origin.y + box.size.height, 520) << i;
    }
    EXPECT_EQ(testsupport::screenFaults(), "");

    // Resolve, two parts to a row.
    click(toolkit::findWidget<engine::Button>(parts->getChild("btn_resolve_parts"), "btn"));
    play(10);
    ASSERT_EQ(parts->tab(), PartsPanel::Tab::Resolve);
    const sdltest::Picture resolve = shot("3-resolve.png");
    EXPECT_GT(changed(resolve, mine, parts->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_EQ(testsupport::screenFaults(), "");

    // Restore, with its price on each row.
    click(toolkit::findWidget<engine::Button>(parts->getChild("btn_rechange"), "btn"));
    play(10);
    ASSERT_EQ(parts->tab(), PartsPanel::Tab::Restore);
    shot("4-restore.png");

    // A click on the first part's icon opens its card.
    ListItem* first = parts->list()->getItemAt(1);
    click(toolkit::findWidget(first->view().get(), "parts_img_bg"));
    ASSERT_TRUE(playUntil([] { return PartsDetailPanel::instance() != nullptr; })) << "the part card";
    play(10);
    const sdltest::Picture card = shot("5-card.png");
    EXPECT_EQ(sdltest::clearedSamples(card, 1136, 640), 0);
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget(PartsDetailPanel::instance()->getChild("btn_red1"), "btn_red1"));
    ASSERT_TRUE(playUntil([] { return PartsDetailPanel::instance() == nullptr; }));
    EXPECT_NE(PartsPanel::instance(), nullptr);

    // The upgrade and remould screens of the first part of My parts.
    click(toolkit::findWidget<engine::Button>(parts->getChild("btn_my_parts"), "btn"));
    play(10);
    engine::Node* row = parts->list()->getItemAt(1)->view().get();
    click(toolkit::findWidget(toolkit::findWidget(row, "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PartsUpgradePanel::instance() != nullptr; })) << "the upgrade screen";
    play(10);
    EXPECT_EQ(sdltest::clearedSamples(shot("6-upgrade.png"), 1136, 640), 0);
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(PartsUpgradePanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return PartsUpgradePanel::instance() == nullptr; }));
    row = parts->list()->getItemAt(1)->view().get();
    click(toolkit::findWidget(toolkit::findWidget(row, "btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return PartsTransformPanel::instance() != nullptr; })) << "the remould screen";
    play(10);
    EXPECT_EQ(sdltest::clearedSamples(shot("7-remould.png"), 1136, 640), 0);
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// The upgrade screen's preview of the next level ("now + gain") is what the part shows once it
// has that level: the sample's level-4 turbine (8 and 2 a level) from its row's upgrade button.
TEST_F(PartsDesktopTest, TheUpgradePreviewIsWhatTheNextLevelShows) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(BaseUI::current()->widget("bottomRight", "btn_science/btn_science"));
    ASSERT_TRUE(playUntil([] { return PartsPanel::instance() != nullptr; })) << "the parts screen";
    play(15);
    ASSERT_EQ(PartsPanel::instance()->entries().front().part->serverData.id(), "p8");
    engine::Node* row = PartsPanel::instance()->list()->getItemAt(1)->view().get();
    click(toolkit::findWidget(toolkit::findWidget(row, "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PartsUpgradePanel::instance() != nullptr; })) << "the upgrade screen";
    play(10);
    auto shown = [](const char* name) {
        return testsupport::shownText(toolkit::findWidget(PartsUpgradePanel::instance()->getChild("right"), name));
    };
    EXPECT_EQ(shown("value_1"), "14 + 2");
    EXPECT_EQ(shown("parts_lvl"), "45");
    engine::Node* upgrade = toolkit::findWidget(PartsUpgradePanel::instance()->getChild("btn_red"), "btn_red");
    for (const char* next : {"16 + 2", "18 + 2"}) {
        const std::string before = shown("value_1");
        click(upgrade);
        ASSERT_TRUE(playUntil([&] { return shown("value_1") != before && PartsUpgradePanel::instance()->buttonsTouchable(); }))
            << "the upgrade's answer";
        EXPECT_EQ(shown("value_1"), next);
        play(35);  // the level-up effect's second
    }
    shot("8-upgraded.png");
}

}  // namespace
