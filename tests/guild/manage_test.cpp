// The guild screen of a player in a guild: the guild building opens it on the main tab; the
// members, applications and guild list tabs are fetched when chosen; the leader accepts and
// refuses applicants; an ordinary member may not; leaving or dismissing closes the screen also
// under a popup opened above it; the chat badge follows the guild channel.

#include "guild_env.h"

#include "support/NodeCheck.h"

#include "guild/GuildAlertInput.h"
#include "guild/GuildContributePanel.h"
#include "guild/GuildCtrlPanel.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildShopPanel.h"
#include "harbour/BaseBuildingDIO.h"
#include "player/ItemDataLib.h"
#include "shop/ShopTradePanel.h"
#include "guild/GuildManagePanel.h"
#include "frame/Toasts.h"
#include "guild/GuildMemberPanel.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarinePanel.h"
#include "frame/Config.h"
#include "frame/ScreenRule.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"

#include "engine/Label.h"

#include "guild.pb.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

using guildtest::GuildEnv;

// Fixture behind the guild screen tests below. Its scenario makes the player's guild 70001, with
// three further members, one applicant and five log entries, and its helpers open the screen,
// change tabs and find rows. Derived fixtures vary a test by overriding ownPos, or by taking this
// class's scenario and changing single fields, so a changed name, count or position here reaches
// their expectations too.
class GuildScreenTest : public GuildEnv {
protected:
    // The player's own position in the guild: 0 for the leader, 1 for a deputy, 2 for an ordinary
    // member. It is virtual because guildScenario writes it into the scenario, so a derived
    // fixture changes the player's rights by overriding this alone.
    virtual int ownPos() const { return 0; }
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildEnv::guildScenario();
        nlohmann::json& iron = s["guilds"][0];
        // The player is not listed here but counts as a member, hence the 4 in "4/30". The
        // donation fields feed the member tab's state text: 3 days without a donation read as 4,
        // 10 days read as 7, and donation type 2 reads as an amount of 20. Hale Everett is the one
        // member set offline.
        iron["members"] = nlohmann::json::parse(R"([
          {"uid": "20001", "name": "Isolde Marr", "face": 103, "pos": 2, "level": 24, "nodonatedaycount": 3},
          {"uid": "20002", "name": "Tobin Crane", "face": 105, "pos": 1, "level": 16, "donatetype": 2},
          {"uid": "20003", "name": "Hale Everett", "face": 101, "pos": 2, "level": 31, "online": false,
           "nodonatedaycount": 10}])");
        iron["applicants"] = nlohmann::json::parse(R"([{"uid": "20004", "name": "Wren Dalby", "level": 9}])");
        // Listed oldest first, by falling ago, while the client's list runs newest first: the last
        // entry here is logs[0] and the first is logs[4]. The first position parameter is 2^32 +
        // 1, which a cut to 32 bits would turn into 1, the deputy's position.
        iron["logs"] = nlohmann::json::parse(R"([
          {"name": "Isolde Marr", "type": 8, "param": ["4294967297", "2"], "ago": 9000},
          {"name": "Isolde Marr", "type": 9, "ago": 7200},
          {"name": "Tobin Crane", "type": 8, "param": ["1"], "ago": 3600},
          {"name": "Tobin Crane", "type": 11, "param": ["x"], "ago": 1800},
          {"name": "Hale Everett", "type": 10, "param": ["Muster at dawn"], "ago": 600}])");
        s["mine"] = "70001";
        s["pos"] = ownPos();
        return s;
    }
    // Opens the screen as a player does and waits until the panel exists. Each test of the screen
    // starts with this or its own equivalent, since guild() and window() have nothing to return
    // before it.
    void openGuild() {
        tapGuildBuilding();
        ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr; })) << "the guild screen";
        settle();
    }
    // Looked up anew on each call, because the instance becomes null when the screen closes.
    // Several tests check exactly that after a dismissal or a leave.
    static GuildManagePanel* guild() { return GuildManagePanel::instance(); }
    // Presses the tab and waits for nothing. A test that expects the tab to be refused needs this
    // one, as chooseTab would wait for a change that does not come.
    void pressTab(int tab) { pressIn(guild()->layout(), "btn_" + std::to_string(tab), "btn"); }
    void chooseTab(int tab) {
        pressTab(tab);
        // The panel is checked before its tab is read, because the condition runs repeatedly while
        // the client plays on and the panel could close in between.
        ASSERT_TRUE(playUntil([&] { return guild() && guild()->tab() == tab; })) << "tab " << tab;
        settle();
    }
    static engine::Node* window(const char* name) { return guild()->getChild(name); }
    // A tap on a member row, on its name.
    void pressRow(const std::string& name) {
        // The row is found by the complete name it holds, not by what its box has room to show. A
        // member named in sixty lines therefore has to be looked up with all sixty.
        ListItem* row = cellWith(guild()->memberList(), "name", name);
        ASSERT_NE(row, nullptr) << name;
        press(toolkit::findWidget(row->view().get(), "name"));
    }
    // Gathers the donation state as one string. The state is made of several labels, such as a
    // number followed by a word, so the walk goes through the children in order and joins the text
    // of the labels it meets. It does not look below a label. A row without the contriType widget
    // gives an empty string.
    static std::string contriText(ListItem* row) {
        engine::Node* state = toolkit::findWidget(row->view().get(), "contriType");
        std::string out;
        // A std::function rather than a plain lambda, since the body calls itself by name. It
        // captures by reference, so that the recursion reaches both walk and out.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n)) {
                out += l->string();
                return;
            }
            for (const auto& c : n->children()) walk(c.get());
        };
        if (state) walk(state);
        return out;
    }
};

