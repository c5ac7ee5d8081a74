// The main line from the second stage to the first weapon part, played through the whole client
// against the stand-in: a player whose stored guide step is 27 fights the second and third stages
// with their level-ups, upgrades a ship from its card, equips and upgrades a weapon part and walks
// back to the harbour, tapping the highlighted widgets; the server is told each checkpoint and the
// web service gets the steps' marks.

#include "game/client_env.h"

#include "support/TalkCheck.h"
#include "tutorial/DialogueText.h"

#include "campaign/UnlockSystem.h"
#include "engine/Director.h"
#include "frame/ColorLabel.h"
#include "harbour/BaseUI.h"
#include "lineup/MarinePanel.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "parts/PartsUpgradePanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShipupgradePanel.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace tm = TutorialManager;

class MainLineTwoTest : public clienttest::ClientTest {
protected:
    // Level 3 after the first stage, two ships in the fleet, an unfitted gun for the flagship, the
    // first stage won; each fight brings a level. Set before the client starts.
    void SetUp() override {
        ClientTest::SetUp();
        player()["level"] = 3;
        player()["exp"] = 0;
        player()["guidestep"] = 27;
        scenario()["ships"] = {{"list",
                                {{{"id", "501"}, {"shipid", 20505}, {"level", 1}, {"name", "Resolute"}},
                                 {{"id", "502"}, {"shipid", 10101}, {"level", 1}, {"name", "Aurora"}}}},
                               {"fleet", {"501", "502"}},
                               {"captain", "501"}};
        scenario()["parts"] = {{"list", {{{"id", "p1"}, {"partsid", 101}, {"upgradelevel", 1}}}}};
        scenario()["campaign"] = {{"won", nlohmann::json::array()},
                                  {"last", 100101},
                                  {"stages", {{{"stageID", 100101}, {"star", 3}, {"todayCount", 0}}}}};
        scenario()["battle"]["exp"] = 900;
    }

    static int step() { return tm::state().step; }
    static engine::Node* overlayHost() {
        const auto& o = tm::state().currentOverlay;
        return o ? o->parent() : nullptr;
    }
    static bool sent(int checkpoint) {
        return platform::Log::contains("standin: DceGuideStep " + std::to_string(checkpoint));
    }
    static int sentCount() {
        int n = 0;
        for (const auto& line : platform::Log::captured())
            if (line.find("standin: DceGuideStep ") != std::string::npos) ++n;
        return n;
    }
    bool marked(std::string_view stepName) {
        const std::string id(tm::webMarkId(stepName));
        for (const auto& r : webRequestsAsSent("/event"))
            if (r.param("log").value_or("").find("," + id + ",") != std::string::npos) return true;
        return false;
    }

