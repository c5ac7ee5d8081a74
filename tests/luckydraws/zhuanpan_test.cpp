// The lucky wheel: every data reply opens the screen; the local refusals before a spin; the spin
// on the test clock to the prize's slot and its toast; a prize on none of the slots; the server's
// refusals.

#include "draws_env.h"

#include "frame/Constants.h"
#include "luckydraws/ZhuanPanSystem.h"
#include "luckydraws/ZhuanpanPanel.h"

namespace {

using namespace drawstest;
namespace C = Constants;

class ZhuanpanTest : public DrawsEnv {
protected:
    void openWheel(int recharge, std::vector<int> spun = {}) {
        ASSERT_NO_FATAL_FAILURE(tapIcon("btn_lucky"));
        EXPECT_EQ(sentNames(), std::vector<std::string>{"DceLuckyWheelActivityData"});
        EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::One);
        DseLuckyWheelActivityData m;
        m.set_rechargecounttoday(recharge);
        for (int w : spun) m.add_lotterylist(w);
        serverSends(m);
        ASSERT_NE(ZhuanpanPanel::instance(), nullptr);
        frames(12);
        EXPECT_FALSE(overlayUp());
    }
    void spinReply(int res, std::optional<std::tuple<int, int, int>> prize) {
        DseLuckyWheelActivity m;
        m.set_res(res);
        if (prize) addDrop(m.mutable_plist(), std::get<0>(*prize), std::get<1>(*prize), std::get<2>(*prize));
        serverSends(m);
    }
    void spin() { tap(ZhuanpanPanel::instance()->pointer()); }
    engine::Node* slot(int k) { return find(ZhuanpanPanel::instance()->getChild("zhuanpan_list"), "item_" + std::to_string(k)); }
};

TEST_F(ZhuanpanTest, ThresholdAndSpunWheelsAreRefusedBeforeAnyRequest) {
    ASSERT_NO_FATAL_FAILURE(openWheel(100, {3}));
    ZhuanpanPanel* p = ZhuanpanPanel::instance();
    // Bronze: ten slots of pool 20001, the first 5000 gold.
    EXPECT_EQ(p->dropid(), 20001);
    EXPECT_EQ(text(find(slot(1), "item_name")), "5000" + lang("panel_reward_txt_comment_1"));
    EXPECT_EQ(p->lit(), 1) << "the pointer rests on slot 1";
    // Exactly the threshold spins.
    spin();
    EXPECT_EQ(lastSent<DceLuckyWheelActivity>("DceLuckyWheelActivity").type(), 1);
    spinReply(1, std::nullopt);
    EXPECT_EQ(lastToast(), lang("panel_zhuanpan_txt_wind_1"));
    EXPECT_FALSE(overlayUp());
    // Silver needs 500.
    tap(find(p->getChild("btn_2"), "btn_type"));
    EXPECT_EQ(p->wheel(), 2);
    EXPECT_EQ(p->dropid(), 20002);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(find(p->getChild("btn_2"), "btn_type"))->isEnabled());
    EXPECT_EQ(dynamic_cast<engine::Button*>(find(p->getChild("btn_2"), "btn_type"))->spriteFrame()->name, "zhuanpan_btn_light.png");
    spin();
    EXPECT_EQ(lastToast(), lang("panel_zhuanpan_txt_wind_4"));
    EXPECT_TRUE(sentNames().empty());
    // Gold was spun today.
    tap(find(p->getChild("btn_3"), "btn_type"));
    spin();
    EXPECT_EQ(lastToast(), lang("panel_zhuanpan_txt_wind_2"));
    EXPECT_TRUE(sentNames().empty());
    // The server's other refusals.
    for (const auto& [res, key] : std::vector<std::pair<int, const char*>>{
             {2, "panel_zhuanpan_txt_wind_2"}, {3, "panel_zhuanpan_txt_wind_3"}, {4, "panel_zhuanpan_txt_wind_4"}, {9, "panel_zhuanpan_txt_wind_8"}}) {
        spinReply(res, std::nullopt);
        EXPECT_EQ(lastToast(), lang(key)) << res;
    }
}

TEST_F(ZhuanpanTest, TheSpinRunsTwelveTurnsAndStopsOnThePrizesSlot) {
    ASSERT_NO_FATAL_FAILURE(openWheel(600));
    ZhuanpanPanel* p = ZhuanpanPanel::instance();
    spin();
    sentNames();
    // Slot 3 of the bronze wheel: 20 diamonds.
    spinReply(0, std::tuple{C::DROP_TYPE_CASH, 0, 20});
    EXPECT_TRUE(p->spinning());
    seconds(4);
    EXPECT_TRUE(overlayUp()) << "no touch while the pointer turns";
    seconds(4.3);
    EXPECT_FALSE(p->spinning());
    EXPECT_FALSE(overlayUp());
    EXPECT_NEAR(p->pointer()->rotation(), 12 * 360 + 72, 0.01);
    frames(2);
    EXPECT_EQ(p->lit(), 3);
    EXPECT_EQ(lastToast(), lang("panel_zhuanpan_txt_wind_5") + "20" + lang("panel_reward_txt_comment_2"));

    // Switching wheels puts the pointer back on slot 1.
    tap(find(p->getChild("btn_2"), "btn_type"));
    frames(2);
    EXPECT_EQ(p->pointer()->rotation(), 0);
    EXPECT_EQ(p->lit(), 1);

    // An item with a count of 1 is announced with "*1"; here slot 1 of the silver wheel is gold.
    tap(find(p->getChild("btn_1"), "btn_type"));
    spin();
    spinReply(0, std::tuple{C::DROP_TYPE_ITEM, 1001, 1});
    seconds(8.3);
    EXPECT_EQ(p->lit(), 10);
    EXPECT_NE(lastToast().find("*1"), std::string::npos);
}

TEST_F(ZhuanpanTest, APrizeOnNoneOfTheSlotsIsAnnouncedWithoutASpin) {
    ASSERT_NO_FATAL_FAILURE(openWheel(600));
    ZhuanpanPanel* p = ZhuanpanPanel::instance();
    spin();
    spinReply(0, std::tuple{C::DROP_TYPE_ITEM, 1003, 3});
    EXPECT_FALSE(p->spinning());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(p->pointer()->rotation(), 0);
    EXPECT_NE(lastToast().find("*3"), std::string::npos);
}

TEST_F(ZhuanpanTest, TheHighlightFollowsTheSectorsOfThePointer) {
    const std::pair<float, int> cases[] = {{0, 1}, {18, 1}, {18.5f, 2}, {54, 2}, {54.5f, 3}, {342, 10}, {350, 1}, {-10, 1}, {720 + 36, 2}};
    for (const auto& [deg, slot] : cases) EXPECT_EQ(ZhuanpanPanel::slotOf(deg), slot) << deg;
}

}  // namespace