TEST_F(GuildScreenTest, TheGuildBuildingOpensTheMainTabWithTheGuildAndItsLog) {
    openGuild();
    EXPECT_EQ(topLayout(), "panel_guildManage");
    EXPECT_TRUE(GuildOptData::getManageIsOpen());
    EXPECT_EQ(guild()->tab(), GuildManagePanel::TAB_MAIN);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    engine::Node* info = guild()->getChild("infoBar");
    EXPECT_EQ(text(info, "name"), "Iron Tide");
    EXPECT_EQ(text(info, "declarationV"), "We hold the line.");
    EXPECT_EQ(text(info, "activeV"), "2500");
    // Three members from the scenario and the player make 4; 30 is the member limit at guild level
    // 3.
    EXPECT_EQ(text(info, "memberV"), "4/30");
    // The scenario sets no notice for this guild, so the box shows the placeholder text instead of
    // staying empty.
    EXPECT_EQ(text(window("guildWindow"), "noticeContent"), lang("panel_guild_noNotify"));
    EXPECT_TRUE(enabled(window("guildWindow"), "manageBt", "btn_red"));
    // The log, newest first: a notice without the name, a type without text, a level from its
    // only parameter.
    const auto& logs = GuildOptData::getLogList();
    ASSERT_EQ(logs.size(), 5u);
    const std::string notice = GuildManagePanel::logText(logs[0]);
    // The time takes the first 12 bytes of a log line, so substr(12) is the text after it. The
    // comparison of logs[1] below relies on the same length: an entry of a type without text is 12
    // bytes long and nothing more.
    EXPECT_EQ(notice.substr(12), lang("panel_guild_change_2") + "Muster at dawn");
    EXPECT_EQ(notice.find("Hale"), std::string::npos);
    EXPECT_EQ(GuildManagePanel::logText(logs[1]).size(), 12u) << "only the time";
    // With a single parameter the same "1" is read twice: as the position, which gives the
    // deputy's title, and as the level at the end of the line. With two parameters, as in logs[4],
    // the first is the position and the second the level.
    EXPECT_EQ(GuildManagePanel::logText(logs[2]).substr(12),
              lang("panel_guild_pos1") + " Tobin Crane " + lang("panel_guildLog_upgrade") + "1" + lang("panel_guildLog_level"))
        << "a position parameter of 1 reads deputy";
    // 4294967297 is 2^32 + 1. The position title is left out, so the text starts with the blank
    // before the name, and the level comes from the second parameter, "2".
    EXPECT_EQ(GuildManagePanel::logText(logs[4]).substr(12),
              " Isolde Marr " + lang("panel_guildLog_upgrade") + "2" + lang("panel_guildLog_level"))
        << "a position no int holds reads none, not the one it would wrap to (1, deputy)";
    ASSERT_NE(guild()->logList(), nullptr);
    EXPECT_EQ(guild()->logList()->getDisplayItems().size(), 5u);

    press(guild()->getChild("btn_close"));
    EXPECT_EQ(guild(), nullptr);
    EXPECT_FALSE(GuildOptData::getManageIsOpen());
}

// What members write and are named, in 60 lines: the guild's name, declaration and notice, a
// member's and an applicant's name and the log that names the member. Each shows its first line in
// its own box, over no other text of the screen.
class GuildLongTextTest : public GuildScreenTest {
protected:
    static std::string sixtyLines(const std::string& first) {
        std::string out = first;
        for (int i = 2; i <= 60; ++i) out += "\nline " + std::to_string(i);
        return out;
    }
    // Changes texts only, so positions, counts and order stay those of the base scenario. Entry 0
    // of the members and of the logs are both Isolde Marr, whose long name thus appears in a row
    // and in a log line.
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildScreenTest::guildScenario();
        nlohmann::json& iron = s["guilds"][0];
        iron["name"] = sixtyLines("Iron Tide");
        iron["declaration"] = sixtyLines("We hold the line.");
        iron["notify"] = sixtyLines("Muster at dawn.");
        iron["members"][0]["name"] = sixtyLines("Isolde Marr");
        iron["applicants"][0]["name"] = sixtyLines("Wren Dalby");
        iron["logs"][0]["name"] = sixtyLines("Isolde Marr");
        return s;
    }
};

TEST_F(GuildLongTextTest, TextOfSixtyLinesKeepsToItsBoxOnEveryTab) {
    openGuild();
    // The label keeps the complete text, although only its first line fits the box. The limit lies
    // in the drawing, which is what the screenFaults checks on each tab look at; an empty result
    // means no fault was found.
    EXPECT_EQ(text(guild()->getChild("infoBar"), "name"), sixtyLines("Iron Tide"));
    EXPECT_EQ(testsupport::screenFaults(), "") << "the main tab";
    chooseTab(GuildManagePanel::TAB_MEMBER);
    ASSERT_NE(cellWith(guild()->memberList(), "name", sixtyLines("Isolde Marr")), nullptr);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the members";
    chooseTab(GuildManagePanel::TAB_CHECK);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the applicants";
}

// A notice of two lines (Return makes one in the leader's input, and the server keeps it): the
// main tab shows both, down from the top of the notice's box, at the window's default size and at
// 960x640.
class GuildNoticeTest : public GuildScreenTest, public testing::WithParamInterface<engine::Size> {
protected:
    // The frame size has to be set before the client launches, so that the screen is laid out for
    // it from the start. It comes after the base class's own preparation, which therefore cannot
    // replace it.
    void beforeLaunch() override {
        GuildScreenTest::beforeLaunch();
        engine::Director::instance().setFrameSize(GetParam());
    }
    // The frame size belongs to the Director singleton, which outlives a single test in the same
    // process. The screen rule is applied again after the base teardown, when the screens of this
    // test are no longer needed.
    void TearDown() override {
        GuildScreenTest::TearDown();
        Config::applyScreenRule();
    }
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildScreenTest::guildScenario();
        s["guilds"][0]["notify"] = "Muster\nDawn";
        return s;
    }
};

TEST_P(GuildNoticeTest, ANoticeOfTwoLinesShowsBothUnderItsCaption) {
    openGuild();
    engine::Node* main = window("guildWindow");
    auto* notice = toolkit::findWidget<engine::Label>(main, "noticeContent");
    auto* caption = toolkit::findWidget<engine::Label>(main, "noticeTitle");
    ASSERT_TRUE(notice && caption);
    ASSERT_EQ(notice->lines().size(), 2u);
    // Both rectangles are read after this measuring step. They are optional values, so the test
    // makes sure that both labels were drawn before it compares their edges.
    engine::Director::instance().measureDrawn();
    const auto drawn = engine::Director::instance().drawnRect(*notice);
    const auto above = engine::Director::instance().drawnRect(*caption);
    ASSERT_TRUE(drawn && above);
    EXPECT_NEAR(drawn->size.height, 2 * notice->lineHeight(), 1) << "both lines drawn";
    EXPECT_LE(drawn->maxY(), above->minY()) << "under the caption";
    EXPECT_GT(drawn->maxY(), above->minY() - notice->lineHeight()) << "right under it";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// Each size runs as a test of its own, with its own launch, because the size is read in
// beforeLaunch.
INSTANTIATE_TEST_SUITE_P(Sizes, GuildNoticeTest, testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}));

// The member card's toasts quote the member's name as his row shows it, its first line: the toast
// stays one line in the window.
TEST_F(GuildLongTextTest, AToastQuotingAMemberNamedInSixtyLinesStaysOneLine) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    pressRow(sixtyLines("Isolde Marr"));
    ASSERT_NE(GuildMemberPanel::instance(), nullptr);
    pressIn(GuildMemberPanel::instance()->layout(), "setDeputy", "btn_blue");
    // The request is about a member named in sixty lines, yet the expected toast holds only
    // "Isolde Marr". With the full name in it, the toast would break into as many lines, which the
    // line count below would also show.
    EXPECT_TRUE(toasted(lang("panel_guild_setDeputySuccess", std::string("Isolde Marr"))));
    ASSERT_FALSE(GlobalSystem::liveToasts().empty());
    auto* words = GlobalSystem::liveToasts().back()->getChildByName<engine::Label>("text");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->lines().size(), 1u);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the member card under the toast";
}

