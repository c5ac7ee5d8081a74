/*
 * Runs LoginSystem through whole logins against a local web service and game server, then checks
 * what was sent, stored, shown and connected. A test gives accounts or forced answers to web,
 * makes a request and waits. settle() ends when no HTTP request is pending; until() waits for a
 * condition, and both step frames and poll m_game meanwhile. Stored keys carry one step into the
 * next, so the account or region kept earlier is what a later LoginRequest sends. The entered
 * counter rises on BASE_ENTER and, with m_game->connections(), tells a finished web login from an
 * entry into the game.
 */
#include "flow_support.h"

#include "frame/StartUp.h"
#include "login/LoginScramble.h"

namespace logintest {
namespace {

using Names = std::vector<std::string>;

TEST_F(FlowTest, AGuestOnAFirstStartGetsTheDefaultServerAndEntersTheGameOnce) {
    // SetUp has loaded LoginSystem under the target "mac", so the target changes first and the
    // controller is loaded again before its first request.
    platform::Platform::setTarget("windows");
    LoginSystem::load();
    LoginSystem::StartRequest();
    ASSERT_TRUE(settle());
    // SetUp registers servers 1 to 8 with 3 as the default, so both the id and the name here come
    // out of the service's answer.
    EXPECT_EQ(stored(LoginSystem::REGION), "3");
    EXPECT_EQ(stored(LoginSystem::REGIONNAME), "Harbour 3");
    EXPECT_EQ(serverLine(), "3" + text("panel_login_regeion") + "\u2014Harbour 3");  // the login HUD refreshed

    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    // Entering takes more than the web reply: the game connection must be answered too, so this
    // waits on the BASE_ENTER counter where settle() would return too early.
    ASSERT_TRUE(until([&] { return entered == 1; }));
    EXPECT_EQ(names(lastParams("/login")), (Names{"region", "uniqueCode", "deviceType", "channel", "origin"}));
    EXPECT_EQ(web.requests("/login").back().param("channel"), "1");
    // The 7 is the value SetUp puts into StartUp's active global.
    EXPECT_EQ(web.requests("/login").back().param("origin"), "7");

    const std::string openid = stored(LoginSystem::OPENID);
    ASSERT_FALSE(openid.empty());
    EXPECT_EQ(stored(LoginSystem::OPENID_VISITOR), openid);
    EXPECT_TRUE(LoginSystem::checkVisitor());
    // A guest has no name of its own; the account text is a fixed label followed by the first
    // seven characters of the open id.
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), text("panel_login_mian_text_1") + openid.substr(0, 7));
    EXPECT_EQ(stored(LoginSystem::TOKEN_UNIQUE), openid);
    EXPECT_EQ(stored(LoginSystem::UNIQUECODE), LoginSystem::getUniqueCode());
    EXPECT_FALSE(LoginSystem::getUniqueCode().empty());
    // A visitor reply does not move the chosen server; it is the most recent one.
    EXPECT_EQ(IODefines::values().region, "");
    EXPECT_EQ(stored(LoginSystem::REGION_ID(1)), "3");
    EXPECT_EQ(stored(LoginSystem::REGION_NAME(1)), "Harbour 3");
    EXPECT_EQ(IODefines::secret(), m_game->secret());

    // A second press logs in again but starts no second connection.
    LoginSystem::LoginRequest();
    ASSERT_TRUE(settle());
    // settle() watches web requests only, so a second game connection or a second BASE_ENTER could
    // still come after it. Sixty more frames, with the server polled for each, give the counts
    // below time to go wrong.
    for (int i = 0; i < 60; ++i) {  // time for anything that would follow
        frames(1);
        m_game->poll(1);
    }
    // Two login requests but one connection: the second press repeats the web login and leaves the
    // running connection alone.
    EXPECT_EQ(web.requests("/login").size(), 2u);
    EXPECT_EQ(m_game->connections(), 1u);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(platform::Log::count("Login Success !"), 1);
    expectNoSecretLogged({m_game->secret()});
}

