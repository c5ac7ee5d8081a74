// The account screens of the login scene: the own-account screen, the role choice after a merge
// and the QQ/WeChat sign-in, against the stand-in web service where a request goes out.

#include "screen_support.h"
#include "support/NodeCheck.h"

#include "../../tools/standin/web/WebService.h"
#include "frame/Toasts.h"
#include "login/LoginChoosePanel.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/Platform.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

using logintest::LoginScreenTest;

// Runs the screens against a web service started for the test, with its accounts in memory. The
// server address and platform target are global, so both are remembered in SetUp and put back in
// TearDown.
class AccountScreensTest : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        m_target = platform::Platform::target();
        // The service must be running before web.base() is taken as the server address below; a
        // failed start ends the set-up here.
        ASSERT_GT(web.start(0), 0);
        web.login().useMemory();
        web.login().setRegions({{3, "Cove", 1}, {12, "Reef", 2}, {7, "Strait", 0}}, 3);
        web.login().setGameServer({"127.0.0.1", 9, "uid-1", "throwaway"});
        m_address = StartUp::globals().SERVER_ADDRESS;
        StartUp::globals().SERVER_ADDRESS = web.base();
        LoginSystem::setFirstStart(false);
    }
    void TearDown() override {
        StartUp::globals().SERVER_ADDRESS = m_address;
        platform::Platform::setTarget(m_target);
        // The base tear-down closes the panels and resets the HTTP client while the service still
        // runs; the service is stopped after that, when the client has nothing left to ask it.
        LoginScreenTest::TearDown();
        web.stop();
    }
    void openScene(int channel) {
        // The channel is set first because opening the scene decides by it which panel covers the
        // HUD.
        StartUp::globals().LOGIN_CHANNEL = channel;
        SceneSystem::initLoginScene();
    }
    // Frames with a little wall time each, so that transfers can end, until done or the bound.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is tested before each frame, so a state already reached costs no time, and
        // once more after the last frame. With the default bound the sleeps alone add up to at
        // least 0.9 s (3000 times 300 microseconds).
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    static PasswordLoginPanel* accounts() { return PasswordLoginPanel::instance(); }
    static engine::Node* page(std::string_view name) { return widget(name); }
    static engine::Node* in(std::string_view pageName, std::string_view group) {
        // The search starts at the page because group names repeat: "username", for example, is a
        // label in panel_main and a holder in panel_register.
        return toolkit::findWidget(page(pageName), group);
    }
    void tapIn(std::string_view pageName, std::string_view group) {
        tap(toolkit::findWidget(in(pageName, group), "btn"));
    }
    static engine::EditBox* box(std::string_view pageName, std::string_view holder) {
        // The edit box sits two levels below the holder, as child "edit_box" of "edit". A missing
        // step gives null, which type() reports as a failed assertion.
        engine::Node* h = in(pageName, holder);
        engine::Node* edit = h ? toolkit::findWidget(h, "edit") : nullptr;
        return edit ? dynamic_cast<engine::EditBox*>(edit->getChildByName("edit_box")) : nullptr;
    }
    void pressLogin() {
        auto* b = toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red");
        ASSERT_NE(b, nullptr);
        tap(b);
    }
    static void savedAccount(const std::string& openid, const std::string& name, const std::string& channel) {
        // The account saved last becomes the current one and heads the list, so tests save in
        // reverse of the order they want to see.
        LoginSystem::addOpenIdToUserList(openid, name, false, channel, "0");
    }

    standin::WebService web;
    std::string m_address, m_target;
};

// --- own accounts -------------------------------------------------------------------------------

TEST_F(AccountScreensTest, NoAccountOffersPlayNowAndTheLoginForm) {
    openScene(StartUp::OLNA_SERVER);
    ASSERT_NE(accounts(), nullptr);
    // With nothing saved, the play-now button stands where the current account would otherwise be
    // shown.
    EXPECT_TRUE(shown(in("panel_main", "btn_exper")));
    EXPECT_FALSE(shown(in("panel_main", "visitor")));
    EXPECT_EQ(accounts()->entries().size(), 1u);  // the button entry only
    tapIn("panel_main", "btn_login");
    EXPECT_EQ(accounts()->page(), PasswordLoginPanel::Page::Login);
    EXPECT_TRUE(shown(page("panel_login")));
    EXPECT_FALSE(shown(page("panel_main")));
}

