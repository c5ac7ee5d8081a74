// The chat screen as the player meets it: opened from the home HUD, its tabs and badges, writing
// in each channel against the stand-in, and the private target.

#include "social_env.h"

#include "harbour/CanUseSystem.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"

#include <ctime>

namespace {

using socialtest::SocialEnv;

// Adds no set-up, so a test that counts on the history has to wait for it itself.
class ChatScreenTest : public SocialEnv {};

TEST_F(ChatScreenTest, TheHudButtonOpensThePrivateTabWhileItsDotIsOnAndTheTabPutsItOut) {
    ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().size() == 2; })) << "the world history";
    openChat();
    // With no private line waiting, the HUD button opens the world tab.
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_WORLD);
    EXPECT_EQ(shownLines(ChatOptData::WORLD),
              (std::vector<std::string>{"Anyone up for the third campaign?", "The research centre is worth it."}));
    EXPECT_TRUE(badge(ChatPanel::TAB_CAMP));  // the camp history came while the screen was closed
    EXPECT_FALSE(badge(ChatPanel::TAB_WORLD));
    press(ChatPanel::instance()->getChild("btn_close"));
    EXPECT_EQ(ChatPanel::instance(), nullptr);

    // Sent while the screen is closed, since that is when a private line lights the HUD's dot. The
    // dot then decides which tab the button opens, and showing the private tab puts it out.
    serverSends(line(2, "20001", "Isolde Marr", "Are you there?"));
    EXPECT_TRUE(CanUseSystem::getChatUseFlag());
    EXPECT_TRUE(BaseUI::current()->widget("bottomLeft", "chat_flag")->isVisible());
    openChat();
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_PERSONAL);
    EXPECT_FALSE(CanUseSystem::getChatUseFlag());
    EXPECT_FALSE(BaseUI::current()->widget("bottomLeft", "chat_flag")->isVisible());
    EXPECT_EQ(shownLines(ChatOptData::PERSONAL), std::vector<std::string>{"Are you there?"});
}

// The panel does not wait for the relay to empty the box: the text goes when the line is sent, and
// the line shows up in the buffer once the server has sent it back. The counts are taken before
// each send because history or earlier lines may already be there.
TEST_F(ChatScreenTest, EachChannelSendsItsLineAndShowsItWhenTheServerRelaysIt) {
    openChat();
    struct Case {
        int tab;
        ChatOptData::Channel channel;
        std::string text;
    } cases[] = {{ChatPanel::TAB_WORLD, ChatOptData::WORLD, "Hello, world"},
                 {ChatPanel::TAB_GUILD, ChatOptData::GUILD, "Hello, guild"},
                 {ChatPanel::TAB_CAMP, ChatOptData::CAMP, "Hello, camp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        press(tabButton(c.tab));
        EXPECT_EQ(ChatPanel::getOpenType(), c.tab);
        const size_t before = ChatOptData::buffer(c.channel).size();
        const int sentBefore = received("DceChat");
        say(c.channel, c.text);
        // Takes the count from before the send, so it is satisfied by a new message and not by one
        // from an earlier channel.
        ASSERT_TRUE(serverRead("DceChat", sentBefore));
        EXPECT_EQ(ChatPanel::instance()->messageBox(c.channel)->text(), "");
        ASSERT_TRUE(playUntil([&] { return ChatOptData::buffer(c.channel).size() == before + 1; }));
        const ChatRecord& own = ChatOptData::buffer(c.channel).back();
        EXPECT_EQ(own.uid, ownUid());
        EXPECT_EQ(own.content, c.text);
        EXPECT_EQ(shownLines(c.channel).back(), c.text);
    }
}

}  // namespace

