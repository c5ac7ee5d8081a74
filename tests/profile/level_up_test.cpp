// The level-up popup over a won fight's result, with the level's texts, its timed close button
// and follow-ups; and on the App Store build the store-review invitation it has judged at the
// marked levels, whose button opens the review page and asks for the reward.

#include "profile/profile_env.h"

#include "campaign/BattleOverWinPanel.h"
#include "engine/Label.h"
#include "frame/IODefines.h"
#include "net/PacketIds.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "profile/IosCommentSystem.h"
#include "profile/PlayerLevelUpPanel.h"
#include "support/NodeCheck.h"
#include "tutorial/TutorialManager.h"

#include "player.pb.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace kv = platform::KeyValueStore;
using profiletest::ProfileTest;

TEST(LevelUpDescription, PlainTextIsGoldAndRunsTakeTheirColour) {
    using P = std::vector<std::pair<std::string, engine::Color3B>>;
    const engine::Color3B gold{255, 204, 0}, green{0x5C, 0xED, 0x2F};
    EXPECT_EQ(PlayerLevelUpPanel::descriptionPieces("Raid #5CED2F50# times"),
              (P{{"Raid ", gold}, {"50", green}, {" times", gold}}));
    EXPECT_EQ(PlayerLevelUpPanel::descriptionPieces("plain"), (P{{"plain", gold}}));
    // A run without its closing mark, or with no colour of six hex digits, reads as it stands.
    for (const std::string text : {"a #5CED2F50", "#zzzzzz1#", "#0x12ab1#", "#+5CED21#", "#-000011#", "# 5CED21#"}) {
        const std::size_t mark = text.find('#');
        P expected;
        if (mark > 0) expected.emplace_back(text.substr(0, mark), gold);
        expected.emplace_back(text.substr(mark), gold);
        EXPECT_EQ(PlayerLevelUpPanel::descriptionPieces(text), expected) << text;
    }
}

// A fight won at `from` after which the server's record carries the next level.
class LevelUpTest : public ProfileTest {
protected:
    int m_from = 19;
    void adjust() override { player()["level"] = m_from; }
    void SetUp() override {
        m_channel = 44;
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        auto fight = game().reply(ID_DceBattleStart);
        game().on(ID_DceBattleStart, [this, fight](standin::Connection& c, google::protobuf::Message& request) {
            fight(c, request);
            if (auto* r = dynamic_cast<DseUserData*>(c.server().account().record())) r->set_level(m_from + 1);
            c.server().account().sendRecord(c);
        });
    }
    void winTheFight() {
        ASSERT_NO_FATAL_FAILURE(openStageList());
        ASSERT_NO_FATAL_FAILURE(fightStage(100101));
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up popup";
    }
    // A label under the node showing the text in the colour.
    static bool hasRun(engine::Node* n, const std::string& text, engine::Color3B colour) {
        if (!n) return false;
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string() == text && l->color() == colour) return true;
        for (const auto& c : n->children())
            if (hasRun(c.get(), text, colour)) return true;
        return false;
    }
    // The node-tree check's lines that begin with one of the prefixes.
    static std::string faultsOf(std::initializer_list<std::string_view> prefixes) {
        std::string out;
        for (const std::string& f : testsupport::checkNodeTree())
            for (std::string_view p : prefixes)
                if (f.rfind(p, 0) == 0) out += f + "\n";
        return out;
    }
    static std::string in(const char* group, const char* name) {
        return labelText(toolkit::findWidget(toolkit::findWidget(PlayerLevelUpPanel::instance()->layout(), group), name));
    }
};

TEST_F(LevelUpTest, TheNewLevelShowsThenItsReviewInvitationOpensTheStoreAndAsksTheReward) {
    ASSERT_NO_FATAL_FAILURE(winTheFight());
    EXPECT_NE(BattleOverWinPanel::instance(), nullptr) << "over the result";
    EXPECT_EQ(in("panel_1", "comment_3"), "20");
    EXPECT_EQ(in("panel_2", "comment_2"), std::to_string(UserExpDataLib::getDataBylevel(20)->restoreOil));
    // Level 20 opens the sixth line-up slot: the slots' line says so.
    EXPECT_TRUE(visible(panelWidget("panel_3")));
    EXPECT_EQ(in("panel_3", "comment_2"), "6");
    EXPECT_TRUE(hasRun(PlayerLevelUpPanel::instance()->layout(), "again", {0x5C, 0xED, 0x2F})) << "the green run of the description";
    // The close button comes in after half a second; touches close from 1.5 s.
    EXPECT_FALSE(visible(panelWidget("btn_close")));
    EXPECT_FALSE(PlayerLevelUpPanel::closesOnTouch());
    playSeconds(0.6);
    EXPECT_TRUE(visible(panelWidget("btn_close")));
    EXPECT_TRUE(IosCommentSystem::needShow()) << "level 20 is a marked level";

    // At 1.5 s the judge finds the invitation due and opens it over the popup, which then keeps
    // still under it.
    ASSERT_TRUE(playUntil([] { return AlertComment::instance() != nullptr; }));
    EXPECT_FALSE(IosCommentSystem::needShow());
    EXPECT_FALSE(PlayerLevelUpPanel::closesOnTouch());
    EXPECT_NE(PlayerLevelUpPanel::instance(), nullptr);
    play(10);
    // Both popups read well, and the result's share offer below them within its button.
    EXPECT_EQ(faultsOf({"panel_level_up:", "alert_comment:", "panel_game_over_win: label share/"}), "");
    auto* note = AlertComment::instance()->getChild<engine::Label>("txt2");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->string(), "Your rewards reach the award centre within 10 minutes.") << "the layout's own note";

    std::optional<platform::BridgeCall> jumped;
    platform::HostBridge::setResponder("IOSPayUtil", "jumpToCommentArea", [&jumped](const platform::BridgeCall& c) {
        jumped = c;
        return platform::BridgeResult{true, {}};
    });
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_comment"));
    ASSERT_TRUE(jumped.has_value());
    EXPECT_FALSE(jumped->dict.at("ios6url").text().empty());
    EXPECT_FALSE(jumped->dict.at("ios7url").text().empty());
    EXPECT_EQ(AlertComment::instance(), nullptr);
    ASSERT_TRUE(playUntil([&] { return web().requests("/review").size() == 1 && !busy(); }));
    EXPECT_EQ(web().requests("/review")[0].param("openid"), IODefines::values().openid);
    EXPECT_TRUE(IosCommentSystem::rewardConfirmed());

    // With the review popup gone, a touch anywhere closes the level-up popup.
    EXPECT_TRUE(PlayerLevelUpPanel::closesOnTouch());
    tap(named("comment_3", panelWidget("panel_1")));
    EXPECT_EQ(PlayerLevelUpPanel::instance(), nullptr);
}

