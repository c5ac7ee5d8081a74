// The chat channels as the server fills them: lines by type, the history, the black-list filter,
// the limits with the screen open and closed, the new-message flags and the badges, and the
// results of a sent line.

#include "social_env.h"

#include "campbattle/CampBattleUI.h"

#include "harbour/CanUseSystem.h"
#include "social/SocialSeams.h"

namespace {

using socialtest::SocialEnv;

// Every test starts with the history loaded and the chat screen closed: two world lines and one
// camp line. The counts below build on these three records.
class ChatModelTest : public SocialEnv {
protected:
    void SetUp() override {
        SocialEnv::SetUp();
        ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().size() == 2; })) << "the history";
    }
    void TearDown() override {
        SocialEnv::TearDown();
    }
    // Sends n lines from Isolde, numbered from 1 after the prefix, so a line's content tells its
    // place: lines(0, 40, "w") gives w1 to w40. They are sent in one go and play(10) then lets the
    // client take them in.
    void lines(int type, int n, const std::string& prefix) {
        for (int i = 1; i <= n; ++i) server().sendToAll(line(type, "20001", "Isolde Marr", prefix + std::to_string(i)));
        play(10);
    }
};

TEST_F(ChatModelTest, LinesGoToTheChannelOfTheirTypeAndTheHistoryTakesTheSameRoad) {
    EXPECT_EQ(ChatOptData::getCampChat().size(), 1u);
    EXPECT_TRUE(ChatOptData::getWorldNew());
    EXPECT_TRUE(ChatOptData::getCampNew());
    EXPECT_FALSE(CanUseSystem::getChatUseFlag());  // only private lines light the HUD's dot

    // Types 0 to 3 are world, guild, private and camp. Type 4 is sent as well, to show that it
    // lands in none of the buffers.
    for (int type = 0; type <= 4; ++type) server().sendToAll(line(type, "20002", "Tobin Crane", "type " + std::to_string(type)));
    DseChatData data;
    data.set_freetimes(3);
    serverSends(data);
    EXPECT_EQ(ChatOptData::getWorldChat().back().content, "type 0");
    EXPECT_EQ(ChatOptData::getGuildChat().back().content, "type 1");
    EXPECT_EQ(ChatOptData::getPersonalChat().back().content, "type 2");
    EXPECT_EQ(ChatOptData::getCampChat().back().content, "type 3");
    // Three history lines and the four live lines of types 0 to 3 make 7. The cross-server camp
    // buffer is in the sum so that a type 4 line could not hide there.
    EXPECT_EQ(ChatOptData::getWorldChat().size() + ChatOptData::getGuildChat().size() +
                  ChatOptData::getPersonalChat().size() + ChatOptData::getCampChat().size() +
                  ChatOptData::getGlobalCampChat().size(),
              7u) << "type 4 and DseChatData change nothing";
    EXPECT_TRUE(ChatOptData::getGuildNew());
    EXPECT_TRUE(ChatOptData::getPersonalNew());
    EXPECT_TRUE(CanUseSystem::getChatUseFlag());
    EXPECT_TRUE(BaseUI::current()->widget("bottomLeft", "chat_flag")->isVisible());

    // A record is the model's own: the message it came from can change without touching it.
    const ChatRecord& r = ChatOptData::getWorldChat().back();
    EXPECT_EQ(r.uid, "20002");
    EXPECT_EQ(r.name, "Tobin Crane");
    EXPECT_EQ(r.head, 3);
    EXPECT_FALSE(r.isRadio);
    serverSends(line(0, "20001", "Isolde Marr", "later"));
    // Found again by index, second from the end, since "later" now stands last.
    EXPECT_EQ(ChatOptData::getWorldChat()[ChatOptData::getWorldChat().size() - 2].content, "type 0");
}

TEST_F(ChatModelTest, BlackListedSendersAreDroppedEverywhereButThePlayersOwnLinesPass) {
    // The player's own uid is put on the list too, so the last check shows that own lines pass
    // even when the list names them.
    blackListed({"20003", ownUid()});
    DseChatMsgLog log;
    *log.add_msglist() = line(0, "20003", "Hale Everett", "history");
    *log.add_campmsglist() = line(3, "20003", "Hale Everett", "history");
    *log.add_guildmsglist() = line(1, "20003", "Hale Everett", "history");
    // The history carries world, camp and guild lines in separate lists, and each gets one from
    // the blocked sender. The live lines after it add the private channel, so both roads into the
    // buffers meet the filter.
    serverSends(log);
    for (int type = 0; type <= 3; ++type) server().sendToAll(line(type, "20003", "Hale Everett", "live"));
    play(10);
    for (ChatOptData::Channel c : {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::PERSONAL, ChatOptData::CAMP})
        for (const ChatRecord& r : ChatOptData::buffer(c)) EXPECT_NE(r.uid, "20003") << r.content;

    serverSends(line(0, ownUid(), "Captain Ardent", "mine"));
    EXPECT_EQ(ChatOptData::getWorldChat().back().content, "mine");
}

