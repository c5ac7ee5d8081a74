// The welfare controller's web requests in the running client against the stand-in's web
// service: the invitation record, binding a code, the points rewards and the diamond rebate with
// their refusals, and the QQ store reward.

#include "welfare_env.h"

#include "ReplyKit.h"
#include "WebService.h"
#include "frame/StartUp.h"
#include "login/LoginSystem.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityWeb.h"

#include "player.pb.h"

#include <gtest/gtest.h>

namespace welfaretest {
namespace {

// Runs the logged-in client against a local web service. Tests call ActivitySystem directly, wait
// until the exchange is over, then compare what the service received with the stored record, the
// toasts and the loading overlay.
class WelfareWebTest : public WelfareEnv {
protected:
    // The service starts first because its base address and port are needed below. If it gets no
    // port, the set-up ends before the client starts.
    void SetUp() override {
        ASSERT_GT(m_web.start(), 0);
        WelfareEnv::SetUp();
        // The addresses the version reply gives: the activity and pay hosts are the web service's.
        auto& g = StartUp::globals();
        // The three addresses differ in form: base() has no scheme and ends in a slash, ActiveURL
        // is a bare host and port, and PayURL carries the scheme.
        g.SERVER_ADDRESS = m_web.base();
        g.ActiveURL = "127.0.0.1:" + std::to_string(m_web.port());
        g.PayURL = "http://" + m_web.base();
        // The default channel for these tests. A test for another channel overwrites it in its own
        // body, after this set-up.
        g.LOGIN_CHANNEL = StartUp::QQ_AN_SERVER;
        platform::KeyValueStore::setString(std::string(StartUp::OPENID), "open-77");
    }
    // The client goes down while the service still answers, so a late request does not meet a
    // closed port.
    void TearDown() override {
        WelfareEnv::TearDown();
        m_web.stop();
    }
    // The count n is the total for the path since the service started, so a test's later fetches
    // pass 2, 3 and so on. A request logged by the service may still be unanswered in the client,
    // hence the second wait until nothing is pending.
    bool requested(const std::string& path, std::size_t n = 1) {
        return playUntil([&] { return m_web.requests(path).size() >= n; }) &&
               playUntil([] { return platform::Http::pending() == 0; });
    }
    standin::WebService m_web;
};

TEST_F(WelfareWebTest, FetchStoresTheRecordAndBuildsThePendingInvitationTab) {
    // Leaves a tab type waiting for the record. The fetch uses it up, which is why it reads as
    // nullopt below.
    ActivityPanel::setDataTypeForYQ(2);
    ActivitySystem::getBrothersCode();
    ASSERT_TRUE(requested("/inviteCode/get"));
    const auto req = m_web.requests("/inviteCode/get").front();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.param("uid"), IODefines::values().uid);
    EXPECT_EQ(req.param("openid"), "open-77");
    EXPECT_EQ(req.param("channel"), std::to_string(StartUp::QQ_AN_SERVER));
    const auto& r = ActivitySystem::getBrothersCodeData();
    EXPECT_EQ(r.BrothersCode, "VM7Q2K");
    EXPECT_EQ(r.score, 120);
    EXPECT_EQ(r.noObtainDiamond, 200);
    EXPECT_EQ(r.inviteNum, 3);
    EXPECT_EQ(ActivityPanel::getDataTypeForYQ(), std::nullopt);
    EXPECT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));

    // A points claim keeps the invited count; a second claim of the row and a row beyond the points are refused.
    ActivitySystem::getGoodByScore(2);
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_1")));
    EXPECT_EQ(ActivitySystem::getBrothersCodeData().scoreRewards, std::vector<int>{2});
    EXPECT_EQ(ActivitySystem::getBrothersCodeData().inviteNum, 3);
    ActivitySystem::getGoodByScore(2);
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_6")));
    // Row 3 asks for 500 points and the record has 120, so this refusal is about the score, while
    // the one before was about a row already in scoreRewards.
    ActivitySystem::getGoodByScore(3);
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_7")));
}