// Keeps the target "mac" from SetUp, where StartRequest asks for no default server and the unique
// code is still empty until a login has gone through.
TEST_F(FlowTest, ADesktopWithNothingStoredSendsADateCodeAndKeepsItAfterTheLogin) {
    LoginSystem::StartRequest();
    // Read without settle(), so the line must be refreshed inside StartRequest itself. With no
    // region id or name stored, only the label and the dash remain.
    EXPECT_EQ(serverLine(), text("panel_login_regeion") + "\u2014");  // refreshed at once, nothing stored
    EXPECT_TRUE(web.requests("/region/get").empty());
    EXPECT_TRUE(LoginSystem::getUniqueCode().empty());

    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    // value_or turns a missing member into an empty string, so the next check fails both for a
    // code that was not sent and for one sent empty.
    const std::string code = web.requests("/login").back().param("uniqueCode").value_or("");
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(code.find(' '), std::string::npos);
    // The code kept is the very one that was sent, so later logins can identify the same device.
    EXPECT_EQ(stored(LoginSystem::UNIQUECODE), code);
}

// Signing in has two stages: the password request to /account only chooses and stores the account,
// and LoginRequest then sends the stored open id to /login and connects.
TEST_F(FlowTest, AnOwnAccountLogsInWithItsPasswordThenEntersWithTheStoredOpenId) {
    web.login().addAccount(account("seafarer"), "harbour7");
    // The account is added without an open id, so the one it got is read back from the service for
    // the comparisons below.
    const std::string openid = web.login().findByName("seafarer")->openid;
    // Stored before the login so that it can be followed: the 5 goes out with /login, then appears
    // in IODefines and as the most recent server.
    store(LoginSystem::REGION, "5");

    PasswordLoginPanel::open();
    LoadingFrame_Show();
    LoginSystem::AccountPasswordLoginRequest("seafarer", "harbour7");
    ASSERT_TRUE(settle());
    EXPECT_EQ(LoginSystem::getOpenIdList(), Names{openid});
    EXPECT_EQ(LoginSystem::getUserNameList(), Names{"seafarer"});
    EXPECT_EQ(LoginSystem::getChannelList(), Names{"1"});
    EXPECT_EQ(LoginSystem::getIsBindList(), Names{"0"});
    EXPECT_EQ(stored(LoginSystem::OPENID), openid);
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), "seafarer");
    EXPECT_EQ(PasswordLoginPanel::instance(), nullptr);  // the account login screen closed
    EXPECT_FALSE(busy());
    // A successful password login must not connect by itself; the count becomes 1 only after the
    // LoginRequest below.
    EXPECT_EQ(m_game->connections(), 0u);  // the account is chosen, the login button enters

    // The password travels scrambled, in the query string as the service takes it.
    const standin::RecordedRequest req = web.requests("/account").back();
    // Order and duplicates count here, because queryNames copies the names as they arrived: origin
    // is expected twice.
    EXPECT_EQ(queryNames(req),
              (Names{"account", "token", "type", "origin", "channel", "origin", "uniqueCode", "deviceType"}));
    EXPECT_TRUE(req.body.empty());
    // The first check ties the sent value to LoginScramble, the second makes sure that scrambling
    // really changed the password.
    EXPECT_EQ(req.param("token"), LoginScramble::scramble("harbour7"));
    EXPECT_NE(req.param("token"), "harbour7");

    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    EXPECT_EQ(names(lastParams("/login")),
              (Names{"openid", "region", "channel", "origin", "uniqueCode", "deviceType"}));
    EXPECT_EQ(web.requests("/login").back().param("region"), "5");
    EXPECT_EQ(IODefines::values().openid, openid);
    EXPECT_EQ(IODefines::values().region, "5");
    EXPECT_EQ(stored(LoginSystem::REGION_ID(1)), "5");
    EXPECT_EQ(m_game->connections(), 1u);
    // The scrambled form is listed as well, since a log line holding it would pass a search for
    // the typed password alone.
    expectNoSecretLogged({m_game->secret(), "harbour7", LoginScramble::scramble("harbour7")});
}