// The leader's input popup over the notice of 60 lines: its text area shows the notice's first
// lines from its top, inside the area and clear of the title and the buttons; an accepted entry of
// a line for every other character the same, and a one-line entry from the area's top too.
TEST_F(GuildLongTextTest, TheNoticeInputShowsItsTextFromTheTopOfItsArea) {
    openGuild();
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    pressIn(GuildCtrlPanel::instance()->layout(), "noticeBt", "btn_red");
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    // Run once for each text the popup is to show. The label is looked up on each run, and a
    // failed ASSERT leaves only the lambda, so the test goes on with the next text.
    const auto check = [](const std::string& shown) {
        // Names the text under check in a failure message, cut to 20 characters because one of
        // them is sixty lines long.
        SCOPED_TRACE(shown.substr(0, 20));
        auto* des = GuildAlertInput::instance()->getChild<engine::Label>("des");
        ASSERT_NE(des, nullptr);
        EXPECT_EQ(des->string(), shown);
        const engine::AffineTransform world = des->nodeToWorldTransform();
        // The label's box and its first line are both taken through the same transform into world
        // coordinates, so their top edges can be compared directly, within one unit. A short text
        // centred in the area would fail here, which is why "Dawn" is checked as well as the long
        // texts.
        const engine::Rect area = world.applyToRect({0, 0, des->contentSize().width, des->contentSize().height});
        const engine::Label::Line& first = des->lines().front();
        EXPECT_NEAR(world.applyToRect({first.offset.x, first.offset.y, first.width, des->lineHeight()}).maxY(), area.maxY(), 1)
            << "the first line at the area's top";
        EXPECT_EQ(testsupport::screenFaults(), "");
    };
    check(sixtyLines("Muster at dawn."));
    // As many lines as the notice's 60 characters hold (a blank is refused).
    std::string entry = "Oil";
    // Each round adds two characters, a line break and one more, while the total stays within 60.
    // From the 3 of "Oil" that makes 28 rounds, 59 characters and 29 lines. The characters run
    // past z, so the last two are { and |.
    for (char c = 'a'; entry.size() + 2 <= 60; ++c) entry += std::string("\n") + c;
    GuildAlertInput::instance()->txt_comment()->enterText(entry);
    check(entry);
    GuildAlertInput::instance()->txt_comment()->enterText("Dawn");
    check("Dawn");
}

// Reads the rows by member name. The expected list starts with the player, followed by the others
// in the order of the scenario, and the label above it repeats the count and limit of the main
// tab.
TEST_F(GuildScreenTest, TheMembersTabShowsEachMembersStateAndOwnRow) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    EXPECT_EQ(column(guild()->memberList(), "name"),
              (std::vector<std::string>{"Captain Ardent", "Isolde Marr", "Tobin Crane", "Hale Everett"}));
    EXPECT_EQ(text(window("memberWindow"), "memberLabel"), lang("panel_guild_member") + "4/30");
    ListItem* own = cellWith(guild()->memberList(), "name", "Captain Ardent");
    EXPECT_FALSE(shown(own->view().get(), "bg2"));
    EXPECT_FALSE(shown(own->view().get(), "online"));
    EXPECT_EQ(text(own->view().get(), "post"), lang("panel_guild_pos0"));
    // The player has made no donation today, which gives the first state text. The other rows
    // below cover a member some days without a donation, one past the highest number shown, and
    // one who has donated.
    EXPECT_EQ(contriText(own), lang("panel_guild_contriType1"));
    ListItem* isolde = cellWith(guild()->memberList(), "name", "Isolde Marr");
    EXPECT_EQ(contriText(isolde), "4" + lang("panel_guild_contriType4"));
    // The widget named online is hidden for a member who is online. Its text is checked on the row
    // of Hale Everett, whom the scenario sets offline.
    EXPECT_FALSE(shown(isolde->view().get(), "online")) << "online";
    ListItem* hale = cellWith(guild()->memberList(), "name", "Hale Everett");
    EXPECT_EQ(contriText(hale), "7" + lang("panel_guild_contriType4")) << "at most 7";
    EXPECT_EQ(text(hale->view().get(), "online"), lang("panel_guild_online"));
    // Donation type 2 appears as what that tier costs, 20, not as the number of the tier. The
    // donation popup shows the same 20 on its second button.
    EXPECT_EQ(contriText(cellWith(guild()->memberList(), "name", "Tobin Crane")),
              lang("panel_guild_contriType5") + "20" + lang("panel_Military_txt_comment_18"));
    EXPECT_EQ(testsupport::screenFaults(), "");
}

TEST_F(GuildScreenTest, TheLeaderAcceptsAnApplicantAndTheRowStaysUntilTheTabComesAgain) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_CHECK);
    EXPECT_EQ(column(guild()->applyList(), "name"), std::vector<std::string>{"Wren Dalby"});
    EXPECT_TRUE(shown(window("checkWindow"), "refuseBt"));
    pressIn(cellWith(guild()->applyList(), "name", "Wren Dalby")->view().get(), "agreeBt", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_guild_approvalSuccess")));
    // Accepting only brings a toast; the list on screen is still the one fetched when the tab was
    // chosen. Leaving the tab and choosing it again fetches the list anew, after which it is empty
    // and the button to refuse all is hidden.
    EXPECT_EQ(column(guild()->applyList(), "name"), std::vector<std::string>{"Wren Dalby"});
    chooseTab(GuildManagePanel::TAB_MAIN);
    chooseTab(GuildManagePanel::TAB_CHECK);
    EXPECT_TRUE(GuildOptData::getApplylist().empty());
    EXPECT_FALSE(shown(window("checkWindow"), "refuseBt"));
    chooseTab(GuildManagePanel::TAB_MEMBER);
    // The members are fetched as the tab is chosen, so the accepted applicant is already there, at
    // the end of the list.
    EXPECT_EQ(column(guild()->memberList(), "name").back(), "Wren Dalby");
    // With nobody waiting, choosing the tab again says so.
    chooseTab(GuildManagePanel::TAB_CHECK);
    EXPECT_TRUE(toasted(lang("panel_guild_noApproval")));
}

TEST_F(GuildScreenTest, TheGuildListTabPagesAndSearches) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_LIST);
    EXPECT_EQ(column(guild()->guildList(), "name"),
              (std::vector<std::string>{"Iron Tide", "Sea Wolves", "Gale Runners", "Northern Star"}));
    ListItem* row = cellWith(guild()->guildList(), "name", "Sea Wolves");
    EXPECT_FALSE(shown(row->view().get(), "cancelBt"));
    // Entering the id does not search by itself; the button press that follows does. The result
    // card exists from the start and is hidden, so the test takes the pointer first and then waits
    // for the card to show.
    guild()->idBox()->enterText("70004");
    pressIn(window("listWindow"), "listSearchBt", "btn");
    engine::Node* card = toolkit::findWidget(window("listWindow"), "result");
    ASSERT_TRUE(playUntil([&] { return shown(card); }));
    EXPECT_EQ(text(card, "index"), lang("panel_personinf_txt_camp_2"));
    EXPECT_FALSE(shown(card, "cancelBt"));
}