TEST_F(AccountScreensTest, PlayNowClosesSoTheLoginButtonLogsInAsAVisitor) {
    openScene(StartUp::OLNA_SERVER);
    tapIn("panel_main", "btn_exper");
    // Play now merely closes the panel and uncovers the HUD; the login itself starts with the
    // press on the HUD button below.
    EXPECT_EQ(accounts(), nullptr);
    EXPECT_TRUE(LoginUI::tree()->isVisible());
    pressLogin();
    ASSERT_TRUE(runUntil([] { return LoginSystem::connectionStarted(); }));
    EXPECT_FALSE(stored(LoginSystem::OPENID).empty());
    // A visitor login stores the new id twice, as the current account and as the visitor account,
    // which is what a later binding relies on.
    EXPECT_EQ(stored(LoginSystem::OPENID_VISITOR), stored(LoginSystem::OPENID));
    EXPECT_EQ(web.requests("/login").size(), 1u);
}

TEST_F(AccountScreensTest, AccountBoxesRefuseBadNamesWhenEditingEnds) {
    openScene(StartUp::OLNA_SERVER);
    tapIn("panel_main", "btn_bind");
    engine::EditBox* name = box("panel_register", "username");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->maxLength(), 16);
    // The three names fail for being five characters long, for the underscore and for a character
    // outside ASCII. The last literal is split because "d", "e" and "f" are hex digits and would
    // otherwise be read as part of the \xB7 escape.
    for (const char* bad : {"abcde", "abc_def", "abc\xE6\xB5\xB7" "def"}) {
        // Each round expects the same message, so the toasts are reset to make sure that it comes
        // from this name.
        GlobalSystem::loadToasts();
        type(name, bad);
        EXPECT_EQ(name->text(), "") << bad;
        EXPECT_EQ(lastToast(), lang("panel_passwordlogin_txt_account_error_flag_comment")) << bad;
    }
    type(name, "captain7");
    EXPECT_EQ(name->text(), "captain7");
    EXPECT_TRUE(box("panel_register", "pwd")->isPasswordMode());
}

TEST_F(AccountScreensTest, RegisterFormRefusesEmptyOrMismatchedFieldsWithoutARequest) {
    openScene(StartUp::OLNA_SERVER);
    tapIn("panel_main", "btn_bind");
    // The first press finds all fields empty. The second, further down, has them filled but with
    // passwords that differ in the last digit, and gets a different message.
    tapIn("panel_register", "btn_register");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    type(box("panel_register", "username"), "captain7");
    type(box("panel_register", "pwd"), "secret77");
    type(box("panel_register", "repwd"), "secret78");
    tapIn("panel_register", "btn_register");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error_5"));
    EXPECT_FALSE(busy());
    // A few frames give a request that was wrongly queued the chance to go out before the
    // service's log is checked.
    frames(5);
    EXPECT_TRUE(web.requests("/account").empty());
}

