// The welfare controller in the running client against the stand-in: the deferred opening of the
// welfare centre and its pending refresh, each claim with its refusal, the monthly sign-in, the
// mystery shop's purchase and refresh.

#include "welfare_env.h"

#include <gtest/gtest.h>

namespace welfaretest {
namespace {

using Mode = ActivitySystem::Mode;

class WelfareControllerTest : public WelfareEnv {
protected:
    // 12:30 in the server's zone: the noon oil supply can be taken.
    long long serverTime() const override { return 1798777800; }
};

// With enough diamonds for the growth fund.
class WelfareControllerFundTest : public WelfareControllerTest {
protected:
    nlohmann::json player() const override {
        nlohmann::json p = WelfareControllerTest::player();
        p["cash"] = 5000;
        return p;
    }
};

TEST_F(WelfareControllerTest, ArmedWelfareDataOpensOnceThenAppliesThePendingRefresh) {
    ActivitySystem::setActivityPanelFlag(true, Mode::MonthSignIn);
    ActivitySystem::setRefreshFlag(99);
    SocketSender::ActivityData();
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); }));
    EXPECT_EQ(ActivityPanel::instance()->monthSignTake, 4);
    EXPECT_EQ(ActivitySystem::getRefreshFlag(), 0);
    EXPECT_FALSE(ActivitySystem::getActivityPanelFlag());
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the reply hides the overlay";

    // A second reply after the one arming opens nothing.
    ActivityPanel::closeActivityPanel();
    SocketSender::ActivityData();
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    play(10);
    EXPECT_FALSE(ActivityPanel::isopen());
    EXPECT_EQ(ActivitySystem::getCJZJCharge(), 0) << "the ship-model figures are kept from every reply";
}

TEST_F(WelfareControllerTest, SignInClaimShowsThePopupAndARepeatIsRefusedWithItsToast) {
    ASSERT_TRUE(openCentre());
    ActivitySystem::setActivityShowPanelFlag(true);
    ActivitySystem::setActivityShowPanelItemId(3);
    SocketSender::getActivityGift(3);
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; }));
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 3);
    EXPECT_FALSE(ActivitySystem::getActivityShowPanelFlag());
    ASSERT_TRUE(playUntil([] { return data() && data()->signin() == 3; })) << "the new record follows the claim";

    ActivityShowPanel::closeByOther();
    ActivitySystem::setActivityShowPanelFlag(true);
    SocketSender::getActivityGift(3);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_1")));
    EXPECT_FALSE(ActivitySystem::getActivityShowPanelFlag()) << "a refusal disarms the popup";
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
}

TEST_F(WelfareControllerTest, OilSupplyShowsTheToastNeverThePopup) {
    ASSERT_TRUE(openCentre());
    ActivitySystem::setActivityShowPanelFlag(true);
    SocketSender::getActivityGift(1);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_0")));
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_FALSE(ActivitySystem::getActivityShowPanelFlag());
    SocketSender::getActivityGift(1);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_1")));
}

// The player record that follows a monthly sign-in sets the same VIP level again: with the
// monthly sign-in built, that alone asks for the welfare data once more, which rebuild the tab.
TEST_F(WelfareControllerTest, APlayerRecordWhileTheMonthlySignInIsBuiltAsksForTheWelfareDataAgain) {
    ASSERT_TRUE(openCentre(Mode::MonthSignIn));
    const int before = sent("DceActivityData");
    ActivitySystem::setRefreshFlag(99);
    SocketSender::DceMonthSignTake(5);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << "the items-received popup";
    ASSERT_TRUE(playUntil([&] { return sent("DceActivityData") == before + 1; })) << "asked again, VIP level unchanged";
    EXPECT_TRUE(playUntil([] { return ActivitySystem::getRefreshFlag() == 0; })) << "the next data rebuilt the tab";
    play(10);
    EXPECT_EQ(sent("DceActivityData"), before + 1);
}

TEST_F(WelfareControllerFundTest, ClaimsWithTheirOwnToasts) {
    ASSERT_TRUE(openCentre());
    // Growth fund: bought, then refused as bought; its first step; a step out of order.
    SocketSender::getActivityGift(8);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_growup_window_0")));
    SocketSender::getActivityGift(8);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_growup_window_1")));
    SocketSender::getActivityGift(9, 1);
    EXPECT_TRUE(toasted(Config_LocaleText::lang("panel_reward_txt_growup_window_4", 0)));
    SocketSender::getActivityGift(9, 3);
    EXPECT_TRUE(toasted(lang("panel_reward_txt_growup_window_7")));
    // Mystery shop: the second good, then the same one sold out.
    SocketSender::getActivityGift(11, 1);
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice3")));
    ASSERT_TRUE(playUntil([] { return data() && data()->misteryshop().shoplist(1).hasbuy(); }));
    SocketSender::getActivityGift(11, 1);
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice5")));
}

// The one request prototype keeps the type of the claim before: a sign-in sends it again, and the
// server, which reads type only for the claims that name one, takes it as a sign-in.
TEST_F(WelfareControllerTest, AClaimWithoutASubChoiceSendsTheTypeOfTheOneBefore) {
    SocketSender::getActivityGift(11, 2);
    SocketSender::getActivityGift(3);
    const auto* sent = Transport::GetPkgAs<DceActivity>(ID_DceActivity);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->id(), 3);
    ASSERT_TRUE(sent->has_type());
    EXPECT_EQ(sent->type(), 2);
    ActivitySystem::setActivityShowPanelFlag(true);
    ActivitySystem::setActivityShowPanelItemId(3);
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the server took it as a sign-in";
}

TEST_F(WelfareControllerTest, MonthlySignInRefreshesItsTabAndShowsTheRewardThenRefusesARepeat) {
    ActivitySystem::setRefreshFlag(99);
    SocketSender::DceMonthSignTake(5);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << "the items-received popup";
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Own));
    EXPECT_TRUE(playUntil([] { return data()->monthsigntake() == 5; })) << "the new record follows the sign-in";
    BagChestOpenPanel::close();
    SocketSender::DceMonthSignTake(5);
    EXPECT_TRUE(toasted(lang("panel_monthSignIn_repeat")));
}

TEST_F(WelfareControllerTest, MysteryShopRefreshRebuildsItsTabWithTheNextDataAndRefusesWhenNothingPays) {
    ASSERT_TRUE(openCentre());
    SocketSender::getActivityGift(11, 0);
    ASSERT_TRUE(toasted(lang("panel_misteryShop_notice3")));
    ActivitySystem::setRefreshFlag(11);
    SocketSender::misteryShopRefresh();
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice1")));
    ASSERT_TRUE(playUntil([&] { return ActivitySystem::getRefreshFlag() == 0; })) << "the next data applied it";
    ASSERT_TRUE(playUntil([] { return data() && !data()->misteryshop().shoplist(0).hasbuy(); }));
    EXPECT_EQ(data()->misteryshop().freetimes(), 0);

    // The last 50 diamonds pay for the next one; then nothing is left to pay with.
    SocketSender::misteryShopRefresh();
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice1")));
    SocketSender::misteryShopRefresh();
    EXPECT_TRUE(toasted(lang("panel_misteryShop_notice2")));
}

}  // namespace
}  // namespace welfaretest