TEST_F(GuildScreenTest, DismissingClosesTheGuildScreenUnderTheChatOpenedAboveIt) {
    openGuild();
    pressIn(window("guildWindow"), "chatBt", "btn_red");
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance() != nullptr; }));
    EXPECT_EQ(topLayout(), "panel_chat");
    SocketSender::GuildDimiss();
    EXPECT_TRUE(toasted(lang("panel_guild_dismissSuccess")));
    EXPECT_EQ(guild(), nullptr);
    EXPECT_FALSE(GuildOptData::getManageIsOpen());
    EXPECT_EQ(topLayout(), "panel_chat") << "the chat stays";
    // A closed panel has to leave the stack as well, even from below the top. An entry that stayed
    // behind would come to light when the chat closes, so the test also expects no layout at all
    // after that.
    for (const auto& e : BasePanel::Panel_Stack()) EXPECT_EQ(dynamic_cast<GuildManagePanel*>(e.instance), nullptr);
    ASSERT_EQ(BasePanel::Panel_Stack().size(), 1u) << "only the chat is left";
    ChatPanel::onCloseBtnClicked();
    play(10);
    EXPECT_EQ(topLayout(), "");
}

TEST_F(GuildScreenTest, TheChatBadgeShowsForAGuildLineAndTheChatsGuildTabClearsIt) {
    openGuild();
    engine::Node* flag = toolkit::findWidget(window("guildWindow"), "chatFlag");
    EXPECT_FALSE(shown(flag));
    serverSends(line(1, "20002", "Tobin Crane", "Ships ready?"));
    EXPECT_TRUE(shown(flag));
    pressIn(window("guildWindow"), "chatBt", "btn_red");
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance() != nullptr; }));
    play(5);
    // Asks the flag node itself, as the chat now lies above the guild screen. The pointer taken at
    // the start is still good because the guild screen stays open underneath.
    EXPECT_FALSE(flag->isVisible());
}

// Goes through the leader's menu entry by entry. Each choice closes the menu, so it is opened
// again through manageBt before the next one, and the panel is taken from instance() again rather
// than from the first pointer.
TEST_F(GuildScreenTest, TheLeaderMenuSetsTheJoinOptionAndEditsTheDeclarationAndTheNotice) {
    openGuild();
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    ASSERT_NE(GuildCtrlPanel::instance(), nullptr);
    GuildCtrlPanel* menu = GuildCtrlPanel::instance();
    for (const char* e : {"declarationBt", "noticeBt"}) EXPECT_TRUE(enabled(menu->layout(), e, "btn_red")) << e;
    for (const char* e : {"demissBt", "checkSettingBt"}) EXPECT_TRUE(enabled(menu->layout(), e, "btn_blue")) << e;
    EXPECT_EQ(text(menu->getChild("demissBt"), "txt_name"), lang("panel_guild_demiss"));

    // The join setting opens over the guild screen with approval chosen; free join is stored once
    // the server accepts it.
    pressIn(menu->layout(), "checkSettingBt", "btn_blue");
    EXPECT_EQ(GuildCtrlPanel::instance(), nullptr);
    GuildCheckSettingPanel* setting = GuildCheckSettingPanel::instance();
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(shown(setting->getChild("select1"), "select"));
    EXPECT_FALSE(shown(setting->getChild("select2"), "select"));
    pressIn(setting->layout(), "select2", "btn");
    EXPECT_FALSE(shown(setting->getChild("select1"), "select"));
    pressIn(setting->layout(), "confirm", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_guild_checkSettingSuccess")));
    EXPECT_EQ(GuildCheckSettingPanel::instance(), nullptr);
    // The stored value 1 stands for the second choice, free join, although the name of the getter
    // suggests the opposite.
    EXPECT_EQ(GuildOptData::getNeedCheck(), 1);

    // The declaration: nothing is sent before an entry is accepted, a refused character is
    // dropped, an accepted entry goes out and shows once the guild comes again.
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    pressIn(GuildCtrlPanel::instance()->layout(), "declarationBt", "btn_red");
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    EXPECT_EQ(text(GuildAlertInput::instance()->layout(), "des"), "We hold the line.");
    press(toolkit::findWidget(GuildAlertInput::instance()->confirm(), "btn_red"));
    EXPECT_EQ(GuildAlertInput::instance(), nullptr);
    // Confirming while the text is still the one the popup opened with closes it and sends no
    // request. The count of 1 further down therefore belongs to the accepted entry alone.
    EXPECT_EQ(sent("DceModifyDeclaration"), 0);
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    pressIn(GuildCtrlPanel::instance()->layout(), "declarationBt", "btn_red");
    // The entry holds a comma and a blank. It is answered with a toast and the popup stays open,
    // so the next entry goes into the same input. The accepted texts use hyphens between the words
    // for this reason.
    GuildAlertInput::instance()->txt_comment()->enterText("Hold, fast");
    EXPECT_TRUE(toasted(lang("panel_guild_createFail4")));
    GuildAlertInput::instance()->txt_comment()->enterText("Steady-as-she-goes");
    press(toolkit::findWidget(GuildAlertInput::instance()->confirm(), "btn_red"));
    EXPECT_EQ(sent("DceModifyDeclaration"), 1);
    EXPECT_EQ(Transport::GetPkgAs<DceModifyDeclaration>(ID_DceModifyDeclaration)->delcartion(), "Steady-as-she-goes");
    // The reply to the change does not carry the new text into the model. The guild's data has to
    // be requested again before the main tab can show it; the notice below needs the same step.
    SocketSender::getGuildData();
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildDeclaration() == std::optional<std::string>("Steady-as-she-goes"); }));
    EXPECT_EQ(text(guild()->getChild("infoBar"), "declarationV"), "Steady-as-she-goes");

    // The notice the same way: the text entered goes out, and the guild shows it once it comes again.
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    pressIn(GuildCtrlPanel::instance()->layout(), "noticeBt", "btn_red");
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    GuildAlertInput::instance()->txt_comment()->enterText("Muster-at-dawn");
    press(toolkit::findWidget(GuildAlertInput::instance()->confirm(), "btn_red"));
    EXPECT_EQ(sent("DceModifyNotify"), 1);
    SocketSender::getGuildData();
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildNotify() == std::optional<std::string>("Muster-at-dawn"); }))
        << GuildOptData::getGuildNotify().value_or("(none)");
    EXPECT_EQ(text(window("guildWindow"), "noticeContent"), "Muster-at-dawn");
}

TEST_F(GuildScreenTest, ALeaderWithMembersMayNotDismissTheGuild) {
    openGuild();
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    pressIn(GuildCtrlPanel::instance()->layout(), "demissBt", "btn_blue");
    ASSERT_NE(AlertFrame::instance(), nullptr);
    EXPECT_EQ(alertText(), lang("panel_guild_demissDes"));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_dismissOnlyOne")));
    // The refusal comes from the client: even after the confirmation no request goes out, and the
    // guild screen stays open.
    EXPECT_EQ(sent("DceGuildDismiss"), 0);
    EXPECT_NE(guild(), nullptr);
}