TEST_F(AccountScreensTest, VisitorRegistersByBindingTheVisitorAccount) {
    store(LoginSystem::OPENID_VISITOR, "visitor-oid");
    store(LoginSystem::ACCOUNT_VISITOR, "Guest vis");
    store(LoginSystem::CHANNEL_VISITOR, "1");
    // The current keys hold the same id as the visitor keys, so the current account is the
    // visitor, and registering binds it instead of creating another account.
    store(LoginSystem::OPENID, "visitor-oid");
    store(LoginSystem::ACCOUNT, "Guest vis");
    store(LoginSystem::CHANNEL_CUR, "1");
    // The service has to know the visitor id as well, since the binding is made on its record of
    // that account.
    web.login().addAccount({"visitor-oid", "", "", "", true, "", {}});
    openScene(StartUp::OLNA_SERVER);
    EXPECT_TRUE(shown(in("panel_main", "visitor")));
    EXPECT_EQ(labelText(in("panel_main", "visitor"), "username"), "Guest vis");
    engine::Node* bind = in("panel_main", "btn_bind");
    // The button carries two labels, of which one is shown at a time; for a visitor it is "name",
    // with the binding text.
    EXPECT_TRUE(shown(toolkit::findWidget(bind, "name")));
    EXPECT_FALSE(shown(toolkit::findWidget(bind, "name_1")));
    EXPECT_EQ(labelText(bind, "name"), lang("panel_login_mian_btn_4"));

    tapIn("panel_main", "btn_bind");
    type(box("panel_register", "username"), "captain7");
    type(box("panel_register", "pwd"), "secret77");
    type(box("panel_register", "repwd"), "secret77");
    tapIn("panel_register", "btn_register");
    EXPECT_TRUE(busy());
    // The panel closes itself when the service accepts the binding, so its disappearance marks the
    // end of the exchange.
    ASSERT_TRUE(runUntil([] { return accounts() == nullptr; }));
    const auto sent = web.requests("/account");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("openid").value_or(""), "visitor-oid");  // a binding, not a registration
    EXPECT_NE(sent[0].param("token").value_or(""), "secret77");      // scrambled
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), "captain7");
    ASSERT_TRUE(web.login().findByName("captain7").has_value());
    // The new name leads to the old id: the visitor's record was given a name, and no second
    // record was made.
    EXPECT_EQ(web.login().findByName("captain7")->openid, "visitor-oid");
}

TEST_F(AccountScreensTest, DeletingAccountsMovesTheCurrentOneToTheFirstLeft) {
    savedAccount("oid-b", "bravo77", "1");
    savedAccount("oid-a", "alpha77", "1");  // current, first in the list
    openScene(StartUp::OLNA_SERVER);
    // Two accounts and the button entry: alpha77 is entry 0, bravo77 entry 1 and the button entry
    // 2. The second argument of tapEntry() tells deleting (true) from choosing (false).
    ASSERT_EQ(accounts()->entries().size(), 3u);
    accounts()->tapEntry(1, true);  // delete bravo77, not the current one
    EXPECT_EQ(stored(LoginSystem::OPENID), "oid-a");
    EXPECT_EQ(labelText(in("panel_main", "visitor"), "username"), "alpha77");
    ASSERT_EQ(accounts()->entries().size(), 2u);

    accounts()->tapEntry(0, true);  // the last account
    // With no account left to move to, the whole current set is emptied, so no name or channel of
    // the deleted account stays behind.
    for (auto key : {LoginSystem::OPENID, LoginSystem::ACCOUNT, LoginSystem::CHANNEL_CUR, LoginSystem::ISBIND_CUR})
        EXPECT_EQ(stored(key), "") << key;
    EXPECT_TRUE(shown(in("panel_main", "btn_exper")));
    EXPECT_FALSE(shown(in("panel_main", "visitor")));
}

TEST_F(AccountScreensTest, TheAccountDropDownOpensOverTheButtonsBelowIt) {
    savedAccount("oid-b", "bravo77", "1");
    savedAccount("oid-a", "alpha77", "1");
    openScene(StartUp::OLNA_SERVER);
    tap(toolkit::findWidget<engine::Button>(in("panel_main", "visitor"), "btn"));
    frames(5);
    ASSERT_TRUE(accounts()->dropdownShown());
    // The open list is a popup over the buttons below it: its own entries read well.
    EXPECT_EQ(testsupport::screenFaults(nullptr, {toolkit::findWidget(in("panel_main", "visitor"), "list")}), "");
}

