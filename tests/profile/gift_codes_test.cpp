// The game's web service from the settings screen: gift-code redemption with its check and the
// service's verdicts, the message to the game masters, and the help page's address.

#include "profile/profile_env.h"

#include "frame/IODefines.h"
#include "platform/Platform.h"
#include "profile/ContactGMPanel.h"
#include "profile/ExchangeGiftsPanel.h"
#include "profile/StrategyPanel.h"

namespace {

using profiletest::ProfileTest;

class GiftCodeTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        ASSERT_NO_FATAL_FAILURE(openSettings());
        tap(rowButton("btn_7"));
        ASSERT_NE(ExchangeGiftsPanel::instance(), nullptr);
    }
    // Looked up afresh on each call, so it needs the panel open; after a close, wait on something
    // else, such as the toast.
    engine::Button* confirm() { return toolkit::findWidget<engine::Button>(panelWidget("ok_btn"), "btn_red"); }
    // Returns right after the press without waiting for the reply. Callers wait themselves, which
    // lets one test close the panel while the request is still out.
    void redeem(const std::string& code) {
        ExchangeGiftsPanel::instance()->editBox()->enterText(code);
        tap(confirm());
    }
};

TEST_F(GiftCodeTest, OnlyCodesOfTheRightFormAreSent) {
    // The last two codes are 14 bytes long, so length alone would let them through: only the rule
    // against two marks in a row refuses them. The third has no marks and fails on length alone.
    struct Case {
        const char* code;
        bool sent;
    } cases[] = {
        {"VELMORA2GIFT01", true},   // 14 letters and digits
        {"VELMORA-GIFT02", true},   // a lone hyphen between letters
        {"VELMORAGIFT01", false},   // 13
        {"VELMORA--GIFT1", false},  // two marks in a row
        {"VELMORÅGIFT01", false},   // outside ASCII: two bytes, both marks
    };
    // The requests add up over the whole test, so this running total also shows that a refused
    // code added none.
    std::size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ExchangeGiftsPanel::acceptedCode(c.code), c.sent);
        redeem(c.code);
        if (c.sent) {
            ++expected;
            ASSERT_TRUE(playUntil([&] { return web().requests("/cdkey").size() == expected; }));
            // The next row's press needs an enabled button, and the request's arrival alone does
            // not mean that its reply has been handled.
            ASSERT_TRUE(playUntil([&] { return confirm()->isEnabled(); }));
        } else {
            EXPECT_EQ(lastToast(), lang("panel_system_seting_text_cdk_comment_3"));
            // Gives a wrongly sent request time to arrive before the count is compared.
            play(5);
            EXPECT_EQ(web().requests("/cdkey").size(), expected);
        }
    }
    // The box takes no fifteenth character.
    ExchangeGiftsPanel::instance()->editBox()->enterText("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(ExchangeGiftsPanel::instance()->editBox()->text(), "ABCDEFGHIJKLMN");
}

TEST_F(GiftCodeTest, TheServicesVerdictShowsAndTheButtonComesBack) {
    // The press itself, before any frame can bring the reply.
    ExchangeGiftsPanel::instance()->editBox()->enterText("VELMORA-GIFT01");
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(testsupport::boxCentre(confirm()));
    touch.ended(testsupport::boxCentre(confirm()));
    EXPECT_FALSE(confirm()->isEnabled()) << "disabled while the service judges";
    ASSERT_TRUE(playUntil([&] { return confirm()->isEnabled(); }));
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_cdk_comment_2"));
    const auto sent = web().requests("/cdkey");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("key"), "VELMORA-GIFT01");
    EXPECT_EQ(sent[0].param("uid"), IODefines::values().uid);
    EXPECT_EQ(sent[0].param("channel"), "1");
    // The fields travel as parameters and the body stays empty.
    EXPECT_EQ(sent[0].body, "");

    redeem("VELMORA-GIFT01");
    ASSERT_TRUE(playUntil([&] { return web().requests("/cdkey").size() == 2 && confirm()->isEnabled(); }));
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_cdk_comment_4"));

    // A reply that is no JSON: the button is usable again and nothing is shown.
    web().activity().forceBody("/cdkey", "<html>busy</html>");
    // Still the toast of the second redemption; an unchanged value after the reply means the
    // unreadable answer put no other text up.
    const std::string before = lastToast();
    redeem("VELMORA-GIFT01");
    ASSERT_TRUE(playUntil([&] { return web().requests("/cdkey").size() == 3; }));
    ASSERT_TRUE(playUntil([&] { return confirm()->isEnabled(); }));
    EXPECT_EQ(lastToast(), before);

    // A verdict after the screen closed still shows.
    web().activity().forceBody("/cdkey", std::nullopt);
    web().activity().forceCode("/cdkey", 13);
    redeem("VELMORA-GIFT05");
    // Closed straight after the press, with the verdict still to come. The wait below can only
    // look at the toast, as the button has gone with the panel.
    ExchangeGiftsPanel::close();
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("panel_system_seting_text_cdk_comment_5"); }));
}

class ContactGMTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        ASSERT_NO_FATAL_FAILURE(openSettings());
        // Opens the form by a direct call, not by a tap on a settings row.
        SystemSetingPanel::contactGM();
        ASSERT_NE(ContactGMPanel::instance(), nullptr);
    }
    void send() { tap(toolkit::findWidget<engine::Button>(panelWidget("btn_buy"), "btn_red")); }
};

TEST_F(ContactGMTest, BothFieldsAreNeededThenTheFormSendsAndClosesAtOnce) {
    ContactGMPanel::instance()->titleBox()->enterText("Lost ship");
    EXPECT_EQ(labelText(panelWidget("comment_title")), "Lost ship");
    EXPECT_EQ(ContactGMPanel::instance()->titleBox()->text(), "") << "the label shows the text, not the box";
    // The message is still empty here, so the press must only toast and leave the form open.
    send();
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_gm_comment_4"));
    ASSERT_NE(ContactGMPanel::instance(), nullptr);

    // Editing again starts from the label's text.
    ContactGMPanel::instance()->messageBox()->beginEditing();
    EXPECT_EQ(ContactGMPanel::instance()->messageBox()->text(), "");
    ContactGMPanel::instance()->messageBox()->typeText(" ");  // a blank is not empty
    ContactGMPanel::instance()->messageBox()->endEditing();
    send();
    EXPECT_EQ(ContactGMPanel::instance(), nullptr) << "closed without waiting";
    ASSERT_TRUE(playUntil([&] { return web().requests("/mail").size() == 1; }));
    const auto m = web().requests("/mail")[0];
    EXPECT_EQ(m.param("title"), "Lost ship");
    EXPECT_EQ(m.param("content"), " ");
    EXPECT_EQ(m.param("uid"), IODefines::values().uid);
    EXPECT_EQ(m.param("channel"), "1");
    // Compares the names in the sequence they were sent, so adding, dropping or moving a field
    // fails here even when the values above still match.
    std::vector<std::string> order;
    for (const auto& [k, v] : m.params) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"region", "uid", "openid", "title", "content", "channel"}));
}

class HelpPageTest : public ProfileTest {
protected:
    void SetUp() override {
        // Set before the base SetUp launches the game; the 44 comes back in the page address,
        // "help_44.html".
        m_channel = 44;
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
    }
    // Taken when the fixture is built, before a test changes the target. The target is static and
    // would otherwise carry over into later tests, so TearDown puts it back.
    std::string m_target = platform::Platform::target();
    void TearDown() override {
        platform::Platform::setTarget(m_target);
        ProfileTest::TearDown();
    }
};

TEST_F(HelpPageTest, OpensTheChannelsPageInTheHostsWebViewAndRemovesItOnClose) {
    EXPECT_EQ(StrategyPanel::pageAddress(), "http://" + web().base() + "help_44.html");
    // The desktop has no web view: the frame and its close button alone.
    menu("gongneng_btn/gl_btn/btn_help");
    ASSERT_NE(StrategyPanel::instance(), nullptr);
    EXPECT_TRUE(callsTo("com/tolvane/games/velmora/Velmora", "openHelpView").empty());
    tap(panelWidget("top"));
    EXPECT_EQ(StrategyPanel::instance(), nullptr);

    // From here on the same panel must reach the host: one call to open the view with the address,
    // and one to remove it on close.
    ASSERT_TRUE(platform::Platform::setTarget("android"));
    StrategyPanel::create();
    const auto open = callsTo("com/tolvane/games/velmora/Velmora", "openHelpView");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].args.at(0).text(), "http://" + web().base() + "help_44.html");
    // JNI notation for a method that takes one string and returns nothing.
    EXPECT_EQ(open[0].signature, "(Ljava/lang/String;)V");
    tap(panelWidget("top"));
    EXPECT_EQ(callsTo("com/tolvane/games/velmora/Velmora", "removeWebView").size(), 1u);
}

}  // namespace