TEST_F(GuildScreenTest, TheMemberCardOffersTheLeadersActionsByTheMembersPosition) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    pressRow("Tobin Crane");
    GuildMemberPanel* card = GuildMemberPanel::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(GuildOptData::getMemberIsOpen());
    // Lists the visible buttons in the fixed order of the array, so an unexpected button fails the
    // comparison just as a missing one does. It captures card by reference and thus follows the
    // variable when the test later points it at the player's own card.
    auto visibleActions = [&] {
        std::vector<std::string> out;
        for (const char* a : {"demise", "setDeputy", "fireDeputy", "expel", "exit", "friendBt", "lineup", "return1"})
            if (shown(card->getChild(a))) out.push_back(a);
        return out;
    };
    EXPECT_EQ(text(card->layout(), "name"), "Tobin Crane");
    // For a deputy the leader may remove the rank or hand over the guild, but not expel him. For
    // the ordinary member checked below it is the other way round: appoint and expel, with no
    // hand-over.
    EXPECT_EQ(visibleActions(), (std::vector<std::string>{"demise", "fireDeputy", "friendBt", "lineup"}));
    // The deputy is removed after a confirmation; the card stays.
    pressIn(card->layout(), "fireDeputy", "btn_blue");
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_fireDeputySuccess", std::string("Tobin Crane"))));
    EXPECT_EQ(GuildMemberPanel::instance(), card);

    // The next member, an ordinary one: appoint at once, expel after a confirmation that closes
    // the card; the toast still names him.
    press(card->getChild("nextBt"));
    EXPECT_EQ(text(card->layout(), "name"), "Hale Everett");
    EXPECT_FALSE(shown(card->getChild("nextBt"))) << "the last member";
    EXPECT_EQ(visibleActions(), (std::vector<std::string>{"setDeputy", "expel", "friendBt", "lineup"}));
    pressIn(card->layout(), "expel", "btn_blue");
    answerAlert(true);
    EXPECT_EQ(GuildMemberPanel::instance(), nullptr);
    EXPECT_TRUE(toasted(lang("panel_guild_expelSuccess", std::string("Hale Everett"))));

    // The own card: only back and a greyed leave for the leader.
    pressRow("Captain Ardent");
    card = GuildMemberPanel::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(shown(card->getChild("previousBt")));
    EXPECT_EQ(visibleActions(), (std::vector<std::string>{"exit", "return1"}));
    // The button is shown but disabled, which the list of visible actions alone would not tell.
    EXPECT_FALSE(enabled(card->layout(), "exit", "btn_blue"));
}

// The leader hands the guild over from a member's card, after a confirmation naming him; a second
// hand-over, no longer the leader, is refused.
TEST_F(GuildScreenTest, HandingOverTheLeadershipTellsItsSuccessAndThenItsRefusal) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    pressRow("Tobin Crane");
    GuildMemberPanel* card = GuildMemberPanel::instance();
    ASSERT_NE(card, nullptr);
    pressIn(card->layout(), "demise", "btn_blue");
    EXPECT_EQ(alertText(), lang("panel_guild_demiseTo", std::string("Tobin Crane")));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_demiseSuccess")));
    EXPECT_EQ(received("DceGuildDemise"), 1);

    // After the hand-over the card stays open and still offers the action. The second request
    // really reaches the server, as the count of 2 shows, so the refusal is the server's answer
    // and not a check in the client.
    ASSERT_EQ(GuildMemberPanel::instance(), card);
    pressIn(card->layout(), "demise", "btn_blue");
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_demiseFail")));
    EXPECT_EQ(received("DceGuildDemise"), 2);
}

TEST_F(GuildScreenTest, TheCardsPortraitUsesTheThirdDigitOfTheFaceOnlyWhenThereIsOne) {
    // The player's camp is 1; a face number of fewer than three digits takes the first portrait.
    const std::string head(Config::RES_HEAD_PATH);
    // The file name is made of the camp and a portrait number. 103 has 3 as its third digit and
    // gives person-1-3. 12345 gives the same, because the digits are counted from the left. 2 and
    // 47 have no third digit and fall back to 1.
    EXPECT_EQ(GuildMemberPanel::headPath(103), head + "person-1-3.png");
    EXPECT_EQ(GuildMemberPanel::headPath(2), head + "person-1-1.png");
    EXPECT_EQ(GuildMemberPanel::headPath(47), head + "person-1-1.png");
    EXPECT_EQ(GuildMemberPanel::headPath(12345), head + "person-1-3.png");
}

TEST_F(GuildScreenTest, ADonationIsMadeOnceADayAndShowsInTheDonationLog) {
    openGuild();
    pressIn(window("guildWindow"), "contributeBt", "btn_blue");
    GuildContributePanel* popup = GuildContributePanel::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GuildOptData::getContriIsOpen());
    // The numbers in the button names are not the prices: 10Bt costs 20000 coins and 100Bt costs
    // 20 diamonds.
    EXPECT_EQ(text(popup->getChild("10Bt"), "txt_name"), "20000" + lang("panel_bagchestopen_txt_coin"));
    EXPECT_EQ(text(popup->getChild("100Bt"), "txt_name"), "20" + lang("panel_bagchestopen_txt_diamond"));
    EXPECT_EQ(text(popup->layout(), "pointV3"), "+350");
    ASSERT_NE(popup->logList(), nullptr);
    // The popup's log shows donations only, the entries of type 0. The scenario's five entries are
    // of types 8 to 11, so none of them appears here although the main tab lists them all.
    EXPECT_TRUE(popup->logList()->getDisplayItems().empty()) << "the log holds no donation yet";
    EXPECT_TRUE(enabled(popup->layout(), "100Bt", "btn_red"));

    pressIn(popup->layout(), "100Bt", "btn_red");
    // The three numbers are the price of 20 diamonds, 50 guild exp and 60 guild points. The last
    // two are the second tier's values in the contribution table.
    EXPECT_TRUE(toasted(lang("panel_guild_conSuccess2", 20, 50, 60)));
    for (const char* b : {"10Bt", "100Bt", "1000Bt"}) EXPECT_FALSE(enabled(popup->layout(), b, "btn_red")) << b;
    // The next guild data brings the donation into the log and the points to the player.
    SocketSender::getGuildData();
    ASSERT_TRUE(playUntil([&] { return popup->logList()->getDisplayItems().size() == 1; }));
    // 500 points at the start and 60 from the donation.
    EXPECT_EQ(GuildOptData::getGuildPoint(), 560);
    // Its line, 570 wide: the time with no blank of its own, the donor and the exp set apart.
    const auto& logs = GuildOptData::getLogList();
    // Searched by type, since the log still holds the scenario's entries of other types. The entry
    // found supplies the time, the name and the exp from which the expected line is built.
    const auto entry = std::find_if(logs.begin(), logs.end(), [](const GuildLogData& l) { return l.type() == 0; });
    ASSERT_NE(entry, logs.end());
    ASSERT_GE(entry->param_size(), 1);
    engine::Node* line = toolkit::findWidget(popup->logList()->getDisplayItems().front().item->view().get(), "line");
    ASSERT_NE(line, nullptr);
    // The block stands in the clip of its row.
    ASSERT_EQ(line->children().size(), 1u);
    engine::Node* clip = line->children().front().get();
    ASSERT_EQ(clip->children().size(), 1u);
    EXPECT_FLOAT_EQ(clip->children().front()->contentSize().width, 570);
    std::string shownLine;
    // Joins the text of all labels in the row in tree order. It compares what the row shows as a
    // whole, so a missing or doubled blank between the parts fails the test.
    std::function<void(engine::Node*)> read = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) shownLine += l->string();
        for (const auto& c : n->children()) read(c.get());
    };
    read(line);
    EXPECT_EQ(shownLine, GuildManagePanel::logTime(*entry) + " " + entry->name() + " " + lang("panel_guild_contributeA") +
                             " " + entry->param(0) + " " + lang("panel_guild_contributeB"));
    GuildContributePanel::onReturnBtnClicked();
    EXPECT_FALSE(GuildOptData::getContriIsOpen());
    // Reopened the same day, the tiers stay greyed.
    pressIn(window("guildWindow"), "contributeBt", "btn_blue");
    ASSERT_NE(GuildContributePanel::instance(), nullptr);
    EXPECT_FALSE(enabled(GuildContributePanel::instance()->layout(), "10Bt", "btn_red"));
}