// A press on the picker that the engine takes away leaves the list shut.
TEST_F(AccountScreensTest, ACancelledPressOnThePickerLeavesTheListShut) {
    savedAccount("oid-a", "alpha77", "1");
    openScene(StartUp::OLNA_SERVER);
    engine::Button* b = toolkit::findWidget<engine::Button>(in("panel_main", "visitor"), "btn");
    ASSERT_NE(b, nullptr);
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(centreOf(b));
    touch.cancelled();
    // The same wait as in the test that opens the list, so a list that was going to open would be
    // showing by now.
    frames(5);
    EXPECT_FALSE(accounts()->dropdownShown());
}

TEST_F(AccountScreensTest, ChoosingAnAccountShowsOnlyItsOwnIcon) {
    // Saved first, so it ends up as entry 1 behind the QQ account, which is current when the scene
    // opens.
    savedAccount("oid-x", "xray777", "99");  // a kind without icon
    savedAccount("oid-q", "qqsailor", std::to_string(StartUp::QQ_AN_SERVER));
    openScene(StartUp::OLNA_SERVER);
    engine::Node* icon = toolkit::findWidget(in("panel_main", "visitor"), "icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->children().size(), 1u);  // the QQ icon of the current account
    accounts()->tapEntry(1, false);           // xray777
    EXPECT_EQ(stored(LoginSystem::OPENID), "oid-x");
    EXPECT_EQ(labelText(in("panel_main", "visitor"), "username"), "xray777");
    // The icon node is emptied on a change of account. Were the new icon just added, the QQ icon
    // would still stand beside an account that has none.
    EXPECT_TRUE(icon->children().empty());
    EXPECT_FALSE(accounts()->dropdownShown());
    // Choosing also moves the account to the head of the list, so entry numbers from before the
    // tap no longer hold.
    EXPECT_EQ(LoginSystem::getOpenIdList().front(), "oid-x");
}

TEST_F(AccountScreensTest, AndroidSignOnTimesOutAtTheSeventhSecondUnlessAnswered) {
    // The target is set before the scene opens, so that the screen is built and pressed as on
    // Android.
    platform::Platform::setTarget("android");
    openScene(StartUp::OLNA_SERVER);
    tapIn("panel_main", "btn_tt");
    EXPECT_TRUE(busy());
    // The press itself switches the channel from the own-account one to QQ, before an answer has
    // come.
    EXPECT_EQ(StartUp::globals().LOGIN_CHANNEL, StartUp::QQ_AN_SERVER);
    EXPECT_EQ(hostCalls("setUserName"), 1);
    EXPECT_EQ(hostCalls("loginForQQ"), 1);
    // The two waits enclose the limit of 7 s: no toast at 6.5 s, the toast at 7.5 s.
    seconds(6.5);
    EXPECT_EQ(lastToast(), "");
    seconds(1);
    EXPECT_EQ(lastToast(), lang("login_txt_errorSDK"));

    GlobalSystem::loadToasts();
    tapIn("panel_main", "btn_wx");
    seconds(2);
    PasswordLoginPanel::setOutTimeFlag(false);  // the sign-on's "account" reply came
    // The wait reaches 8 s after the press, past the limit; the flag cleared at 2 s is what keeps
    // the toast away.
    seconds(6);
    EXPECT_EQ(lastToast(), "");
}

// Several roles for one sign-on are nothing the account screen can save; it must not stay
// covered by the busy overlay.
TEST_F(AccountScreensTest, AnAndroidSignOnAnsweredWithSeveralRolesLeavesTheScreenUsable) {
    platform::Platform::setTarget("android");
    // The responder answers within the host call: it invokes the callback passed as first argument
    // with "name|token" and then returns, so the account request follows from the tap without
    // further help.
    platform::HostBridge::setResponder(
        "com/tolvane/games/velmora/TencentHelper", "loginForQQ", [](const platform::BridgeCall& call) {
            platform::HostBridge::invokeCallback(call.args.at(0).callback(),
                                                 platform::BridgeArgs({platform::BridgeValue("qquser77|tok-9")}));
            return platform::BridgeResult{true, {}};
        });
    // The service is made to answer with two roles where the account screen can take one account.
    web.login().forceBody("/account", R"({"code":0,"content":[{"openid":"o-1"},{"openid":"o-2"}]})");
    openScene(StartUp::OLNA_SERVER);
    tapIn("panel_main", "btn_tt");
    // Waiting first for the request to arrive keeps the 300 frames below for the answer alone.
    ASSERT_TRUE(runUntil([&] { return web.requests("/account").size() == 1; }));
    // The answer's arrival takes wall time; 300 frames stay well inside the 7 s time-out, so the
    // overlay is gone because the answer came.
    EXPECT_TRUE(runUntil([] { return !busy(); }, 300));
    EXPECT_NE(PasswordLoginPanel::instance(), nullptr);
    // Neither of the two ids was saved, although the overlay was taken down.
    EXPECT_TRUE(LoginSystem::getOpenIdList().empty());
    seconds(7);  // answered: no time-out toast follows
    EXPECT_EQ(lastToast(), "");
}

// --- role choice after a merge ----------------------------------------------------------------------

TEST_F(AccountScreensTest, MergedAccountChoosesARoleAndStartsTheConnectionOnce) {
    // The account's own role and the four names listed here make the five cells expected below.
    web.login().addAccount({"oid-m", "merged7", "", "", false, "", {"Second", "Third", "Fourth", "Fifth"}},
                           "secret77");
    savedAccount("oid-m", "merged7", "1");
    openScene(StartUp::OLNA_SERVER);
    // The account panel covers the HUD, so it is closed before the login button is pressed.
    PasswordLoginPanel::Close();
    pressLogin();
    ASSERT_TRUE(runUntil([] { return LoginChoosePanel::instance() != nullptr; }));
    LoginChoosePanel* choice = LoginChoosePanel::instance();
    seconds(0.5);
    EXPECT_FALSE(busy());
    EXPECT_FALSE(choice->isShadowClose());
    const auto& cells = choice->cells();
    ASSERT_EQ(cells.size(), 5u);
    // Three rows; the fifth alone in the left column.
    EXPECT_FLOAT_EQ(cells[0]->position().y, cells[1]->position().y);
    // The y axis points up, so a lower row has the smaller y. Cells fill from left to right: 0 and
    // 1, then 2 and 3, then 4.
    EXPECT_LT(cells[2]->position().y, cells[0]->position().y);
    EXPECT_LT(cells[4]->position().y, cells[2]->position().y);
    EXPECT_FLOAT_EQ(cells[4]->position().x, cells[0]->position().x);
    // Each cell looked at here holds two button variants; this one carries the text while the
    // green one is hidden.
    engine::Node* b = toolkit::findWidget(cells[1].get(), "btn_noraml");
    EXPECT_EQ(labelText(b, "txt_name"), "1001" + lang("panel_LoginChoose_txt_1") + "Second");
    EXPECT_FALSE(toolkit::findWidget(cells[1].get(), "btn_green")->isVisible());
    // The login has been answered, but the connection waits until a role is chosen.
    EXPECT_FALSE(LoginSystem::connectionStarted());

    // This list would make a single cell, so five cells afterwards show that the open panel was
    // kept as it was.
    LoginChoosePanel::open(nlohmann::json::array({{{"region", "9"}}}));  // builds nothing
    EXPECT_EQ(LoginChoosePanel::instance()->cells().size(), 5u);

    tap(toolkit::findWidget(b, "btn"));
    EXPECT_EQ(LoginChoosePanel::instance(), nullptr);
    EXPECT_TRUE(LoginSystem::connectionStarted());
    // The region comes from the tapped cell, number 1, whose label starts with 1001. The same id
    // also goes to the head of the recent servers.
    EXPECT_EQ(stored(LoginSystem::REGION), "1001");
    EXPECT_EQ(LoginSystem::recentServers().front().id, "1001");
    EXPECT_TRUE(LoginUI::tree()->isVisible());
}

// --- QQ and WeChat ----------------------------------------------------------------------------------

class QQScreenTest : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        LoginSystem::setFirstStart(false);
        // The base set-up puts the channel to 0, so it is chosen after that call and before the
        // scene opens with the QQ panel.
        StartUp::globals().LOGIN_CHANNEL = StartUp::TENCETN_SERVER;
        SceneSystem::initLoginScene();
    }
    // Presses a button and answers as the SDK does.
    void signIn(const char* group, const std::string& answer) {
        // Old calls are dropped so that the last recorded call is the one this press made. Its
        // single argument is the callback that receives the answer: "1" and "2" report failures in
        // these tests, "id|token" a success.
        platform::HostBridge::clearCalls();
        tap(group, "btn");
        ASSERT_FALSE(platform::HostBridge::calls().empty());
        const auto& call = platform::HostBridge::calls().back();
        ASSERT_EQ(call.args.size(), 1u);
        platform::HostBridge::invokeCallback(call.args[0].callback(), platform::BridgeArgs({platform::BridgeValue(answer)}));
        frames(1);
    }
};

