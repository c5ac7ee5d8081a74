/*
 * Opens the user centre under different accounts and bind-state answers and follows where its two
 * buttons lead. On opening, the centre sends one request for the bind state, and the answer sets
 * both the label and the target of the mail button. A binding made later reaches the centre as an
 * event, not through a second request. Tests that need the answer settle first, and tests of the
 * time before it act without a frame.
 */
#include "forms_support.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"

namespace formstest {
namespace {

class CentreTest : public FormsTest {
protected:
    void open() {
        UserCenterPanel::open();
        frames(1);
    }
};

TEST_F(CentreTest, AsksTheBindStateAndShowsItsTexts) {
    namedAccount();
    open();
    ASSERT_TRUE(settle());
    ASSERT_EQ(sentCount(), 1u);
    ASSERT_EQ(sent("/mail/bind/check").size(), 1u);
    EXPECT_EQ(lastParam("/mail/bind/check", "account"), "captain7");
    EXPECT_EQ(text("comment_title"), lang("panel_system_seting_text_btn_user_center"));
    EXPECT_EQ(text("btn_2", "txt_name"), lang("panel_system_seting_text_mima"));
    EXPECT_EQ(text("btn_3", "txt_name"), lang("panel_system_seting_text_btn_bind_mail"));
}

TEST_F(CentreTest, AGuestGetsAToastFromBothAccountButtons) {
    guestAccount();
    open();
    for (const char* group : {"btn_2", "btn_3"}) {
        // Loading the toasts again clears the last one, so the second button cannot pass on the
        // toast left by the first.
        GlobalSystem::loadToasts();
        tap(group, "btn_yellow");
        frames(1);
        EXPECT_EQ(lastToast(), lang("panel_passwordlogin_txt_is_visitor")) << group;
        EXPECT_EQ(topLayout(), "panel_user_center") << group;
    }
}

TEST_F(CentreTest, TheBindStateAnswerDecidesWhatTheMailButtonOpens) {
    struct Case {
        const char* body;
        int error;
        const char* opens;
        const char* label;
    };
    // Only code 21 with an address counts as bound. Other codes, a body that does not parse and a
    // failed transfer all fall back to the binding panel.
    const Case cases[] = {
        {R"({"code": 21, "content": {"mail": "sea_dog@harbour.net"}})", 0, "panel_bind_email_info",
         "panel_system_seting_text_btn_has_bind_mail"},
        {R"({"code": 20})", 0, "panel_bind_email", "panel_system_seting_text_btn_bind_mail"},
        {R"({"code": 10})", 0, "panel_bind_email", "panel_system_seting_text_btn_bind_mail"},
        {"not json", 0, "panel_bind_email", "panel_system_seting_text_btn_bind_mail"},
        {"", 7, "panel_bind_email", "panel_system_seting_text_btn_bind_mail"},
    };
    namedAccount();
    for (const Case& c : cases) {
        // An open centre would make the next open() do nothing and send no request, so the
        // previous one has to be gone before each case.
        BasePanel::CloseAllPanel();
        frames(1);
        GlobalSystem::loadToasts();
        if (c.error) unreachable();
        else answers("/mail/bind/check", c.body);
        open();
        ASSERT_TRUE(settle());
        // The failure setting would otherwise carry over into the following requests.
        reachable();
        EXPECT_EQ(lastToast(), "") << c.body;  // the centre's own request never toasts
        EXPECT_EQ(text("btn_3", "txt_name"), lang(c.label)) << c.body;
        tap("btn_3", "btn_yellow");
        frames(1);
        EXPECT_EQ(topLayout(), c.opens) << c.body;
    }
    BasePanel::CloseAllPanel();
    frames(1);
    answers("/mail/bind/check", R"({"code": 21, "content": {"mail": "sea_dog@harbour.net"}})");
    open();
    ASSERT_TRUE(settle());
    tap("btn_3", "btn_yellow");
    frames(1);
    EXPECT_EQ(text("tf_email_content"), "sea_dog@harbour.net");
}

TEST_F(CentreTest, BeforeTheAnswerTheMailButtonOpensTheBindingAndALateAnswerIsIgnored) {
    namedAccount();
    answers("/mail/bind/check", R"({"code": 21, "content": {"mail": "x_y@z.net"}})");
    UserCenterPanel::open();  // no frame: the answer cannot have arrived
    tap("btn_3", "btn_yellow");
    EXPECT_EQ(topLayout(), "panel_bind_email");
    BasePanel::CloseAllPanel();
    BasePanel::flushClosed();
    // The centre is already deleted when the answer saying "bound" comes in. The answer must
    // neither touch it nor bring it back.
    ASSERT_TRUE(settle());
    EXPECT_EQ(UserCenterPanel::instance(), nullptr);
}

TEST_F(CentreTest, ASecondOpeningChangesNothing) {
    namedAccount();
    open();
    UserCenterPanel* first = UserCenterPanel::instance();
    // A second opening returns null and not the existing centre, so callers cannot use the result
    // to reach an open one.
    EXPECT_EQ(UserCenterPanel::open(), nullptr);
    frames(1);
    EXPECT_EQ(UserCenterPanel::instance(), first);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentCount(), 1u);
}

TEST_F(CentreTest, ABindingMadeFromTheCentreTurnsItToBoundAtOnce) {
    namedAccount();
    answers("/mail/bind/check", R"({"code": 20})");
    open();
    ASSERT_TRUE(settle());
    tap("btn_3", "btn_yellow");
    frames(1);
    type("pwd_edit", "secret99");
    type("email_edit", "sea_dog@harbour.net");
    answers("/mail/bind", R"({"code": 0})");
    tap("btn_bind", "btn_red");
    ASSERT_TRUE(settle());
    ASSERT_EQ(topLayout(), "panel_user_center");
    EXPECT_EQ(text("btn_3", "txt_name"), lang("panel_system_seting_text_btn_has_bind_mail"));
    // The two requests are the bind-state check at opening and the binding itself.
    EXPECT_EQ(sentCount(), 2u);  // no new bind-state request
    tap("btn_3", "btn_yellow");
    frames(1);
    EXPECT_EQ(topLayout(), "panel_bind_email_info");
    // The check answered 20 and the binding's reply carries no address, so this text came with the
    // event.
    EXPECT_EQ(text("tf_email_content"), "sea_dog@harbour.net");
}

TEST_F(CentreTest, ThePasswordButtonOpensTheChangeOverTheCentre) {
    namedAccount();
    open();
    tap("btn_2", "btn_yellow");
    frames(1);
    EXPECT_EQ(topLayout(), "panel_password_change");
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 2u);
}

TEST_F(CentreTest, ClosingStopsListeningForBindings) {
    namedAccount();
    open();
    tap("btn_close");
    frames(1);
    EXPECT_EQ(UserCenterPanel::instance(), nullptr);
    frames(1);  // the closed centre is deleted; a listener left behind would now touch freed memory
    // Nothing is compared after this call. The test passes if the dispatch returns without
    // reaching the deleted centre.
    EventManager::dispatchGameEvent(BindEmailPanel::EVENT, BindEmailState{true, "a_b@c.net"});
}

}  // namespace
}  // namespace formstest
