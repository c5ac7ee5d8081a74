/*
 * Covers two ways to register an account: the dialog that gives a guest a name, password and mail
 * address, and the register form opened from the login screens. Forms are filled by typing,
 * requests go to a test web server with chosen answers, and the results are read from the sent
 * parameters, the toasts and LoginSystem's stored values and lists. In both, bad input must stop
 * before a request is sent. A guest keeps its openid when it becomes a named account.
 */
#include "forms_support.h"

#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "login/RegisterLoginPanel.h"
#include "toolkit/LoadingFrame.h"

namespace formstest {
namespace {

class GuestRegistrationTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        guestAccount();
    }
    // The account and password stay fixed; the repeated password and the address are left to the
    // caller, as those are what the tests vary.
    void fill(const std::string& repwd, const std::string& mail) {
        type("account_edit", "captain7");
        type("pwd_edit", "secret99");
        type("repwd_edit", repwd);
        type("email_edit", mail);
    }
};

TEST_F(GuestRegistrationTest, RefusesMismatchedPasswordsAndAnEmptyAddress) {
    RegistBindEmailPanel::open(lang("panel_passwordlogin_txt_bind_email_tip3"));
    frames(1);
    EXPECT_EQ(text("tip3_txt"), lang("panel_passwordlogin_txt_bind_email_tip3"));
    // The passwords differ in the last digit only, and that has its own toast; the empty address
    // further down gets the general one.
    fill("secret98", "sea_dog@harbour.net");
    tap("btn_bind", "btn_green");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error_5"));
    type("repwd_edit", "secret99");
    type("email_edit", "");
    tap("btn_bind", "btn_green");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(GuestRegistrationTest, ASuccessNamesTheGuestAccount) {
    RegistBindEmailPanel::open();
    frames(1);
    EXPECT_EQ(text("tip3_txt"), "");
    fill("secret99", "sea_dog@harbour.net");
    // Code 2 means the account name is already taken: the dialog stays open and the device's lists
    // stay empty.
    answers("/accountAndMail/bind", R"({"code": 2})");
    tap("btn_bind", "btn_green");
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("/accountAndMail/bind").size(), 1u);
    EXPECT_EQ(lastParam("/accountAndMail/bind", "account"), "captain7");
    EXPECT_EQ(lastPassword("/accountAndMail/bind", "password"), "secret99");
    EXPECT_EQ(lastParam("/accountAndMail/bind", "mail"), "sea_dog@harbour.net");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_regist_has"));
    EXPECT_TRUE(LoginSystem::getOpenIdList().empty());
    EXPECT_EQ(topLayout(), "panel_regist_bind_email");

    // The code is set before the second press so that the stored value can be checked after
    // success. The fields still hold their text, so no refill is needed.
    LoginSystem::setUniqueCode("device-7");
    answers("/accountAndMail/bind", R"({"code": 0})");
    tap("btn_bind", "btn_green");
    ASSERT_TRUE(settle());
    // The guest is now the named account: first of the device's lists, channel 1, bound.
    EXPECT_EQ(LoginSystem::getOpenIdList(), std::vector<std::string>{"guest-9"});
    EXPECT_EQ(LoginSystem::getUserNameList(), std::vector<std::string>{"captain7"});
    EXPECT_EQ(LoginSystem::getChannelList(), std::vector<std::string>{"1"});
    EXPECT_EQ(LoginSystem::getIsBindList(), std::vector<std::string>{"1"});
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), "captain7");
    // With the visitor entry emptied, checkVisitor() no longer reports a guest.
    EXPECT_EQ(stored(LoginSystem::OPENID_VISITOR), "");
    EXPECT_EQ(stored(LoginSystem::UNIQUECODE), "device-7");
    EXPECT_FALSE(LoginSystem::checkVisitor());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_regist_success"));
    EXPECT_EQ(RegistBindEmailPanel::instance(), nullptr);
}

// The server has named the account: a success that comes after the dialog was closed still
// records it, else the device would keep it as its guest.
TEST_F(GuestRegistrationTest, ASuccessArrivingAfterClosingStillNamesTheGuestAccount) {
    RegistBindEmailPanel::open();
    frames(1);
    fill("secret99", "sea_dog@harbour.net");
    answers("/accountAndMail/bind", R"({"code": 0})");
    tap("btn_bind", "btn_green");
    // Closes the dialog before settle() lets the answer in, so the success has to be handled
    // without a dialog.
    tap("btn_close");
    EXPECT_EQ(RegistBindEmailPanel::instance(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(LoginSystem::getOpenIdList(), std::vector<std::string>{"guest-9"});
    EXPECT_EQ(stored(LoginSystem::ACCOUNT), "captain7");
    EXPECT_EQ(stored(LoginSystem::OPENID_VISITOR), "");
    EXPECT_FALSE(LoginSystem::checkVisitor());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_regist_success"));
}

TEST_F(GuestRegistrationTest, AFailedAnswerStoresNothing) {
    RegistBindEmailPanel::open();
    frames(1);
    fill("secret99", "sea_dog@harbour.net");
    // This is not JSON, so no code can be read from it. It must count as a failure, and the device
    // must keep its guest.
    answers("/accountAndMail/bind", "<html>");
    tap("btn_bind", "btn_green");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), lang("login_txt_error_3"));
    EXPECT_TRUE(LoginSystem::getOpenIdList().empty());
    EXPECT_EQ(stored(LoginSystem::OPENID_VISITOR), "guest-9");
}

class RegisterFormTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        RegisterLoginPanel::load();
        // The answers do not matter here: every account request is refused.
        web.login().forceCode("/account", 2);
    }
    // "register" or "bind": a binding names the guest's openid in place of a request type.
    std::string lastKind() const {
        const auto list = sent("/account");
        if (list.empty()) return "<none>";
        // A binding request carries no type parameter, so its absence is read as "bind".
        return list.back().param("type").value_or("bind");
    }
    void TearDown() override {
        // A test can end with the loading overlay still up, so it is hidden before the base
        // fixture is torn down.
        LoadingFrame_Hide();
        FormsTest::TearDown();
    }
    // Walks from the form to the row, its background and the edit box inside. A closed form or a
    // missing row gives null, so callers have to check.
    engine::EditBox* box(const char* row) {
        engine::Node* bg = widget("register_login") ? toolkit::findWidget(toolkit::findWidget(widget("register_login"), row), "bg")
                                                    : nullptr;
        return bg ? bg->getChildByName<engine::EditBox>("editbox") : nullptr;
    }
    void enter(const char* row, const std::string& t) {
        auto* b = box(row);
        ASSERT_NE(b, nullptr) << row;
        b->enterText(t);
    }
    void submit() { tap(toolkit::findWidget(toolkit::findWidget(widget("register_login"), "btn_red"), "btn_red")); }
};

TEST_F(RegisterFormTest, ChoosesRegistrationOrGuestBindingByTheStoredAccount) {
    // One row is a stored login and the request it should lead to. Only an openid without an
    // account name is a guest to be bound; no login at all, or a named account, registers a new
    // account.
    struct Case {
        const char* openId;
        const char* account;
        const char* sends;
    };
    const Case cases[] = {{"", "", "register"}, {"guest-9", "", "bind"}, {"oid-42", "captain7", "register"}};
    for (const Case& c : cases) {
        // The rows share one fixture, so the last form and its requests are cleared before the
        // next login is stored.
        BasePanel::CloseAllPanel();
        frames(1);
        web.clearRequests();
        LoginSystem::set(LoginSystem::OPENID, c.openId);
        LoginSystem::set(LoginSystem::ACCOUNT, c.account);
        // The visitor entry follows from the row: "guest-9" without an account is stored as
        // visitor, while "oid-42" with "captain7" leaves it empty.
        LoginSystem::set(LoginSystem::OPENID_VISITOR, c.account[0] ? "" : c.openId);
        RegisterLoginPanel::open();
        frames(1);
        enter("account", "captain8");
        enter("password", "secret99");
        submit();
        // The overlay must be up right after the press, before any answer.
        EXPECT_NE(LoadingFrame::overlay(), nullptr) << c.openId;
        EXPECT_EQ(RegisterLoginPanel::instance(), topPanel());  // the form stays for the controller
        ASSERT_TRUE(settle());
        ASSERT_EQ(sentCount(), 1u) << c.openId;
        EXPECT_EQ(lastKind(), c.sends) << c.openId;
        EXPECT_EQ(lastParam("/account", "account"), "captain8") << c.openId;
        EXPECT_EQ(lastPassword("/account", "token"), "secret99") << c.openId;
        // The address was never filled in, which is allowed here: it goes out as an empty
        // parameter.
        EXPECT_EQ(lastParam("/account", "email"), "") << c.openId;
        if (std::string(c.sends) == "bind") {
            // The openid tells the server which guest is to receive the new name.
            EXPECT_EQ(lastParam("/account", "openid"), c.openId);
        }
        seconds(1);  // the refusal hid the overlay
        EXPECT_EQ(LoadingFrame::overlay(), nullptr) << c.openId;
    }
}

TEST_F(RegisterFormTest, RefusesUneditedBoxesAndARejectedAddressStillShown) {
    RegisterLoginPanel::open();
    frames(1);
    // Only one form can be open: a second call gives null and leaves the first in place.
    EXPECT_EQ(RegisterLoginPanel::open(), nullptr);
    submit();
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    enter("account", "captain8");
    enter("password", "secret99");
    enter("email", "no-at-sign");
    // A bad address is left in the box, so the check has to be made again on submit.
    EXPECT_EQ(box("email")->text(), "no-at-sign");
    // Typing the address may already have raised a toast; clearing it makes sure the next one
    // comes from the press.
    GlobalSystem::loadToasts();
    submit();
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentCount(), 0u);
    // Correcting the address alone is enough, since the account and password are still in their
    // boxes.
    enter("email", "seadog7@harbour.net");
    submit();
    ASSERT_TRUE(settle());
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(lastParam("/account", "email"), "seadog7@harbour.net");
}

}  // namespace
}  // namespace formstest