// The cases share one fixture and run in order, so they rely on failures storing nothing: an open
// id left by one would change what the next LoginRequest sends.
TEST_F(FlowTest, FailuresShowTheirToastsHideTheOverlayAndStoreNothing) {
    web.login().addAccount(account("seafarer"), "harbour7");
    PasswordLoginPanel::open();
    // script prepares the service's answer and request starts the call; they are separate so that
    // the loop can raise the overlay between them and see the failure take it down.
    struct Case {
        const char* name;
        std::function<void()> script;
        std::function<void()> request;
        std::string toast;
    };
    const std::vector<Case> cases = {
        {"wrong password", [] {}, [] { LoginSystem::AccountPasswordLoginRequest("seafarer", "harbour8"); },
         text("login_txt_web_error_1")},
        {"unknown account", [] {}, [] { LoginSystem::AccountPasswordLoginRequest("nobody1", "harbour7"); },
         text("login_txt_web_error_11")},
        {"code 7", [this] { web.login().forceCode("/login", 7); }, [] { LoginSystem::LoginRequest(); },
         Config_LocaleText::lang("login_txt_web_error_10", 7)},
        {"no JSON", [this] { web.login().forceBody("/login", "<html>busy</html>"); },
         [] { LoginSystem::LoginRequest(); }, text("login_txt_error_3")},
        {"empty content", [this] { web.login().forceBody("/login", R"({"code":0,"content":[]})"); },
         [] { LoginSystem::LoginRequest(); }, text("login_txt_error_3")},
        // A password login answered without the account's open id keeps nothing.
        {"login without an open id", [this] { web.login().forceBody("/account", R"({"code":0,"content":{}})"); },
         [] { LoginSystem::AccountPasswordLoginRequest("seafarer", "harbour7"); }, text("login_txt_error_3")},
        {"server list error", [this] { web.login().forceCode("/region/find", 16); },
         [] { LoginSystem::ServerChooseRequest(); }, text("login_txt_web_error_16")},
        // Numbers that no int holds make a bad reply rather than a wrapped code or id.
        {"code out of range", [this] { web.login().forceBody("/login", R"({"code":1e30,"content":[]})"); },
         [] { LoginSystem::LoginRequest(); }, text("login_txt_error_3")},
        {"server id out of range",
         [this] { web.login().forceBody("/region/find", R"({"code":0,"content":[{"regionId":1e30,"regionName":"x"}]})"); },
         [] { LoginSystem::ServerChooseRequest(); }, text("login_txt_error_3")},
    };
    // SCOPED_TRACE adds the case's name to a failure message, as the checks in the loop are the
    // same lines for the whole table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        LoadingFrame_Show();
        c.request();
        ASSERT_TRUE(settle());
        EXPECT_EQ(lastToast(), c.toast);
        // busy() itself moves the test clock past HIDE_DELAY before it looks, so a hide that has
        // been asked for has finished by then.
        EXPECT_FALSE(busy());
        EXPECT_TRUE(stored(LoginSystem::OPENID).empty());
        EXPECT_TRUE(LoginSystem::getOpenIdList().empty());
        // nullopt withdraws a forced answer. Without this, the code 7 or the broken body set for
        // /login would still be in force for later cases.
        web.login().forceCode("/login", std::nullopt);
        web.login().forceBody("/login", std::nullopt);
        web.login().forceBody("/region/find", std::nullopt);
        web.login().forceBody("/account", std::nullopt);
    }
    EXPECT_NE(PasswordLoginPanel::instance(), nullptr);  // no failure closes the account login
    EXPECT_EQ(ServerChoosePanel::instance(), nullptr);
    EXPECT_FALSE(LoginSystem::connectionStarted());
    EXPECT_EQ(m_game->connections(), 0u);

    // A web service that cannot be reached.
    web.stop();
    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    ASSERT_TRUE(settle());
    // rfind with position 0 matches only at the start, so this compares the first four bytes of
    // the message and leaves the transport's error code open.
    EXPECT_EQ(lastToast().rfind(Config_LocaleText::lang("login_txt_error", 7).substr(0, 4), 0), 0u) << lastToast();
    EXPECT_FALSE(busy());

    // A password login that fails on the way: its address is logged without the members.
    const int failures = platform::Log::count("Http: POST");
    LoadingFrame_Show();
    LoginSystem::AccountPasswordLoginRequest("seafarer", "harbour7");
    ASSERT_TRUE(settle());
    // Counted as a difference, because the unreachable login just before may already have logged
    // such a line.
    EXPECT_EQ(platform::Log::count("Http: POST"), failures + 1);
    EXPECT_TRUE(platform::Log::contains("/account failed"));
    EXPECT_FALSE(busy());
    // "token=" catches a logged query string even if its value were written in some other form
    // than the two listed.
    expectNoSecretLogged({LoginScramble::scramble("harbour7"), "harbour7", "token="});
}

