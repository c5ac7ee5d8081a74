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
    fill("secret98", "sea_dog@harbour.net");
    tap("btn_bind", "btn_green");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error_5"));
    type("repwd_edit", "secret99");
    type("email_edit", "");
    tap("btn_bind", "btn_green");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GuestRegistrationTest, ASuccessNamesTheGuestAccount) {
    RegistBindEmailPanel::open();
    frames(1);
    EXPECT_EQ(text("tip3_txt"), "");
    fill("secret99", "sea_dog@harbour.net");
    tap("btn_bind", "btn_green");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, "accountAndMail/bind");
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"captain7", "secret99", "sea_dog@harbour.net"}));

    answer(R"({"code": 2})");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_regist_has"));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(topLayout(), "panel_regist_bind_email");

    tap("btn_bind", "btn_green");
    answer(R"({"code": 0})");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].openId, "guest-9");
    EXPECT_EQ(added[0].account, "captain7");
    EXPECT_FALSE(added[0].visitor);
    EXPECT_EQ(added[0].channel, "1");
    EXPECT_EQ(added[0].bind, "1");
    EXPECT_EQ(store["ACCOUNT"], "captain7");
    EXPECT_EQ(store["OPENID_VISITOR"], "");
    EXPECT_EQ(store["UNIQUECODE"], "device-7");
    EXPECT_FALSE(AccountForm::login().checkVisitor());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_regist_success"));
    EXPECT_EQ(RegistBindEmailPanel::instance(), nullptr);
}

TEST_F(GuestRegistrationTest, AFailedAnswerStoresNothing) {
    RegistBindEmailPanel::open();
    frames(1);
    fill("secret99", "sea_dog@harbour.net");
    tap("btn_bind", "btn_green");
    answer("<html>", 0);
    EXPECT_EQ(lastToast(), lang("login_txt_error_3"));
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(store["OPENID_VISITOR"], "guest-9");
}

class RegisterFormTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        RegisterLoginPanel::load();
        auto& l = AccountForm::login();
        // Stand-ins for the controller's checks: six letters or digits pass, other text fails.
        auto check = [](engine::EditBox& b) -> std::optional<bool> {
            if (b.text().empty()) return std::nullopt;
            return b.text().size() >= 6 && b.text().find_first_of(".-") == std::string::npos;
        };
        l.editBoxStrNumCheck = check;
        l.editBoxPhoneNumCheck = [](engine::EditBox& b) -> std::optional<bool> {
            if (b.text().empty()) return std::nullopt;
            return b.text().find('@') != std::string::npos;
        };
        l.registerLoginRequest = [this](auto a, auto p, auto m) { sent.push_back({"register", {a, p, m}, {}}); };
        l.bindLoginRequest = [this](auto a, auto p, auto m) { sent.push_back({"bind", {a, p, m}, {}}); };
    }
    void TearDown() override {
        LoadingFrame_Hide();
        FormsTest::TearDown();
    }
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
    struct Case {
        const char* openId;
        const char* account;
        const char* sends;
    };
    const Case cases[] = {{"", "", "register"}, {"guest-9", "", "bind"}, {"oid-42", "captain7", "register"}};
    for (const Case& c : cases) {
        BasePanel::CloseAllPanel();
        frames(1);
        sent.clear();
        store["OPENID"] = c.openId;
        store["ACCOUNT"] = c.account;
        RegisterLoginPanel::open();
        frames(1);
        enter("account", "captain8");
        enter("password", "secret99");
        submit();
        ASSERT_EQ(sent.size(), 1u) << c.openId;
        EXPECT_EQ(sent[0].what, c.sends) << c.openId;
        EXPECT_EQ(sent[0].args, (std::vector<std::string>{"captain8", "secret99", ""})) << c.openId;
        EXPECT_NE(LoadingFrame::overlay(), nullptr) << c.openId;
        EXPECT_EQ(RegisterLoginPanel::instance(), topPanel());  // the form stays for the controller
        LoadingFrame_Hide();  // as the controller's answer does
        seconds(1);
    }
}

TEST_F(RegisterFormTest, RefusesUneditedBoxesAndARejectedAddressStillShown) {
    RegisterLoginPanel::open();
    frames(1);
    EXPECT_EQ(RegisterLoginPanel::open(), nullptr);
    submit();
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    enter("account", "captain8");
    enter("password", "secret99");
    enter("email", "no-at-sign");
    EXPECT_EQ(box("email")->text(), "no-at-sign");
    GlobalSystem::loadToasts();
    submit();
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    EXPECT_TRUE(sent.empty());
    enter("email", "sea_dog@harbour.net");
    submit();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[2], "sea_dog@harbour.net");
}

}  // namespace
}  // namespace formstest
