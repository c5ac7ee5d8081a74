// The player menu over the chat screen: a friend request, a private chat and the black list for
// the player whose portrait was tapped.

#include "social_env.h"

namespace {

using socialtest::SocialEnv;

// SetUp waits for the two world lines of the history before it opens the chat, so rows 1 and 2,
// which the tests tap, exist. A test then works in a fixed order: openMenuOn() raises
// ChatMenuPanel, pressMenu() closes it, and alertText() and answerAlert() deal with the AlertFrame
// the action raises.
class ChatMenuTest : public SocialEnv {
protected:
    void SetUp() override {
        SocialEnv::SetUp();
        ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().size() == 2; }));
        openChat();
    }
    // The menu from a line's portrait: Isolde's (line 1) or Tobin's (line 2).
    void openMenuOn(int line) {
        ListItem* cell = cellOf(ChatOptData::WORLD, line);
        ASSERT_NE(cell, nullptr);
        press(toolkit::findWidget(cell->view().get(), "head"));
        ASSERT_NE(ChatMenuPanel::instance(), nullptr);
    }
    // The button is looked up through the open menu, which is gone after the press. Whatever a
    // test reads from the menu, such as caption(), has to be read before this call.
    void pressMenu(const char* group, const char* button) {
        press(toolkit::findWidget(ChatMenuPanel::instance()->getChild(group), button));
        EXPECT_EQ(ChatMenuPanel::instance(), nullptr) << "every action closes the menu first";
    }
    static std::string caption(const char* group) {
        return text(ChatMenuPanel::instance()->getChild(group), "txt_name");
    }
    void answerAlert(bool ok) {
        ASSERT_NE(AlertFrame::instance(), nullptr);
        // Each choice is a group with its own button inside: true presses btn_red in btn_ok, false
        // presses btn_blue in btn_cancel.
        press(toolkit::findWidget(AlertFrame::instance()->getChild(ok ? "btn_ok" : "btn_cancel"), ok ? "btn_red" : "btn_blue"));
    }
    // Gives an empty string when no alert is open or it has no such label, so a comparison fails
    // with a readable difference instead of going through a null pointer.
    static std::string alertText() {
        auto* l = AlertFrame::instance() ? AlertFrame::instance()->getChild<engine::Label>("txt_desc") : nullptr;
        return l ? l->string() : "";
    }
};

TEST_F(ChatMenuTest, AFriendRequestAsksFirstAndTheServersAnswerIsTold) {
    openMenuOn(2);
    EXPECT_EQ(caption("friendBt"), lang("panel_friends_btn_text_2"));
    pressMenu("friendBt", "btn_red");
    EXPECT_EQ(alertText(), lang("panel_friends_panel_2_comment_5", "Tobin Crane"));
    answerAlert(false);
    // Gives a request time to reach the server; without it a count of 0 would not show that
    // cancelling sent nothing.
    play(10);
    EXPECT_EQ(received("DceInviteFriend"), 0);
    EXPECT_NE(ChatPanel::instance(), nullptr);

    // Sent, then asked again.
    for (const char* key : {"panel_friends_panel_iveadd_wind_word_1", "panel_friends_panel_iveadd_wind_word_5"}) {
        // Lets the toast of the round before disappear, so the wait below can end only on this
        // round's answer.
        playSeconds(4);
        openMenuOn(2);
        pressMenu("friendBt", "btn_red");
        answerAlert(true);
        // The overlay is up as soon as the question is confirmed and has to come down again once
        // the server has answered.
        EXPECT_NE(LoadingFrame::overlay(), nullptr);
        ASSERT_TRUE(playUntil([&] { return lastToast() == lang(key); })) << key;
        EXPECT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    }
    playSeconds(4);
    openMenuOn(1);  // already a friend
    pressMenu("friendBt", "btn_red");
    answerAlert(true);
    EXPECT_TRUE(playUntil([] { return lastToast() == lang("panel_friends_panel_iveadd_wind_word_2", "Isolde Marr"); }));
}

TEST_F(ChatMenuTest, ThePrivateChatActionSwitchesToThePrivateTabWithThePlayersName) {
    openMenuOn(2);
    EXPECT_EQ(caption("chatBt"), lang("panel_chat_btn3"));
    pressMenu("chatBt", "btn_blue");
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_PERSONAL);
    EXPECT_EQ(ChatPanel::instance()->nameBox()->text(), "Tobin Crane");
    // The uid is set along with the visible name, because a private line goes by the uid while one
    // is remembered.
    EXPECT_EQ(ChatPanel::targetUid(), "20002");
}

TEST_F(ChatMenuTest, TheBlackListActionFollowsTheListAsItStandsAtTheTap) {
    openMenuOn(2);
    EXPECT_EQ(caption("shieldBt"), lang("panel_chat_shield"));
    pressMenu("shieldBt", "btn_blue");
    EXPECT_EQ(alertText(), lang("panel_add_shield_list", "Tobin Crane", "Tobin Crane"));
    answerAlert(false);
    play(10);
    EXPECT_EQ(received("DceBlackListOpt"), 0);

    openMenuOn(2);
    pressMenu("shieldBt", "btn_blue");
    answerAlert(true);
    // Waits for both the changed list and the end of the loading overlay, so the next tap starts
    // from a settled screen.
    ASSERT_TRUE(playUntil([] { return ShieldSystem::checkShield("20002") && !LoadingFrame::overlay(); }));
    // The mark appears on a row that was already drawn: blocking refreshes the existing cells,
    // without a new line arriving.
    EXPECT_TRUE(toolkit::findWidget(cellOf(ChatOptData::WORLD, 2)->view().get(), "sign")->isVisible());
    EXPECT_EQ(ShieldSystem::find("20002")->name, "Tobin Crane");

    // Tobin's lines are dropped now; his earlier line stays, marked, and the menu offers to unblock.
    serverSends(line(0, "20002", "Tobin Crane", "after the block"));
    EXPECT_EQ(ChatOptData::getWorldChat().size(), 2u);
    openMenuOn(2);
    EXPECT_EQ(caption("shieldBt"), lang("panel_chat_unshield"));
    pressMenu("shieldBt", "btn_blue");
    EXPECT_EQ(alertText(), lang("panel_remove_shield_list", "Tobin Crane", "Tobin Crane"));
    answerAlert(true);
    ASSERT_TRUE(playUntil([] { return !ShieldSystem::checkShield("20002") && !LoadingFrame::overlay(); }));
    EXPECT_FALSE(toolkit::findWidget(cellOf(ChatOptData::WORLD, 2)->view().get(), "sign")->isVisible());
}

class LowLevelMenuTest : public ChatMenuTest {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json j = SocialEnv::chatScenario();
        // One level below the limit of 20; the rest of the scenario stays as the base class gives
        // it.
        j["player"]["level"] = 19;
        return j;
    }
};

TEST_F(LowLevelMenuTest, AFriendRequestWaitsForLevelTwenty) {
    openMenuOn(2);
    pressMenu("friendBt", "btn_red");
    // The toast is read straight after the press, with no time played: the level is checked on the
    // client, before the question is asked.
    EXPECT_EQ(lastToast(), lang("ui_main_function_scientific", 20));
    EXPECT_EQ(AlertFrame::instance(), nullptr);
    play(10);
    EXPECT_EQ(received("DceInviteFriend"), 0);
}

}  // namespace
