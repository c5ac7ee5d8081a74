// The recharge and VIP screens of the running client against the stand-in: the recharge screen's
// packs and header from the harbour, a settled purchase rebuilding it with the first-charge
// notice, the VIP browser's levels and gift bags, the gift-bag contents of a used VIP bag, and
// the month card's claim.

#include "channels/channel_env.h"

#include "ChannelReplies.h"
#include "channels/CashDataLib.h"
#include "channels/MonthCardPanel.h"
#include "channels/VipBagOpenPanel.h"
#include "channels/VipIntroducePanel.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "medals/DecorationInfoPanel.h"
#include "parts/PartsDetailPanel.h"
#include "player/BagPanel.h"
#include "player/PlayerOptData.h"

#include <map>
#include <string>

namespace {

using channeltest::ChannelTest;

class RechargeTest : public ChannelTest {
protected:
    int channel() const override { return 1; }
    void SetUp() override {
        ChannelTest::SetUp();
        player()["totalbuy"] = 1500;
        player()["firstrechargelist"] = {3};
    }
    static engine::Node* in(engine::Node* root, std::string_view name) { return toolkit::findWidget(root, name); }
    static std::string textIn(engine::Node* root, std::string_view name) { return labelText(in(root, name)); }
    static std::vector<int> cardIds() {
        std::vector<int> out;
        for (const auto& c : VipPayPanel::instance()->cards()) out.push_back(c->tag());
        return out;
    }
    static engine::Node* visibleChildOf(std::string_view holder) {
        engine::Node* h = panelWidget(holder);
        if (!h) return nullptr;
        engine::Node* shown = nullptr;
        for (const auto& c : h->children())
            if (c->isVisible()) {
                if (shown) return nullptr;
                shown = c.get();
            }
        return shown;
    }
};

TEST_F(RechargeTest, TheDiamondButtonOpensThePacksWithTheirBadgesBonusesAndTheVipProgress) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    EXPECT_EQ(topLayout(), "panel_vip_pay");
    // Highest id first; the other month-card rows (8, 9) have no card outside the iOS stores.
    EXPECT_EQ(cardIds(), (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
    // The cards are ordered; the pack table keeps position n for pack n.
    const std::vector<CashRow>& table = CashDataLib::getData();
    ASSERT_EQ(table.size(), 9u);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].id, static_cast<int>(i) + 1) << "position " << i + 1;
    struct Badge {
        int pack;
        bool hot, recommended;
    };
    for (const Badge& b : {Badge{1, false, false}, {2, true, false}, {4, false, true}, {6, false, true}}) {
        SCOPED_TRACE(b.pack);
        EXPECT_EQ(toolkit::findWidget(card(b.pack), "hot")->isVisible(), b.hot);
        EXPECT_EQ(toolkit::findWidget(card(b.pack), "tuijian")->isVisible(), b.recommended);
    }
    // Pack 1, never bought: the first-recharge line alone, one line below the title.
    engine::Node* first = in(card(1), "txt_first_get");
    EXPECT_TRUE(first->isVisible());
    EXPECT_FLOAT_EQ(first->position().y, -20);
    EXPECT_FALSE(in(card(1), "txt_active_get")->isVisible());
    EXPECT_EQ(textIn(card(1), "txt_price"), "6" + lang("panel_vippay_yuan"));
    // Pack 3, bought before: no bonus line; its title sits in the middle.
    EXPECT_FALSE(in(card(3), "txt_first_get")->isVisible());
    EXPECT_FALSE(in(card(3), "txt_active_get")->isVisible());
    EXPECT_FLOAT_EQ(in(card(3), "txt_name")->position().y, 5);
    // The month card's lines.
    EXPECT_TRUE(in(card(7), "txt_first_get")->isVisible());
    // VIP 3 with 1500 of the 2000 that VIP 4 needs.
    EXPECT_EQ(textIn(panelWidget("slider"), "txt_slider"), "1500/2000");
    EXPECT_EQ(labelText(panelWidget("txt_money")), "500");
    ASSERT_NE(visibleChildOf("vip_lvl"), nullptr);
    EXPECT_EQ(visibleChildOf("vip_lvl")->name(), "vip4");
    EXPECT_EQ(visibleChildOf("vip_title")->name(), "vip3");
    // The own channel sells through no SDK: a tap starts nothing.
    platform::HostBridge::clearCalls();
    tap(card(6));
    EXPECT_TRUE(platform::HostBridge::calls().empty());
    // Its VIP button leads to the level browser.
    tap(toolkit::findWidget(panelWidget("btn_red"), "btn"));
    EXPECT_EQ(VipPayPanel::instance(), nullptr);
    EXPECT_NE(VipIntroducePanel::instance(), nullptr);
}

