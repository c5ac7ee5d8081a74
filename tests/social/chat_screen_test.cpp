// The chat screen as the player meets it: opened from the home HUD, its tabs and badges, writing
// in each channel against the stand-in, and the private target.

#include "social_env.h"

#include "harbour/CanUseSystem.h"
#include "player/PlayerOptData.h"

namespace {

using socialtest::SocialEnv;

class ChatScreenTest : public SocialEnv {};

TEST_F(ChatScreenTest, TheHudButtonOpensThePrivateTabWhileItsDotIsOnAndTheTabPutsItOut) {
    ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().size() == 2; })) << "the world history";
    openChat();
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_WORLD);
    EXPECT_EQ(shownLines(ChatOptData::WORLD),
              (std::vector<std::string>{"Anyone up for the third campaign?", "The research centre is worth it."}));
    EXPECT_TRUE(badge(ChatPanel::TAB_CAMP));  // the camp history came while the screen was closed
    EXPECT_FALSE(badge(ChatPanel::TAB_WORLD));
    press(ChatPanel::instance()->getChild("btn_close"));
    EXPECT_EQ(ChatPanel::instance(), nullptr);

    serverSends(line(2, "20001", "Isolde Marr", "Are you there?"));
    EXPECT_TRUE(CanUseSystem::getChatUseFlag());
    EXPECT_TRUE(BaseUI::current()->widget("bottomLeft", "chat_flag")->isVisible());
    openChat();
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_PERSONAL);
    EXPECT_FALSE(CanUseSystem::getChatUseFlag());
    EXPECT_FALSE(BaseUI::current()->widget("bottomLeft", "chat_flag")->isVisible());
    EXPECT_EQ(shownLines(ChatOptData::PERSONAL), std::vector<std::string>{"Are you there?"});
}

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