namespace {

using socialtest::SocialEnv;

class ChatWritingTest : public SocialEnv {
protected:
    // Counts what the server has received, not presses of the send button, so time has to be
    // played before a comparison means anything.
    int sent() const { return received("DceChat"); }
};

TEST_F(ChatWritingTest, PrivateLinesGoByTheRememberedUidUntilTheNameBoxIsEditedThenByName) {
    openChat();
    press(tabButton(ChatPanel::TAB_PERSONAL));
    // The first two names are refused on the client: nothing is sent and the text stays in the
    // box. The other two go out, the box is emptied and the toast comes from the server's answer.
    // The empty name and the unknown one share a toast, so only the sent flag tells them apart.
    struct Refusal {
        const char* name;
        const char* toast;
        bool sent;
    } refusals[] = {{"", "panel_chat_noname", false},
                    {"Captain Ardent", "panel_chat_nome", false},
                    {"Nobody Here", "panel_chat_noname", true},   // the server knows no such player
                    {"Hale Everett", "panel_chat_noonline", true}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        playSeconds(4);
        typeName(r.name);
        const int before = sent();
        say(ChatOptData::PERSONAL, "Ahoy");
        if (r.sent) {
            ASSERT_TRUE(serverRead("DceChat", before));
        }
        // Leaves time for the server's answer to come back as a toast and, in the refused cases,
        // for a stray message to be counted.
        play(5);
        EXPECT_EQ(sent(), before + (r.sent ? 1 : 0));
        EXPECT_EQ(lastToast(), lang(r.toast));
        EXPECT_EQ(ChatPanel::instance()->messageBox(ChatOptData::PERSONAL)->text(), r.sent ? "" : "Ahoy");
        // The refused cases leave "Ahoy" behind; the box is emptied so that every name starts from
        // the same state.
        ChatPanel::instance()->messageBox(ChatOptData::PERSONAL)->setText("");
    }
    // None of the four attempts leaves a line in the channel, not even the two that reached the
    // server.
    EXPECT_TRUE(ChatOptData::getPersonalChat().empty());

    // The player menu's private chat remembers the uid: the name box no longer decides.
    ChatPanel::openMenu("20001", "Isolde Marr");
    press(toolkit::findWidget(ChatMenuPanel::instance()->getChild("chatBt"), "btn_blue"));
    EXPECT_EQ(ChatPanel::instance()->nameBox()->text(), "Isolde Marr");
    EXPECT_EQ(ChatPanel::targetUid(), "20001");
    // setText() changes the text without an edit beginning or ending, so the remembered uid 20001
    // stays the target. The line below still reaches Isolde Marr although the box names someone
    // else.
    ChatPanel::instance()->nameBox()->setText("Nobody Here");  // shown, not edited
    say(ChatOptData::PERSONAL, "By uid");
    ASSERT_TRUE(playUntil([] { return ChatOptData::getPersonalChat().size() == 2; }));  // the line and the answer
    EXPECT_EQ(ChatOptData::getPersonalChat()[0].destname, "Isolde Marr");
    EXPECT_EQ(ChatOptData::getPersonalChat()[1].content, "Fair winds, captain!");

    typeName("Hale Everett");  // an edit that ends forgets the uid
    // From here the name in the box is the target again, which is why the next line gets the
    // answer that Hale Everett is not online.
    EXPECT_EQ(ChatPanel::targetUid(), "");
    playSeconds(4);
    say(ChatOptData::PERSONAL, "By name");
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("panel_chat_noonline"); }));
}

TEST_F(ChatWritingTest, AMadeUpBroadcastNameGetsALocalLineAndBannedWordsAreMaskedOnTheWire) {
    // Set before the line is written. With an offset of one hour, a label in the server's zone or
    // in plain UTC would differ from the expected time.
    platform::testClock()->setUtcOffsetSeconds(3600);  // the device's zone apart from the server's UTC+8
    openChat();
    press(tabButton(ChatPanel::TAB_PERSONAL));
    typeName("Marlow Teague");
    const int before = sent();
    say(ChatOptData::PERSONAL, "hello admin");
    // Checked with no time played after say(): the panel adds this line itself, without a relay.
    // The send count further down confirms that nothing went out.
    ASSERT_EQ(ChatOptData::getPersonalChat().size(), 1u);
    const ChatRecord& local = ChatOptData::getPersonalChat().back();
    EXPECT_EQ(local.content, "hello admin");  // as typed
    EXPECT_EQ(local.uid, ownUid());
    EXPECT_EQ(local.head, 2);
    EXPECT_EQ(local.destname, "Marlow Teague");
    EXPECT_EQ(local.militaryranktype, ChatPanel::LOCAL_LINE_RANK);
    EXPECT_EQ(shownLines(ChatOptData::PERSONAL), std::vector<std::string>{"hello admin"});
    // Its time is the device's, as on the lines the server stamps.
    const std::time_t at = static_cast<std::time_t>(PlayerOptData::getOldServerTime() + 3600);
    std::tm tm{};
    // The offset has already been added, so the conversion must be the UTC one; a local conversion
    // would add the test machine's zone on top. A server time of 12:00 UTC gives "13:00 ", and the
    // trailing space is part of the label.
    gmtime_r(&at, &tm);
    char hhmm[16];
    std::strftime(hhmm, sizeof hhmm, "%H:%M ", &tm);
    EXPECT_EQ(toolkit::findWidget<engine::Label>(cellOf(ChatOptData::PERSONAL, 1)->view().get(), "time")->string(), hhmm);
    play(10);
    EXPECT_EQ(sent(), before);

    press(tabButton(ChatPanel::TAB_WORLD));
    say(ChatOptData::WORLD, "ask the admin");
    // The last world line carries another player's uid until the server relays this one, so the
    // check below reads the text that went over the wire.
    ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().back().uid == IODefines::uid(); }));
    // The five letters of the banned word become five asterisks and the rest is untouched. The
    // local private line above kept the same word as typed, since it was never sent.
    EXPECT_EQ(ChatOptData::getWorldChat().back().content, "ask the *****");
}