TEST_F(WelfareWebTest, FetchRefusalsShowTheirToastsAndStoreNothing) {
    struct Case {
        int code;
        int level;
        std::string toast;  // empty: none
    };
    // Code 23 is tried on both sides of level 10: silent at 9, a toast at 10. The silent case runs
    // first, since it expects no toast at all and one left by another case would spoil it.
    for (const Case& c : {Case{23, 9, ""}, Case{6, 25, "InvitationCodePanel_show_tips_2"},
                          Case{23, 10, "InvitationCodePanel_show_tips_3"}}) {
        m_web.activity().forceCode("/inviteCode/get", c.code);
        // On the server's record too: a player record that comes meanwhile repeats it.
        if (DseUserData* r = standin::recordOf(server())) r->set_level(c.level);
        PlayerOptData::setLevel(c.level);
        // The cases share one service and its request log, so each waits for one request more than
        // were there before.
        const std::size_t before = m_web.requests("/inviteCode/get").size();
        ActivitySystem::getBrothersCode();
        ASSERT_TRUE(requested("/inviteCode/get", before + 1));
        // A few frames let an unwanted toast appear before the silent case checks that there is
        // none.
        play(3);
        if (!c.toast.empty()) EXPECT_TRUE(toasted(lang(c.toast))) << c.code << " at " << c.level;
        else EXPECT_EQ(testsupport::newestToast(), "") << c.code << " at " << c.level;
        EXPECT_FALSE(ActivitySystem::getBrothersCodeData().BrothersCode.has_value());
        EXPECT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    }
}

TEST_F(WelfareWebTest, MembersOfAnotherTypeAreLeftAsTheyWereAndABrokenBodyChangesNothing) {
    // A good fetch first gives the record known values, such as score 120 and 3 invited, so that
    // members left alone can be told from members reset.
    ActivitySystem::getBrothersCode();
    ASSERT_TRUE(requested("/inviteCode/get"));
    m_web.activity().forceBody(
        "/inviteCode/get",
        R"({"code":0,"content":{"code":"NEW1","score":{"x":1},"noObtainDiamond":"75","scoreRewards":"2","inviteNum":[4]}})");
    ActivitySystem::getBrothersCode();
    ASSERT_TRUE(requested("/inviteCode/get", 2));
    // This reference is read again after later fetches, so the checks rely on the record being
    // updated in place.
    const auto& r = ActivitySystem::getBrothersCodeData();
    EXPECT_EQ(r.BrothersCode, "NEW1");
    EXPECT_EQ(r.score, 120);
    EXPECT_EQ(r.noObtainDiamond, 75) << "a numeric text reads as its number";
    // A text in place of the list gives an empty list, not {2}, unlike the numeric text for the
    // diamonds.
    EXPECT_EQ(r.scoreRewards, std::vector<int>{});
    EXPECT_EQ(r.inviteNum, 3);

    // Numbers that their member's type does not hold are left out too, the reply code among them:
    // wrapped, 4294967296 would read as the success code 0.
    m_web.activity().forceBody("/inviteCode/get", R"({"code":4294967296,"content":{"code":"WRAPPED"}})");
    ActivitySystem::getBrothersCode();
    ASSERT_TRUE(requested("/inviteCode/get", 3));
    EXPECT_EQ(r.BrothersCode, "NEW1");
    // Here the reply code is good and only single members are out of range. 4294967297 is 2^32 + 1
    // and would wrap to row 1 in 32 bits; it is dropped while its neighbour 2 stays.
    m_web.activity().forceBody(
        "/inviteCode/get",
        R"({"code":0,"content":{"code":"BIG","score":1e30,"noObtainDiamond":18446744073709551615,"scoreRewards":[4294967297,2]}})");
    ActivitySystem::getBrothersCode();
    ASSERT_TRUE(requested("/inviteCode/get", 4));
    EXPECT_EQ(r.BrothersCode, "BIG");
    EXPECT_EQ(r.score, 120);
    EXPECT_EQ(r.noObtainDiamond, 75);
    EXPECT_EQ(r.scoreRewards, std::vector<int>{2});

    m_web.activity().forceBody("/inviteCode/get", "<html>busy</html>");
    ActivitySystem::getBrothersCode();
    ASSERT_TRUE(requested("/inviteCode/get", 5));
    EXPECT_EQ(ActivitySystem::getBrothersCodeData().BrothersCode, "BIG");
    EXPECT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the overlay is hidden all the same";
}