TEST_F(RechargeTest, ASettledPurchaseRebuildsTheScreenAndShowsTheFirstChargeNotice) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    const int cash = PlayerOptData::getCash();
    standin::creditRecharge(game(), 1);
    ASSERT_TRUE(playUntil([] { return FirstChargeAlert::instance() != nullptr; })) << "the first-charge notice";
    EXPECT_EQ(FirstChargeAlert::instance()->packId(), 1);
    EXPECT_EQ(PlayerOptData::getCash(), cash + 120);
    ASSERT_NE(VipPayPanel::instance(), nullptr) << "rebuilt, not closed";
    EXPECT_FALSE(in(card(1), "txt_first_get")->isVisible()) << "pack 1 now counts as bought";
    EXPECT_EQ(textIn(VipPayPanel::instance()->layout(), "txt_slider"), "1560/2000");
    // The notice lies over the rebuilt screen and closes by its button.
    EXPECT_EQ(topLayout(), "alert_first_charge");
    tap(toolkit::findWidget(panelWidget("btn_ok"), "btn_red"));
    play(5);
    EXPECT_EQ(FirstChargeAlert::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_vip_pay");
}

TEST_F(RechargeTest, TheVipButtonBrowsesTheLevelsWithTheirPrivilegesAndGiftBags) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topLeft", "btn_vip/btn_vip"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; }));
    play(5);
    VipIntroducePanel* v = VipIntroducePanel::instance();
    EXPECT_EQ(v->browsed(), 3);
    EXPECT_EQ(labelText(panelWidget("privilege")), Config_LocaleText::lang("panel_vipintroduce_txt_vip_comment_2", 3));
    // Gift 4 of VIP 3 has four rows: four slots shown, the rest hidden; the VIP bag shines.
    auto slotShown = [](int n) { return visible(toolkit::findWidget(panelWidget("items"), "item" + std::to_string(n))); };
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(slotShown(n), n <= 4) << n;
    ASSERT_NE(named("shine", panelWidget("items")), nullptr);
    EXPECT_EQ(named("shine", panelWidget("items"))->numberOfRunningActions(), 1) << "the shine loops";
    // The privilege text: one orange bullet, white runs and coloured spans.
    ASSERT_TRUE(v->privileges());
    EXPECT_FALSE(v->privileges()->labelList().empty());
    auto* gobuy = toolkit::findWidget<engine::Button>(panelWidget("btn_gobuy"), "btn");
    EXPECT_TRUE(gobuy->isEnabled());
    // Paging up (the arrow picture of paging down, turned): above the player's own level the
    // shop's VIP goods are out of reach.
    EXPECT_FLOAT_EQ(panelWidget("btn_right")->rotation(), 180.0f);
    EXPECT_FLOAT_EQ(panelWidget("btn_left")->rotation(), 0.0f);
    tap(panelWidget("btn_right"));
    EXPECT_EQ(v->browsed(), 4);
    EXPECT_FALSE(gobuy->isEnabled());
    ASSERT_NE(gobuy->spriteFrame(), nullptr);
    EXPECT_EQ(gobuy->spriteFrame()->name, "vip_privilege_recharge_gray_btn.png") << "the grey picture";
    for (int i = 0; i < 11; ++i) tap(panelWidget("btn_right"));
    EXPECT_EQ(v->browsed(), 15);
    EXPECT_FALSE(visible(panelWidget("btn_right"))) << "no level above the top";
    // The top bag's medal and part open their cards to look at only.
    auto slotImg = [](int n) {
        return toolkit::findWidget(toolkit::findWidget(panelWidget("items"), "item" + std::to_string(n)), "item_img");
    };
    tap(slotImg(7));
    ASSERT_NE(DecorationInfoPanel::instance(), nullptr);
    DecorationInfoPanel::instance()->closePanel();
    tap(slotImg(8));
    ASSERT_NE(PartsDetailPanel::instance(), nullptr);
    PartsDetailPanel::instance()->closePanel();
    for (int i = 0; i < 15; ++i) tap(panelWidget("btn_left"));
    EXPECT_EQ(v->browsed(), 0);
    EXPECT_FALSE(visible(panelWidget("btn_left")));
    // The recharge button leads to the recharge screen.
    tap(toolkit::findWidget(panelWidget("btn_red"), "btn"));
    play(5);
    EXPECT_EQ(VipIntroducePanel::instance(), nullptr);
    EXPECT_NE(VipPayPanel::instance(), nullptr);
}