TEST_F(ChatWritingTest, BoxesTakeAtMostTheirLengthAndTheBlackListTabAsksForTheListAtEverySelection) {
    openChat();
    engine::EditBox* box = ChatPanel::instance()->messageBox(ChatOptData::WORLD);
    box->beginEditing();
    // One character over the limit in each box: 36 typed leave 35 here, and 17 typed leave 16 in
    // the name box. The text goes in through an edit, as a player's typing would.
    box->typeText(std::string(36, 'a'));
    box->endEditing();
    EXPECT_EQ(box->text(), std::string(35, 'a'));
    engine::EditBox* name = ChatPanel::instance()->nameBox();
    name->beginEditing();
    name->typeText(std::string(17, 'n'));
    name->endEditing();
    EXPECT_EQ(name->text(), std::string(16, 'n'));

    // The flag has to be set beforehand, or the check after the loop would not show that the
    // black-list tab left it alone.
    ASSERT_TRUE(ChatOptData::getCampNew());
    for (int i = 1; i <= 2; ++i) {
        press(tabButton(ChatPanel::TAB_SHIELD));
        // The argument is the number of requests received so far, 0 in the first round and 1 in
        // the second, so each selection has to send a request of its own.
        ASSERT_TRUE(serverRead("DceBlackList", i - 1));
        ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
        // Leaves the tab so that the second round selects it anew. It is done only after the first
        // round, so the loop ends with the black list on show for the visibility checks.
        if (i == 1) press(tabButton(ChatPanel::TAB_WORLD));
    }
    EXPECT_TRUE(ChatOptData::getCampNew()) << "the black-list tab clears no channel's flag";
    EXPECT_TRUE(chatWidget("shieldContent", "chatList")->isVisibleInTree());
    EXPECT_FALSE(chatWidget("worldChat", "chatList")->isVisibleInTree());
}

TEST_F(ChatWritingTest, ClosingAndReopeningKeepsTheLinesAndBadgesWhatCameMeanwhile) {
    openChat();
    // Showing the camp tab clears the mark left by the camp history, which is why its badge is off
    // after reopening.
    press(tabButton(ChatPanel::TAB_CAMP));
    ChatPanel::onCloseBtnClicked();
    EXPECT_FALSE(ChatOptData::getIsOpen());
    serverSends(line(1, "20002", "Tobin Crane", "while away"));
    press(hudButton("btn_chat/btn_chat"));
    // The tab shown last is not remembered: a guild line does not light the HUD's dot, so the
    // button opens the world tab and the guild line waits behind a badge.
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_WORLD);
    EXPECT_EQ(shownLines(ChatOptData::WORLD).size(), 2u);
    EXPECT_TRUE(badge(ChatPanel::TAB_GUILD));
    EXPECT_FALSE(badge(ChatPanel::TAB_CAMP));
}

TEST_F(ChatWritingTest, TheCrossServerCampChannelShowsItsOneListWithoutTabsOrInput) {
    // Opened directly by tab number, since none of the five tab buttons leads to this channel and
    // all of them are hidden while it is on show.
    ChatPanel::open(ChatPanel::TAB_GLOBAL_CAMP);
    ASSERT_NE(ChatPanel::instance(), nullptr);
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_GLOBAL_CAMP);
    EXPECT_TRUE(chatWidget("globalCampChat", "chatList")->isVisibleInTree());
    for (const char* tab : {"btn_1", "btn_2", "btn_3", "btn_4", "btn_5"})
        EXPECT_FALSE(ChatPanel::instance()->getChild(tab)->isVisible()) << tab;
    for (const char* content : {"worldChat", "guildChat", "personalChat", "campChat", "shieldContent"})
        EXPECT_FALSE(ChatPanel::instance()->getChild(content)->isVisible()) << content;
}

// A player below the open channels' level.
class LowLevelChatTest : public SocialEnv {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json j = SocialEnv::chatScenario();
        // One level below the limit of 10 for the world and camp channels.
        j["player"]["level"] = 9;
        return j;
    }
};

TEST_F(LowLevelChatTest, TheWorldAndCampChannelsRefuseBeforeLevelTenAndKeepTheText) {
    openChat();
    // Taken once, before any attempt, so the final count covers the refused lines as well.
    const int before = received("DceChat");
    const std::pair<int, ChatOptData::Channel> channels[] = {{ChatPanel::TAB_WORLD, ChatOptData::WORLD},
                                                             {ChatPanel::TAB_CAMP, ChatOptData::CAMP}};
    for (const auto& [tab, channel] : channels) {
        press(tabButton(tab));
        // The empty text gets the level toast too, which shows that the level is checked before
        // the text is looked at.
        for (const char* text : {"", "Hello"}) {
            SCOPED_TRACE(text);
            playSeconds(4);
            say(channel, text);
            EXPECT_EQ(lastToast(), lang(channel == ChatOptData::WORLD ? "panel_chat_nolevelW" : "panel_chat_nolevelC"));
            EXPECT_EQ(ChatPanel::instance()->messageBox(channel)->text(), text);
        }
    }
    press(tabButton(ChatPanel::TAB_GUILD));
    say(ChatOptData::GUILD, "Guild lines have no level");
    ASSERT_TRUE(serverRead("DceChat", before));
    play(10);
    // Exactly one more than at the start: the four refused attempts sent nothing, and the guild
    // line is the only one the server received.
    EXPECT_EQ(received("DceChat"), before + 1);
}

}  // namespace