TEST_F(GuildScreenTest, TheInfoPopupUpgradesAndTheBadgePickerChangesTheBadge) {
    openGuild();
    pressIn(window("guildWindow"), "infoBt", "btn_blue");
    GuildInfoPanel* info = GuildInfoPanel::instance();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(GuildOptData::getInfoIsOpen());
    EXPECT_EQ(text(info->layout(), "idV"), "70001");
    EXPECT_EQ(text(info->layout(), "expNeedV"), "6000");
    EXPECT_EQ(text(info->layout(), "memberV"), "4/30");
    EXPECT_TRUE(enabled(info->layout(), "changeIconBt", "btn_blue"));
    EXPECT_TRUE(enabled(info->layout(), "levelUpBt", "btn_red"));
    pressIn(info->layout(), "levelUpBt", "btn_red");
    // The guild has 2500 exp and the next level asks for 6000, yet the button is enabled and the
    // question is asked. The refusal is the server's answer after the confirmation.
    EXPECT_EQ(alertText(), lang("panel_guild_upgradeDes", std::string("6000")));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_upgradeFail4")));

    pressIn(info->layout(), "changeIconBt", "btn_blue");
    GuildIconPanel* picker = GuildIconPanel::instance();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->grid(), nullptr);
    EXPECT_EQ(picker->grid()->getDisplayItems().size(), 20u);
    // Finds a badge by its place in the grid, which is the badge's number. Entries without an item
    // are skipped, and a badge that is not found gives null.
    auto cell = [&](int badge) {
        for (const auto& d : picker->grid()->getDisplayItems())
            if (d.item && d.index == badge) return toolkit::findWidget(d.item->view().get(), "icon");
        // The cast gives this return the same type as the one above. Without it the lambda's
        // return type could not be deduced, since nullptr has a type of its own.
        return static_cast<engine::Node*>(nullptr);
    };
    // The guild's own badge asks nothing.
    press(cell(4));
    // Leaves time for a question to appear before the test states that there is none; checked at
    // once, the next line would prove little.
    play(10);
    EXPECT_EQ(AlertFrame::instance(), nullptr);
    press(cell(7));
    ASSERT_TRUE(playUntil([] { return AlertFrame::instance() != nullptr; }));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_changeIconSuccess")));
    EXPECT_EQ(Transport::GetPkgAs<DceGuildSetMedal>(ID_DceGuildSetMedal)->id(), 7);
    EXPECT_EQ(GuildIconPanel::instance(), nullptr);
    // The new badge is in the model as soon as the reply has been handled, without asking for the
    // guild's data again, unlike the declaration and the notice. The picker closes, while the info
    // popup beneath it stays.
    EXPECT_EQ(GuildOptData::getGuildMedal(), 7);
    EXPECT_NE(GuildInfoPanel::instance(), nullptr);
}

// Guild exp past what level 4 asks, so that the leader's upgrade goes through on the server.
class GuildUpgradeTest : public GuildScreenTest {
protected:
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildScreenTest::guildScenario();
        // Level 3 asks for 6000 exp to go up, and the base scenario's 2500 would be refused.
        s["guilds"][0]["exp"] = 6500;
        return s;
    }
    // A tap on a button of a group where the player sees it drawn.
    static void tapIn(engine::Node* root, std::string_view group, std::string_view button) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        engine::Node* b = g ? toolkit::findWidget(g, button) : nullptr;
        ASSERT_NE(b, nullptr) << group << "/" << button;
        tap(b);
    }
    // The guild's data as the server keeps it, sent unasked: no move of the player asks for it
    // while the guild screen is open.
    void pushGuildData() {
        const standin::Server::Reply answer = server().reply(ID_DceGuildData);
        ASSERT_TRUE(answer);
        DceGuildData unasked;
        server().eachConnection([&](standin::Connection& c) {
            if (c.authed()) answer(c, unasked);
        });
    }
    // Level, activity, the next level's exp and members against the limit, as the popup draws them.
    static std::vector<std::string> infoShown() {
        engine::Node* info = GuildInfoPanel::instance() ? GuildInfoPanel::instance()->layout() : nullptr;
        // Without a popup this returns a marker, so the comparison in the test fails with a
        // readable value instead of reaching through a null layout.
        if (!info) return {"<no popup>"};
        return {text(info, "levelV"), text(info, "activeV"), text(info, "expNeedV"), text(info, "memberV")};
    }
};

TEST_F(GuildUpgradeTest, TheOpenInfoPopupShowsTheGuildDataThatArrivesWhileItIsOpen) {
    const auto& buildings = BaseScene::getBuildingList();
    const auto staff = buildings.find(BUILD_STAFF);
    ASSERT_NE(staff, buildings.end());
    tap(staff->second->dio());
    ASSERT_TRUE(playUntil([] { return guild() != nullptr; })) << "the guild screen";
    settle();
    tapIn(window("guildWindow"), "infoBt", "btn_blue");
    ASSERT_TRUE(playUntil([] { return GuildInfoPanel::instance() != nullptr; })) << "the info popup";
    // Kept to the end to prove that the popup showing the new data is this one and not one opened
    // again.
    GuildInfoPanel* const info = GuildInfoPanel::instance();
    EXPECT_EQ(infoShown(), (std::vector<std::string>{"3", "6500", "6000", "4/30"}));

    tapIn(info->layout(), "levelUpBt", "btn_red");
    ASSERT_TRUE(playUntil([] { return AlertFrame::instance() != nullptr; }));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_upgradeSuccess")));
    // The server has already raised the level, but the reply tells only the result. The popup
    // keeps the old figures until the guild's data arrives, which pushGuildData then sends.
    EXPECT_EQ(infoShown(), (std::vector<std::string>{"3", "6500", "6000", "4/30"})) << "the upgrade's reply carries no guild";

    // An ASSERT inside a helper leaves only that helper. The wrapper makes the test itself stop
    // when no handler was found, rather than wait for data that was never sent.
    ASSERT_NO_FATAL_FAILURE(pushGuildData());
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildLevel() == 4; })) << "the guild's data";
    play(3);
    EXPECT_EQ(GuildInfoPanel::instance(), info) << "the same popup, never closed";
    EXPECT_EQ(topLayout(), GuildInfoPanel::LAYOUT);
    // The level goes from 3 to 4, the next one asks for 10000 and the limit rises from 30 to 35.
    // The 6500 exp stay as they are: an upgrade does not use them up.
    EXPECT_EQ(infoShown(), (std::vector<std::string>{"4", "6500", "10000", "4/35"}));
}

