/*
 * Checks the account form's text rules first on their own, then through the fields of
 * BindEmailPanel, and last the toasts for failed or unusable replies to a binding. The rule tests
 * call AccountForm directly, while the panel tests type, tap and let settle() bring the answer.
 * Toasts outlast a step, so loadToasts() clears them wherever an old one could be mistaken for a
 * new one.
 */
#include "forms_support.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"

namespace formstest {
namespace {

constexpr const char* LEN = "panel_passwordlogin_txt_newpwd_length_error";
constexpr const char* CHR = "panel_passwordlogin_txt_account_error_flag_comment";
constexpr const char* MAIL = "panel_passwordlogin_txt_account_error_email";

// Shared by both rule tables; toast holds a text key, not the shown text, and the loops translate
// it before comparing.
struct Case {
    const char* text;
    bool pass;
    const char* toast;  // "" for none
};

TEST_F(FormsTest, TextTestCountsBytesAndAcceptsOnlyAsciiLettersAndDigits) {
    // The limit lies between "ab3d5" with five bytes and "ab3d5f" with six. "abcdéf" is long
    // enough and fails on its non-ASCII letter.
    const Case cases[] = {
        {"", false, LEN},
        {"ab3d5", false, LEN},
        {"ab3d5f", true, ""},
        {"abc def", false, CHR},
        {"abcdéf", false, CHR},
        {"abc_def", false, CHR},
        {"ABCdef0123456789", true, ""},
    };
    for (const Case& c : cases) {
        GlobalSystem::loadToasts();
        EXPECT_EQ(AccountForm::textTest(c.text, LEN, CHR), c.pass) << c.text;
        // *c.toast is the first character, zero for "", so an empty key expects no toast at all.
        EXPECT_EQ(lastToast(), *c.toast ? lang(c.toast) : "") << c.text;
    }
}

TEST_F(FormsTest, EmailTestRejectsMalformedAddressesSomeWithoutAToast) {
    const Case cases[] = {
        {"sea_dog7@harbour.net", true, ""},
        {"a@b.co.uk.x", true, ""},
        {"a@b.c", false, MAIL},              // fewer than 6 bytes
        {"captain.example", false, MAIL},    // no at sign
        {"sea.dog@harbour.net", false, ""},  // dot in the local part
        {"sea-dog@harbour.net", false, ""},
        {"@harbour.net", false, ""},
        {"seadog@.harbour.net", false, ""},
        {"seadog@harbour.net.", false, ""},
        {"seadog@harbour..net", false, ""},
        {"seadog@harbour@net", false, ""},
        {"seadog@harbour", false, MAIL},     // no dot
        {"seadog@a.b.c.d.e", false, MAIL},   // four dots
        {"seadog@", false, MAIL},
    };
    for (const Case& c : cases) {
        GlobalSystem::loadToasts();
        EXPECT_EQ(AccountForm::emailTest(c.text, MAIL), c.pass) << c.text;
        EXPECT_EQ(lastToast(), *c.toast ? lang(c.toast) : "") << c.text;
    }
}

TEST_F(FormsTest, FieldIsLaidOverItsGroupAndEmptiedWhenItsTestFails) {
    BindEmailPanel::open();
    frames(1);
    auto* group = widget("pwd_edit");
    ASSERT_NE(group, nullptr);
    auto* box = field("pwd_edit");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->contentSize().width, group->contentSize().width);
    EXPECT_EQ(box->contentSize().height, group->contentSize().height);
    EXPECT_TRUE(box->isPasswordMode());
    EXPECT_EQ(box->maxLength(), 16);
    EXPECT_EQ(box->returnKey(), engine::ReturnKey::Done);
    EXPECT_EQ(box->placeholder(), lang("panel_passwordlogin_txt_account_comment_pwd"));
    EXPECT_FALSE(shown(widget("pwd_edit", "bg")));

    type("pwd_edit", "");
    EXPECT_EQ(lastToast(), lang(LEN));
    // Five bytes, one too few, so leaving the field empties it.
    type("pwd_edit", "short");
    EXPECT_EQ(fieldText("pwd_edit"), "");
    type("pwd_edit", "secret99");
    EXPECT_EQ(fieldText("pwd_edit"), "secret99");

    auto* mail = field("email_edit");
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->isSensitive());
    EXPECT_FALSE(mail->isPasswordMode());
    EXPECT_EQ(mail->maxLength(), 50);
    // This address is refused without a toast, so the emptied field is the sign of it.
    type("email_edit", "sea.dog@harbour.net");
    EXPECT_EQ(fieldText("email_edit"), "");
}

TEST_F(FormsTest, TransportErrorsAndBrokenBodiesGetTheCommonToasts) {
    namedAccount();
    BindEmailPanel::open();
    frames(1);
    type("pwd_edit", "secret99");
    type("email_edit", "sea_dog@harbour.net");
    unreachable();
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), Config_LocaleText::lang("login_txt_error", 7));
    EXPECT_EQ(topLayout(), "panel_bind_email");

    reachable();
    // Valid JSON, but an array where a reply with a code is needed, so it counts as a bad reply.
    answers("/mail/bind", "[1, 2]");
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), lang("login_txt_error_3"));

    // The next reply expects the same text as the last; without clearing, the old toast would
    // satisfy the check.
    GlobalSystem::loadToasts();
    answers("/mail/bind", R"({"code": 1e30})");  // no int holds it: a bad reply
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), lang("login_txt_error_3"));

    GlobalSystem::loadToasts();
    answers("/mail/bind", R"({"code": 77})");
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(topLayout(), "panel_bind_email");
    // A failed binding keeps the panel and its fields, which is why the taps above could repeat
    // without typing again.
    EXPECT_EQ(fieldText("pwd_edit"), "secret99");
}

}  // namespace
}  // namespace formstest
