// The account screens against the stand-in web service, through the real login controller.
#include "forms_support.h"

#include "WebService.h"

#include "frame/StartUp.h"
#include "login/LoginSystem.h"
#include "platform/KeyValueStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace formstest {
namespace {

// The service starts with one named account that has no mail address. The client's own store is
// filled by each test, which has to use the same id and name for the two sides to match.
class StandinFormsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        web.login().addAccount({"oid-42", "captain7", "", "", false, "", {}}, "secret99");
    }

    // Frames pass (with the wall clock, for the loopback transfer) until the condition holds.
    bool waitFor(const std::function<bool()>& done) {
        // At most 400 turns with 5 ms of sleep bound the wait to about two seconds plus the time
        // of the frames. A condition that already holds skips the loop.
        for (int i = 0; i < 400 && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One more frame runs and the condition is asked again, so a state that held only for a
        // moment counts as a failure.
        frames(1);
        return done();
    }
    bool waitForToast(const std::string& key) {
        // Only the latest toast is compared. If the same text is already showing, this returns
        // without waiting for a new one, so waiting twice in a row for one key proves nothing.
        return waitFor([&] { return lastToast() == lang(key); });
    }
};

TEST_F(StandinFormsTest, BindingFromTheCentreReachesTheServiceAndTurnsTheCentreToBound) {
    LoginSystem::addOpenIdToUserList("oid-42", "captain7", false, "1", "0");
    UserCenterPanel::open();
    // The centre asks for the bind state on opening. That request has to finish first, so that the
    // button acts on the service's answer.
    ASSERT_TRUE(waitFor([] { return platform::Http::pending() == 0; }));
    ASSERT_EQ(web.requests("/mail/bind/check").size(), 1u);
    tap("btn_3", "btn_yellow");
    frames(1);
    ASSERT_EQ(topLayout(), "panel_bind_email");
    type("pwd_edit", "secret99");
    type("email_edit", "sea_dog@harbour.net");
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(waitForToast("panel_system_seting_text_bind_mail_success"));

    EXPECT_EQ(web.login().findByName("captain7")->mail, "sea_dog@harbour.net");
    for (const auto& req : web.requests("/mail/bind"))
        for (const auto& [k, v] : req.params) EXPECT_NE(v, "secret99") << k;  // sent scrambled
    // The binding panel closed itself after the success, which leaves the centre on top. Its
    // button changed without being opened again.
    EXPECT_EQ(topLayout(), "panel_user_center");
    EXPECT_EQ(text("btn_3", "txt_name"), lang("panel_system_seting_text_btn_has_bind_mail"));
}

TEST_F(StandinFormsTest, PasswordChangeAndRecoveryShowTheServiceVerdicts) {
    LoginSystem::addOpenIdToUserList("oid-42", "captain7", false, "1", "0");
    PasswordChangePanel::open();
    frames(1);
    type("oldpwd_edit", "wrongpw1");
    type("newpwd_edit", "newpass2");
    tap("btn_change", "btn_red");
    ASSERT_TRUE(waitForToast("panel_system_seting_text_password_error"));
    // The refusal left the new password in its field, so only the old one is typed again. The
    // check of "newpass2" on the service confirms that the field kept its text.
    type("oldpwd_edit", "secret99");
    tap("btn_change", "btn_red");
    ASSERT_TRUE(waitForToast("panel_system_seting_text_change_password_success"));
    EXPECT_EQ(PasswordChangePanel::instance(), nullptr);
    EXPECT_TRUE(standin::LoginService::matches(web.login().findByName("captain7")->password, "newpass2"));

    PasswordFindBackpanel::open();
    frames(1);
    type("username_edit", "captain7");
    type("email_edit", "sea_dog@harbour.net");
    tap("btn_send", "btn_red");
    // This account was seeded without a mail address and nothing in this test binds one, so
    // recovery is refused and the panel stays open.
    ASSERT_TRUE(waitForToast("panel_system_seting_text_no_bind_mail"));
    EXPECT_EQ(topLayout(), "panel_password_findback");
}

TEST_F(StandinFormsTest, GuestRegistrationNamesTheGuestOnBothSides) {
    web.login().addAccount({"guest-9", "", "", "", true, "", {}});
    LoginSystem::addOpenIdToUserList("guest-9", "", true, "1", "0");
    ASSERT_TRUE(LoginSystem::checkVisitor());
    RegistBindEmailPanel::open();
    frames(1);
    type("account_edit", "captain8");
    type("pwd_edit", "secret99");
    type("repwd_edit", "secret99");
    type("email_edit", "sea_dog@harbour.net");
    tap("btn_bind", "btn_green");
    ASSERT_TRUE(waitForToast("panel_system_seting_text_regist_success"));

    EXPECT_FALSE(LoginSystem::checkVisitor());
    // Registration moves the guest out of the visitor keys and into the account lists. The id
    // stays "guest-9" while the name becomes "captain8" and the bind flag goes from "0" to "1".
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID_VISITOR), "");
    EXPECT_EQ(LoginSystem::get(LoginSystem::ACCOUNT), "captain8");
    // front() on an empty list is undefined, so an empty list has to end the test here.
    ASSERT_FALSE(LoginSystem::getOpenIdList().empty());
    EXPECT_EQ(LoginSystem::getOpenIdList().front(), "guest-9");
    EXPECT_EQ(LoginSystem::getIsBindList().front(), "1");
    const auto named = web.login().findByName("captain8");
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->openid, "guest-9");
    EXPECT_EQ(named->mail, "sea_dog@harbour.net");
}

}  // namespace
}  // namespace formstest