TEST_F(GuildScreenTest, TheGuildShopSellsWithinTheGuildLevelAndTheDailyLimits) {
    openGuild();
    pressIn(window("guildWindow"), "shopBt", "btn_blue");
    GuildShopPanel* shop = GuildShopPanel::instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(GuildOptData::getShopIsOpen());
    settle();
    EXPECT_EQ(topLayout(), "panel_guildShop") << "the shop data refreshes the guild shop and opens no other";
    EXPECT_EQ(text(shop->getChild("gem"), "money"), lang("panel_guild_contributePoint") + " : 500");
    ASSERT_NE(shop->list(), nullptr);
    std::vector<ListItem*> goods = cells(shop->list());
    // The four goods stand for the cases tested: one without a daily limit text, one with 3 left,
    // one with a required level of 20, and one locked because it needs guild level 4 while the
    // guild is at 3.
    ASSERT_EQ(goods.size(), 4u);
    auto good = [&](int i) { return goods[static_cast<std::size_t>(i)]->view().get(); };
    EXPECT_EQ(text(good(0), "lastNum"), "");
    EXPECT_EQ(text(good(1), "lastNum"), lang("panel_guild_lastNum", 3));
    EXPECT_EQ(text(good(2), "lvl"), lang("ui_campBattle_charge_reqLevel", 20));
    EXPECT_EQ(text(good(3), "lastNum"), lang("panel_guild_openLevel", 4)) << "the guild is at level 3";
    EXPECT_FALSE(enabled(good(3), "btn_vip_buy", "btn"));

    // One left today: bought at once; the shop data that follows stamps it sold out.
    const std::string chest = text(good(2), "txt_normal_name");
    // The name is read before the purchase because the toast has to quote it.
    pressIn(good(2), "btn_vip_buy", "btn");
    EXPECT_TRUE(toasted(lang("panel_shop_txt_windword_0") + chest));
    // The price of 100 is taken from the 500 points. The label above the goods is checked only
    // after the sold-out mark appears, once the shop data that follows has refreshed the panel.
    EXPECT_EQ(GuildOptData::getGuildPoint(), 400);
    ASSERT_TRUE(playUntil([&] { return shown(toolkit::findWidget(good(2), "saleOutImg")); }));
    EXPECT_EQ(text(shop->getChild("gem"), "money"), lang("panel_guild_contributePoint") + " : 400");
    // More than one left: the quantity dialog in guild points.
    pressIn(good(1), "btn_vip_buy", "btn");
    EXPECT_NE(ShopTradePanel::instance(), nullptr);
    ShopTradePanel::instance()->closePanel();
    play(3);
    GuildShopPanel::onCloseBtnClicked();
    EXPECT_FALSE(GuildOptData::getShopIsOpen());
}

// The guild chest paired with the core box (1303), as a chest and its twin box are; the sample
// bag holds six chests and two boxes.
class GuildShopPairTest : public GuildScreenTest {
protected:
    // Writes a changed copy of the shipped item table to the writable directory before the client
    // starts, since the tables are read by the client and the change has to be in place by then.
    // The shipped file itself is only read, in binary mode, so the rest of the copy keeps its
    // bytes.
    void beforeLaunch() override {
        std::ifstream in(std::string(VELMORA_RES_DIR) + "/normal/config/item.txt", std::ios::binary);
        std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The line break before and the tab after the number tie the match to the first column. A
        // 1302 in another column, or the start of a longer number, is not taken. The search
        // position is that of the line break, hence the row starts one further on.
        const std::size_t row = table.find("\n1302\t");
        ASSERT_NE(row, std::string::npos);
        std::size_t at = row + 1;
        // Each round steps past one tab. Starting in column 1, the 14 rounds end on the first
        // character of column 15. The replacement then runs up to the next tab, so the row must
        // have a further column after it.
        for (int column = 1; column < 15; ++column) at = table.find('\t', at) + 1;  // to column 15
        table.replace(at, table.find('\t', at) - at, "1303");
        writeFile(writableDir() + "res/normal/config/item.txt", table);
    }
};

TEST_F(GuildShopPairTest, TheOwnedBadgeCountsTheGoodWithItsPairedBox) {
    const ItemRow* chest = ItemDataLib::getItemById(1302);
    ASSERT_NE(chest, nullptr);
    // Proves that the client loaded the changed table. If it had not, the badge's number further
    // down would fail without showing why.
    ASSERT_EQ(chest->twinLukcyBoxId, 1303);
    openGuild();
    pressIn(window("guildWindow"), "shopBt", "btn_blue");
    ASSERT_NE(GuildShopPanel::instance(), nullptr);
    settle();
    ListItem* cell = cellWith(GuildShopPanel::instance()->list(), "txt_normal_name", chest->name);
    ASSERT_NE(cell, nullptr);
    // The bag that the shop button asks for may come after the cells are first drawn.
    engine::Node* badge = toolkit::findWidget(cell->view().get(), "red_tips");
    ASSERT_TRUE(playUntil([&] { return shown(badge); })) << "the owned badge";
    EXPECT_EQ(text(cell->view().get(), "txt_num"), "8") << "six chests and two boxes";
}

TEST_F(GuildScreenTest, TheMemberPopupInvitesAFriendAndBlocksTheMember) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    pressRow("Hale Everett");
    ASSERT_NE(GuildMemberPanel::instance(), nullptr);
    pressIn(GuildMemberPanel::instance()->layout(), "friendBt", "btn_blue");
    GuildFriendPanel* popup = GuildFriendPanel::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup->getChild("btn_3"), "txt_name"), lang("panel_chat_shield"));
    pressIn(popup->layout(), "btn_2", "btn_red");
    // The friend popup is gone by the time the question is up, but the member card beneath stays
    // open. The second half of the test uses that card to open the popup again.
    EXPECT_EQ(GuildFriendPanel::instance(), nullptr) << "the popup closes before the confirmation";
    EXPECT_EQ(alertText(), lang("panel_friends_panel_2_comment_5", std::string("Hale Everett")));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_friends_panel_iveadd_wind_word_1")));

    pressIn(GuildMemberPanel::instance()->layout(), "friendBt", "btn_blue");
    pressIn(GuildFriendPanel::instance()->layout(), "btn_3", "btn_blue");
    EXPECT_EQ(alertText(), lang("panel_add_shield_list", std::string("Hale Everett"), std::string("Hale Everett")));
    answerAlert(true);
    // 20003 is Hale Everett's uid. The block counts only once the server's answer has arrived, and
    // the button's caption is chosen when the popup opens, so the test waits before opening it
    // again.
    ASSERT_TRUE(playUntil([] { return ShieldSystem::checkShield("20003"); }));
    settle();
    // Reopened, the popup offers to lift the block.
    pressIn(GuildMemberPanel::instance()->layout(), "friendBt", "btn_blue");
    EXPECT_EQ(text(GuildFriendPanel::instance()->getChild("btn_3"), "txt_name"), lang("panel_chat_unshield"));
}

