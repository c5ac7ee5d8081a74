// The home HUD of a player at a live server's size, in the running client against the stand-in:
// a name of sixteen wide letters, gold of 19 digits and oil, diamonds and power of 10, at the
// window's default size (1136x640) and on the 960x640 screen. Every text stands in its box, clear
// of the pictures and buttons beside it, and the building menu folds out beside the harbour's
// buildings.

#include "harbour/label_boxes.h"
#include "support/ClientStandinEnv.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using engine::Rect;
using labelboxes::boxOf;
using labelboxes::textOf;
using labelboxes::within;

constexpr const char* kName = "WWWWWWWWWWWWWWWW";
constexpr const char* kGold = "9223372036854775807";

class HudLiveSizeTest : public testsupport::ClientStandinEnv, public ::testing::WithParamInterface<float> {
protected:
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json s = nlohmann::json::parse(text.str());
        s["player"]["name"] = kName;
        s["player"]["gold"] = kGold;
        s["player"]["oil"] = 2147483647;
        s["player"]["cash"] = 2147483647;
        s["player"]["power"] = 2147483647;
        return s.dump();
    }
    void beforeLaunch() override { engine::Director::instance().setFrameSize({GetParam(), 640}); }

    static engine::Node* hud(std::string_view path, std::string_view group = "topLeft") {
        return BaseUI::current() ? BaseUI::current()->widget(group, path) : nullptr;
    }
    static engine::Label* label(std::string_view path) { return dynamic_cast<engine::Label*>(hud(path)); }
    // Where the player sees it: what the last walk drew of the node and all it holds.
    static Rect drawn(engine::Node* n) {
        engine::Director::instance().measureDrawn();
        std::optional<Rect> out;
        const auto add = [&](auto& self, engine::Node* at) -> void {
            if (!at || !at->isVisible()) return;
            if (const std::optional<Rect> r = engine::Director::instance().drawnRect(*at))
                out = out ? out->unionWith(*r) : *r;
            for (const auto& c : at->children()) self(self, c.get());
        };
        add(add, n);
        return out.value_or(Rect{});
    }
};

TEST_P(HudLiveSizeTest, EveryTextStandsInItsBoxClearOfThePicturesBesideIt) {
    play(40);
    ASSERT_NE(BaseUI::current(), nullptr);
    EXPECT_EQ(testsupport::screenFaults(BaseUI::current()->root()), "");

    // The name: the whole of it in its label, what shows of it short of the VIP button.
    engine::Label* name = label("txt_userName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), kName);
    const Rect vip = drawn(hud("btn_vip/btn_vip"));
    const Rect shown = drawn(name);
    ASSERT_GT(shown.size.width, 100) << "the name shows";
    EXPECT_LE(shown.maxX(), vip.minX()) << "the name runs under VIP";

    // The level beside the camp badge, not on it.
    EXPECT_FALSE(textOf(label("txt_user_lvl")).intersects(drawn(hud("zhenying")))) << "the level lies on the camp badge";

    // Each amount whole, on one line within its box, on none of the three pictures.
    struct Amount {
        const char* label;
        std::string reads;
    };
    const Amount amounts[] = {
        {"txt_gold", "9223372036854775K"},
        {"txt_oil", "2147483647/120"},
        {"txt_gem", "2147483K"},
        {"txt_fighting_capacity", "Power: 2147483647"},
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.label);
        engine::Label* l = label(a.label);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->string(), a.reads);
        EXPECT_EQ(l->lines().size(), 1u);
        EXPECT_TRUE(within(textOf(l), boxOf(l)));
        for (const char* picture : {"oil_btn", "gold_btn", "gem_btn", "btn_vip/btn_vip"})
            EXPECT_FALSE(textOf(l).intersects(drawn(hud(picture)))) << "on " << picture;
    }
    // The ticker strip stands clear of the award button, which waits for the sample player.
    engine::Node* award = hud("btn_award_center/btn", "topRight");
    ASSERT_TRUE(award && award->isVisibleInTree());
    EXPECT_FALSE(drawn(hud("huadong")).intersects(drawn(award)));
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, HudLiveSizeTest, ::testing::Values(1136.f, 960.f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

class HudMenuTest : public HudLiveSizeTest {};

// The menu and its function group folded out, with the events' grid out too: every building's name
// plate stays to be read, at the window's default size and on the 960-wide screen, where the
// buildings reach to 100 points from its right edge; at the default size the menu leaves the whole
// of every building to be seen. Nothing of the menu lies on the grid's icons.
TEST_P(HudMenuTest, TheFoldedOutMenuLeavesEveryBuildingsNameAndTheEventsToBeRead) {
    play(10);
    tap(hud("btn_limt_active/btn"));
    tap(hud("sys_btn/open_btn/btn", "bottomRight"));
    play(30);
    BaseUI* ui = BaseUI::current();
    ASSERT_TRUE(ui->menuOpen() && ui->functionOpen());
    ASSERT_GE(BaseUI::activityList().size(), 15u) << "three rows of the sample player's events";
    ASSERT_TRUE(hud("list_bg3")->isVisibleInTree()) << "the grid is out";

    // The grid is a drop-down opened over the harbour: what it covers is its own.
    std::vector<engine::Node*> grid;
    for (const char* bg : {"list_bg", "list_bg2", "list_bg3"}) grid.push_back(hud(bg));
    for (const BaseUI::ActivityIcon& icon : BaseUI::activityIcons()) grid.push_back(hud(icon.widget));
    EXPECT_EQ(testsupport::screenFaults(nullptr, grid), "");

    std::vector<Rect> menu;
    for (const char* item : {"sys_btn/bg", "sys_btn/bag_btn", "sys_btn/medal_btn", "sys_btn/friends_btn",
                             "sys_btn/supply_btn", "sys_btn/tj_btn", "sys_btn/gongneng_btn", "gongneng_btn/bg",
                             "gongneng_btn/mail_btn", "gongneng_btn/gl_btn", "gongneng_btn/sys_btn"}) {
        menu.push_back(drawn(hud(item, "bottomRight")));
        ASSERT_GT(menu.back().size.width, 0) << item;
    }
    const bool wide = GetParam() >= 1136;
    for (const auto& [id, view] : BaseScene::getBuildingList()) {
        SCOPED_TRACE(id);
        const Rect plate = drawn(view->dio()->getChildByName("name_plate"));
        ASSERT_GT(plate.size.width, 0);
        for (const Rect& m : menu) {
            EXPECT_FALSE(m.intersects(plate));
            if (wide) {
                EXPECT_FALSE(m.intersects(drawn(view->dio())));
            }
        }
    }
    for (engine::Node* cell : grid) {
        if (!cell->isVisibleInTree()) continue;
        for (const Rect& m : menu) EXPECT_FALSE(m.intersects(drawn(cell))) << cell->name();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, HudMenuTest, ::testing::Values(1136.f, 960.f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
