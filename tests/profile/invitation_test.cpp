// Entering an inviter's code from the settings screen: the single entry screen, its check and
// confirmation, the binding by the web service, and the device mark that disables the settings
// row from the next opening on.

#include "profile/profile_env.h"

#include "platform/KeyValueStore.h"
#include "profile/InvitationCodeSystem.h"
#include "toolkit/AlertFrame.h"
#include "welfare/ActivityWeb.h"

namespace {

namespace kv = platform::KeyValueStore;
using profiletest::ProfileTest;

// Drives the inviter's code from typing to binding. A non-empty code first raises a question in an
// AlertFrame, and only its OK sends the request to "/inviteCode/bind"; the verdict then decides
// the toast and whether the key-value store gets the mark "1". The tests follow that path with
// cancel and OK, with forced verdict codes, and with entries too long for the box.
class InvitationTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        ASSERT_NO_FATAL_FAILURE(openSettings());
        tap(rowButton("btn_4"));
        ASSERT_NE(InvitationCodePanel::instance(), nullptr);
    }
    // With a non-empty code this stops at the question; nothing is sent until the caller presses a
    // button of the alert.
    void confirm(const std::string& code) {
        InvitationCodePanel::instance()->editBox()->enterText(code);
        tap(toolkit::findWidget<engine::Button>(panelWidget("confirm"), "btn_red"));
    }
    // Needs an open alert, as the instance is used without a check. The group is found first, then
    // the button inside it.
    static engine::Button* alertButton(const char* group, const char* button) {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(AlertFrame::instance()->layout(), group), button);
    }
    bool marked() { return kv::getString(ActivitySystem::invitationBoundKey()) == "1"; }
};

TEST_F(InvitationTest, AnEmptyCodeToastsACodeIsConfirmedThenBound) {
    InvitationCodeSystem::openPanel();  // a second opening does nothing
    EXPECT_EQ(InvitationCodePanel::instance(), topPanel());
    confirm("");
    EXPECT_EQ(lastToast(), lang("InvitationCodePanel_btn_tips_1"));
    EXPECT_EQ(AlertFrame::instance(), nullptr);

    confirm("FRIEND42");
    ASSERT_NE(AlertFrame::instance(), nullptr);
    tap(alertButton("btn_cancel", "btn_blue"));
    // Leaves time for a request to show up, so the empty list below means that cancelling sent
    // nothing.
    play(10);
    EXPECT_TRUE(web().requests("/inviteCode/bind").empty());
    EXPECT_EQ(InvitationCodePanel::instance()->editBox()->text(), "FRIEND42");

    // Pressed without typing again: the code kept in the box after the cancel is the one that gets
    // sent.
    tap(toolkit::findWidget<engine::Button>(panelWidget("confirm"), "btn_red"));
    ASSERT_NE(AlertFrame::instance(), nullptr);
    tap(alertButton("btn_ok", "btn_red"));
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("InvitationCodePanel_show_tips_8"); }));
    const auto sent = web().requests("/inviteCode/bind");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("inviteCode"), "FRIEND42");
    EXPECT_TRUE(marked());
    EXPECT_NE(InvitationCodePanel::instance(), nullptr) << "the entry screen stays open";

    // The settings row is disabled from its next opening.
    InvitationCodePanel::instance()->closePanel();
    play(5);
    SystemSetingPanel::close();
    play(5);
    // The row's state is taken when the settings open, so both panels are closed and the game is
    // left to settle before opening them again.
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    ASSERT_NO_FATAL_FAILURE(openSettings()) << topLayout() << " busy " << busy() << " toast " << lastToast();
    EXPECT_FALSE(rowButton("btn_4")->isEnabled());
}

TEST_F(InvitationTest, OnlyTheBoundVerdictsMarkTheAccount) {
    // The order matters: the mark stays once set, so the one verdict that sets it has to come
    // last, or the rows expecting no mark would fail. Each row also has its own toast, so the wait
    // cannot end on the previous row's.
    struct Case {
        int code;
        const char* toast;
        bool marks;
    } cases[] = {{6, "InvitationCodePanel_show_tips_2", false},
                 {24, "InvitationCodePanel_show_tips_4", false},
                 {28, "InvitationCodePanel_show_tips_9", false},
                 {25, "InvitationCodePanel_show_tips_5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        web().activity().forceCode("/inviteCode/bind", c.code);
        confirm("FRIEND" + std::to_string(c.code));
        tap(alertButton("btn_ok", "btn_red"));
        ASSERT_TRUE(playUntil([&] { return lastToast() == lang(c.toast) && !busy(); }));
        EXPECT_EQ(marked(), c.marks);
    }
}

TEST_F(InvitationTest, TheBoxCutsALongEntryToWholeCharactersWithinTenBytes) {
    // Ten characters of three bytes each: the first three fit.
    InvitationCodePanel::instance()->editBox()->enterText("海军海军海军海军海军");
    // Three characters take 9 bytes and a fourth would need 12, so the tenth byte stays unused
    // rather than holding part of a character. With one-byte letters all ten are filled.
    EXPECT_EQ(InvitationCodePanel::instance()->editBox()->text(), "海军海");
    InvitationCodePanel::instance()->editBox()->enterText("ABCDEFGHIJKL");
    EXPECT_EQ(InvitationCodePanel::instance()->editBox()->text(), "ABCDEFGHIJ");
    EXPECT_TRUE(InvitationCodePanel::instance()->editBox()->isSensitive());
}

}  // namespace