// A deputy of the guild.
class GuildDeputyScreenTest : public GuildScreenTest {
protected:
    int ownPos() const override { return 1; }
};

TEST_F(GuildDeputyScreenTest, ADeputyMayUpgradeButNotChangeTheBadge) {
    openGuild();
    pressIn(window("guildWindow"), "infoBt", "btn_blue");
    ASSERT_NE(GuildInfoPanel::instance(), nullptr);
    EXPECT_FALSE(enabled(GuildInfoPanel::instance()->layout(), "changeIconBt", "btn_blue"));
    EXPECT_TRUE(enabled(GuildInfoPanel::instance()->layout(), "levelUpBt", "btn_red"));
}

TEST_F(GuildDeputyScreenTest, ADeputysMenuEditsTextsOnly) {
    openGuild();
    pressIn(window("guildWindow"), "manageBt", "btn_red");
    GuildCtrlPanel* menu = GuildCtrlPanel::instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(enabled(menu->layout(), "noticeBt", "btn_red"));
    EXPECT_FALSE(enabled(menu->layout(), "demissBt", "btn_blue"));
    EXPECT_FALSE(enabled(menu->layout(), "checkSettingBt", "btn_blue"));
    pressIn(menu->layout(), "noticeBt", "btn_red");
    ASSERT_NE(GuildAlertInput::instance(), nullptr);
    // With no notice set, the input opens with the same placeholder text as the main tab.
    EXPECT_EQ(text(GuildAlertInput::instance()->layout(), "des"), lang("panel_guild_noNotify"));
}

// A member whose fleet the stand-in can scout.
class GuildFleetTest : public GuildScreenTest {
protected:
    // The fleet belongs to the chat scenario, not to the guild's. It is keyed by uid, which has to
    // be that of Hale Everett in the member list, and its level of 31 matches his there.
    nlohmann::json chatScenario() const override {
        nlohmann::json s = GuildScreenTest::chatScenario();
        s["lineup"]["others"]["20003"] = nlohmann::json::parse(R"({"level": 31, "captain": "h1",
            "ships": [{"id": "h1", "shipid": 20505, "level": 31, "name": "Bastion"}]})");
        return s;
    }
};

TEST_F(GuildFleetTest, TheMemberCardsLineUpButtonShowsTheMembersFleet) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    pressRow("Hale Everett");
    ASSERT_NE(GuildMemberPanel::instance(), nullptr);
    pressIn(GuildMemberPanel::instance()->layout(), "lineup", "btn_red");
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the member's fleet";
    EXPECT_EQ(received("DceScoutSoldier"), 1);
    EXPECT_EQ(topLayout(), "panel_marine");
    EXPECT_TRUE(MarinePanel::instance()->viewed());
    // While another player's fleet is viewed, the lineup's level is that player's. Together with
    // viewed() and the single ship this shows that the panel holds the scouted data and not the
    // player's own fleet.
    EXPECT_EQ(MarineSystem::getRankLevel(), 31) << "the member's level";
    ASSERT_EQ(MarinePanel::instance()->cards().size(), 1u);
    EXPECT_EQ(MarinePanel::getItemByPos(1)->serverData.name(), "Bastion");
}

// An ordinary member of the guild.
class GuildMemberScreenTest : public GuildScreenTest {
protected:
    int ownPos() const override { return 2; }
};

TEST_F(GuildMemberScreenTest, AMemberLeavesFromTheOwnCard) {
    openGuild();
    chooseTab(GuildManagePanel::TAB_MEMBER);
    pressRow("Tobin Crane");
    GuildMemberPanel* card = GuildMemberPanel::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(enabled(card->layout(), "setDeputy", "btn_blue"));
    EXPECT_FALSE(enabled(card->layout(), "expel", "btn_blue"));
    // The card steps through the member list: from Tobin Crane in third place back to Isolde Marr
    // and then to the player in first place.
    press(card->getChild("previousBt"));
    press(card->getChild("previousBt"));
    EXPECT_EQ(text(card->layout(), "name"), "Captain Ardent");
    EXPECT_TRUE(enabled(card->layout(), "exit", "btn_blue"));
    pressIn(card->layout(), "exit", "btn_blue");
    EXPECT_EQ(alertText(), lang("panel_guild_exitDes", std::string("Captain Ardent")));
    answerAlert(true);
    EXPECT_TRUE(toasted(lang("panel_guild_exitSuccess")));
    EXPECT_EQ(GuildMemberPanel::instance(), nullptr);
    // Leaving closes both the card and the guild screen below it, so no layout remains on top.
    EXPECT_EQ(guild(), nullptr);
    EXPECT_EQ(topLayout(), "");
}

TEST_F(GuildMemberScreenTest, AMemberMayNotHandleApplicationsAndLeavesUnderAnOpenPopup) {
    openGuild();
    EXPECT_FALSE(enabled(window("guildWindow"), "manageBt", "btn_red"));
    // Counted before the press, so that the comparison afterwards shows that the refused tab asked
    // the server for nothing, whatever was sent earlier.
    const int before = sent("DceGuildApplyList");
    pressTab(GuildManagePanel::TAB_CHECK);
    EXPECT_TRUE(toasted(lang("panel_guild_cannotChenck")));
    EXPECT_EQ(sent("DceGuildApplyList"), before);
    EXPECT_EQ(guild()->tab(), GuildManagePanel::TAB_MAIN);
    pressIn(window("guildWindow"), "fubenBt", "btn_red");
    EXPECT_TRUE(toasted(lang("ui_main_function_disabled")));

    // The rules popup above the screen; leaving closes the screen beneath it.
    tap(guild()->getChild("descLabel"));
    play(3);
    ASSERT_NE(ChristmasTreeDesPanel::instance(), nullptr);
    // Sent directly, because the leave button is on the member card and the rules popup is open
    // instead. The reply then has to close a screen that is not on top, and the popup must be the
    // one entry left in the stack.
    SocketSender::GuildQuit();
    EXPECT_TRUE(toasted(lang("panel_guild_exitSuccess")));
    EXPECT_EQ(guild(), nullptr);
    ASSERT_EQ(BasePanel::Panel_Stack().size(), 1u);
    EXPECT_EQ(BasePanel::topPanel(), ChristmasTreeDesPanel::instance());
    // Back at the guild building: the join screen, with the re-apply wait running.
    ChristmasTreeDesPanel::instance()->closePanel();
    play(5);
    openJoin();
    EXPECT_TRUE(shown(listWindow(), "timeLabel"));
}

}  // namespace