TEST_F(FlowTest, WebErrorCodesPickTheirTexts) {
    // Code and text numbers do not run in step: 10 picks text 11, while text 10 is the general
    // message that takes the code as its argument, as for 4, 8 and 42.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, text("login_txt_web_error_1")},  {2, text("login_txt_web_error_2")},
        {3, text("login_txt_web_error_3")},  {4, Config_LocaleText::lang("login_txt_web_error_10", 4)},
        {8, Config_LocaleText::lang("login_txt_web_error_10", 8)}, {9, text("login_txt_web_error_9")},
        {10, text("login_txt_web_error_11")}, {16, text("login_txt_web_error_16")},
        {42, Config_LocaleText::lang("login_txt_web_error_10", 42)},
    };
    for (const auto& [code, expected] : cases) {
        CallWebErrorMessageShow(code);
        EXPECT_EQ(lastToast(), expected) << code;
    }
}

TEST_F(FlowTest, TheServerListOpensWithEveryServer) {
    LoadingFrame_Show();
    LoginSystem::ServerChooseRequest();
    ASSERT_TRUE(settle());
    ASSERT_NE(ServerChoosePanel::instance(), nullptr);
    const auto& servers = ServerChoosePanel::instance()->serverCells();
    // A fatal check, since index 5 is read next. The ids run from 8 down to 1, so index 5 holds 8
    // - 5 = 3.
    ASSERT_EQ(servers.size(), 8u);
    EXPECT_EQ(servers[5].id, "3");  // greatest id first
    EXPECT_EQ(servers[5].name, "Harbour 3");
    EXPECT_FALSE(busy());
    EXPECT_TRUE(lastParams("/region/find").empty());
}

