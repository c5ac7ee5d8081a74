#include "support/ScreenEnv.h"

#include "frame/Config_LocaleText.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "player/WhereToGet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WhereToGetTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        auto& h = GetGoodFromPanel::hooks();
        h.playerLevel = [this] { return level; };
        h.pirateLineLevel = [] { return 30; };
        h.enterCampaign = [this](int type, int id) { sent.push_back("stages " + std::to_string(type) + " " + std::to_string(id)); };
        h.enterArena = [this] { sent.push_back("arena"); };
        h.enterMainWorld = [this] { sent.push_back("world"); };
        h.openShop = [this] { sent.push_back("shop"); };
        h.enterGuard = [this] { sent.push_back("guard"); };
        h.openPirateLine = [this] { sent.push_back("pirate"); };
        h.openPartsResolve = [this] { sent.push_back("parts"); };
    }
    struct Opener : BasePanel {
        Opener() : BasePanel("alert_frame") {}
    };
    int level = 24;
    std::vector<std::string> sent;
};

TEST_F(WhereToGetTest, OpeningAsksForStagesAndArenaAndShowsTheKindsRows) {
    ASSERT_NE(GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_TRAIN), nullptr);
    EXPECT_EQ(GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART), nullptr);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    EXPECT_EQ(sent, (std::vector<std::string>{"stages 3 0", "arena"}));
    EXPECT_EQ(text("comment_1"), lang("panel_get_goods_panel_txt_comment_3"));
    EXPECT_EQ(text("comment_2"), lang("panel_get_goods_panel_txt_comment_2"));
    EXPECT_EQ(text("btn_2", "txt_name"), lang("panel_get_goods_panel_txt_comment_7"));
}

TEST_F(WhereToGetTest, OilDefenceIsGatedAtLevel25) {
    auto* opener = new Opener();
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_JN, opener);
    sent.clear();
    tap("btn_1", "btn_red");
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("ui_main_function_scientific", 25));
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(sent.empty());

    level = 25;
    tap("btn_1", "btn_red");
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(BasePanel::Panel_Stack().empty());  // the opener went too
    EXPECT_EQ(sent, (std::vector<std::string>{"guard"}));
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::Two);
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    seconds(3.5);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
}

TEST_F(WhereToGetTest, ThePirateLineGateReadsItsStageAndTheShopLocksTouches) {
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_KJD);
    level = 29;
    tap("btn_1", "btn_red");
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
    tap("btn_2", "btn_red");  // the resolve view has no gate
    EXPECT_EQ(GetGoodFromPanel::instance(), nullptr);
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_EQ(sent.back(), "parts");
    SceneSystem::setAllTouchEnable(true);

    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART);
    tap("btn_1", "btn_red");
    EXPECT_EQ(sent.back(), "world");
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::One);
    frames(1);
}

}  // namespace
