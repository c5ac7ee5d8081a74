// The captain hall from the harbour's command centre: its tabs, the per-second countdowns and
// counters, the four recruit buttons with free claims, tokens and the two popups, the recruit
// animations run on the test clock to their result popups, and the result toasts.

#include "captains_env.h"

#include "captains/JianXhangSpyPanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangOpenOnePanel.h"
#include "captains/JianZhangOpenTenPanel.h"
#include "captains/JianZhangShopPanel.h"
#include "frame/Toasts.h"

namespace {

using namespace captainstest;

class HallTest : public CaptainsEnv {
protected:
    engine::Node* kindButton(const char* group, const char* button) { return hallNode("panel_zhaomu", group) ? find(hallNode("panel_zhaomu", group), button) : nullptr; }
    void recruitTap(const char* group, const char* button) { tap(kindButton(group, button)); }
    engine::Node* down(const char* name) { return find(hallNode("panel_zhaomu", "down"), name); }
};

TEST_F(HallTest, TheCommandCentreOpensTheHallOnTheRecruitTabAndTabsSwitch) {
    openHall({{GRANT, 12, 2}});
    EXPECT_EQ(hall()->tab(), JianzhangPanel::RECRUIT);
    EXPECT_TRUE(shown(find(hall()->layout(), "panel_zhaomu")));
    EXPECT_FALSE(shown(find(hall()->layout(), "huadong")));
    auto* recruitTab = toolkit::findWidget<engine::Button>(find(hall()->layout(), "btn_zhaomu"), "btn");
    EXPECT_FALSE(recruitTab->isEnabled());
    tap(hall()->layout(), "btn_jianzhang", "btn");
    EXPECT_EQ(hall()->tab(), JianzhangPanel::ROSTER);
    EXPECT_TRUE(recruitTab->isEnabled());
    EXPECT_TRUE(shown(find(hall()->layout(), "panel_wode")));
    EXPECT_FALSE(shown(find(hall()->layout(), "panel_zhaomu")));
    // A second open while one is open changes nothing; after closing the hall opens on recruit.
    JianZhangSystem::Open() = true;
    sendData();
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    hall()->closePanel();
    BasePanel::flushClosed();
    JianZhangSystem::openHall();
    sendData();
    ASSERT_NE(hall(), nullptr);
    EXPECT_EQ(hall()->tab(), JianzhangPanel::RECRUIT);
}

TEST_F(HallTest, TheCountdownsFollowTheServerClockAndTheNewestRecord) {
    openHall();
    const int cd2 = CaptainRecruitDataLib::getDataBtId(2)->cd;
    const int cd3 = CaptainRecruitDataLib::getDataBtId(3)->cd;
    const std::int64_t now = 1767225600;
    PlayerOptData::setServerTime(now - 1);  // the tick adds the second
    sendData(5000, 200, 0, static_cast<int>(now - cd2 + 1), static_cast<int>(now - cd3));
    givenBag({{ORDINARY_TOKEN, 3}, {MID_TOKEN, 1}, {MID_FREE, 2}, {SENIOR_FREE, 1}});
    tick();
    // One second short of the intermediate cool-down; the senior one has run out exactly.
    EXPECT_EQ(text(down("comment_3")), "00:00:01" + lang("panel_jianzhang_up_comment_2"));
    EXPECT_TRUE(shown(down("comment_3")));
    EXPECT_FALSE(shown(down("comment_4")));
    EXPECT_FALSE(JianzhangPanel::intermediateFree());
    EXPECT_TRUE(JianzhangPanel::seniorFree());
    EXPECT_EQ(text(find(kindButton("btn_gaoji", "btn_red"), "txt_name")), lang("panel_jianzhang_btn_9"));
    EXPECT_EQ(text(down("comment_2")), "3");
    EXPECT_EQ(text(down("2_txt")), "3");  // bought and free tokens together
    EXPECT_EQ(text(down("3_txt")), "1");
    EXPECT_EQ(text(down("comment_6")), "0");

    // A record with an older claim, no second hall: 100 hours show three hour digits.
    sendData(5000, 200, 0, static_cast<int>(now - cd2 - 10), static_cast<int>(now + 1 + 360000 - cd3));
    tick();
    EXPECT_TRUE(JianzhangPanel::intermediateFree());
    EXPECT_EQ(text(down("comment_4")).substr(0, 10), "100:00:00 ");
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

TEST_F(HallTest, RecruitButtonsClaimFreeRecruitsSpendTokensOrOpenThePopups) {
    openHall();
    const std::int64_t now = 1767225600;
    PlayerOptData::setServerTime(now);
    sendData(5000, 200, 0, static_cast<int>(now), static_cast<int>(now));  // nothing free
    tick();
    // Ordinary and ace go out with no tokens held.
    for (const auto& [group, button, kind] : {std::tuple{"btn_putong", "btn_blue", 1}, std::tuple{"btn_wangpai", "btn_blue", 4}}) {
        recruitTap(group, button);
        const auto req = lastSent<DceRecruitCaptain>("DceRecruitCaptain");
        EXPECT_EQ(req.id(), kind);
        EXPECT_EQ(req.mode(), 1);
        EXPECT_EQ(JianZhangSystem::ZhaoMuType(), kind);
        EXPECT_NE(LoadingFrame::overlay(), nullptr);
        sendRecruit(2, {}, {});
        EXPECT_EQ(lastToast(), lang(kind == 1 ? "panel_jianzhang_BuyRecruitItem_wind_5" : "panel_jianzhang_BuyRecruitItem_wind_6"));
        EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    }
    // Intermediate without tokens: the purchase popup, nothing sent; with one token: a recruit.
    recruitTap("btn_zhongji", "btn_blue");
    EXPECT_TRUE(sentNames().empty());
    ASSERT_NE(JianXhangSpyPanel::instance(), nullptr);
    JianXhangSpyPanel::open();  // already open: unchanged
    EXPECT_EQ(topLayout(), "panel_jianzhang_spy");
    JianXhangSpyPanel::instance()->closePanel();
    givenBag({{MID_FREE, 1}, {SENIOR_TOKEN, 5}});
    recruitTap("btn_zhongji", "btn_blue");
    EXPECT_EQ(lastSent<DceRecruitCaptain>("DceRecruitCaptain").id(), 2);
    sendRecruit(1, {}, {});
    // Senior while not free opens the senior popup even with tokens held.
    recruitTap("btn_gaoji", "btn_red");
    EXPECT_TRUE(sentNames().empty());
    ASSERT_NE(JianZhangShopPanel::instance(), nullptr);
    JianZhangShopPanel::instance()->closePanel();

    // Both free now: the claims go out, tokens or not, and their toasts name them.
    sendData(5000, 200, 0, 0, 0);
    tick();
    recruitTap("btn_zhongji", "btn_blue");
    auto claim = lastSent<DceBuyRecruitItem>("DceBuyRecruitItem");
    EXPECT_EQ(claim.id(), 1);
    EXPECT_EQ(claim.mode(), 1);
    EXPECT_EQ(JianzhangPanel::pendingFreeClaim(), 1);
    reply<DseBuyRecruitItem>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_RecruitCaptain_wind_6"));
    EXPECT_FALSE(JianzhangPanel::pendingFreeClaim());
    recruitTap("btn_gaoji", "btn_red");
    EXPECT_EQ(lastSent<DceBuyRecruitItem>("DceBuyRecruitItem").id(), 2);
    // A refusal leaves the claim pending: only a granted claim ends it.
    reply<DseBuyRecruitItem>(2);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_RecruitCaptain_wind_3"));
    EXPECT_EQ(JianzhangPanel::pendingFreeClaim(), 2);
    reply<DseBuyRecruitItem>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_RecruitCaptain_wind_7"));
    EXPECT_FALSE(JianzhangPanel::pendingFreeClaim());
    // With no claim pending, a granted answer is a purchase.
    reply<DseBuyRecruitItem>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_RecruitCaptain_wind_1"));
}

// The overlay's time-out ends the wait, not the claim: an answer that comes later still names it.
TEST_F(HallTest, AClaimAnsweredAfterTheOverlaysTimeOutIsNamedAsTheClaim) {
    openHall();
    sendData(5000, 200, 0, 0, 0);
    tick();
    for (const auto& [group, button, claim, toast] :
         {std::tuple{"btn_zhongji", "btn_blue", 1, "panel_jianzhang_RecruitCaptain_wind_6"},
          std::tuple{"btn_gaoji", "btn_red", 2, "panel_jianzhang_RecruitCaptain_wind_7"}}) {
        SCOPED_TRACE(group);
        recruitTap(group, button);
        ASSERT_EQ(JianzhangPanel::pendingFreeClaim(), claim);
        for (int i = 0; i < 11; ++i) tick();
        EXPECT_EQ(LoadingFrame::overlay(), nullptr);
        EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
        EXPECT_EQ(JianzhangPanel::pendingFreeClaim(), claim);
        reply<DseBuyRecruitItem>(0);
        EXPECT_EQ(lastToast(), lang(toast));
        EXPECT_FALSE(JianzhangPanel::pendingFreeClaim());
    }
}

TEST_F(HallTest, OneRecruitPlaysItsAnimationThenShowsTheCaptain) {
    openHall({{GRANT, 12, 2}});
    givenBag({{ORDINARY_TOKEN, 4}});
    recruitTap("btn_putong", "btn_blue");
    sentNames();
    sendRecruit(0, {VEHL}, {false});
    // The animation holds every touch under the overlay; the card grows out of Germany.
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(hall()->twinkling());
    engine::Node* spiral = hall()->layout()->getChildByName("recruit_spiral");
    ASSERT_NE(spiral, nullptr);
    EXPECT_TRUE(spiral->isVisible());
    seconds(1.0);
    EXPECT_LT(spiral->scaleX(), 0.1f);
    EXPECT_EQ(JianZhangOpenOnePanel::instance(), nullptr);
    // The reply was read up to a tenth of a second ago: 1.85 s in, the card shows.
    seconds(0.75);
    engine::Node* card = find(hall()->layout(), "item");
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(text(find(card, "txt_name")), CaptainDataLib::getDataBtId(VEHL)->name);
    seconds(0.2);
    ASSERT_NE(JianZhangOpenOnePanel::instance(), nullptr);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_TRUE(hall()->twinkling());
    EXPECT_FALSE(card->isVisible());
    engine::Node* popup = JianZhangOpenOnePanel::instance()->layout();
    EXPECT_FALSE(shown(find(popup, "txt_own")));
    EXPECT_EQ(text(find(popup, "txt_gem")), "X4");  // the popup reads the bag as it opens
    EXPECT_EQ(text(find(popup, "comment_1")), lang("panel_jianzhang_open_one_comment_5"));

    // Again: closes and recruits the same kind; the next reply replays from the start.
    tap(popup, "btn_red", "btn_red");
    EXPECT_EQ(JianZhangOpenOnePanel::instance(), nullptr);
    EXPECT_EQ(lastSent<DceRecruitCaptain>("DceRecruitCaptain").id(), 1);
    sendRecruit(0, {GRANT}, {true});
    EXPECT_FLOAT_EQ(spiral->scaleX(), 1);
    EXPECT_EQ(spiral->position(), (engine::Vec2{0, 0}));
    seconds(2.0);
    ASSERT_NE(JianZhangOpenOnePanel::instance(), nullptr);
    popup = JianZhangOpenOnePanel::instance()->layout();
    EXPECT_TRUE(shown(find(popup, "txt_own")));
    EXPECT_EQ(text(find(popup, "txt_own")), lang("panel_jianzhang_open_one_comment_3", CaptainDataLib::getDataBtId(GRANT)->turnPiece));
    // Details: the card of the owned captain.
    tap(popup, "btn_lood", "btn_red");
    ASSERT_NE(JianZhangDetailPanel::instance(), nullptr);
}

TEST_F(HallTest, ACaptainOfItalyShowsNoFlightButItsResultStillOpens) {
    openHall();
    // Marco Vela is of country 6, which has no point on the map.
    sendRecruit(0, {4016}, {false});
    engine::Node* spiral = hall()->layout()->getChildByName("recruit_spiral");
    seconds(1.0);
    EXPECT_FLOAT_EQ(spiral->scaleX(), 1);
    seconds(0.75);
    EXPECT_NEAR(find(hall()->layout(), "item")->scaleX(), 0.01f, 1e-4);
    seconds(0.2);
    EXPECT_NE(JianZhangOpenOnePanel::instance(), nullptr);
}

TEST_F(HallTest, TenRecruitsFlySixSpiralsAndShowTenCardsSkippingUnknownIds) {
    openHall();
    givenBag({{SENIOR_TOKEN, 9}});
    recruitTap("btn_gaoji", "btn_red");
    ASSERT_NE(JianZhangShopPanel::instance(), nullptr);
    // Nine tokens are too few for ten: the purchase opens over the popup; one goes out.
    tap(find(find(top(), "10_choujiang"), "person_bg"));
    EXPECT_TRUE(sentNames().empty());
    ASSERT_NE(JianXhangSpyPanel::instance(), nullptr);
    JianXhangSpyPanel::instance()->closePanel();
    givenBag({{SENIOR_TOKEN, 9}, {SENIOR_FREE, 1}});
    tap(find(find(top(), "10_choujiang"), "person_bg"));
    const auto req = lastSent<DceRecruitCaptain>("DceRecruitCaptain");
    EXPECT_EQ(req.id(), 3);
    EXPECT_EQ(req.mode(), 2);

    std::vector<int> ids = {GRANT, VEHL, 5025, 5026, MOREAU, 4013, 4016, 4024, LENZ, 999};
    std::vector<bool> owned = {true, false, false, false, false, false, false, false, true, false};
    sendRecruit(0, ids, owned);
    EXPECT_EQ(JianZhangShopPanel::instance(), nullptr);  // every recruit answer closes it
    int spirals = 0;
    for (int i = 1; i <= 6; ++i) spirals += hall()->layout()->getChildByName("ten_spiral_" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(spirals, 6);
    seconds(1.95);
    EXPECT_EQ(hall()->layout()->getChildByName("ten_spiral_1"), nullptr);
    ASSERT_NE(JianZhangOpenTenPanel::instance(), nullptr);
    engine::Node* popup = JianZhangOpenTenPanel::instance()->layout();
    EXPECT_TRUE(shown(find(find(popup, "item_1"), "txt_suipian")));
    EXPECT_FALSE(shown(find(find(popup, "item_2"), "txt_suipian")));
    EXPECT_EQ(text(find(find(popup, "item_9"), "txt_name")), CaptainDataLib::getDataBtId(LENZ)->name);
    EXPECT_FALSE(shown(find(popup, "item_10")));  // an id the tables do not know stays hidden
    EXPECT_EQ(text(find(popup, "txt_gem")), "X10");
    // Ten more with ten tokens held sends the ten; with nine it opens the purchase.
    tap(popup, "btn_3", "btn_red");
    EXPECT_EQ(lastSent<DceRecruitCaptain>("DceRecruitCaptain").mode(), 2);
}

TEST_F(HallTest, ARefusedRecruitFromTheSeniorPopupClosesItAndRunsNoAnimation) {
    openHall();
    givenBag({{SENIOR_TOKEN, 1}});
    recruitTap("btn_gaoji", "btn_red");
    tap(find(find(top(), "1_choujiang"), "person_bg"));
    EXPECT_EQ(lastSent<DceRecruitCaptain>("DceRecruitCaptain").mode(), 1);
    sendRecruit(3, {}, {});
    EXPECT_EQ(JianZhangShopPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_BuyRecruitItem_wind_4"));
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    seconds(2.5);
    EXPECT_EQ(JianZhangOpenOnePanel::instance(), nullptr);
}

TEST_F(HallTest, TheTokenPurchaseOffersSendTheirIdsAndShowTheirPrices) {
    openHall();
    JianXhangSpyPanel::open();
    engine::Node* popup = top();
    // Ten senior tokens: priced 2520, worth ten single senior draws at 20000 gold each.
    engine::Node* ten = find(popup, "item_panel_3");
    EXPECT_EQ(shownText(find(ten, "text_1")), "Price 2520");
    EXPECT_EQ(shownText(find(ten, "text")), "Worth 200000 gold");
    EXPECT_TRUE(shown(find(ten, "zhekou")));
    EXPECT_FALSE(shown(find(find(popup, "item_panel_1"), "zhekou")));
    for (int i = 1; i <= 3; ++i) {
        tap(find(popup, "item_panel_" + std::to_string(i)));
        const auto req = lastSent<DceBuyRecruitItem>("DceBuyRecruitItem");
        EXPECT_EQ(req.id(), i);
        EXPECT_EQ(req.mode(), 2);
        reply<DseBuyRecruitItem>(0);
        EXPECT_EQ(lastToast(), lang("panel_jianzhang_RecruitCaptain_wind_1"));
    }
    EXPECT_NE(JianXhangSpyPanel::instance(), nullptr);  // stays open for the next
    // A release outside the offer restores it and sends nothing.
    auto& touch = engine::Director::instance().touchDispatcher();
    engine::Node* one = find(popup, "item_panel_1");
    touch.began(testsupport::boxCentre(one));
    EXPECT_FLOAT_EQ(one->scaleX(), 0.9f);
    touch.ended({5, 5});
    EXPECT_FLOAT_EQ(one->scaleX(), 1);
    EXPECT_TRUE(sentNames().empty());
}

}  // namespace
