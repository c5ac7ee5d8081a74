// The join screen as a player without a guild meets it: the guild building asks for the own guild
// and then for page 1 of the list; the guilds applied to stand first. Applications move guilds in
// and out of the applied block, a search shows one guild, a founded or freely joined guild hands
// over to the guild itself. The stand-in keeps the guilds and answers with its result codes.

#include "guild_env.h"

#include "guild/GuildInfoPanel.h"
#include "social/ChatPanel.h"
#include "social/ChatOptData.h"

namespace {

using guildtest::GuildEnv;

class GuildJoinTest : public GuildEnv {};

TEST_F(GuildJoinTest, TheGuildBuildingOpensTheJoinScreenWithTheAppliedGuildsFirst) {
    openJoin();
    EXPECT_EQ(sent("DceGuildData"), 1);
    EXPECT_EQ(sent("DceGuildList"), 1);
    EXPECT_EQ(GuildOptData::getGuildId(), std::optional<std::string>(""));
    EXPECT_TRUE(GuildOptData::getJoinIsOpen());
    EXPECT_EQ(listed(), (std::vector<std::string>{"70003", "70001", "70002", "70004"})) << "four guilds: no more row";
    EXPECT_EQ(column(list(), "name"), (std::vector<std::string>{"Gale Runners", "Iron Tide", "Sea Wolves", "Northern Star"}));
    EXPECT_EQ(buttonOf("Gale Runners"), lang("panel_guild_cancelApply"));
    EXPECT_EQ(buttonOf("Iron Tide"), lang("panel_guild_Apply"));
    ListItem* gale = cellWith(list(), "name", "Gale Runners");
    EXPECT_EQ(text(gale->view().get(), "declaration"), lang("panel_guild_noDeclaration"));
    EXPECT_EQ(text(gale->view().get(), "memberV"), "4/20");
    EXPECT_EQ(text(cellWith(list(), "name", "Iron Tide")->view().get(), "memberV"), "1/30");
    // The list tab is the current one; no quit time, no countdown.
    EXPECT_FALSE(enabled(screen()->layout(), "btn_1", "btn"));
    EXPECT_TRUE(enabled(screen()->layout(), "btn_2", "btn"));
    EXPECT_FALSE(shown(listWindow(), "time"));
    EXPECT_GE(screen()->badge(), 1);
    EXPECT_LE(screen()->badge(), 20);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);

    press(screen()->getChild("btn_close"));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(GuildOptData::getJoinIsOpen());
    EXPECT_FALSE(GuildOptData::getIsAllData());
}

TEST_F(GuildJoinTest, ApplyingMovesAGuildIntoTheAppliedBlockAndWithdrawingMovesItBack) {
    openJoin();
    // Iron Tide needs approval: it joins the applied block by its index, before Gale Runners.
    pressRowButton("Iron Tide");
    EXPECT_TRUE(toasted(lang("panel_guild_joinRes")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"70001", "70003", "70002", "70004"}));
    EXPECT_EQ(buttonOf("Iron Tide"), lang("panel_guild_cancelApply"));
    EXPECT_TRUE(GuildOptData::isApplyById("70001"));
    EXPECT_EQ(screen(), GuildJoinPanel::instance()) << "the player stays on the join screen";

    // Gale Runners goes back before the first other guild with a greater index.
    pressRowButton("Gale Runners");
    EXPECT_TRUE(toasted(lang("panel_guild_joinCancelSuccess")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"70001", "70002", "70003", "70004"}));
    EXPECT_EQ(buttonOf("Gale Runners"), lang("panel_guild_Apply"));

    // The server's refusals are toasts; the list stays.
    pressRowButton("Northern Star");
    EXPECT_TRUE(toasted(lang("panel_guild_joinFail5"))) << "another camp";
    pressRowButton("Iron Tide");
    EXPECT_TRUE(toasted(lang("panel_guild_joinCancelSuccess")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"70001", "70002", "70003", "70004"}));
}