// The top VIP level, 15, whose bar has no level above it to fill towards.
class RechargeTopVipTest : public RechargeTest {
protected:
    void SetUp() override {
        RechargeTest::SetUp();
        player()["viplevel"] = 15;
        player()["totalbuy"] = 160000;
    }
};

TEST_F(RechargeTopVipTest, TheFullBarSaysTheTopIsReachedNotARemouldsWord) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    const std::string shown = textIn(panelWidget("slider"), "txt_slider");
    EXPECT_EQ(shown, lang("panel_Shiptransform_txt_max"));
    EXPECT_EQ(shown.find("emould"), std::string::npos) << shown;
    EXPECT_FALSE(panelWidget("txt_money")->isVisible());
}

// The client's table texts with VIP 3's privileges (the player's own level) replaced.
class RechargePrivilegesTest : public RechargeTest {
protected:
    virtual std::string privileges() const = 0;
    void beforeLaunch() override {
        RechargeTest::beforeLaunch();
        replaceConfigText("Config_vip_10_3", privileges());
    }
    VipIntroducePanel* openBrowser() {
        tap(hud("topLeft", "btn_vip/btn_vip"));
        EXPECT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; }));
        play(5);
        return VipIntroducePanel::instance();
    }
};

// Colour spans whose six characters are no colour: a sign, a blank, "0x", a letter that is no hex
// digit.
class RechargeOddColourTest : public RechargePrivilegesTest {
protected:
    std::string privileges() const override {
        return "\xE2\x80\xA2 #+5CED2plus# # 5CED2blank# #0x12abhex# #5CED2Gjunk# #5CED2Fgreen#";
    }
};

TEST_F(RechargeOddColourTest, APrivilegeSpanTakesOnlySixHexDigitsAsItsColour) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    VipIntroducePanel* v = openBrowser();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->browsed(), 3);
    ASSERT_TRUE(v->privileges());
    std::map<std::string, engine::Color3B> runs;
    for (const auto& l : v->privileges()->labelList()) runs[l->string()] = l->color();
    constexpr engine::Color3B white{255, 255, 255};
    const std::pair<const char*, engine::Color3B> spans[] = {
        {"plus", white}, {"blank", white}, {"hex", white}, {"junk", white}, {"green", {0x5C, 0xED, 0x2F}}};
    for (const auto& [span, colour] : spans) {
        ASSERT_TRUE(runs.count(span)) << span;
        EXPECT_EQ(runs[span], colour) << span;
    }
}

// Privileges of twenty lines, more than the text's box holds.
class RechargeLongPrivilegesTest : public RechargePrivilegesTest {
protected:
    std::string privileges() const override {
        std::string text;
        for (int i = 1; i <= 20; ++i)
            text += (i > 1 ? "\\n" : "") + std::string("\xE2\x80\xA2 Privilege #FFCC00") + std::to_string(i) + "# of the level";
        return text;
    }
};

