// The leader of a guild and the guild's messages: the guild building fetches the own guild; the
// leader's requests on members and applicants, the donation, the upgrade, leaving and dismissing
// are answered by the stand-in with its result codes, shown as toasts, and the lists follow when
// they are asked for again. The guild tables as the client loaded them.

#include "guild_env.h"

namespace {

using guildtest::GuildEnv;

class GuildLeaderTest : public GuildEnv {
protected:
    nlohmann::json guildScenario() const override {
        nlohmann::json s = GuildEnv::guildScenario();
        nlohmann::json& iron = s["guilds"][0];
        iron["members"] = nlohmann::json::parse(R"([
          {"uid": "20001", "name": "Isolde Marr", "face": 103, "pos": 2, "level": 24},
          {"uid": "20002", "name": "Tobin Crane", "face": 105, "pos": 1, "level": 16},
          {"uid": "20003", "name": "Hale Everett", "face": 101, "pos": 2, "level": 31, "online": false}])");
        iron["applicants"] = nlohmann::json::parse(R"([{"uid": "20004", "name": "Wren Dalby", "level": 9}])");
        s["mine"] = "70001";
        s["pos"] = 0;
        return s;
    }
    // The last toast once it shows; the toasts of these replies come without the overlay.
    bool toastAfter(const std::function<void()>& request, const std::string& text) {
        request();
        return toasted(text);
    }
    static std::vector<std::string> memberNames() {
        std::vector<std::string> out;
        for (const auto& m : GuildOptData::getMemberList()) out.push_back(m.name());
        return out;
    }
    // Asks for the members and waits for the reply to reach the model.
    void fetchMembers() {
        const int before = answered("DseGuildMemberList");
        SocketSender::getMemberList();
        ASSERT_TRUE(playUntil([&] { return answered("DseGuildMemberList") > before; }));
        play(3);
        settle();
    }
    static int answered(const std::string& reply) { return platform::Log::count("standin: -> " + reply); }
};

TEST_F(GuildLeaderTest, TheGuildBuildingFetchesTheOwnGuildAndAsksForNoList) {
    ASSERT_NO_FATAL_FAILURE(tapGuildBuilding());
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildId() == std::optional<std::string>("70001"); }));
    settle();
    EXPECT_FALSE(GuildOptData::getIsToOpenManage());
    EXPECT_EQ(sent("DceGuildList"), 0);
    EXPECT_EQ(GuildJoinPanel::instance(), nullptr);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(GuildOptData::getGuildName(), std::optional<std::string>("Iron Tide"));
    EXPECT_EQ(GuildOptData::getGuildDeclaration(), std::optional<std::string>("We hold the line."));
    EXPECT_EQ(GuildOptData::getGuildLevel(), 3);
    EXPECT_EQ(GuildOptData::getGuildExp(), 2500);
    EXPECT_EQ(GuildOptData::getGuildMembercount(), 4);
    EXPECT_EQ(GuildOptData::getGuildPoint(), 500);
}

TEST_F(GuildLeaderTest, TheLeadersActionsOnMembersAndApplicantsAreAnsweredByCode) {
    tapGuildBuilding();
    settle();
    fetchMembers();
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Captain Ardent", "Isolde Marr", "Tobin Crane", "Hale Everett"}));

    EXPECT_TRUE(toastAfter([] { SocketSender::GuildSetDeputy("20001"); }, lang("panel_guild_setDeputySuccess", std::string())));
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildSetDeputy("20003"); }, lang("panel_guild_setDeputyFail1")))
        << "two deputies already";
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildFireDeputy("20001"); }, lang("panel_guild_fireDeputySuccess", std::string())));
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildExpel("20003"); }, lang("panel_guild_expelSuccess", std::string())));
    // A rank change shows only when the list comes again.
    ASSERT_EQ(GuildOptData::getMemberList().size(), 4u);
    fetchMembers();
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Captain Ardent", "Isolde Marr", "Tobin Crane"}));
    EXPECT_EQ(GuildOptData::getMemberByIndex(2)->pos(), 2);

    SocketSender::getGuildApplyList();
    ASSERT_TRUE(playUntil([] { return GuildOptData::getApplylist().size() == 1; }));
    settle();
    EXPECT_TRUE(toastAfter([] { SocketSender::setGuildApproval("20004", 0); }, lang("panel_guild_approvalSuccess")));
    EXPECT_TRUE(toastAfter([] { SocketSender::setGuildApproval("20004", 0); }, lang("panel_guild_approvalFail1")))
        << "no such applicant any more";
    EXPECT_TRUE(toastAfter([] { SocketSender::setGuildApproval("0", 2); }, lang("panel_guild_refuseAllSuccess")));
    EXPECT_EQ(Transport::GetPkgAs<DceGuildApproval>(ID_DceGuildApproval)->uid(), "0");
    fetchMembers();
    EXPECT_EQ(memberNames().back(), "Wren Dalby");
}

TEST_F(GuildLeaderTest, DonationUpgradeLeavingAndDismissingFollowTheirCodes) {
    tapGuildBuilding();
    settle();
    // The first donation succeeds silently here (its popup shows the success); a second one today
    // is refused.
    const int before = received("DceGuildDonate");
    SocketSender::GuildDonate(2);
    ASSERT_TRUE(serverRead("DceGuildDonate", before));
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildDonate(1); }, lang("panel_guild_contributeFail1")));
    SocketSender::getGuildData();
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildPoint() == 560; }));
    EXPECT_EQ(GuildOptData::getGuildExp(), 2550);
    EXPECT_EQ(GuildOptData::getGuildDonatetimes(), 1);
    ASSERT_FALSE(GuildOptData::getLogList().empty());
    EXPECT_EQ(GuildOptData::getLogList().front().type(), 0) << "the newest entry first";

    EXPECT_TRUE(toastAfter([] { SocketSender::guildUpgrade(); }, lang("panel_guild_upgradeFail4")));
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildQuit(); }, lang("panel_guild_exitFail"))) << "a leader with members";
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildDimiss(); }, lang("panel_guild_dismissSuccess")));

    // No guild any more: only the id changes.
    SocketSender::getGuildData();
    ASSERT_TRUE(playUntil([] { return GuildOptData::getGuildId() == std::optional<std::string>(""); }));
    EXPECT_EQ(GuildOptData::getGuildName(), std::optional<std::string>("Iron Tide"));
    EXPECT_EQ(GuildOptData::getGuildPos(), 0);
    EXPECT_TRUE(toastAfter([] { SocketSender::GuildDonate(1); }, lang("panel_guild_noInGuild")));
}

TEST_F(GuildLeaderTest, TheTablesGiveTheNextLevelsExpAndTheTiers) {
    EXPECT_EQ(GuildDataLib::getExpByLevel(1), std::optional<int>(1000));
    EXPECT_EQ(GuildDataLib::getExpByLevel(5), std::nullopt) << "the top level";
    EXPECT_EQ(GuildDataLib::getCountByLevel(3), std::optional<int>(30));
    EXPECT_EQ(GuildDataLib::getCountByLevel(0), std::nullopt);
    const GuildContributeRow* tier = GuildContributeDataLib::getDataById(2);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->addGuildExp, 50);
    EXPECT_EQ(tier->addGuildPoint, 60);
    EXPECT_EQ(GuildContributeDataLib::getDataById(4), nullptr);
}

}  // namespace