TEST_F(GuildJoinTest, ASearchShowsTheGuildCardAndApplyingFromItRedrawsItsButton) {
    openJoin();
    // A one-character id is no guild; the list stays.
    screen()->idBox()->enterText("7");
    pressIn(listWindow(), "listSearchBt", "btn");
    EXPECT_TRUE(toasted(lang("panel_guild_notFound")));
    EXPECT_EQ(GuildOptData::getSearchData(), nullptr);
    EXPECT_TRUE(shown(listWindow(), "listScroll"));

    screen()->idBox()->enterText("70003");
    pressIn(listWindow(), "listSearchBt", "btn");
    ASSERT_TRUE(playUntil([] { return shown(card()); }));
    EXPECT_FALSE(shown(listWindow(), "listScroll"));
    EXPECT_EQ(text(card(), "name"), "Gale Runners");
    EXPECT_EQ(text(card(), "index"), lang("panel_personinf_txt_camp_1"));
    EXPECT_EQ(buttonOf(card()), lang("panel_guild_cancelApply")) << "an applied guild is found applied";

    // Withdrawing from the card redraws the card and moves the listed row back.
    pressIn(card(), "cancelBt", "btn");
    EXPECT_TRUE(toasted(lang("panel_guild_joinCancelSuccess")));
    EXPECT_EQ(buttonOf(card()), lang("panel_guild_Apply"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"70001", "70002", "70003", "70004"}));
    // And applying from it marks the listed row as well.
    pressIn(card(), "cancelBt", "btn");
    EXPECT_TRUE(toasted(lang("panel_guild_joinRes")));
    EXPECT_EQ(buttonOf(card()), lang("panel_guild_cancelApply"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"70003", "70001", "70002", "70004"}));

    // The list comes back through the other tab.
    pressTab(2);
    pressTab(1);
    EXPECT_FALSE(shown(card()));
    EXPECT_EQ(buttonOf("Gale Runners"), lang("panel_guild_cancelApply"));
}

TEST_F(GuildJoinTest, TheCreateButtonChecksTheNameBeforeAnythingIsSent) {
    openJoin();
    pressTab(2);
    EXPECT_TRUE(shown(screen()->getChild("createWindow")));
    EXPECT_FALSE(shown(listWindow()));
    engine::Node* create = screen()->getChild("createWindow");
    pressIn(create, "createBtCreate", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_guild_createFail4"))) << "no name yet";
    screen()->nameBox()->enterText("Sea Fox");
    pressIn(create, "createBtCreate", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_guild_createFail4"))) << "a space";
    EXPECT_EQ(sent("DceCreateGuild"), 0);
}

TEST_F(GuildJoinTest, FoundingAGuildHandsOverToTheGuildAndTheJoinerAppliesAndGreets) {
    openJoin();
    pressTab(2);
    // The badge picker in pick mode hands its badge back and sends nothing.
    pressIn(screen()->getChild("createWindow"), "createBtIcon", "btn");
    GuildIconPanel* picker = GuildIconPanel::instance();
    ASSERT_NE(picker, nullptr);
    for (const auto& d : picker->grid()->getDisplayItems())
        if (d.item && d.index == 12) press(toolkit::findWidget(d.item->view().get(), "icon"));
    ASSERT_TRUE(playUntil([] { return GuildIconPanel::instance() == nullptr; }));
    EXPECT_EQ(sent("DceGuildSetMedal"), 0);
    const int badge = screen()->badge();
    EXPECT_EQ(badge, 12);
    screen()->nameBox()->enterText("Seafoxes");
    pressIn(screen()->getChild("createWindow"), "createBtCreate", "btn_red");
    EXPECT_TRUE(toasted(lang("panel_guild_createSuccess")));
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildId().value_or("") != ""; }));
    EXPECT_EQ(screen(), nullptr) << "the join screen hands over";
    EXPECT_FALSE(GuildOptData::getIsToOpenManage());
    EXPECT_EQ(sent("DceGuildData"), 2);
    EXPECT_EQ(GuildOptData::getGuildName(), std::optional<std::string>("Seafoxes"));
    EXPECT_EQ(GuildOptData::getGuildMedal(), badge);
    EXPECT_EQ(GuildOptData::getGuildPos(), 0);
    EXPECT_EQ(GuildOptData::getGuildDeclaration(), lang("panel_guild_noDeclaration"));
    EXPECT_EQ(GuildOptData::getGuildNotify(), lang("panel_guild_noNotify"));
    EXPECT_EQ(GuildOptData::getGuildPoint(), 500);
    ASSERT_FALSE(GuildOptData::getLogList().empty());
    EXPECT_EQ(GuildOptData::getLogList().front().type(), 9);
    // The joiner's greeting on the guild channel, and the application waiting.
    ASSERT_TRUE(playUntil([] { return !ChatOptData::getGuildChat().empty(); }));
    EXPECT_EQ(ChatOptData::getGuildChat().back().content, "Room for one more?");
    SocketSender::getGuildApplyList();
    ASSERT_TRUE(playUntil([] { return !GuildOptData::getApplylist().empty(); }));
    EXPECT_EQ(GuildOptData::getApplylist()[0].name(), "Ned Farrow");
    settle();
}

