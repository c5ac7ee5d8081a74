// The welfare centre's reward tabs as a player sees them on the desktop: the whole client in a real
// window against the in-process stand-in of the sample scenario (at noon in the server's zone, so
// the oil supply is open), the welfare centre opened from the harbour's button with a mouse click,
// and each reward tab chosen in the tab column; the saved frames show each tab drawn.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "frame/Config_LocaleText.h"
#include "engine/Label.h"
#include "support/ScreenEnv.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/List.h"
#include "welfare/ActivityPanel.h"

#include <algorithm>
#include <string>

namespace {

class WelfareTabsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    WelfareTabsDesktopTest() : HarbourDesktopEnv("velmora-welfare-tabs") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.time = 1798777800;  // 12:30 in the server's zone (UTC+8)
        scenario.zone = 8;
        scenario.player["level"] = 30;
        scenario.raw["welfare"]["record"]["buy_growup"] = true;
        scenario.raw["welfare"]["record"]["recv_growup_id"] = 1;
    }
    // The tab's row in the column, brought to the column's head when it is out of view, clicked.
    void chooseTab(int tab) {
        ActivityPanel* p = ActivityPanel::instance();
        ASSERT_NE(p, nullptr);
        const auto& v = p->visibleTabs();
        const auto it = std::find(v.begin(), v.end(), tab);
        ASSERT_NE(it, v.end()) << "tab " << tab;
        const int index = static_cast<int>(it - v.begin()) + 1;
        // Rows below the window come up one row at a time.
        for (int i = 0; i < 12; ++i) {
            ListItem* row = p->tabList()->getItemAt(index);
            if (row && centre(row->view().get()).y > 70) break;
            p->tabList()->rollListByindexForHead(1);
            play(10);
        }
        ListItem* row = p->tabList()->getItemAt(index);
        ASSERT_NE(row, nullptr) << "tab " << tab << " is not in view";
        click(row->view().get());
        play(20);
    }
};

TEST_F(WelfareTabsDesktopTest, EachRewardTabIsDrawnInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    const sdltest::Picture harbour = shot("0-harbour.png");
    click(ui->widget("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && !LoadingFrame::overlay(); })) << "the welfare centre";
    play(20);
    const std::pair<int, const char*> tabs[] = {{1, "1-first-charge.png"}, {2, "2-oil.png"},      {3, "3-vip.png"},
                                                {4, "4-open-server.png"},  {5, "5-sign-in.png"},   {7, "7-level.png"},
                                                {10, "10-growth-fund.png"}};
    sdltest::Picture before = harbour;
    for (const auto& [tab, file] : tabs) {
        ASSERT_NO_FATAL_FAILURE(chooseTab(tab));
        engine::Node* area = ActivityPanel::instance()->contentArea();
        ASSERT_FALSE(area->children().empty());
        const sdltest::Picture now = shot(file);
        // Nothing left undrawn; a black text shadow may fall on one sample.
        EXPECT_LE(sdltest::clearedSamples(now, 1136, 640), 1) << file;
        EXPECT_GT(changed(now, before, area->children().front()->cascadeBoundingBox(), 24), 20)
            << file << " draws its own content";
        before = now;
    }
}

}  // namespace

// At noon the barrels are what the player clicks: the supply is claimed, the tab shows the stamp
// and the toast, and the HUD's oil grows by the 60 the tab names.
TEST_F(WelfareTabsDesktopTest, ClickingTheBarrelsAtNoonBringsTheOilTheTabNames) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    click(ui->widget("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && !LoadingFrame::overlay(); })) << "the welfare centre";
    play(20);
    ASSERT_NO_FATAL_FAILURE(chooseTab(2));
    engine::Node* area = ActivityPanel::instance()->contentArea();
    ASSERT_FALSE(area->children().empty());
    engine::Node* tab = area->children().front().get();
    engine::Node* barrels = toolkit::findWidget(tab, "oil_img");
    ASSERT_TRUE(barrels && barrels->isVisibleInTree()) << "the supply's window is open";
    const std::string oil = dynamic_cast<engine::Label*>(ui->widget("topLeft", "txt_oil"))->string();
    const int before = std::stoi(oil);
    // The picture of the barrels inside the touchable group.
    click(toolkit::findWidget(barrels, "oil_img"));
    ASSERT_TRUE(playUntil([] { return testsupport::newestToast() == Config_LocaleText::lang("panel_reward_txt_window_0"); }))
        << "the claim's answer";
    play(40);  // the HUD's counters follow within a second
    shot("oil-claimed.png");
    tab = area->children().front().get();
    EXPECT_TRUE(toolkit::findWidget(tab, "hav_flag")->isVisibleInTree()) << "the claimed stamp";
    EXPECT_FALSE(toolkit::findWidget(tab, "oil_img")->isVisibleInTree());
    EXPECT_EQ(std::stoi(dynamic_cast<engine::Label*>(ui->widget("topLeft", "txt_oil"))->string()), before + 60);
}
