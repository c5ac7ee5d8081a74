// The black list: the server's list merged by player, the replies to blocks and unblocks (applied
// whatever their result: a block enters the list with the server's next list, an unblock leaves
// it with its reply), the limit of 50, and the black-list tab's view of the list.

#include "social_env.h"

#include "engine/Sprite.h"
#include "frame/EventManager.h"
#include "social/ShieldPanel.h"
#include "support/NodeCheck.h"

namespace {

using socialtest::SocialEnv;

class ShieldTest : public SocialEnv {
protected:
    // Ada is a friend, of the same guild and has a VIP level, while Hale (20003) has none of
    // these, so the tab's test can see each icon both shown and hidden.
    nlohmann::json chatScenario() const override {
        nlohmann::json j = SocialEnv::chatScenario();
        j["chat"]["players"].push_back({{"uid", "20005"}, {"name", "Ada Rook"}, {"level", 33}, {"power", 7700},
                                        {"viplevel", 1}, {"friend", true}, {"sameguild", true}});
        // The order counts: the tab's test expects 20003 in row 1 and 20005 in row 2.
        j["chat"]["blacklist"] = {"20003", "20005"};
        return j;
    }
    void SetUp() override {
        SocialEnv::SetUp();
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        EventManager::addEventListener(ShieldSystem::EVENT_SHIELD_DATA, this, [this] { ++m_events; });
    }
    void TearDown() override {
        EventManager::removeEventListener(ShieldSystem::EVENT_SHIELD_DATA, this);
        SocialEnv::TearDown();
    }
    // One "uid name" string per entry, in list order. An entry without a name keeps the separating
    // blank, as in "20009 ".
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const ShieldEntry& e : ShieldSystem::shieldList()) out.push_back(e.uid + " " + e.name);
        return out;
    }
    // Delivers a reply the client never asked for. serverSends plays six frames, so its effects
    // can be checked on return.
    void reply(int type, const std::string& uid, int res) {
        DseBlackListOpt m;
        m.set_type(type);
        m.set_uid(uid);
        m.set_res(res);
        serverSends(m);
    }
    void openBlackListTab() {
        openChat();
        press(tabButton(ChatPanel::TAB_SHIELD));
        // Waits for both blocked players and for the loading overlay to go, so that the caller's
        // next tap does not come while the overlay is up.
        ASSERT_TRUE(playUntil([] { return ShieldSystem::shieldList().size() == 2 && !LoadingFrame::overlay(); }));
    }

    int m_events = 0;
};

TEST_F(ShieldTest, TheServersListIsMergedByPlayerKeepingTheOrderOfFirstArrival) {
    blackListed({"20001", "20002"});
    // The second list leaves out 20001, names 20002 anew and adds 20009. 20001 must survive, 20002
    // must keep its second place, and the two messages must give two events, not one per player.
    DseBlackList again;
    BlackListData* d = again.add_blacklist();
    d->set_uid("20002");
    d->set_name("Tobin Crane");
    d->set_power(2100);
    again.add_blacklist()->set_uid("20009");
    serverSends(again);
    EXPECT_EQ(listed(), (std::vector<std::string>{"20001 Player 20001", "20002 Tobin Crane", "20009 "}));
    EXPECT_EQ(ShieldSystem::find("20002")->battleNum, 2100);
    EXPECT_EQ(m_events, 2);
}

