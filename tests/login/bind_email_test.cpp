/*
 * Fills in and sends the email binding panel against prepared answers, then checks the request,
 * the toast and the announced event. The fixture stores a named account and listens for the
 * panel's event, so a test can tell a binding that was announced from one that only closed the
 * panel. Answers have to be set before the tap that sends the request.
 */
#include "forms_support.h"

#include "frame/Config_LocaleText.h"

namespace formstest {
namespace {

class BindEmailTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        namedAccount();
        EventManager::addEventListener(BindEmailPanel::EVENT, this, [this](const BindEmailState& s) {
            events.push_back(s);
        });
    }
    void TearDown() override {
        // The listener writes into this object's events, so it has to go before the object does.
        // The owner pointer given at registration is the key that finds it.
        EventManager::removeEventListener(BindEmailPanel::EVENT, this);
        FormsTest::TearDown();
    }
    void fillAndSend() {
        type("pwd_edit", "secret99");
        type("email_edit", "sea_dog@harbour.net");
        // No frame passes after the tap, so a caller can still act before the answer arrives.
        tap("btn_bind", "btn_red");
    }
    std::vector<BindEmailState> events;
};

TEST_F(BindEmailTest, AWrongPasswordKeepsTheFieldsAndASuccessAnnouncesTheAddress) {
    BindEmailPanel::open();
    frames(1);
    EXPECT_EQ(text("title_txt"), lang("panel_system_seting_text_btn_bind_mail"));
    EXPECT_EQ(text("txt_tip1"), lang("panel_passwordlogin_txt_bind_email_tip2"));
    answers("/mail/bind", R"({"code": 1})");
    fillAndSend();
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("/mail/bind").size(), 1u);
    EXPECT_EQ(lastParam("/mail/bind", "account"), "captain7");
    EXPECT_EQ(lastPassword("/mail/bind", "password"), "secret99");
    EXPECT_EQ(lastParam("/mail/bind", "mail"), "sea_dog@harbour.net");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_password_error"));
    EXPECT_EQ(fieldText("pwd_edit"), "secret99");
    EXPECT_TRUE(events.empty());

    answers("/mail/bind", R"({"code": 0})");
    // The refused attempt left the panel open with both fields filled, so a second tap sends the
    // same values without typing them again.
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(settle());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].result);
    EXPECT_EQ(events[0].mail, "sea_dog@harbour.net");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_bind_mail_success"));
    EXPECT_EQ(BindEmailPanel::instance(), nullptr);
}

TEST_F(BindEmailTest, ASuccessArrivingAfterClosingStillAnnouncesTheBinding) {
    BindEmailPanel::open();
    frames(1);
    answers("/mail/bind", R"({"code": 0})");
    fillAndSend();
    tap("btn_close");  // before the answer can arrive
    // The closed panel is flushed before the answer is let in, so the toast and the event must
    // come from code that does not need the panel.
    BasePanel::flushClosed();
    ASSERT_TRUE(settle());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_bind_mail_success"));
}

TEST_F(BindEmailTest, WithoutAStoredAccountNothingIsSent) {
    LoginSystem::set(LoginSystem::ACCOUNT, "");
    BindEmailPanel::open();
    frames(1);
    fillAndSend();
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    // The toast is already there without waiting. Settling afterwards gives a request sent by
    // mistake the time to show up in the count.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(BindEmailTest, ThePopupShowsTheBoundAddressAndClosesOnAnOuterTap) {
    BindEmailPanelInfo::open("sea_dog@harbour.net");
    frames(1);
    EXPECT_EQ(text("tf_emal_title"), lang("panel_system_seting_text_btn_has_bind_mail") + ":");
    EXPECT_EQ(text("tf_email_content"), "sea_dog@harbour.net");
    tapAt(corner());
    frames(1);
    EXPECT_EQ(BindEmailPanelInfo::instance(), nullptr);
}

}  // namespace
}  // namespace formstest