// A level whose description, as an update brings it, marks a run with "0x" and four digits: no
// colour of six hex digits, so the player reads it as it stands, in the description's gold.
class LevelUpOddColourTest : public LevelUpTest {
protected:
    void beforeLaunch() override {
        LevelUpTest::beforeLaunch();
        std::ifstream in(std::string(VELMORA_RES_DIR) + "/normal/localize/configLocalText.txt");
        std::stringstream text;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("Config_exp_10_20\t", 0) == 0) line = "Config_exp_10_20\tFight won stages #0x12abagain#";
            text << line << "\n";
        }
        const std::string dir = writableDir() + "res/normal/localize/";
        std::filesystem::create_directories(dir);
        writeFile(dir + "configLocalText.txt", text.str());
    }
};

TEST_F(LevelUpOddColourTest, ARunWithoutSixHexDigitsReadsAsItStands) {
    ASSERT_NO_FATAL_FAILURE(winTheFight());
    engine::Node* popup = PlayerLevelUpPanel::instance()->layout();
    EXPECT_TRUE(hasRun(popup, "#0x12abagain#", {255, 204, 0}));
    EXPECT_FALSE(hasRun(popup, "again", {0x00, 0x12, 0xAB}));
}

class LevelUpUnmarkedTest : public LevelUpTest {
protected:
    void adjust() override {
        m_from = 20;
        LevelUpTest::adjust();
    }
};

TEST_F(LevelUpUnmarkedTest, Level21IsNoMarkedLevelAndTheButtonCloses) {
    ASSERT_NO_FATAL_FAILURE(winTheFight());
    EXPECT_EQ(in("panel_1", "comment_3"), "21");
    // Level 21 opens no more line-up slots than 20: the description takes the slots' line.
    EXPECT_FALSE(visible(panelWidget("panel_3")));
    EXPECT_EQ(panelWidget("panel_4")->position().y, panelWidget("panel_3")->position().y);
    playSeconds(2);
    EXPECT_FALSE(IosCommentSystem::needShow());
    EXPECT_EQ(AlertComment::instance(), nullptr);
    // A level branch past its last step (lvl_8 has five), so a step moves its index and runs nothing.
    TutorialManager::setBranch("lvl_8");
    TutorialManager::state().branch_index = 6;
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_close"), "btn_red"));
    EXPECT_EQ(PlayerLevelUpPanel::instance(), nullptr);
    EXPECT_EQ(TutorialManager::state().branch_index, 7) << "the tutorial's next step after the close";
    PlayerLevelUpPanel::close();  // a second close runs nothing
    EXPECT_EQ(TutorialManager::state().branch_index, 7);
}

// On a channel outside the four the invitation is never due; the mark is cleared all the same.
class LevelUpOtherChannelTest : public LevelUpTest {
protected:
    void SetUp() override {
        m_channel = 1;
        ProfileTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        auto fight = game().reply(ID_DceBattleStart);
        game().on(ID_DceBattleStart, [this, fight](standin::Connection& c, google::protobuf::Message& request) {
            fight(c, request);
            if (auto* r = dynamic_cast<DseUserData*>(c.server().account().record())) r->set_level(m_from + 1);
            c.server().account().sendRecord(c);
        });
    }
};

TEST_F(LevelUpOtherChannelTest, TheReviewIsNotDueOutsideTheFourChannels) {
    ASSERT_NO_FATAL_FAILURE(winTheFight());
    playSeconds(0.6);
    EXPECT_TRUE(IosCommentSystem::needShow());
    playSeconds(1.2);
    EXPECT_FALSE(IosCommentSystem::needShow());
    EXPECT_EQ(AlertComment::instance(), nullptr);
}

}  // namespace