// The limit is applied as a line arrives, oldest lines first, and depends on whether the screen is
// open at that moment.
TEST_F(ChatModelTest, AClosedChannelKeepsThirtyLinesAnOpenOneAHundredAndClosingCutsNothing) {
    // The 2 history lines and 40 new ones make 42. The 12 oldest go, which are the history and w1
    // to w10, so w11 is in front.
    lines(0, 40, "w");
    ASSERT_EQ(ChatOptData::getWorldChat().size(), 30u);
    EXPECT_EQ(ChatOptData::getWorldChat().front().content, "w11");

    openChat();
    // 30 kept lines and 80 new ones make 110. With the limit now 100, w11 to w20 go and w21 is in
    // front.
    lines(0, 80, "x");
    ASSERT_EQ(ChatOptData::getWorldChat().size(), 100u);
    EXPECT_EQ(ChatOptData::getWorldChat().front().content, "w21");
    EXPECT_EQ(ChatOptData::getWorldChat().back().content, "x80");

    ChatPanel::onCloseBtnClicked();
    // The closed limit of 30 does not shrink a buffer that already holds 100. The new line only
    // pushes out one old line, w21.
    lines(0, 1, "y");
    EXPECT_EQ(ChatOptData::getWorldChat().size(), 100u);
    EXPECT_EQ(ChatOptData::getWorldChat().front().content, "w22");
}

TEST_F(ChatModelTest, WithTheScreenOpenALineRefreshesItsListAndBadgesATabNotShown) {
    openChat();
    ASSERT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_WORLD);
    // The list object is there before the channel has any line, so it can be asked for its rows
    // while empty.
    ASSERT_NE(ChatPanel::list(ChatOptData::GUILD), nullptr);
    EXPECT_TRUE(shownLines(ChatOptData::GUILD).empty());

    serverSends(line(1, "20002", "Tobin Crane", "guild news"));
    EXPECT_EQ(shownLines(ChatOptData::GUILD), std::vector<std::string>{"guild news"});  // the first line builds the list
    // A line for a tab not on show sets the tab's badge, while the world line below sets none
    // because its tab is on show. Selecting the guild tab then clears its badge.
    EXPECT_TRUE(badge(ChatPanel::TAB_GUILD));
    EXPECT_FALSE(ChatOptData::getGuildNew()) << "the flags stay as they are while the screen is open";

    serverSends(line(0, "20002", "Tobin Crane", "world news"));
    EXPECT_EQ(shownLines(ChatOptData::WORLD).back(), "world news");
    EXPECT_FALSE(badge(ChatPanel::TAB_WORLD));

    press(tabButton(ChatPanel::TAB_GUILD));
    EXPECT_FALSE(badge(ChatPanel::TAB_GUILD));
}

TEST_F(ChatModelTest, ClosedScreenBadgesOfTheCampHudFollowItsRules) {
    // The camp HUD is built beside the current one and held here, so its badge can be watched
    // while lines arrive.
    auto campHud = std::make_unique<CampBattleUI>();
    engine::Node* campBadge = campHud->widget("bottomLeft", "btn_chat/chat_flag");
    ASSERT_NE(campBadge, nullptr);

    serverSends(line(1, "20002", "Tobin Crane", "guild"));
    serverSends(line(3, "20002", "Tobin Crane", "camp"));
    EXPECT_FALSE(campBadge->isVisible()) << "the camp HUD's badge marks private lines";
    DseBroadcast camp;  // a camp broadcast that goes to the camp chat
    camp.set_type(2);
    camp.set_id(13);
    for (const char* p : {"Tobin Crane", "1", "3", "12"}) camp.add_param(p);
    // The camp history and the camp line above have already set this flag. It is cleared first so
    // that only the broadcast can account for it being set again.
    ChatOptData::setCampNew(false);
    serverSends(camp);
    EXPECT_TRUE(ChatOptData::getCampChat().back().isRadio);
    EXPECT_TRUE(ChatOptData::getCampNew());
    serverSends(line(2, "20001", "Isolde Marr", "private"));
    EXPECT_TRUE(campBadge->isVisible());
    campHud->clear();
}

TEST_F(ChatModelTest, TheServersRefusalOfALineIsToldAndASuccessIsNot) {
    // A null key means that the result shows no toast. That covers success, 0, and also 2 and 7,
    // which pass silently.
    const std::pair<int, const char*> cases[] = {{1, "panel_chat_noCD"},     {3, "panel_chat_noguild"},
                                                 {4, "panel_chat_noname"},   {5, "panel_chat_noonline"},
                                                 {6, "panel_chat_nolevel"}, {0, nullptr},
                                                 {2, nullptr},               {7, nullptr}};
    for (const auto& [res, key] : cases) {
        SCOPED_TRACE(res);
        playSeconds(4);  // earlier toasts gone
        DseChat reply;
        reply.set_res(res);
        serverSends(reply);
        // lastToast() is empty once earlier toasts have gone. Without the pause above, the silent
        // results would still find the toast of an earlier case.
        EXPECT_EQ(lastToast(), key ? lang(key) : "");
    }
}

}  // namespace