TEST_F(WelfareWebTest, OnTheAppStoreTheFetchSendsNothingAndTheWelfareDataHidesTheOverlay) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::APPSTORE_SERVER;
    // With no web request there is no web reply to hide the overlay. The flag lets the welfare
    // data, asked for over the socket, open the centre, and that path has to hide it.
    ActivitySystem::setActivityPanelFlag(true);
    ActivitySystem::getBrothersCode();
    SocketSender::ActivityData();
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); }));
    EXPECT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    // Checked last, so a stray request would have had the whole socket exchange to arrive.
    EXPECT_TRUE(m_web.requests("/inviteCode/get").empty());
}

TEST_F(WelfareWebTest, BindingSendsTheCodeAsOneValueAndMarksTheAccount) {
    const std::string key = ActivitySystem::invitationBoundKey();
    // Both & and = separate members in a form body. Unescaped, the service would read inviteCode
    // as A and a further member B.
    ActivitySystem::bindBrothersCode("A&B=C");
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_8")));
    EXPECT_EQ(m_web.requests("/inviteCode/bind").front().param("inviteCode"), "A&B=C");
    EXPECT_EQ(platform::KeyValueStore::getString(key), "1");

    // Clearing the mark proves that the refusal for an account already bound sets it again, not
    // only a successful bind.
    platform::KeyValueStore::setString(key, "");
    ActivitySystem::bindBrothersCode("QX11");
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_5"))) << "bound already";
    EXPECT_EQ(platform::KeyValueStore::getString(key), "1");
}

TEST_F(WelfareWebTest, RebateClaimShowsTheDiamondsThenNothingIsLeft) {
    ActivitySystem::getDiamond();
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
    // The 200 diamonds that were waiting move from noObtainDiamond to nowObtainDiamond, so the
    // second claim finds 0 and is refused.
    EXPECT_EQ(ActivitySystem::getBrothersCodeData().nowObtainDiamond, 200);
    EXPECT_EQ(ActivitySystem::getBrothersCodeData().noObtainDiamond, 0);
    BagChestOpenPanel::close();
    ActivitySystem::getDiamond();
    EXPECT_TRUE(toasted(lang("InvitationCodePanel_show_tips_2")));
}

TEST_F(WelfareWebTest, QqStoreRewardIsAPostWithItsMembersInTheQueryAndNoBody) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::TENCETN_SERVER;
    LoginSystem::setTenChannel("2");
    ActivitySystem::getTenPackage();
    // Nothing can be waited for when no request is expected, so some frames pass before the log is
    // checked.
    play(10);
    EXPECT_TRUE(m_web.requests("/myappuseraward").empty()) << "a WeChat login sends nothing";

    LoginSystem::setTenChannel("1");
    ActivitySystem::getTenPackage();
    ASSERT_TRUE(requested("/myappuseraward"));
    const auto req = m_web.requests("/myappuseraward").front();
    EXPECT_EQ(req.method, "POST");
    // Comparing the whole URL fixes the order of the members as well as their values.
    EXPECT_EQ(req.url(), "http://" + m_web.base() + "myappuseraward?uid=" + IODefines::values().uid +
                             "&channel=11&openid=open-77&token=" + LoginSystem::getTeninfo().second);
    EXPECT_EQ(req.body, "");
}

}  // namespace
}  // namespace welfaretest