TEST_F(QQScreenTest, FailedQQAnswerToastsASecondLaterAndLogsOut) {
    EXPECT_EQ(text("btn_qq", "name"), lang("btn_login_panel_for_tt_qq"));
    signIn("btn_qq", "1");
    EXPECT_EQ(LoginForQQPanel::getLoginData(), "");
    EXPECT_EQ(LoginSystem::getTeninfo().first, "1");  // the default kind, untouched
    EXPECT_NE(LoginForQQPanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), "");
    seconds(1.1);
    EXPECT_EQ(lastToast(), lang("login_txt_errorSDK"));
    // signIn() cleared the calls before the press, so this logout belongs to the failed answer.
    EXPECT_EQ(hostCalls("loginOut"), 1);
}

TEST_F(QQScreenTest, WeChatUnavailableToastsAtOnceWithoutLogOut) {
    signIn("btn_weixin", "2");
    EXPECT_EQ(lastToast(), lang("login_txt_errorSDK_for_WX"));
    seconds(0.5);
    EXPECT_FALSE(busy());
    // Two seconds in all, beyond the one-second delay after which a failed QQ answer logs out;
    // here no logout follows.
    seconds(1.5);
    EXPECT_EQ(hostCalls("loginOut"), 0);
    EXPECT_NE(LoginForQQPanel::instance(), nullptr);
}