    void tapAt(engine::Vec2 at) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(at);
        touch.ended(at);
        play(2);
    }
    // The step's dialogue, tapped through page by page at the screen centre.
    void readDialogue() {
        const engine::Size size = engine::Director::instance().visibleSize();
        for (int page = 0; page < 5 && tm::dialogueShown(); ++page) {
            EXPECT_EQ(talkcheck::talkFaults(), "") << "state " << tm::state().step << " page " << page + 1;
            tapAt({size.width / 2, size.height / 2});
        }
        ASSERT_FALSE(tm::dialogueShown());
    }
    // State `n` is up with its overlay on `host`; its dialogue read, the widget is tapped. A state
    // that skips the next one has moved the counter on already.
    void follow(int n, engine::Node* host, engine::Node* widget, bool skips = false) {
        const int counter = skips ? n + 1 : n;
        ASSERT_TRUE(playUntil([counter] { return step() == counter; })) << "state " << n << ", at " << step();
        play(10);  // the screen settles
        ASSERT_NE(host, nullptr) << "state " << n;
        ASSERT_EQ(overlayHost(), host) << "state " << n;
        // The states with a guide page show their own one first.
        static const std::set<int> kPages = {28, 30, 35, 38, 42, 49, 50, 52, 55};
        const std::string key = "onStep" + std::to_string(n);
        EXPECT_EQ(tm::dialogueShown(), kPages.count(n) == 1) << "state " << n;
        if (kPages.count(n)) {
            EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText(key)) << "state " << n;
        }
        ASSERT_NO_FATAL_FAILURE(readDialogue());
        ASSERT_NE(widget, nullptr) << "state " << n;
        tap(widget);
    }
    static engine::Node* hudHost() { return tm::hudContainer(); }
    static engine::Node* topHost() { return tm::topPanelLayout(); }
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        return toolkit::findWidget(toolkit::findWidget(root, group), name);
    }
    static engine::Node* topButton(std::string_view group, std::string_view name) { return in(topHost(), group, name); }

    // A campaign's or a stage's talk, a tap a line, until `done`.
    void talkUntil(const std::function<bool()>& done) {
        for (int line = 0; line < 20 && !done(); ++line) {
            playUntil([&] { return done() || named("talkDim"); }, 30 * 10);
            if (engine::Node* dim = named("talkDim")) tap(dim);
        }
        ASSERT_TRUE(playUntil(done));
    }
    // States 35 to 37: from the harbour to the upgrade screen of the line-up's first ship.
    void toTheShipUpgrade() {
        ASSERT_NO_FATAL_FAILURE(follow(35, hudHost(), hud("bottomRight", "btn_marine/btn_marine")));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; }));
        engine::Node* pager = toolkit::findWidget(topHost(), "middle");
        ASSERT_NE(pager, nullptr);
        ASSERT_FALSE(pager->children().empty());
        ASSERT_NO_FATAL_FAILURE(follow(36, topHost(), pager->children().front().get()));
        ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
        ASSERT_NO_FATAL_FAILURE(follow(37, topHost(), topButton("btn_red2", "btn_red")));
        ASSERT_TRUE(playUntil([] { return ShipupgradePanel::instance() != nullptr; })) << "the upgrade screen";
        ASSERT_TRUE(playUntil([] { return step() == 38; }));
    }

    // States 28 to 33 or 42 to 47: a stage fought from the harbour, its level-up closed and the
    // back button of the reopened stage list tapped.
    void fightTheNextStage(int first, int level) {
        // The first stage showed this device the first campaign's talk.
        UnlockSystem::LocalAddCampaignTalk_Current(1);
        ASSERT_NO_FATAL_FAILURE(follow(first, hudHost(), hud("bottomRight", "btn_campaign/btn_campaign")));
        ASSERT_TRUE(playUntil([first] { return step() == first + 1; })) << "the campaign map, at " << step();
        ASSERT_NO_FATAL_FAILURE(follow(first + 1, hudHost(), MainWorldCampaignScene::getGuidestep()));
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
        ListItem* row = nullptr;
        ASSERT_TRUE(playUntil([&] { return step() == first + 2 && (row = MainWorldStageSelectNormalPanel::getGuidestep()); }));
        ASSERT_NO_FATAL_FAILURE(
            follow(first + 2, topHost(), in(toolkit::findWidget(row->view().get(), "liteFront"), "btn_25_fight", "btn_fight")));
        // A stage fought for the first time may start with its talk.
        ASSERT_NO_FATAL_FAILURE(talkUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }));
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; }, 30 * 200)) << "the level-up";
        EXPECT_EQ(PlayerOptData::getLevel(), level);
        ASSERT_TRUE(playUntil([first] { return step() == first + 3; })) << "the level-up advances, at " << step();
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        EXPECT_EQ(step(), first + 4);
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
        play(30);
        tap(in(BattleOverWinPanel::instance()->layout(), "btn_close", "btn_red"));
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }, 30 * 60))
            << "the stage list again";
        ASSERT_NO_FATAL_FAILURE(follow(first + 5, topHost(), topButton("topLeft", "btn_back"), true));
    }
};