TEST_F(ShieldTest, AReplyIsAppliedWhateverItsResultAndABlockWaitsForTheServersList) {
    blackListed({"20001"});
    auto mark = engine::Sprite::create();  // the mark of the row whose player card is open
    mark->setVisible(false);
    ShieldSystem::setCurSign(mark);
    // The cases run in order on one shared list: the unblock of 20001 empties it, so the cases
    // after it expect no entries. A null toast stands for no toast at all.
    struct Case {
        int type;
        const char* uid;
        int res;
        std::vector<std::string> after;
        int events;
        bool markShown;
        const char* toast;
    } cases[] = {
        // A refused block shows the mark all the same; the list waits for the server's.
        {ShieldSystem::OPT_ADD, "20002", 2, {"20001 Player 20001"}, 0, true, "panel_friends_panel_blackname_wind_word_3"},
        {ShieldSystem::OPT_ADD, "20002", 0, {"20001 Player 20001"}, 0, true, "panel_friends_panel_blackname_wind_word_1"},
        // A block of a listed player tells the view again.
        {ShieldSystem::OPT_ADD, "20001", 0, {"20001 Player 20001"}, 1, true, "panel_friends_panel_blackname_wind_word_1"},
        // An unblock takes the player off whatever the result.
        {ShieldSystem::OPT_REMOVE, "20001", 4, {}, 1, false, "panel_friends_panel_blackname_wind_word_5"},
        {ShieldSystem::OPT_ADD, "20003", 0, {}, 0, true, "panel_friends_panel_blackname_wind_word_1"},
        {ShieldSystem::OPT_REMOVE, "20009", 0, {}, 0, false, "panel_friends_panel_blackname_wind_word_1"},
        {ShieldSystem::OPT_ADD, "20004", 5, {}, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.uid + " " + std::to_string(c.res));
        // Four seconds, or 120 frames, let the previous case's toast go, so that lastToast() reads
        // this case's own or nothing.
        playSeconds(4);
        m_events = 0;
        // Starts the mark in the opposite state, so a reply that leaves it untouched fails the
        // case.
        mark->setVisible(!c.markShown);
        reply(c.type, c.uid, c.res);
        EXPECT_EQ(listed(), c.after);
        EXPECT_EQ(m_events, c.events);
        EXPECT_EQ(mark->isVisible(), c.markShown);
        EXPECT_EQ(lastToast(), c.toast ? lang(c.toast) : "");
    }
}

// Blocking from the chat's player menu: the server follows its accepted reply with its list,
// which names the player with the whole record, and the player's lines are marked.
TEST_F(ShieldTest, ABlockFromTheChatMenuListsThePlayerWithTheServersList) {
    openChat();
    // Cells count from 1, so cell 2 is the second world line of the history, Tobin Crane's.
    press(toolkit::findWidget(cellOf(ChatOptData::WORLD, 2)->view().get(), "head"));
    press(toolkit::findWidget(ChatMenuPanel::instance()->getChild("shieldBt"), "btn_blue"));
    press(toolkit::findWidget(AlertFrame::instance()->getChild("btn_ok"), "btn_red"));
    ASSERT_TRUE(serverRead("DceBlackListOpt", 0));
    // Waits for the list and not for the reply, since an accepted block alone adds no entry.
    ASSERT_TRUE(playUntil([] { return ShieldSystem::checkShield("20002") && !LoadingFrame::overlay(); }));
    EXPECT_EQ(lastToast(), lang("panel_friends_panel_blackname_wind_word_1"));
    EXPECT_EQ(ShieldSystem::find("20002")->name, "Tobin Crane");
    EXPECT_EQ(ShieldSystem::find("20002")->level, 16);
    EXPECT_TRUE(ChatOptData::buffer(ChatOptData::WORLD).back().isShield);
}

TEST_F(ShieldTest, WithFiftyPlayersListedABlockIsRefusedHereAndAnUnblockStillGoesOut) {
    std::vector<std::string> uids;
    // Uids 30000 to 30049, exactly the limit; checkLimit() then returns false, meaning there is no
    // room.
    for (int i = 0; i < 50; ++i) uids.push_back(std::to_string(30000 + i));
    blackListed(uids);
    ASSERT_FALSE(ShieldSystem::checkLimit());
    openChat();
    press(toolkit::findWidget(cellOf(ChatOptData::WORLD, 2)->view().get(), "head"));
    press(toolkit::findWidget(ChatMenuPanel::instance()->getChild("shieldBt"), "btn_blue"));
    press(toolkit::findWidget(AlertFrame::instance()->getChild("btn_ok"), "btn_red"));
    EXPECT_EQ(lastToast(), lang("panel_chat_shield_limit"));
    // Ten frames give a wrongly sent request time to reach the server before the count is checked.
    play(10);
    EXPECT_EQ(received("DceBlackListOpt"), 0);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);

    ShieldSystem::deleteShield("30000");
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::None) << "the reply takes the overlay down";
    // The refused block sent nothing, so the first request the server reads is this unblock.
    ASSERT_TRUE(serverRead("DceBlackListOpt", 0));
}