TEST_F(QQScreenTest, TimeOutThenALateSuccessStillSignsIn) {
    platform::HostBridge::clearCalls();
    // Pressed directly instead of through signIn(), which would answer at once and leave no time
    // for the limit to pass.
    tap("btn_qq", "btn");
    EXPECT_TRUE(busy());
    seconds(7.2);
    EXPECT_EQ(lastToast(), lang("login_txt_errorSDK"));
    const auto& call = platform::HostBridge::calls().back();
    // The callback still works after the time-out: the toast reports the delay but does not cancel
    // the sign-in, so a late success closes the panel as usual.
    platform::HostBridge::invokeCallback(call.args[0].callback(), platform::BridgeArgs({platform::BridgeValue("qq-oid|tok")}));
    frames(1);
    EXPECT_EQ(LoginForQQPanel::instance(), nullptr);
    EXPECT_EQ(LoginForQQPanel::getLoginData(), "qq-oid|tok");
    EXPECT_TRUE(LoginUI::tree()->isVisible());
}

TEST_F(QQScreenTest, LaterWeChatAnswerReplacesKindAndAnswer) {
    signIn("btn_qq", "qq-oid|tok1");
    EXPECT_EQ(LoginSystem::getTeninfo().first, "1");
    frames(2);
    // The first success closed the panel, so it has to be opened again for the second press.
    LoginForQQPanel::open();
    frames(10);
    signIn("btn_weixin", "wx-oid|tok2");
    EXPECT_EQ(LoginSystem::getTeninfo().first, "2");
    EXPECT_EQ(LoginForQQPanel::getLoginData(), "wx-oid|tok2");
    // Longer than the 7 s limit, counted from the later press, so both time-outs have run out by
    // the check.
    seconds(8);  // the answered presses time out silently
    EXPECT_EQ(lastToast(), "");
}

}  // namespace