TEST_F(FlowTest, AMergedAccountChoosesItsRoleAndOnlyThenConnects) {
    // One merged role besides the account's own gives the two cells expected below.
    web.login().addAccount(account("twohulls", "merged01", {"Second fleet"}), "harbour7");
    // A stored open id makes this a login of a known account, while the region is left unset so
    // that its first value can come only from the chosen role.
    store(LoginSystem::OPENID, "merged01");
    store(LoginSystem::REGIONNAME, "Harbour 2");
    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    ASSERT_TRUE(settle());
    ASSERT_NE(LoginChoosePanel::instance(), nullptr);
    // A reference into the open panel: it must not be used after the tap below, which closes the
    // panel.
    const auto& roles = LoginChoosePanel::instance()->cells();
    ASSERT_EQ(roles.size(), 2u);
    // The web login has succeeded by now, yet nothing may connect or store a region until a role
    // is tapped.
    EXPECT_FALSE(LoginSystem::connectionStarted());
    EXPECT_TRUE(stored(LoginSystem::REGION).empty());
    EXPECT_FALSE(busy());  // the choice hides the overlay

    // The second role, the merged server's (region 1001 at the stand-in).
    tap(toolkit::findWidget(toolkit::findWidget(roles[1].get(), "btn_noraml"), "btn"));
    EXPECT_EQ(LoginChoosePanel::instance(), nullptr);
    ASSERT_TRUE(until([&] { return entered == 1; }));
    EXPECT_EQ(stored(LoginSystem::REGION), "1001");
    EXPECT_EQ(IODefines::values().region, "1001");
    EXPECT_EQ(stored(LoginSystem::REGION_ID(1)), "1001");
    // Unlike the guest login, which keeps its open id under this key, a login with a stored open
    // id leaves it empty.
    EXPECT_TRUE(stored(LoginSystem::TOKEN_UNIQUE).empty());
    EXPECT_EQ(m_game->connections(), 1u);
}

// One long story in which the steps depend on each other: the guest's open id becomes
// guestcaptain's, and freshhull's password is changed before it is used again.
TEST_F(FlowTest, RegistrationVisitorBindingAndEMailBinding) {
    // A guest first, then the guest becomes a named account.
    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    // Copied now because the binding clears OPENID_VISITOR; the copy later proves that the account
    // kept the guest's open id.
    const std::string visitor = stored(LoginSystem::OPENID_VISITOR);
    LoginSystem::registeAndBindEmail();
    ASSERT_NE(RegistBindEmailPanel::instance(), nullptr);  // the guest registration
    auto* tip = dynamic_cast<engine::Label*>(RegistBindEmailPanel::instance()->getChild("tip3_txt"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->string(), text("panel_passwordlogin_txt_bind_email_tip3"));
    RegistBindEmailPanel::instance()->closePanel();
    // Closed panels are flushed here, so that the later checks of instance() see only what the
    // next steps open.
    BasePanel::flushClosed();

    PasswordLoginPanel::open();
    LoginSystem::BindLoginRequest("guestcaptain", "anchor99");
    ASSERT_TRUE(settle());
    EXPECT_EQ(queryNames(web.requests("/account").back()),
              (Names{"openid", "account", "token", "email", "origin", "region", "channel", "uniqueCode",
                     "deviceType"}));
    EXPECT_EQ(web.requests("/account").back().param("email"), "");
    EXPECT_EQ(LoginSystem::getOpenIdList(), Names{visitor});
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), "guestcaptain");
    EXPECT_TRUE(stored(LoginSystem::OPENID_VISITOR).empty());
    EXPECT_FALSE(LoginSystem::checkVisitor());
    EXPECT_EQ(PasswordLoginPanel::instance(), nullptr);

    // No e-mail yet: the binding screen opens; binding one makes the check see it.
    LoginSystem::registeAndBindEmail();
    ASSERT_TRUE(settle());
    ASSERT_NE(BindEmailPanel::instance(), nullptr);
    BindEmailPanel::instance()->closePanel();
    BasePanel::flushClosed();
    // -1 is neither of the expected codes, so a callback that never runs fails the checks. The
    // callbacks hold references to these locals, so the requests must settle before the test
    // returns.
    int bindCode = -1, checkCode = -1;
    LoginSystem::AccountBindEmail("guestcaptain", "anchor99", "guest@harbour.example",
                                  [&](const platform::HttpResponse& r) {
                                      bindCode = LoginSystem::replyCode(*LoginSystem::parseReply(r));
                                  });
    ASSERT_TRUE(settle());
    EXPECT_EQ(bindCode, 0);
    LoginSystem::checkBindMail("guestcaptain", [&](const platform::HttpResponse& r) {
        checkCode = LoginSystem::replyCode(*LoginSystem::parseReply(r));
    });
    ASSERT_TRUE(settle());
    // The check answers 21 for a name with a bound address, not the 0 that the binding itself
    // returned.
    EXPECT_EQ(checkCode, 21);
    LoginSystem::registeAndBindEmail();
    ASSERT_TRUE(settle());
    EXPECT_EQ(BindEmailPanel::instance(), nullptr);  // bound: nothing opens

    // A new named account, registered with its e-mail; taken names are refused.
    LoginSystem::RegisterLoginRequest("freshhull", "keel1234", std::string("f@h.example"));
    ASSERT_TRUE(settle());
    // The newest account stands first, and the bound guest stays in the list behind it.
    EXPECT_EQ(LoginSystem::getUserNameList(), (Names{"freshhull", "guestcaptain"}));
    EXPECT_EQ(queryNames(web.requests("/account").back()),
              (Names{"account", "token", "type", "deviceType", "email", "channel", "origin", "uniqueCode",
                     "deviceType"}));
    LoginSystem::RegisterLoginRequest("freshhull", "keel1234");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), text("login_txt_web_error_2"));
    // The refused second registration must add no duplicate entry.
    EXPECT_EQ(LoginSystem::getUserNameList().size(), 2u);

    // Password change and recovery reach the service; the new password logs in.
    int changeCode = -1, findCode = -1;
    LoginSystem::AccountChangePwd("freshhull", "keel1234", "keel5678", [&](const platform::HttpResponse& r) {
        changeCode = LoginSystem::replyCode(*LoginSystem::parseReply(r));
    });
    LoginSystem::AccountFindBack("freshhull", "f@h.example", [&](const platform::HttpResponse& r) {
        findCode = LoginSystem::replyCode(*LoginSystem::parseReply(r));
    });
    // Both requests are in flight together; settle() returns only when neither is pending.
    ASSERT_TRUE(settle());
    EXPECT_EQ(changeCode, 0);
    EXPECT_EQ(findCode, 0);
    // Signing in with keel5678 shows that the change took effect and that the recovery request
    // after it did not undo it.
    LoginSystem::AccountPasswordLoginRequest("freshhull", "keel5678");
    ASSERT_TRUE(settle());
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), "freshhull");
    // Still the guest's connection from the start: binding, registering and password logins open
    // none.
    EXPECT_EQ(m_game->connections(), 1u);
    expectNoSecretLogged({"anchor99", "keel1234", "keel5678", m_game->secret()});
}

}  // namespace
}  // namespace logintest