TEST_F(GuildJoinTest, AGuildThatTakesMembersAtOnceMakesThePlayerAMember) {
    openJoin();
    pressRowButton("Sea Wolves");
    EXPECT_TRUE(toasted(lang("panel_guild_joinRes")));
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildId() == std::optional<std::string>("70002"); }));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(GuildOptData::getGuildPos(), 2);
    EXPECT_EQ(GuildOptData::getNeedCheck(), 1);
    EXPECT_EQ(GuildOptData::getGuildMembercount(), 2);
    settle();
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
}

// The guild channel follows the player's guild, with no switch of the chat's: a member's guild
// history comes with his record; a player outside a guild is refused a guild line until he joins.
class GuildChannelTest : public GuildEnv {
protected:
    bool m_member = false;
    nlohmann::json chatScenario() const override {
        nlohmann::json s = GuildEnv::chatScenario();
        s["chat"].erase("guild");
        s["chat"]["history"]["guild"] = {{{"from", "20001"}, {"content", "Iron Tide musters at dawn."}}};
        if (m_member) s["guild"]["mine"] = "70001";
        return s;
    }
    void sayOnGuild(const std::string& line) {
        if (!ChatPanel::instance()) {
            ASSERT_NO_FATAL_FAILURE(openChat());
        }
        press(tabButton(ChatPanel::TAB_GUILD));
        say(ChatOptData::GUILD, line);
    }
};

TEST_F(GuildChannelTest, OutsideAGuildItsLinesAreRefusedUntilHeJoins) {
    EXPECT_TRUE(ChatOptData::getGuildChat().empty()) << "no guild, no guild history";
    ASSERT_NO_FATAL_FAILURE(sayOnGuild("Anyone there?"));
    ASSERT_TRUE(playUntil([this] { return toasted(lang("panel_chat_noguild")); }));
    BasePanel::CloseAllPanel();
    play(5);
    openJoin();
    pressRowButton("Sea Wolves");
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildId() == std::optional<std::string>("70002"); }));
    settle();
    BasePanel::CloseAllPanel();
    play(5);
    ASSERT_NO_FATAL_FAILURE(sayOnGuild("Glad to be aboard"));
    ASSERT_TRUE(playUntil([] {
        const auto& lines = ChatOptData::getGuildChat();
        return !lines.empty() && lines.back().content == "Glad to be aboard";
    })) << "the server relays his line";
}

class GuildMemberChannelTest : public GuildChannelTest {
protected:
    GuildMemberChannelTest() { m_member = true; }
};

