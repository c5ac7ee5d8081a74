// The lines of the chat screen's lists: how a line is drawn from its record or broadcast, how a
// list keeps its newest line in view, and what a portrait does.

#include "social_env.h"

#include "platform/Clock.h"
#include "player/PlayerOptData.h"

#include <cstdio>

namespace {

using socialtest::SocialEnv;

// Pushes chat messages and broadcasts to the client and reads the cells that the chat lists draw
// for them. A message lands in the ChatOptData buffer of its channel and the channel's list draws
// it; cellOf takes its place in that buffer, counted from 1, and gives null for a row out of view,
// which the scrolling tests rely on. The history puts two lines in the world channel before a test
// starts, so a test's own world lines begin at 3. openChat has to come before cells are read.
class ChatLinesTest : public SocialEnv {
protected:
    void SetUp() override {
        SocialEnv::SetUp();
        // The rows are addressed by number, so the history has to be in first; arriving later it
        // would shift the lines a test sends.
        ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().size() == 2; })) << "the history";
    }
    static engine::Label* label(ListItem* cell, std::string_view name) {
        return cell ? toolkit::findWidget<engine::Label>(cell->view().get(), name) : nullptr;
    }
    static engine::Node* part(ListItem* cell, std::string_view name) {
        return cell ? toolkit::findWidget(cell->view().get(), name) : nullptr;
    }
    // "HH:MM " as minutes of the day; -1 for another form.
    static int minuteOfDay(const std::string& t) {
        int h = 0, m = 0;
        // %2d stops after two digits and the blank at the end is ignored: "01:05 " gives 1 * 60 +
        // 5 = 65.
        return std::sscanf(t.c_str(), "%2d:%2d", &h, &m) == 2 ? h * 60 + m : -1;
    }
    static ListItem* last(ChatOptData::Channel c) {
        return cellOf(c, static_cast<int>(ChatOptData::buffer(c).size()));
    }
    // Every text of the broadcast's coloured block, with its colour.
    static std::vector<std::pair<std::string, engine::Color3B>> radioTexts(ListItem* cell) {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            // Labels are taken in child order, which keeps the pieces in reading order, and black
            // ones are passed over, so a block without coloured text gives an empty list.
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black)
                out.emplace_back(l->string(), l->color());
            for (const auto& c : n->children()) walk(c.get());
        };
        if (engine::Node* radio = part(cell, "radio")) walk(radio);
        return out;
    }
    void lines(int type, int from, int to) {
        for (int i = from; i <= to; ++i)
            server().sendToAll(line(type, "20002", "Tobin Crane", "line " + std::to_string(i)));
        play(10);
    }
};

TEST_F(ChatLinesTest, APlayersLineShowsNameColourVipBadgeAndTheLocalTimeOfTheDevice) {
    platform::testClock()->setUtcOffsetSeconds(3600);
    openChat();
    DseChatMsg vip = line(0, "20001", "Isolde Marr", "vip line");
    vip.set_viplevel(2);
    vip.set_time(1767225600 + 5 * 60);  // 00:05 UTC
    serverSends(vip);
    serverSends(line(0, "20002", "Tobin Crane", "plain line"));
    serverSends(line(0, ownUid(), "Captain Ardent", "own line"));
    // Rows 3 to 5 follow the two of the history. The name is orange with a VIP level, white
    // without one and blue for the player's own line.
    struct Case {
        int index;
        const char* content;
        engine::Color3B name;
        bool vip;
    } cases[] = {{3, "vip line", {255, 132, 50}, true}, {4, "plain line", {255, 255, 255}, false},
                 {5, "own line", {0, 204, 255}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        ListItem* cell = cellOf(ChatOptData::WORLD, c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(label(cell, "content")->string(), c.content);
        EXPECT_EQ(label(cell, "name")->color(), c.name);
        EXPECT_EQ(part(cell, "vip")->isVisible(), c.vip);
        // The radio block belongs to broadcasts and the sign to blocked players, so a player's
        // ordinary line hides both.
        EXPECT_FALSE(part(cell, "radio")->isVisible());
        EXPECT_FALSE(part(cell, "sign")->isVisible());
    }
    // 1767225600 is midnight UTC; five minutes later is 00:05, and the device's offset of 3600
    // seconds makes it 01:05.
    EXPECT_EQ(label(cellOf(ChatOptData::WORLD, 3), "time")->string(), "01:05 ");
}

TEST_F(ChatLinesTest, GuildLinesNameThePositionAndOwnPrivateLinesTheRecipient) {
    openChat();
    press(tabButton(ChatPanel::TAB_GUILD));
    // Of these positions 0 adds its title in brackets, while 2 and 5 leave the bare name.
    for (int pos : {0, 2, 5}) {
        DseChatMsg m = line(1, "20002", "Tobin Crane", "pos " + std::to_string(pos));
        m.set_pos(pos);
        serverSends(m);
    }
    const auto guildName = [&](int index) {
        std::string out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black) out += l->string();
            for (const auto& c : n->children()) walk(c.get());
        };
        walk(part(cellOf(ChatOptData::GUILD, index), "guildName"));
        return out;
    };
    EXPECT_EQ(guildName(1), "Tobin Crane (" + lang("panel_guild_pos0") + ")");
    EXPECT_EQ(guildName(2), "Tobin Crane");
    EXPECT_EQ(guildName(3), "Tobin Crane");
    // The guildName block stands in for the ordinary name label, which would otherwise show the
    // name twice.
    EXPECT_FALSE(part(cellOf(ChatOptData::GUILD, 1), "name")->isVisible());

    press(tabButton(ChatPanel::TAB_PERSONAL));
    DseChatMsg mine = line(2, ownUid(), "Captain Ardent", "to Isolde");
    mine.set_destname("Isolde Marr");
    serverSends(mine);
    serverSends(line(2, "20001", "Isolde Marr", "to you"));
    ListItem* own = cellOf(ChatOptData::PERSONAL, 1);
    EXPECT_EQ(label(own, "txt_to")->string(), lang("panel_chat_sendTo"));
    EXPECT_EQ(label(own, "toname")->string(), "Isolde Marr");
    // An own private line names its recipient and a received one its sender; each form hides the
    // other's labels.
    EXPECT_FALSE(part(own, "name")->isVisible());
    ListItem* other = cellOf(ChatOptData::PERSONAL, 2);
    EXPECT_EQ(label(other, "name")->string(), "Isolde Marr");
    EXPECT_FALSE(part(other, "txt_to")->isVisible());
    EXPECT_FALSE(part(other, "toname")->isVisible());
}