namespace logintest {
namespace {

// One service, one scheme: plain http at any host, unless the build turns the service to https;
// an address that carries its own scheme keeps it.
TEST_F(FlowTest, EveryAddressOfTheWebServiceHasTheSchemeOfTheBuild) {
    struct Case {
        const char* address;
        const char* scheme;
        const char* url;
    };
    // The addresses end in a slash and the path has none, so "games.example/api/" with "login"
    // gives one slash between them. The last row keeps https although the build's scheme is http.
    const Case cases[] = {
        {"games.example/api/", "http", "http://games.example/api/login"},
        {"games.example:8443/", "http", "http://games.example:8443/login"},
        {"127.0.0.1:18480/", "http", "http://127.0.0.1:18480/login"},
        {"games.example/api/", "https", "https://games.example/api/login"},
        {"127.0.0.1:18480/", "https", "https://127.0.0.1:18480/login"},
        {"https://secure.example/", "http", "https://secure.example/login"},
    };
    for (const Case& c : cases) {
        // Written straight into the globals, which TearDown puts back from the copy made in SetUp.
        StartUp::globals().SERVER_ADDRESS = c.address;
        StartUp::globals().webScheme = c.scheme;
        EXPECT_EQ(StartUp::webUrl("login"), c.url) << c.address << " " << c.scheme;
    }
}

}  // namespace
}  // namespace logintest