TEST_F(GuildMemberChannelTest, AMembersGuildHistoryComesWithHisRecord) {
    ASSERT_TRUE(playUntil([] { return !ChatOptData::getGuildChat().empty(); })) << "the guild history";
    EXPECT_EQ(ChatOptData::getGuildChat().back().content, "Iron Tide musters at dawn.");
}

TEST_F(GuildJoinTest, TheRulesLabelOpensTheGuildRules) {
    openJoin();
    tap(screen()->getChild("descLabel"));
    play(3);
    ASSERT_NE(ChristmasTreeDesPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), ChristmasTreeDesPanel::instance()->layoutName());
}

// A player who left a guild a moment ago, on a server clock that stands still.
class GuildRejoinTest : public GuildEnv {
protected:
    nlohmann::json chatScenario() const override {
        nlohmann::json s = GuildEnv::chatScenario();
        s["auth"]["time"] = 1767268800;  // 2026-01-01 20:00 of the server's zone
        return s;
    }
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildEnv::guildScenario();
        s["quitAgo"] = 10;
        s["applied"] = nlohmann::json::array();
        return s;
    }
};

TEST_F(GuildRejoinTest, TheReapplyWaitCountsDownAndTheServerRefusesMeanwhile) {
    openJoin();
    EXPECT_TRUE(shown(listWindow(), "timeLabel"));
    EXPECT_EQ(text(listWindow(), "timeLabel"), lang("panel_guild_applyTime"));
    // Three hours' wait from a quit ten seconds before the login: 2:59:50 left at the open, then
    // one second less at each tick.
    for (const char* left : {"02:59:49", "02:59:48"}) {
        const std::string before = text(listWindow(), "time");
        ASSERT_TRUE(playUntil([&] { return text(listWindow(), "time") != before; }));
        EXPECT_EQ(text(listWindow(), "time"), left);
    }
    pressRowButton("Iron Tide");
    EXPECT_TRUE(toasted(lang("panel_guild_joinFail2")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"70001", "70002", "70003", "70004"}));
}

// The server's list fills more than one page.
class GuildPagesTest : public GuildEnv {
protected:
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildEnv::guildScenario();
        nlohmann::json& guilds = s["guilds"];
        for (int i = 5; i <= 51; ++i)
            guilds.push_back({{"id", std::to_string(70000 + i)}, {"index", i}, {"name", "Flotilla " + std::to_string(i)},
                              {"camp", 1}});
        // The one guild of page 2 is applied to: it stands in the applied block and page 2 skips it.
        s["applied"] = {"70003", "70051"};
        return s;
    }
};

TEST_F(GuildPagesTest, TheMoreRowAsksForTheNextPageAndGoesWhenThePagesEnd) {
    openJoin();
    // Page 1: the two applied guilds, the 49 others of its 50, and the more row.
    ASSERT_EQ(GuildOptData::getGuildList().size(), 52u);
    EXPECT_EQ(listed().front(), "70003");
    EXPECT_EQ(listed()[1], "70051");
    EXPECT_EQ(listed().back(), "more");
    EXPECT_FALSE(GuildOptData::getIsAllData());
    // The more row is tapped where the list shows it.
    list()->rollListByindex(52);
    play(30);
    ListItem* more = cellWith(list(), "name", lang("panel_guild_moreGuild"));
    ASSERT_NE(more, nullptr);
    EXPECT_FALSE(shown(more->view().get(), "cancelBt"));
    press(more->view().get());
    ASSERT_TRUE(playUntil([] { return GuildOptData::getIsAllData(); }));
    settle();
    EXPECT_EQ(GuildOptData::getGuildListPage(), 2);
    EXPECT_EQ(sent("DceGuildList"), 2);
    // Page 2 held only the applied 70051, already listed: the more row is gone, nothing added.
    EXPECT_EQ(GuildOptData::getGuildList().size(), 51u);
    EXPECT_EQ(listed().back(), "70050");
    const auto ids = listed();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "70051"), 1);
}

}  // namespace