TEST_F(ChatLinesTest, BroadcastLinesDrawTheirColouredPiecesOrTheirTextInItsColour) {
    openChat();
    DseBroadcast t;
    // Type 2 names a text by its id and fills the params into it; type 1, further down, brings its
    // text ready in content.
    t.set_type(2);
    t.set_id(4);
    t.add_param("Isolde Marr");
    t.add_param("3");
    serverSends(t);
    ListItem* cell = last(ChatOptData::WORLD);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(part(cell, "radio")->isVisible());
    EXPECT_EQ(label(cell, "content")->string(), "");
    EXPECT_EQ(label(cell, "name")->string(), "");
    EXPECT_EQ(radioTexts(cell), (std::vector<std::pair<std::string, engine::Color3B>>{
                                    {"Isolde Marr", {255, 193, 44}},
                                    {" climbed to rank ", {255, 255, 255}},
                                    {"3", {0, 198, 255}},
                                    {" of the arena!", {255, 255, 255}}}));
    EXPECT_EQ(part(cell, "radio")->position().y, 8);

    // Long enough for a second line: the block rises so both show.
    DseBroadcast long_ = t;
    long_.set_param(0, std::string(60, 'W'));
    serverSends(long_);
    EXPECT_EQ(part(last(ChatOptData::WORLD), "radio")->position().y, 26);

    DseBroadcast plain;
    plain.set_type(1);
    plain.set_content("Maintenance at noon");
    serverSends(plain);
    cell = last(ChatOptData::WORLD);
    EXPECT_EQ(label(cell, "content")->string(), "Maintenance at noon");
    EXPECT_EQ(label(cell, "content")->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_TRUE(radioTexts(cell).empty());
}

// The device an hour east of UTC, the server's zone UTC+8: a broadcast that comes with a player's
// line tells the same time of the device's day as the line's server stamp.
TEST_F(ChatLinesTest, BroadcastsTellTheTimeInTheDevicesZoneLikeThePlayersLines) {
    platform::testClock()->setUtcOffsetSeconds(3600);
    openChat();
    DseChatMsg now = line(0, "20002", "Tobin Crane", "said just now");
    // The stamp is the server time the client holds now, and the broadcasts below are sent without
    // one, so both should tell the same minute.
    now.set_time(static_cast<std::int32_t>(PlayerOptData::getOldServerTime()));
    serverSends(now);
    const int said = minuteOfDay(label(last(ChatOptData::WORLD), "time")->string());
    DseBroadcast plain;
    plain.set_type(1);
    plain.set_content("Maintenance at noon");
    DseBroadcast rank;
    rank.set_type(2);
    rank.set_id(4);
    rank.add_param("Isolde Marr");
    rank.add_param("3");
    for (const DseBroadcast* b : {&plain, &rank}) {
        SCOPED_TRACE(b->type());
        serverSends(*b);
        const int shown = minuteOfDay(label(last(ChatOptData::WORLD), "time")->string());
        // Two unreadable times would both be -1 and agree, so the form is checked before the
        // difference.
        ASSERT_GE(shown, 0);
        // The day's 1440 minutes are added for a change at midnight: 23:59 and then 00:00 give (0
        // - 1439 + 1440) % 1440 = 1. A time earlier by a minute gives 1439 and fails.
        EXPECT_LE((shown - said + 1440) % 1440, 1) << "a minute may pass between the two, no more";
    }
}

// What another player writes, however long, is drawn within its own line: a line of 20,000
// characters, one of 400 lines, a long name and a broadcast naming a long name neither cover the
// lines beside them nor run off their cells; each still shows its first line.
TEST_F(ChatLinesTest, LongTextOfAnotherPlayerStaysWithinItsLine) {
    openChat();
    const std::string longName(300, 'N');
    serverSends(line(0, "20002", "Tobin Crane", "before"));
    serverSends(line(0, "20002", "Tobin Crane", longWords()));
    serverSends(line(0, "20002", "Tobin Crane", manyLines()));
    serverSends(line(0, "20002", longName, "a long name"));
    DseBroadcast rank;
    rank.set_type(2);
    rank.set_id(4);
    rank.add_param(std::string(2000, 'W'));
    rank.add_param("3");
    serverSends(rank);
    serverSends(line(0, "20002", "Tobin Crane", "after"));
    play(30);
    const engine::Size cell{ChatPanel::CELL_WIDTH, ChatPanel::CELL_HEIGHT};
    // Row 3 is "before"; 4 to 7 are the two long texts, the long name and the long broadcast, and
    // 8 is the line after them.
    for (int index = 4; index <= 8; ++index) {
        SCOPED_TRACE(index);
        ASSERT_NE(cellOf(ChatOptData::WORLD, index), nullptr);
        EXPECT_EQ(drawnOutside(cellOf(ChatOptData::WORLD, index), cell), std::vector<std::string>{});
    }
    engine::Label* tall = label(cellOf(ChatOptData::WORLD, 5), "content");
    ASSERT_FALSE(tall->lines().empty());
    const auto first = testsupport::drawnBox(tall);
    ASSERT_TRUE(first.has_value());
    // y grows upwards, so the origin plus the height is the top edge of what is drawn; it has to
    // meet the top of the label's box within a point.
    EXPECT_NEAR(first->origin.y + first->size.height, tall->convertToWorldSpace({0, tall->contentSize().height}).y, 1)
        << "the text starts at the top of its box";

    // A guild member's long name and the long name of an own private line's recipient.
    press(tabButton(ChatPanel::TAB_GUILD));
    serverSends(line(1, "20002", longName, "guild line"));
    play(30);
    EXPECT_EQ(drawnOutside(last(ChatOptData::GUILD), cell), std::vector<std::string>{});
    press(tabButton(ChatPanel::TAB_PERSONAL));
    DseChatMsg mine = line(2, ownUid(), "Captain Ardent", "to a long name");
    mine.set_destname(longName);
    serverSends(mine);
    play(30);
    EXPECT_EQ(drawnOutside(last(ChatOptData::PERSONAL), cell), std::vector<std::string>{});
}

TEST_F(ChatLinesTest, OnlyAnotherPlayersPortraitOpensThePlayerMenu) {
    openChat();
    serverSends(line(0, ownUid(), "Captain Ardent", "own line"));
    DseBroadcast b;
    b.set_type(1);
    b.set_content("Maintenance at noon");
    serverSends(b);
    // Row 3 is the own line and 4 the broadcast; they are pressed before the row that does open
    // the menu, so a null panel speaks for both.
    press(part(cellOf(ChatOptData::WORLD, 3), "head"));
    press(part(cellOf(ChatOptData::WORLD, 4), "head"));
    EXPECT_EQ(ChatMenuPanel::instance(), nullptr);
    press(part(cellOf(ChatOptData::WORLD, 1), "head"));
    ASSERT_NE(ChatMenuPanel::instance(), nullptr);
    EXPECT_EQ(ChatMenuPanel::instance()->uid(), "20001");
    EXPECT_EQ(ChatMenuPanel::instance()->uname(), "Isolde Marr");
}

TEST_F(ChatLinesTest, AReaderAtTheBottomSeesEachNewLineAndOneWhoScrolledUpStaysPut) {
    openChat();
    lines(0, 3, 5);  // five lines: rebuilt and dragged so the fifth shows whole
    play(30);
    // isOnBottom is about 0 when the newest line rests at the foot of the area, and below 0 once
    // the list is dragged back up.
    EXPECT_NEAR(ChatPanel::list(ChatOptData::WORLD)->isOnBottom(), 0, 1);
    for (int n = 6; n <= 12; ++n) {
        lines(0, n, n);
        play(30);
        ASSERT_NE(last(ChatOptData::WORLD), nullptr) << "line " << n << " in view";
        EXPECT_NEAR(ChatPanel::list(ChatOptData::WORLD)->isOnBottom(), 0, 1) << n;
    }
    dragList(ChatOptData::WORLD, -300);  // back up the list
    List* list = ChatPanel::list(ChatOptData::WORLD);
    const int head = list->getHeadIndex();
    ASSERT_LT(list->isOnBottom(), 0);
    lines(0, 13, 13);
    play(30);
    EXPECT_EQ(list->getHeadIndex(), head);
    EXPECT_EQ(last(ChatOptData::WORLD), nullptr);
    // No badge, though the new line is out of view: the world tab is the open one.
    EXPECT_FALSE(badge(ChatPanel::TAB_WORLD));

    // Back at the bottom, also once the buffer is full and drops its oldest line for each new one.
    dragList(ChatOptData::WORLD, 2000);
    lines(0, 14, 110);
    for (int n = 111; n <= 113; ++n) {
        lines(0, n, n);
        play(30);
        // At the limit the size stays put, so last gives the same row number for each n and the
        // text has to tell the new line from the old.
        ASSERT_EQ(ChatOptData::getWorldChat().size(), ChatOptData::OPEN_LIMIT);
        EXPECT_EQ(label(last(ChatOptData::WORLD), "content")->string(), "line " + std::to_string(n));
    }
}

TEST_F(ChatLinesTest, TheFirstDisplayJumpsFromSixWorldLinesAndFromFiveInTheOtherChannels) {
    // Sent before the chat is opened, so that the first display finds five lines in both channels.
    lines(0, 3, 5);  // five world lines with the history's two
    lines(1, 1, 5);
    openChat();
    play(30);
    // Not moved: the fifth world line hangs below the area's bottom edge (five cells and their
    // four gaps are 395 points in an area of 370).
    EXPECT_NEAR(ChatPanel::list(ChatOptData::WORLD)->isOnBottom(), 25, 1);
    press(tabButton(ChatPanel::TAB_GUILD));
    play(30);
    EXPECT_NEAR(ChatPanel::list(ChatOptData::GUILD)->isOnBottom(), 0, 1);

    // Closing and opening again makes a new first display, now with six world lines, and this time
    // the list jumps to the newest.
    ChatPanel::onCloseBtnClicked();
    lines(0, 6, 6);
    openChat();
    play(30);
    EXPECT_NEAR(ChatPanel::list(ChatOptData::WORLD)->isOnBottom(), 0, 1);
    EXPECT_NE(last(ChatOptData::WORLD), nullptr);
}

TEST_F(ChatLinesTest, FocusingAMessageBoxBringsItsScrolledUpListToTheNewestLines) {
    openChat();
    press(tabButton(ChatPanel::TAB_CAMP));
    lines(3, 2, 6);  // six camp lines with the history's one
    play(30);
    dragList(ChatOptData::CAMP, -300);
    // Without this the last checks would hold even if the focus moved nothing.
    ASSERT_LT(ChatPanel::list(ChatOptData::CAMP)->isOnBottom(), 0);
    ChatPanel::instance()->messageBox(ChatOptData::CAMP)->beginEditing();
    play(60);
    EXPECT_NEAR(ChatPanel::list(ChatOptData::CAMP)->isOnBottom(), 0, 1);
    EXPECT_NE(last(ChatOptData::CAMP), nullptr);
}

TEST_F(ChatLinesTest, BlockingMarksThePlayersEarlierLinesExceptPrivateOnesAndUnblockingClearsThem) {
    openChat();
    // Types 0 to 3 go to the world, guild, private and camp channels in that order.
    for (int type : {0, 1, 2, 3}) server().sendToAll(line(type, "20002", "Tobin Crane", "before"));
    play(10);
    blackListed({"20002"});
    for (ChatOptData::Channel c : {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::CAMP}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(part(last(c), "sign")->isVisible());
    }
    EXPECT_FALSE(part(last(ChatOptData::PERSONAL), "sign")->isVisible());
    // The record of the private line is marked as well; it is the drawing that leaves the sign
    // out.
    EXPECT_TRUE(ChatOptData::getPersonalChat().back().isShield);

    DseBlackListOpt removed;
    removed.set_uid("20002");
    removed.set_type(ShieldSystem::OPT_REMOVE);
    serverSends(removed);
    for (ChatOptData::Channel c : {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::CAMP})
        EXPECT_FALSE(part(last(c), "sign")->isVisible());
}

}  // namespace