TEST_F(ShieldTest, TheBlackListTabShowsThePlayersAndLiftsABlockWhenTheServerSaysSo) {
    openBlackListTab();
    List* list = ChatPanel::instance()->shield()->list();
    ASSERT_NE(list, nullptr);
    ListItem* hale = list->getItemAt(1);
    ListItem* ada = list->getItemAt(2);
    ASSERT_NE(hale, nullptr);
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(text(hale->view().get(), "name"), "Hale Everett");
    EXPECT_EQ(text(ada->view().get(), "level"), lang("DecListPanel_txt_item_lvl") + "33");
    EXPECT_EQ(text(ada->view().get(), "content"), lang("panel_guild_power") + "7700");
    EXPECT_TRUE(shown(ada->view().get(), "friend"));
    EXPECT_TRUE(shown(ada->view().get(), "team"));
    EXPECT_TRUE(shown(ada->view().get(), "vip"));
    EXPECT_FALSE(shown(hale->view().get(), "friend"));
    EXPECT_FALSE(shown(hale->view().get(), "team"));

    press(toolkit::findWidget(toolkit::findWidget(hale->view().get(), "deleteBt"), "btn_blue"));
    ASSERT_NE(AlertFrame::instance(), nullptr);
    EXPECT_EQ(AlertFrame::instance()->getChild<engine::Label>("txt_desc")->string(),
              lang("panel_remove_shield_list", "Hale Everett", "Hale Everett"));
    press(toolkit::findWidget(AlertFrame::instance()->getChild("btn_ok"), "btn_red"));
    EXPECT_EQ(ShieldSystem::shieldList().size(), 2u) << "the row stays until the reply";
    ASSERT_TRUE(playUntil([] { return ShieldSystem::shieldList().size() == 1; }));
    // Ada moves up from row 2 to row 1, and row 2 is gone.
    EXPECT_EQ(text(list->getItemAt(1)->view().get(), "name"), "Ada Rook");
    EXPECT_EQ(list->getItemAt(2), nullptr);
}

// A blocked player named in 60 lines: the name shows its first line in its row, over neither the
// row's level and power line nor the next row.
class ShieldLongNameTest : public ShieldTest {
protected:
    // Builds on ShieldTest's scenario, so both players stay on the list and Ada's row lies below
    // the long name.
    nlohmann::json chatScenario() const override {
        nlohmann::json j = ShieldTest::chatScenario();
        for (auto& p : j["chat"]["players"])
            if (p["uid"] == "20003") {
                std::string name = "Hale Everett";
                for (int i = 2; i <= 60; ++i) name += "\nline " + std::to_string(i);
                p["name"] = name;
            }
        return j;
    }
};

TEST_F(ShieldLongNameTest, ANameOfSixtyLinesKeepsToItsRowOnTheBlackList) {
    openBlackListTab();
    play(5);
    EXPECT_EQ(testsupport::screenFaults(), "");
}

TEST_F(ShieldTest, UnblockingWithTheChatClosedUnmarksTheLinesOfEveryChannel) {
    // The lines arrive before the block, one in each of four channels, so the marks must reach
    // lines already in the buffers.
    for (int type : {0, 1, 2, 3}) server().sendToAll(line(type, "20002", "Tobin Crane", "before"));
    play(10);
    blackListed({"20002"});
    for (ChatOptData::Channel c : {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::PERSONAL, ChatOptData::CAMP})
        EXPECT_TRUE(ChatOptData::buffer(c).back().isShield) << c;
    // No chat panel has been opened in this test, so the unmarking cannot depend on one.
    reply(ShieldSystem::OPT_REMOVE, "20002", 0);
    for (ChatOptData::Channel c : {ChatOptData::WORLD, ChatOptData::GUILD, ChatOptData::PERSONAL, ChatOptData::CAMP})
        EXPECT_FALSE(ChatOptData::buffer(c).back().isShield) << c;
}

}  // namespace
