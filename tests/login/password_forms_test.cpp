/*
 * Drives the password-change and password-recovery dialogs through typed text and taps, with
 * canned web answers. A test sets the answer for a path, presses the button, lets the requests
 * finish with settle(), and then checks what was sent, the last toast and whether the dialog is
 * still open. Answer code 0 closes a dialog; a refusal keeps it open for another try.
 */
#include "forms_support.h"

#include "frame/Config_LocaleText.h"

namespace formstest {
namespace {

class PasswordChangeTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        namedAccount();
        PasswordChangePanel::open();
        frames(1);
    }
};

TEST_F(PasswordChangeTest, BuildsItsTextsAndKeepsOuterTapsFromClosingIt) {
    EXPECT_EQ(text("title_txt"), lang("panel_system_seting_text_mima"));
    EXPECT_EQ(text("btn_change", "txt_name"), lang("DecResultPanel_txt_btn"));
    EXPECT_EQ(field("oldpwd_edit")->placeholder(), lang("panel_passwordlogin_txt_account_comment_change_pwd"));
    EXPECT_TRUE(field("newpwd_edit")->isPasswordMode());
    // A tap in the corner lands outside the dialog, which must stay on top.
    tapAt(corner());
    frames(1);
    EXPECT_EQ(topLayout(), "panel_password_change");
}

TEST_F(PasswordChangeTest, AnEmptyFieldSendsNothing) {
    // Only the old password is filled in; the new one stays empty, so the press ends in a toast.
    type("oldpwd_edit", "oldpass1");
    tap("btn_change", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    // Settling first gives a wrongly started request the time to be counted.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(PasswordChangeTest, SendsEachPressAndShowsEachAnswer) {
    type("oldpwd_edit", "oldpass1");
    type("newpwd_edit", "newpass2");
    answers("/password/modify", R"({"code": 1})");
    // Both presses come before any answer. This dialog does not block its button while waiting, so
    // two requests are expected, unlike in the recovery dialog.
    tap("btn_change", "btn_red");
    tap("btn_change", "btn_red");
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("/password/modify").size(), 2u);
    EXPECT_EQ(lastParam("/password/modify", "account"), "captain7");
    EXPECT_EQ(lastPassword("/password/modify", "oldPassword"), "oldpass1");
    EXPECT_EQ(lastPassword("/password/modify", "newPassword"), "newpass2");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_password_error"));
    // A refused change keeps both fields, so the third press below can send them again without
    // retyping.
    EXPECT_EQ(fieldText("oldpwd_edit"), "oldpass1");
    EXPECT_EQ(fieldText("newpwd_edit"), "newpass2");

    answers("/password/modify", R"({"code": 0})");
    tap("btn_change", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_change_password_success"));
    EXPECT_EQ(PasswordChangePanel::instance(), nullptr);
}

TEST_F(PasswordChangeTest, AnAnswerAfterClosingOnlyToastsAndLeavesANewDialogOpen) {
    type("oldpwd_edit", "oldpass1");
    type("newpwd_edit", "newpass2");
    answers("/password/modify", R"({"code": 0})");
    tap("btn_change", "btn_red");
    tap("btn_close");  // before the answer can arrive
    // The closed dialog is cleared away before a second one opens, so the late answer finds a
    // different instance, which it must not close.
    BasePanel::flushClosed();
    PasswordChangePanel::open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_change_password_success"));
    EXPECT_NE(PasswordChangePanel::instance(), nullptr);
}

class FindBackTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        PasswordFindBackpanel::open();
        frames(1);
    }
    // Gives null if the widget is missing or is not a button.
    engine::Button* sendButton() { return dynamic_cast<engine::Button*>(widget("btn_send", "btn_red")); }
};

TEST_F(FindBackTest, TheSendButtonIsGreyWhileARequestIsUnderWay) {
    type("username_edit", "captain7");
    type("email_edit", "sea_dog@harbour.net");
    answers("/password/find", R"({"code": 20})");
    tap("btn_send", "btn_red");
    EXPECT_FALSE(sendButton()->isEnabled());
    // The button is disabled by now, so this press must add no request; the count of one below
    // proves it.
    tap("btn_send", "btn_red");
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("/password/find").size(), 1u);
    EXPECT_EQ(lastParam("/password/find", "account"), "captain7");
    EXPECT_EQ(lastParam("/password/find", "mail"), "sea_dog@harbour.net");
    EXPECT_TRUE(sendButton()->isEnabled());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_no_bind_mail"));
    EXPECT_EQ(topLayout(), "panel_password_findback");

    // A request that fails without any answer must enable the button again too, or the player
    // could not retry.
    unreachable();
    tap("btn_send", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(sendButton()->isEnabled());

    reachable();
    answers("/password/find", R"({"code": 0})");
    tap("btn_send", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_send_find_mail"));
    EXPECT_EQ(PasswordFindBackpanel::instance(), nullptr);
}

TEST_F(FindBackTest, AShortAccountNameIsEmptiedAndThenRefused) {
    // Five characters are too short for an account name, while the eight of "captain7" pass above.
    // The check runs when the text is entered, before any press.
    type("username_edit", "capt7");
    EXPECT_EQ(lastToast(), lang("panel_passwordlogin_txt_account_error_findback"));
    EXPECT_EQ(fieldText("username_edit"), "");
    // The address has no dot after the @, which is enough for a toast.
    type("email_edit", "sea_dog@harbour");
    EXPECT_EQ(lastToast(), lang("panel_passwordlogin_txt_email_error_findback"));
    // The account field was emptied, so the press counts as an empty form and sends nothing.
    tap("btn_send", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentCount(), 0u);
}

}  // namespace
}  // namespace formstest
