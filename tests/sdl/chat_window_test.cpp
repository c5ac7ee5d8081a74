// The chat as a player meets it on the desktop: the whole client, launched from its module list in
// a real window (software renderer on a private X server), against the in-process stand-in game
// server and web service with the sample scenario. From the harbour the player clicks the chat
// button, reads the world channel's history (a VIP's line with its mark), opens a player's menu
// from a portrait and writes a line that the server relays back; each step checks the widgets and pixels of the saved frame.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "social/ChatMenuPanel.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "social/ShieldPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include "social.pb.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

class ChatWindowTest : public sdltest::HarbourDesktopEnv {
protected:
    ChatWindowTest() : HarbourDesktopEnv("velmora-chat") {}
    // Light pixels along the middle row of the label's text: the text is drawn.
    static int lightPixels(const sdltest::Picture& p, engine::Label* l) {
        if (!l) return 0;
        const float w = engine::Font::measure(l->fontFile(), l->fontSize(), l->string()).width;
        int n = 0;
        for (float x = 1; x < w; x += 1) {
            const sdltest::Rgb c = p.at(l->convertToWorldSpace({x, l->contentSize().height / 2}));
            n += std::max({c.r, c.g, c.b}) > 170;
        }
        return n;
    }
    static engine::Label* contentLabel(ListItem* cell) {
        return cell ? toolkit::findWidget<engine::Label>(cell->view().get(), "content") : nullptr;
    }
    static std::string content(ListItem* cell) {
        auto* l = cell ? toolkit::findWidget<engine::Label>(cell->view().get(), "content") : nullptr;
        return l ? l->string() : std::string();
    }
};

TEST_F(ChatWindowTest, ThePlayerReadsTheWorldChannelOpensAPlayersMenuAndWritesALine) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());

    // The harbour: the idle tip scrolls on the ticker strip, the history is in the world channel.
    ASSERT_TRUE(playUntil([] { return RadioSystem::getRunFlag() && ChatOptData::getWorldChat().size() == 5; }));
    play(60);
    BaseUI* hud = SceneSystem::currentUIAs<BaseUI>();
    const sdltest::Picture harbour = shot("1-harbour.png");
    engine::Node* strip = BaseUI::getHuadong();
    ASSERT_FALSE(strip->children().empty()) << "a banner on the ticker strip";

    // 1. The chat button opens the world channel with the five lines of the history.
    click(hud->widget("bottomLeft", "btn_chat/btn_chat"));
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance() != nullptr; }));
    play(15);
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_WORLD);
    List* world = ChatPanel::list(ChatOptData::WORLD);
    ASSERT_NE(world, nullptr);
    ListItem* first = world->getItemAt(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(content(first), "Anyone up for the third campaign tonight?");
    engine::Node* area = ChatPanel::instance()->getChild("worldChat");
    const sdltest::Picture chat = shot("2-chat-world.png");
    auto* clip = dynamic_cast<engine::ClippingNode*>(toolkit::findWidget(area, "chatList")->parent());
    ASSERT_NE(clip, nullptr);
    const engine::Rect listBox = clip->worldClippingRegion();
    EXPECT_GT(changed(chat, harbour, listBox), 0) << "the chat screen covers the harbour";
    // Every line in view is drawn: its text is light on the dark list.
    for (int i = 1; i <= 4; ++i) EXPECT_GT(lightPixels(chat, contentLabel(world->getItemAt(i))), 20) << "line " << i;
    EXPECT_EQ(lightPixels(harbour, contentLabel(first)), 0) << "no chat text on the harbour";
    // Isolde's VIP mark, drawn without its picture, reads as the word it stands for.
    engine::Node* vip = toolkit::findWidget(first->view().get(), "vip");
    ASSERT_TRUE(vip && vip->isVisibleInTree()) << "the VIP mark of a VIP's line";
    EXPECT_EQ(dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend()).placeholderText(*vip), "VIP");

    // 2. Another player's portrait opens the player menu over the chat screen.
    click(toolkit::findWidget(first->view().get(), "head"));
    ASSERT_TRUE(playUntil([] { return ChatMenuPanel::instance() != nullptr; }));
    play(10);
    EXPECT_EQ(ChatMenuPanel::instance()->uname(), "Isolde Marr");
    const sdltest::Picture menu = shot("3-menu.png");
    EXPECT_GT(changed(menu, chat, ChatMenuPanel::instance()->layout()->cascadeBoundingBox()), 10);
    click(toolkit::findWidget<engine::Button>(ChatMenuPanel::instance()->getChild("chatBt"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ChatMenuPanel::instance() == nullptr; }));
    play(10);
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_PERSONAL);
    EXPECT_EQ(ChatPanel::instance()->nameBox()->text(), "Isolde Marr");

    // 3. A private line goes out and comes back with the recipient's answer.
    ChatPanel::instance()->messageBox(ChatOptData::PERSONAL)->enterText("See you at the harbour");
    click(toolkit::findWidget<engine::Button>(
        toolkit::findWidget(ChatPanel::instance()->getChild("personalChat"), "sendBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ChatOptData::getPersonalChat().size() == 2; }));
    play(20);
    List* personal = ChatPanel::list(ChatOptData::PERSONAL);
    ASSERT_NE(personal, nullptr);
    EXPECT_EQ(content(personal->getItemAt(1)), "See you at the harbour");
    EXPECT_EQ(content(personal->getItemAt(2)), "Fair winds, captain!");
    const sdltest::Picture sent = shot("4-chat-private.png");
    EXPECT_GT(lightPixels(sent, contentLabel(personal->getItemAt(1))), 20);
    EXPECT_GT(lightPixels(sent, contentLabel(personal->getItemAt(2))), 20);

    // 4. The black-list tab asks for the list and shows the blocked player with the button that
    // lifts the block.
    click(toolkit::findWidget<engine::Button>(ChatPanel::instance()->getChild("btn_5"), "btn"));
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance()->shield()->list() &&
                                      ChatPanel::instance()->shield()->list()->getItemAt(1); }));
    play(20);
    ListItem* blocked = ChatPanel::instance()->shield()->list()->getItemAt(1);
    auto* name = toolkit::findWidget<engine::Label>(blocked->view().get(), "name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->string(), "Hale Everett");
    const sdltest::Picture shield = shot("5-black-list.png");
    EXPECT_GT(lightPixels(shield, name), 20);
    EXPECT_GT(changed(shield, sent, listBox), 0) << "the black list takes the place of the private lines";
}