TEST_F(RechargeLongPrivilegesTest, ALongPrivilegeTextIsDraggedUpToItsLastLine) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    VipIntroducePanel* v = openBrowser();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->privileges());
    auto* region = dynamic_cast<engine::ClippingNode*>(panelWidget("huadong")->parent());
    ASSERT_NE(region, nullptr) << "the text stands in a clipped list";
    const engine::Rect shown = region->worldClippingRegion();
    const auto& labels = v->privileges()->labelList();
    ASSERT_GT(labels.size(), 20u);
    engine::Label* first = labels.front().get();
    engine::Label* last = labels.back().get();
    EXPECT_TRUE(shown.containsPoint(testsupport::boxCentre(first)));
    EXPECT_LT(last->cascadeBoundingBox().maxY(), shown.minY()) << "the last line starts out of sight";
    // The player's finger pushes the text up from the middle of its box.
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 from{shown.midX(), shown.midY()};
    touch.began(from);
    for (int i = 1; i <= 20; ++i) touch.moved({from.x, from.y + 20.f * static_cast<float>(i)});
    touch.ended({from.x, from.y + 400});
    play(60);
    const engine::Rect end = last->cascadeBoundingBox();
    EXPECT_GE(end.minY(), shown.minY());
    EXPECT_LE(end.maxY(), shown.maxY());
    EXPECT_GT(first->cascadeBoundingBox().minY(), shown.maxY()) << "the first line went up out of sight";
    // Paging shows the next level's text from its top.
    tap(panelWidget("btn_left"));
    ASSERT_EQ(v->browsed(), 2);
    EXPECT_TRUE(shown.containsPoint(testsupport::boxCentre(v->privileges()->labelList().front().get())));
}

class MonthCardTest : public RechargeTest {
protected:
    void SetUp() override {
        RechargeTest::SetUp();
        player()["monthcardid"] = 7;
        player()["monthcarddate"] = 12;
        player()["monthcardreceived"] = false;
    }
};

TEST_F(MonthCardTest, TheClaimMarksTheDayAndHidesTheButton) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topRight", "btn_month/btn"));
    ASSERT_TRUE(playUntil([] { return MonthCardPanel::instance() != nullptr; }));
    play(5);
    EXPECT_EQ(labelText(panelWidget("time")), Config_LocaleText::lang("panel_month_card_time", 12));
    EXPECT_EQ(labelText(panelWidget("money")), Config_LocaleText::lang("panel_month_card_money", 100));
    EXPECT_FALSE(visible(panelWidget("hav_flag")));
    tap(toolkit::findWidget(panelWidget("btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getMonthCardGet(); })) << "the claim answer";
    EXPECT_EQ(received("DceMonthCard"), 1);
    EXPECT_FALSE(visible(panelWidget("btn")));
    EXPECT_TRUE(visible(panelWidget("hav_flag")));
    EXPECT_EQ(labelText(panelWidget("hav_flag")), lang("panel_month_card_gotten"));
}

// An answer without its result reads as result 0: the day counts as claimed.
class MonthCardNoResTest : public MonthCardTest {
protected:
    void SetUp() override {
        MonthCardTest::SetUp();
        scenario()["channels"] = {{"monthCardNoRes", true}};
    }
};

TEST_F(MonthCardNoResTest, AClaimAnswerWithoutResCountsAsClaimed) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topRight", "btn_month/btn"));
    ASSERT_TRUE(playUntil([] { return MonthCardPanel::instance() != nullptr; }));
    play(5);
    tap(toolkit::findWidget(panelWidget("btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getMonthCardGet(); })) << "the claim answer";
    EXPECT_EQ(received("DceMonthCard"), 1);
    EXPECT_FALSE(visible(panelWidget("btn")));
    EXPECT_TRUE(visible(panelWidget("hav_flag")));
    EXPECT_EQ(labelText(panelWidget("hav_flag")), lang("panel_month_card_gotten"));
}

// A claim the server refuses counts for nothing: the day stays unclaimed, the button stays.
class MonthCardRefusedTest : public MonthCardTest {
protected:
    void SetUp() override {
        MonthCardTest::SetUp();
        scenario()["channels"] = {{"monthCardRefuse", 2}};
    }
};

TEST_F(MonthCardRefusedTest, ARefusedClaimIsNotCountedAsClaimed) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topRight", "btn_month/btn"));
    ASSERT_TRUE(playUntil([] { return MonthCardPanel::instance() != nullptr; }));
    play(5);
    const int cash = PlayerOptData::getCash();
    tap(toolkit::findWidget(panelWidget("btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return platform::Log::count("standin: -> DseMonthCard") == 1; })) << "the refusal";
    play(10);
    EXPECT_FALSE(PlayerOptData::getMonthCardGet());
    EXPECT_TRUE(visible(panelWidget("btn")));
    EXPECT_FALSE(visible(panelWidget("hav_flag")));
    EXPECT_EQ(PlayerOptData::getCash(), cash);
}

}  // namespace
