// Friends as the player meets them: the home HUD's friends button asks for the four lists and the
// friends screen opens on the friend list. Stamina is given and collected, requests accepted and
// refused, players searched and invited, friends removed from their card. The stand-in keeps the
// lists and answers with result codes and fresh lists.

#include "mail_env.h"

#include "frame/Toasts.h"
#include "lineup/MarinePanel.h"
#include "support/NodeCheck.h"

namespace {

using socialtest::MailEnv;

class FriendsTest : public MailEnv {
protected:
    static FriendsPanel* screen() { return FriendsPanel::instance(); }
    // Null while the screen is closed; cells(), column() and cellWith() treat a null list as one
    // without rows. panel() and showTab() have no such guard and need the screen open.
    static List* tabList(int tab) { return screen() ? screen()->list(tab) : nullptr; }
    static engine::Node* panel(int tab) { return screen()->getChild("panel_" + std::to_string(tab)); }
    static engine::Node* counter(int tab) { return toolkit::findWidget(panel(tab), "count"); }
    void showTab(int tab) { pressIn(screen()->layout(), "btn_" + std::to_string(tab), "btn"); }
    // Compares the label's whole text and looks only at rows the list has built. Look a row up
    // again after a reply instead of keeping the pointer, since the list may have been redrawn by
    // then.
    static ListItem* row(int tab, const std::string& name) { return cellWith(tabList(tab), "name", name); }
    // The ASSERT leaves only this helper: when the row is missing the press is skipped and the
    // calling test runs on.
    void pressRow(int tab, const std::string& name, const char* group, const char* button) {
        ListItem* r = row(tab, name);
        ASSERT_NE(r, nullptr) << name;
        pressIn(r->view().get(), group, button);
    }
};

// A friend and a player asking to be one, each named in 60 lines (the name check lets a line break
// through): each name shows its first line in its own row, over neither the row's level line nor
// the next row.
class FriendsLongNameTest : public FriendsTest {
protected:
    // The base scenario must come first, because it is what adds player 20004 to the list this
    // loop renames.
    nlohmann::json chatScenario() const override {
        nlohmann::json s = FriendsTest::chatScenario();
        // Taken by reference so that the new name lands in the scenario itself and not in a copy.
        for (auto& p : s["chat"]["players"])
            if (p["uid"] == "20001" || p["uid"] == "20004") p["name"] = sixtyLines(p["name"].get<std::string>());
        return s;
    }
    static std::string sixtyLines(const std::string& first) {
        std::string out = first;
        for (int i = 2; i <= 60; ++i) out += "\nline " + std::to_string(i);
        return out;
    }
};

TEST_F(FriendsLongNameTest, ANameOfSixtyLinesKeepsToItsRowOnTheFriendsAndTheRequests) {
    openFriends();
    // The label keeps the full sixty-line string even though one line is to be seen, so the lookup
    // needs the long name.
    ASSERT_NE(row(1, sixtyLines("Isolde Marr")), nullptr);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the friends";
    showTab(3);
    // The press on the tab button only asks for the switch; the requests are looked at once the
    // screen reports tab 3.
    ASSERT_TRUE(playUntil([] { return screen()->tab() == 3; }));
    play(5);
    ASSERT_NE(row(3, sixtyLines("Wren Dalby")), nullptr);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the requests";
}

// The reply toasts quote the name as the rows show it, its first line: each toast stays one line
// in the window, over no other toast.
TEST_F(FriendsLongNameTest, TheToastsQuotingANameOfSixtyLinesStayOneLineInTheWindow) {
    openFriends();
    pressRow(1, sixtyLines("Isolde Marr"), "agreeBt", "btn_red");
    // The expected text is built from the first line alone, while the row above had to be found by
    // the whole name.
    EXPECT_TRUE(toasted(lang("panel_friends_panel_send_wind_word_1", "Isolde Marr")));
    showTab(3);
    ASSERT_TRUE(playUntil([] { return screen()->tab() == 3; }));
    play(5);
    pressRow(3, sixtyLines("Wren Dalby"), "refuseBt", "btn");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_refuseadd_wind_word_1", "Wren Dalby")));
    // No seconds are played between the two replies, so the first toast is still up when the
    // second appears. The overlap check at the end needs both on screen.
    ASSERT_EQ(GlobalSystem::liveToasts().size(), 2u);
    for (const auto& toast : GlobalSystem::liveToasts()) {
        auto* words = toast->getChildByName<engine::Label>("text");
        ASSERT_NE(words, nullptr);
        // The message is cut to 40 characters so that a failure does not print all sixty lines.
        EXPECT_EQ(words->lines().size(), 1u) << words->string().substr(0, 40);
    }
    EXPECT_EQ(testsupport::screenFaults(), "") << "the requests under the two toasts";
}

TEST_F(FriendsTest, TheFriendsButtonOpensTheFirstTabWithFriendsByLevel) {
    openFriends();
    EXPECT_EQ(topLayout(), "panel_friends");
    EXPECT_EQ(screen()->tab(), 1);
    // The open tab's own button is the disabled one: t = 1 expects false, 2 to 4 expect true.
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(enabled(screen()->layout(), "btn_" + std::to_string(t), "btn"), t != 1) << t;
    // Comparing whole vectors pins the order as well as the names, and fails on an extra row.
    EXPECT_EQ(column(tabList(1), "name"), (std::vector<std::string>{"Isolde Marr", "Tobin Crane"}));
    EXPECT_EQ(text(counter(1), "comment_2"), "2/50");
    // The badges: a request waits and gifts can be collected.
    EXPECT_TRUE(shown(screen()->getChild("btn_3"), "flag"));
    EXPECT_TRUE(shown(screen()->getChild("btn_4"), "flag"));
    EXPECT_TRUE(CanUseSystem::getFriendUseFlag());
}

TEST_F(FriendsTest, GivingStaminaDisablesTheButtonAndASecondGiftIsRefused) {
    openFriends();
    // enabled() is also false for a button that cannot be found, so seeing it true first shows
    // that the later wait is about this button being switched off.
    EXPECT_TRUE(enabled(row(1, "Isolde Marr")->view().get(), "agreeBt", "btn_red"));
    pressRow(1, "Isolde Marr", "agreeBt", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_send_wind_word_1", "Isolde Marr")));
    ASSERT_TRUE(playUntil([&] { return !enabled(row(1, "Isolde Marr")->view().get(), "agreeBt", "btn_red"); }));
    // The gift is counted per friend: Tobin's button must stay usable after Isolde's gift.
    EXPECT_TRUE(enabled(row(1, "Tobin Crane")->view().get(), "agreeBt", "btn_red"));
    playSeconds(4);
    SocketSender::sendElectric("20001", "Isolde Marr");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_send_wind_word_2")));
}

// The grey frame is the give button's disabled picture only: the friend moved into the row of one
// already given stamina gets a button that is enabled and looks it.
TEST_F(FriendsTest, ARowRedrawnForAnotherFriendShowsItsOwnGiveButton) {
    // Yields null for a missing row, group or button. grey() below dereferences its argument, so a
    // result that may be null has to be asserted first.
    auto give = [](ListItem* r) {
        engine::Node* g = r ? toolkit::findWidget(r->view().get(), "agreeBt") : nullptr;
        return g ? toolkit::findWidget<engine::Button>(g, "btn_red") : nullptr;
    };
    // Reads the picture and not the enabled state, because the test is about the two disagreeing.
    auto grey = [](engine::Button* b) { return b->spriteFrame() && b->spriteFrame()->name == "receive_btn_gray.png"; };
    openFriends();
    pressRow(1, "Isolde Marr", "agreeBt", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_send_wind_word_1", "Isolde Marr")));
    ASSERT_TRUE(playUntil([&] { return !enabled(row(1, "Isolde Marr")->view().get(), "agreeBt", "btn_red"); }));
    ListItem* first = row(1, "Isolde Marr");
    ASSERT_NE(give(first), nullptr);
    EXPECT_TRUE(grey(give(first)));
    EXPECT_FALSE(grey(give(row(1, "Tobin Crane"))));

    // Removing Isolde, whose button is grey, leaves Tobin to be drawn in the first row, the case
    // this test is after.
    pressRow(1, "Isolde Marr", "refuseBt", "btn");
    pressIn(FriendsShowBoxPanel::instance()->layout(), "btn_4", "btn_blue");
    answerAlert(true);
    ASSERT_TRUE(playUntil([] { return column(tabList(1), "name") == std::vector<std::string>{"Tobin Crane"}; }));
    engine::Button* tobin = give(row(1, "Tobin Crane"));
    ASSERT_NE(tobin, nullptr);
    EXPECT_TRUE(tobin->isEnabled());
    EXPECT_FALSE(grey(tobin)) << "an enabled button in the grey frame";
}

TEST_F(FriendsTest, ARequestIsAcceptedAndTheNewFriendIsListed) {
    openFriends();
    showTab(3);
    EXPECT_EQ(text(panel(3), "comment_1"), lang("panel_friends_panel_3_comment_1"));
    ListItem* wren = row(3, "Wren Dalby");
    ASSERT_NE(wren, nullptr);
    // The request is 600 seconds old and the server's clock starts at noon, so it dates from about
    // 11:50 of the same day and reads as today.
    EXPECT_EQ(text(wren->view().get(), "online"), lang("panel_mail_txt_today"));
    pressRow(3, "Wren Dalby", "agreeBt", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_addfriend_wind_word_1")));
    ASSERT_TRUE(playUntil([] { return cells(tabList(3)).empty(); }));
    // The busy overlay swallows touches until it is gone; without this wait the press on tab 1
    // could be lost.
    settle();
    EXPECT_FALSE(FriendsSystem::getAddFriendsFlag());
    EXPECT_FALSE(shown(screen()->getChild("btn_3"), "flag"));
    showTab(1);
    EXPECT_EQ(column(tabList(1), "name"), (std::vector<std::string>{"Isolde Marr", "Tobin Crane", "Wren Dalby"}));
    EXPECT_EQ(text(counter(1), "comment_2"), "3/50");
    // The request is gone: accepting or refusing it again is refused.
    playSeconds(4);
    // The row and its buttons went with the request, so both repeats are sent without the screen.
    SocketSender::AddFriend("20004");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_addfriend_wind_word_5")));
    playSeconds(4);
    SocketSender::refuseAddFriend("20004", "Wren Dalby");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_refuseadd_wind_word_2")));
}

TEST_F(FriendsTest, AFriendIsRemovedFromHisCardAfterTheConfirmation) {
    openFriends();
    pressRow(1, "Tobin Crane", "refuseBt", "btn");
    ASSERT_NE(FriendsShowBoxPanel::instance(), nullptr);
    EXPECT_EQ(text(FriendsShowBoxPanel::instance()->layout(), "title"), lang("panel_friends_show_panel_title", "Tobin Crane"));
    EXPECT_EQ(text(FriendsShowBoxPanel::instance()->getChild("btn_1"), "txt_name"), lang("panel_chat_shield"));
    EXPECT_NE(FriendsPanel::instance(), nullptr) << "the card leaves the screen beneath";
    // Cancel closes the card and sends nothing.
    pressIn(FriendsShowBoxPanel::instance()->layout(), "btn_4", "btn_blue");
    EXPECT_EQ(alertText(), lang("panel_friends_show_panel_txt_2", "Tobin Crane"));
    answerAlert(false);
    EXPECT_EQ(FriendsShowBoxPanel::instance(), nullptr);
    EXPECT_EQ(received("DceDeleteFriend"), 0);

    // Cancelling closed the card too, so the second round has to open it again from the row.
    pressRow(1, "Tobin Crane", "refuseBt", "btn");
    pressIn(FriendsShowBoxPanel::instance()->layout(), "btn_4", "btn_blue");
    answerAlert(true);
    EXPECT_EQ(FriendsShowBoxPanel::instance(), nullptr);
    EXPECT_TRUE(toasted(lang("panel_friends_panel_delete_wind_word_1", "Tobin Crane")));
    ASSERT_TRUE(playUntil([] { return column(tabList(1), "name") == std::vector<std::string>{"Isolde Marr"}; }));
    playSeconds(4);
    // Tobin's row is gone, so the repeated removal is sent by uid and must be answered with the
    // refusal text.
    SocketSender::deleteFriend("20002", "Tobin Crane");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_delete_wind_word_2")));
}

TEST_F(FriendsTest, TheCardsBlackListActionFollowsTheListAndItsLetterButtonOpensTheDialog) {
    openFriends();
    // Hale is blocked in the scenario's black list only once the chat asks; block Isolde here.
    pressRow(1, "Isolde Marr", "refuseBt", "btn");
    pressIn(FriendsShowBoxPanel::instance()->layout(), "btn_1", "btn_blue");
    EXPECT_EQ(FriendsShowBoxPanel::instance(), nullptr) << "the card closes first";
    EXPECT_EQ(alertText(), lang("panel_add_shield_list", "Isolde Marr", "Isolde Marr"));
    answerAlert(true);
    // Two waits for two steps: first the black list itself holds the uid, then the friend's row is
    // redrawn with its sign.
    ASSERT_TRUE(playUntil([] { return ShieldSystem::checkShield("20001"); }));
    ASSERT_TRUE(playUntil([&] { return shown(row(1, "Isolde Marr")->view().get(), "sign"); }));
    settle();
    playSeconds(4);
    pressRow(1, "Isolde Marr", "refuseBt", "btn");
    // The same button now offers the opposite action, which shows that the card reads the black
    // list each time it opens.
    EXPECT_EQ(text(FriendsShowBoxPanel::instance()->getChild("btn_1"), "txt_name"), lang("panel_chat_unshield"));
    pressIn(FriendsShowBoxPanel::instance()->layout(), "btn_3", "btn_red");
    EXPECT_EQ(FriendsShowBoxPanel::instance(), nullptr);
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    // An open dialog does not tell whom the letter is for; the uid must be that of the friend
    // whose card was used.
    EXPECT_EQ(FriendSendMessage::uid(), "20001");
}

TEST_F(FriendsTest, SearchingFindsAPlayerOrSaysThereIsNone) {
    openFriends();
    showTab(2);
    // An empty search asks nothing.
    pressIn(panel(2), "find_btn", "btn");
    EXPECT_EQ(lastToast(), lang("panel_friends_panel_2_comment_6"));
    // An empty search and a search without a match give the same toast, so the number of requests
    // received is what tells them apart.
    EXPECT_EQ(received("DceSearchPlayer"), 0);
    playSeconds(4);
    screen()->searchBox()->enterText("Nobody Known");
    pressIn(panel(2), "find_btn", "btn");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_2_comment_6")));
    playSeconds(4);
    screen()->searchBox()->enterText("Hale Everett");
    pressIn(panel(2), "find_btn", "btn");
    ASSERT_TRUE(playUntil([] { return column(tabList(2), "name") == std::vector<std::string>{"Hale Everett"}; }));
    settle();
    // One player was found, yet the counter stays at 2/50.
    EXPECT_EQ(text(counter(2), "comment_2"), "2/50") << "the counter counts friends";
    // Inviting him asks first, then sends.
    pressRow(2, "Hale Everett", "agreeBt", "btn_red");
    EXPECT_EQ(alertText(), lang("panel_friends_panel_2_comment_5", "Hale Everett"));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_friends_panel_iveadd_wind_word_1")));
    EXPECT_EQ(received("DceInviteFriend"), 1);
}

TEST_F(FriendsTest, GiftsAreCollectedOneAndAllWithinTheDaysCount) {
    openFriends();
    showTab(4);
    // The label shows the collections left today: the limit of 20 less the scenario's drawnum of
    // 0. One gift makes it 19, and collecting the rest, a single gift, makes it 18.
    EXPECT_EQ(text(panel(4), "comment_2"), "20");
    EXPECT_TRUE(enabled(panel(4), "hav_btn", "btn"));
    // Isolde's gift is 3600 seconds old and Tobin's 7200, so hers stands first.
    EXPECT_EQ(column(tabList(4), "name"), (std::vector<std::string>{"Isolde Marr", "Tobin Crane"})) << "newest first";
    pressRow(4, "Isolde Marr", "agreeBt", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_draw_wind_word_1")));
    ASSERT_TRUE(playUntil([] { return text(panel(4), "comment_2") == "19"; }));
    playSeconds(4);
    pressIn(panel(4), "hav_btn", "btn");
    EXPECT_TRUE(toasted(lang("panel_friends_panel_draw_wind_word_7", 1)));
    ASSERT_TRUE(playUntil([] { return text(panel(4), "comment_2") == "18"; }));
    EXPECT_FALSE(enabled(panel(4), "hav_btn", "btn")) << "no gift left";
    EXPECT_FALSE(FriendsSystem::getGetFriendsFlag());
    playSeconds(4);
    // The collect-all button is disabled with no gift left, so the request is sent directly to get
    // the reply for an empty collection.
    SocketSender::drawAllElectric();
    EXPECT_TRUE(toasted(lang("panel_friends_panel_draw_wind_word_8")));
}

// The badge flags and the reply toasts as the server's messages set them.
TEST_F(FriendsTest, TheBadgeFollowsRequestsAndCollectableGifts) {
    // Collecting needs both a gift and a draw left: 3 gifts with 20 drawn give no badge, 3 with 19
    // drawn do, and no gifts give none whatever the count.
    struct Case {
        int gifts;
        int drawnum;
        bool collect;
    } cases[] = {{3, 20, false}, {3, 19, true}, {0, 0, false}};
    DseInvitedList none;
    // Clears the scenario's waiting request, which would otherwise keep the overall friend flag
    // set in every case.
    serverSends(none);
    for (const Case& c : cases) {
        DseRecElectricList list;
        list.set_drawnum(c.drawnum);
        for (int i = 0; i < c.gifts; ++i) list.add_electriclist()->mutable_info()->set_uid(std::to_string(i));
        serverSends(list);
        EXPECT_EQ(FriendsSystem::getGetFriendsFlag(), c.collect) << c.gifts << " " << c.drawnum;
        // With no requests waiting, the overall flag has to equal the gift flag.
        EXPECT_EQ(CanUseSystem::getFriendUseFlag(), c.collect);
    }
    DseInvitedList one;
    one.add_invitedlist()->mutable_invitedinfo()->set_uid("20004");
    // The last case left no gifts, so the request alone raises the flag here, and the empty list
    // sent next lowers it.
    serverSends(one);
    EXPECT_TRUE(CanUseSystem::getFriendUseFlag());
    serverSends(none);
    EXPECT_FALSE(CanUseSystem::getFriendUseFlag());
}

TEST_F(FriendsTest, ReplyCodesWithoutATextShowNothing) {
    // Silence is checked by the last toast staying the same, so each code without a text is
    // compared with the toast that came before it.
    const std::string before = lastToast();
    DseDrawElectric draw;
    draw.set_result(7);
    serverSends(draw);
    EXPECT_EQ(lastToast(), before);
    DseInviteFriend invite;
    invite.set_result(4);
    serverSends(invite);
    EXPECT_EQ(lastToast(), lang("panel_friends_panel_delete_wind_word_3"));
    DseDrawAllElectric all;
    all.set_successdraw(0);
    serverSends(all);
    // A count of 0 is still announced; only the unknown codes are silent.
    EXPECT_EQ(lastToast(), lang("panel_friends_panel_draw_wind_word_7", 0));
    DseAddFriend add;
    add.set_result(7);
    serverSends(add);
    // Still the toast of the collect-all reply: result 7 added none.
    EXPECT_EQ(lastToast(), lang("panel_friends_panel_draw_wind_word_7", 0));
}

// A friend whose fleet the stand-in can scout: two ships, the second the flagship.
class FriendFleetTest : public FriendsTest {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = FriendsTest::chatScenario();
        // Keyed by Tobin's uid. The captain field names a ship by its id, here t2, the second in
        // the list.
        s["lineup"]["others"]["20002"] = nlohmann::json::parse(R"({"level": 16, "captain": "t2",
            "ships": [{"id": "t1", "shipid": 40700, "level": 14, "name": "Gull"},
                      {"id": "t2", "shipid": 20505, "level": 16, "name": "Bastion"}]})");
        return s;
    }
};

TEST_F(FriendFleetTest, TheCardsLineUpButtonShowsTheFriendsFleetAndClosingGoesBackToTheFriends) {
    openFriends();
    pressRow(1, "Tobin Crane", "refuseBt", "btn");
    ASSERT_NE(FriendsShowBoxPanel::instance(), nullptr);
    EXPECT_EQ(text(FriendsShowBoxPanel::instance()->getChild("btn_2"), "txt_name"), lang("panel_guild_lineup"));
    pressIn(FriendsShowBoxPanel::instance()->layout(), "btn_2", "btn_red");
    EXPECT_EQ(FriendsShowBoxPanel::instance(), nullptr) << "the card closes first";
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the friend's fleet";
    // One press sends exactly one scouting request, and the fleet opens once its answer is in.
    EXPECT_EQ(received("DceScoutSoldier"), 1);
    EXPECT_EQ(topLayout(), "panel_marine");
    EXPECT_TRUE(MarinePanel::instance()->viewed());
    ASSERT_EQ(MarinePanel::instance()->cards().size(), 2u);
    // Position 2 must hold the second ship of the scenario, so the order of the fleet is checked
    // and not just its size.
    EXPECT_EQ(MarinePanel::getItemByPos(2)->serverData.name(), "Bastion");
    playSeconds(0.5);  // the busy overlay of the look goes
    press(MarinePanel::instance()->getChild("top"));
    EXPECT_EQ(MarinePanel::instance(), nullptr);
    // The friends panel stayed alive under the fleet, so its existence proves little; it must be
    // visible again along with all its parents.
    EXPECT_TRUE(FriendsPanel::instance()->layout()->isVisibleInTree());
}

}  // namespace