// Another player's 20,000-character line and a 400-line one between two short lines: each is cut
// at its box, so the short lines beside them read as before and nothing runs over the next line.
TEST_F(ChatWindowTest, ALongLineStaysWithinItsLineBetweenTwoShortOnes) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_TRUE(playUntil([] { return ChatOptData::getWorldChat().size() == 5; }));
    click(SceneSystem::currentUIAs<BaseUI>()->widget("bottomLeft", "btn_chat/btn_chat"));
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance() != nullptr; }));
    const auto say = [this](const std::string& text) {
        DseChatMsg m;
        m.set_type(0);
        m.set_uid("20002");
        m.set_name("Tobin Crane");
        m.set_head(3);
        m.set_time(1767225600);
        m.set_content(text);
        m_game->sendToAll(m);
        const size_t before = ChatOptData::getWorldChat().size();
        ASSERT_TRUE(playUntil([before] { return ChatOptData::getWorldChat().size() > before; }));
    };
    std::string words, rows;
    for (int i = 0; i < 4000; ++i) words += "word ";
    for (int i = 0; i < 400; ++i) rows += "row " + std::to_string(i) + "\n";
    say("Short line above");
    say(words);
    say(rows);
    say("Short line below");
    play(60);
    const sdltest::Picture chat = shot("6-long-lines.png");
    List* world = ChatPanel::list(ChatOptData::WORLD);
    ASSERT_NE(world, nullptr);
    // The cells of the last four lines, by the line each shows.
    const int last = static_cast<int>(ChatOptData::getWorldChat().size());
    const auto lineCell = [world](int index) -> ListItem* {
        for (const auto& d : world->getDisplayItems())
            if (d.item && d.index == index) return d.item;
        return nullptr;
    };
    for (int i = last - 3; i <= last; ++i) {
        SCOPED_TRACE(i);
        ListItem* cell = lineCell(i);
        ASSERT_NE(cell, nullptr);
        engine::Label* content = contentLabel(cell);
        const auto drawn = engine::Director::instance().drawnRect(*content);
        ASSERT_TRUE(drawn.has_value());
        const engine::Rect box = cell->view()->nodeToWorldTransform().applyToRect(
            {-ChatPanel::CELL_WIDTH / 2, -ChatPanel::CELL_HEIGHT / 2, ChatPanel::CELL_WIDTH, ChatPanel::CELL_HEIGHT});
        EXPECT_GE(drawn->minY(), box.minY());
        EXPECT_LE(drawn->maxY(), box.maxY());
    }
    // The short lines' text is drawn and readable: nothing of the long ones lies over it.
    EXPECT_EQ(content(lineCell(last - 3)), "Short line above");
    EXPECT_EQ(content(lineCell(last)), "Short line below");
    for (ListItem* shortLine : {lineCell(last - 3), lineCell(last)}) {
        engine::Label* l = contentLabel(shortLine);
        EXPECT_GT(lightPixels(chat, l), 20);
        // Past its own text the row is the list's dark ground: no other line's text lies there.
        const float from = engine::Font::measure(l->fontFile(), l->fontSize(), l->string()).width + 10;
        int light = 0;
        for (float x = from; x < l->contentSize().width; x += 1) {
            const sdltest::Rgb c = chat.at(l->convertToWorldSpace({x, l->contentSize().height / 2}));
            light += std::max({c.r, c.g, c.b}) > 170;
        }
        EXPECT_EQ(light, 0) << l->string();
    }
}

}  // namespace
