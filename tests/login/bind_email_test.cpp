#include "forms_support.h"

#include "frame/Config_LocaleText.h"

#include <any>

namespace formstest {
namespace {

class BindEmailTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        namedAccount();
        EventManager::addEventListener(BindEmailPanel::EVENT, this, [this](const std::any& a) {
            if (auto* s = std::any_cast<BindEmailState>(&a)) events.push_back(*s);
        });
    }
    void TearDown() override {
        EventManager::removeEventListener(BindEmailPanel::EVENT, this);
        FormsTest::TearDown();
    }
    void fillAndSend() {
        type("pwd_edit", "secret99");
        type("email_edit", "sea_dog@harbour.net");
        tap("btn_bind", "btn_red");
    }
    std::vector<BindEmailState> events;
};

TEST_F(BindEmailTest, AWrongPasswordKeepsTheFieldsAndASuccessAnnouncesTheAddress) {
    BindEmailPanel::open();
    frames(1);
    EXPECT_EQ(text("title_txt"), lang("panel_system_seting_text_btn_bind_mail"));
    EXPECT_EQ(text("txt_tip1"), lang("panel_passwordlogin_txt_bind_email_tip2"));
    fillAndSend();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].what, "mail/bind");
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"captain7", "secret99", "sea_dog@harbour.net"}));

    answer(R"({"code": 1})");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_password_error"));
    EXPECT_EQ(fieldText("pwd_edit"), "secret99");
    EXPECT_TRUE(events.empty());

    tap("btn_bind", "btn_red");
    answer(R"({"code": 0})");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].result);
    EXPECT_EQ(events[0].mail, "sea_dog@harbour.net");
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_bind_mail_success"));
    EXPECT_EQ(BindEmailPanel::instance(), nullptr);
}

TEST_F(BindEmailTest, ASuccessArrivingAfterClosingStillAnnouncesTheBinding) {
    BindEmailPanel::open();
    frames(1);
    fillAndSend();
    tap("btn_close");
    frames(1);
    answer(R"({"code": 0})");
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(lastToast(), lang("panel_system_seting_text_bind_mail_success"));
}

TEST_F(BindEmailTest, WithoutAStoredAccountNothingIsSent) {
    store.clear();
    BindEmailPanel::open();
    frames(1);
    fillAndSend();
    EXPECT_EQ(lastToast(), lang("panel_registerlogin_txt_error"));
    EXPECT_TRUE(sent.empty());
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