TEST_F(MainLineTwoTest, FromTheSecondStageToTheFirstWeaponPart) {
    ASSERT_NO_FATAL_FAILURE(logIn());

    // The second stage, with the level-up to 4; its fight closes counters 28 to 34.
    ASSERT_NO_FATAL_FAILURE(fightTheNextStage(28, 4));
    EXPECT_TRUE(sent(34));

    // A ship upgrade from its card in the line-up.
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && step() == 35; })) << "the harbour, at " << step();
    ASSERT_NO_FATAL_FAILURE(toTheShipUpgrade());
    ASSERT_NO_FATAL_FAILURE(follow(38, topHost(), topButton("btn_red", "btn_red")));
    ASSERT_TRUE(playUntil([] { return sent(41); })) << "the upgrade reply's checkpoint";
    ASSERT_NO_FATAL_FAILURE(follow(39, topHost(), topButton("btn_back", "back")));
    EXPECT_EQ(MarinePanel::instance(), nullptr);
    EXPECT_EQ(step(), 42) << "the upgrade screen, the ship card and the line-up close";

    // The third stage, with the level-up to 5.
    ASSERT_NO_FATAL_FAILURE(fightTheNextStage(42, 5));
    EXPECT_TRUE(sent(48));

    // The weapon part: equipped from its empty slot, then upgraded from its card.
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && step() == 49; })) << "the harbour, at " << step();
    ASSERT_NO_FATAL_FAILURE(follow(49, hudHost(), hud("bottomRight", "btn_marine/btn_marine")));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(follow(50, topHost(), in(topHost(), "up", "weapon")->getChildByName("bg")));
    ASSERT_TRUE(playUntil([] { return PartsChangePanel::instance() != nullptr; })) << "the part choice";
    ASSERT_NO_FATAL_FAILURE(follow(51, topHost(), in(PartsChangePanel::getGuidestep(), "btn_red", "btn_red")));
    ASSERT_TRUE(playUntil([] { return PartsChangePanel::instance() == nullptr; })) << "the equip reply";
    EXPECT_TRUE(playUntil([] { return sent(58); }));
    ASSERT_TRUE(playUntil([] { return step() == 52 && MarinePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(follow(52, topHost(), in(topHost(), "up", "weapon")->getChildByName("bg")));
    ASSERT_TRUE(playUntil([] { return PartsDetailPanel::instance() != nullptr; })) << "the part card";
    ASSERT_NO_FATAL_FAILURE(follow(53, topHost(), topButton("btn_red2", "btn_red2"), true));
    ASSERT_TRUE(playUntil([] { return PartsUpgradePanel::instance() != nullptr; })) << "the part upgrade";
    ASSERT_NO_FATAL_FAILURE(follow(55, topHost(), topButton("btn_red", "btn_red")));
    ASSERT_TRUE(playUntil([] { return PartsOptData::GetPartsById("p1")->serverData.upgradelevel() == 2; }));
    ASSERT_NO_FATAL_FAILURE(follow(56, topHost(), topButton("btn_back", "back"), true));
    EXPECT_EQ(step(), 59) << "the upgrade screen and the line-up advance, the part card does not";
    EXPECT_EQ(MarinePanel::instance(), nullptr);
    EXPECT_EQ(PartsDetailPanel::instance(), nullptr);

    EXPECT_EQ(sentCount(), 4) << "checkpoints 34, 41, 48 and 58";
    for (const char* s : {"onStep28", "onStep30", "onStep33", "onStep36", "onStep38", "onStep39", "onStep44", "onStep47",
                          "onStep50", "onStep51", "onStep53", "onStep56"})
        EXPECT_TRUE(playUntil([&] { return marked(s); }, 30 * 5)) << s;
}

}  // namespace

namespace {

// A client restarted after the third stage resumes at the line-up button with its page.
TEST_F(MainLineTwoTest, ResumingAtCheckpointFortyEightPointsAtTheLineUpWithItsPage) {
    player()["level"] = 5;
    player()["guidestep"] = 48;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(playUntil([] { return step() == 49; }));
    EXPECT_EQ(overlayHost(), hudHost());
    EXPECT_TRUE(tm::dialogueShown());
    EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText("onStep49"));
    EXPECT_TRUE(playUntil([this] { return marked("onStep49"); }));
    ASSERT_NO_FATAL_FAILURE(follow(49, hudHost(), hud("bottomRight", "btn_marine/btn_marine")));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr && step() == 50; }));
    EXPECT_EQ(overlayHost(), topHost()) << "the weapon slot";
}

// An upgrade the screen refuses before sending leaves the step where it is.
struct Refusal {
    const char* name;
    int shipLevel;
    const char* gold;
    const char* toast;
};

class RefusedUpgrade : public MainLineTwoTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedUpgrade, DoesNotAdvance) {
    const Refusal& r = GetParam();
    player()["level"] = 4;
    player()["guidestep"] = 34;
    player()["gold"] = r.gold;
    scenario()["ships"]["list"][0]["level"] = r.shipLevel;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(toTheShipUpgrade());
    const auto overlay = tm::state().currentOverlay;
    ASSERT_NO_FATAL_FAILURE(follow(38, topHost(), topButton("btn_red", "btn_red")));
    EXPECT_EQ(lastToast(), lang(r.toast));
    play(30);
    EXPECT_EQ(step(), 38);
    EXPECT_EQ(tm::state().currentOverlay, overlay) << "the step's overlay stays";
    EXPECT_EQ(received("DceUpgradeShip"), 0);
    EXPECT_EQ(sentCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(MainLineTwo, RefusedUpgrade,
                         testing::Values(Refusal{"Gold", 1, "0", "panel_shipupgrade_bottom_txt_windword_4"},
                                         Refusal{"Level", 4, "480000", "panel_shipupgrade_bottom_txt_windword_3"}),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
