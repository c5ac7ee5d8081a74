// The main line's second stretch played through the whole client against the stand-in, as a
// player whose stored guide step is 58: the fourth stage, three skill upgrades, the fifth stage,
// the part remould with its three sub-steps and closing dialogue, the wait at 82, the level-up to
// 15, the challenge hub, the arena and its fight, the line-up, the ship card and training, to the
// end of the main line. Each state is checked where its overlay stands, the player taps through
// its dialogue and then the highlighted widget; the server's checkpoints and the funnel marks are
// read from the stand-in.

#include "game/client_env.h"

#include "support/TalkCheck.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "lineup/MarinePanel.h"
#include "net/PacketIds.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsTransformPanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "tutorial/LateMainLineSteps.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"

#include <string>

namespace {

namespace tm = TutorialManager;

class MainLineLateTest : public clienttest::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        player()["guidestep"] = 58;
        // The stage fights bring no level-up at the fourth stage, level 6 at the fifth, and then,
        // with the main line waiting, level 15 in one fight.
        player()["level"] = 5;
        player()["exp"] = 1000;
        player()["techpoints"] = 100;
        scenario()["battle"]["exp"] = {120, 200, 34000};
        scenario()["ships"] = nlohmann::json::parse(R"({
            "list": [{"id": "501", "shipid": 20505, "level": 5, "name": "Resolute", "trainItems": 3}],
            "fleet": ["501"], "captain": "501"})");
        scenario()["parts"] = nlohmann::json::parse(R"({
            "list": [{"id": "p1", "partsid": 101, "upgradelevel": 2}], "fitted": {"501": ["p1", "0", "0", "0"]}})");
        // The material of the three skill upgrades (1, 1 and 2 of it).
        scenario()["bag"]["items"].push_back({{"id", 1402}, {"count", 4}});
    }

    // --- what the server and the web service got -------------------------------------------------
    static bool sent(int step) { return platform::Log::contains("standin: DceGuideStep " + std::to_string(step)); }
    static int sentCount(int step) { return platform::Log::count("standin: DceGuideStep " + std::to_string(step)); }
    int marks(std::string_view step) {
        const std::string id(tm::webMarkId(step));
        int n = 0;
        for (const auto& r : webRequestsAsSent("/event"))
            if (r.param("log").value_or("").find("," + id + ",") != std::string::npos) ++n;
        return n;
    }
    bool marked(std::string_view step) {
        return playUntil([&] { return marks(step) > 0; }, 30);
    }

    // --- the overlay -----------------------------------------------------------------------------
    static engine::Node* overlayHost() {
        const auto& o = tm::state().currentOverlay;
        return o ? o->parent() : nullptr;
    }
    // The state's overlay is up on the HUD container or on the top screen.
    static ::testing::AssertionResult onHud(int state) { return at(state, tm::hudContainer(), "the HUD container"); }
    static ::testing::AssertionResult onTop(int state) { return at(state, tm::topPanelLayout(), "the top screen"); }
    static ::testing::AssertionResult at(int state, engine::Node* host, const char* where) {
        if (tm::state().step != state)
            return ::testing::AssertionFailure() << "step " << tm::state().step << ", not " << state;
        if (!tm::state().currentOverlay) return ::testing::AssertionFailure() << "state " << state << " shows no overlay";
        if (!host || overlayHost() != host)
            return ::testing::AssertionFailure() << "state " << state << "'s overlay is not on " << where;
        return ::testing::AssertionSuccess();
    }
    // The step's dialogue of `pages` pages, a touch each, then the pointer.
    void readDialogue(int pages) {
        for (int i = 0; i < pages; ++i) {
            EXPECT_TRUE(tm::dialogueShown()) << "page " << i + 1 << " of " << pages;
            EXPECT_EQ(talkcheck::talkFaults(), "") << "state " << tm::state().step << " page " << i + 1;
            touchCentre();
        }
        EXPECT_FALSE(tm::dialogueShown()) << "after " << pages << " pages";
    }
    // A touch in the middle of the screen.
    void touchCentre() {
        ASSERT_TRUE(playUntil([] { return !busy(); }));
        const engine::Size size = engine::Director::instance().visibleSize();
        const engine::Vec2 centre(size.width / 2, size.height / 2);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(centre);
        touch.ended(centre);
        play(2);
    }
    // The highlighted widget, once no request holds the screen.
    void tapTarget(engine::Node* n, int pages = 0) {
        readDialogue(pages);
        ASSERT_TRUE(playUntil([] { return !busy(); }));
        tap(n);
    }

    // --- widgets ---------------------------------------------------------------------------------
    static engine::Button* button(engine::Node* holder, std::string_view name) {
        return holder ? toolkit::findWidget<engine::Button>(holder, name) : nullptr;
    }
    static engine::Node* in(engine::Node* root, std::string_view group, std::string_view name) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        return g ? toolkit::findWidget(g, name) : nullptr;
    }
    static engine::Node* hudButton(std::string_view name) {
        return hud("bottomRight", std::string(name) + "/" + std::string(name));
    }
    static engine::Node* top(std::string_view name) { return panelWidget(name); }
    // A button of the top screen by name: itself, or the button in its holder of that name.
    static engine::Button* topButton(std::string_view name) {
        engine::Node* n = panelWidget(name);
        if (auto* b = dynamic_cast<engine::Button*>(n)) return b;
        if (!n) return nullptr;
        for (const auto& c : n->children())
            if (auto* b = dynamic_cast<engine::Button*>(c.get())) return b;
        return nullptr;
    }
    static engine::Button* stageFight() {
        ListItem* row = MainWorldStageSelectNormalPanel::getGuidestep();
        return row ? button(in(row->view().get(), "liteFront", "btn_25_fight"), "btn_fight") : nullptr;
    }
    static bool inHarbour() { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>() != nullptr; }

    // --- moves -----------------------------------------------------------------------------------
    // From the campaign button pointed at: the map, its icon pointed at, the stage list.
    void toStageList(int campaignState) {
        ASSERT_TRUE(onHud(campaignState));
        tapTarget(hudButton("btn_campaign"), 1);
        ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the map";
        ASSERT_TRUE(playUntil([&] { return tm::state().step == campaignState + 1; }));
        ASSERT_TRUE(onHud(campaignState + 1)) << "the campaign icon";
        play(10);  // the map's arrival
        tapTarget(MainWorldCampaignScene::getGuidestep());
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
        ASSERT_TRUE(playUntil([&] { return tm::state().step == campaignState + 2; }));
        ASSERT_TRUE(onTop(campaignState + 2)) << "the fight button";
    }
    // The fight of the pointed stage, played until its won screen.
    void fight(engine::Node* fightButton, int levelAfter, int pages = 0) {
        tapTarget(fightButton, pages);
        ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 300)) << "the won screen";
        EXPECT_EQ(PlayerOptData::getLevel(), levelAfter);
    }
    void closeWonScreen() {
        playSeconds(1);
        tap(button(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
    }
    // The back button of the reopened stage list, pointed at, takes the player to the harbour.
    void backToHarbour(int backState) {
        ASSERT_TRUE(playUntil([&] { return tm::state().currentOverlay != nullptr; }));
        ASSERT_TRUE(onTop(backState)) << "the back button";
        play(10);  // the list's arrival
        tapTarget(top("topLeft"));
        ASSERT_TRUE(playUntil(inHarbour)) << "the harbour";
        play(5);
    }
    // The line-up button pointed at on the harbour, the line-up open.
    void toLineup(int buttonState) {
        ASSERT_TRUE(onHud(buttonState));
        tapTarget(hudButton("btn_marine"), 1);
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
        play(3);
    }
};

// The skill lesson points at the upgrade button alone. A reply the server never sends must not
// leave that button disabled under the pointer, with every other touch taken: once the overlay has
// timed out the player presses it again, and that answer goes on with the lesson.
TEST_F(MainLineLateTest, TheSkillLessonGoesOnAfterAnUpgradeWhoseReplyWasLost) {
    player()["guidestep"] = 64;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(toLineup(65));
    ASSERT_TRUE(onTop(66)) << "the ship's skill";
    tapTarget(in(top("bottom"), "normal_skill", "bg"));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() != nullptr; })) << "the skill screen";
    ASSERT_TRUE(onTop(67));
    const standin::Server::Reply upgrade = game().reply(ID_DceUpgradeSkill);
    game().on(ID_DceUpgradeSkill, [](standin::Connection&, google::protobuf::Message&) {});
    tapTarget(topButton("btn_red"), 2);
    ASSERT_TRUE(playUntil([] { return received("DceUpgradeSkill") == 1; }));
    playSeconds(11);
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    ASSERT_TRUE(onTop(67)) << "still pointing at the upgrade";
    game().on(ID_DceUpgradeSkill, upgrade);
    tapTarget(topButton("btn_red"));
    ASSERT_TRUE(playUntil([] { return tm::state().step == 68; })) << "the lesson's next upgrade";
    EXPECT_EQ(received("DceUpgradeSkill"), 2);
}

TEST_F(MainLineLateTest, AStoredGuideStepOfFiftyEightPlaysToTheEndOfTheMainLine) {
    ASSERT_NO_FATAL_FAILURE(logIn());

    // The fourth stage: no level-up, the back button at 63 skips 64.
    ASSERT_NO_FATAL_FAILURE(toStageList(59));
    EXPECT_TRUE(marked("onStep58"));
    ASSERT_NO_FATAL_FAILURE(fight(stageFight(), 5));
    EXPECT_TRUE(sent(64));
    ASSERT_NO_FATAL_FAILURE(closeWonScreen());
    ASSERT_NO_FATAL_FAILURE(backToHarbour(64));

    // Three skill upgrades, each answered with the next checkpoint.
    ASSERT_NO_FATAL_FAILURE(toLineup(65));
    ASSERT_TRUE(onTop(66)) << "the ship's skill";
    tapTarget(in(top("bottom"), "normal_skill", "bg"));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() != nullptr; })) << "the skill screen";
    ASSERT_TRUE(onTop(67));
    EXPECT_TRUE(marked("onStep65"));
    const int checkpoints[] = {65, 66, 71};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(onTop(67 + i)) << "upgrade " << i + 1;
        tapTarget(topButton("btn_red"), i == 0 ? 2 : 0);
        ASSERT_TRUE(playUntil([&] { return tm::state().step == 68 + i; })) << "upgrade " << i + 1;
        EXPECT_TRUE(playUntil([&] { return sent(checkpoints[i]); }));
        // The record of the checkpoint reaches the client before the next upgrade.
        ASSERT_TRUE(playUntil([&] { return PlayerOptData::getGuidestep() == checkpoints[i]; }));
    }
    EXPECT_TRUE(marked("onStep66_2"));
    ASSERT_TRUE(onTop(70)) << "the skill screen's back";
    tapTarget(topButton("back"));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() == nullptr && MarinePanel::instance() == nullptr; }));
    EXPECT_EQ(tm::state().step, 72);
    ASSERT_TRUE(onHud(72)) << "the campaign button";

    // The fifth stage: a level-up to 6 whose popup advances on opening.
    ASSERT_NO_FATAL_FAILURE(toStageList(72));
    ASSERT_NO_FATAL_FAILURE(fight(stageFight(), 6, 1));
    EXPECT_TRUE(sent(78));
    ASSERT_TRUE(playUntil([] { return tm::state().step == 75; })) << "the level-up popup";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    EXPECT_EQ(tm::state().step, 76);
    ASSERT_NO_FATAL_FAILURE(closeWonScreen());
    ASSERT_NO_FATAL_FAILURE(backToHarbour(77));
    EXPECT_EQ(tm::state().step, 79) << "the harbour entry resumes from checkpoint 78";

    // The part remould.
    ASSERT_NO_FATAL_FAILURE(toLineup(79));
    ASSERT_TRUE(onTop(80)) << "the weapon slot";
    tapTarget(in(top("up"), "weapon", "bg"));
    ASSERT_TRUE(playUntil([] { return PartsDetailPanel::instance() != nullptr; })) << "the part card";
    ASSERT_TRUE(onTop(81)) << "the remould button";
    tapTarget(topButton("btn_red1"));
    ASSERT_TRUE(playUntil([] { return PartsTransformPanel::instance() != nullptr; })) << "the remould screen";
    ASSERT_TRUE(onTop(82));
    EXPECT_EQ(tm::remouldSubStep(), 1);
    tapTarget(topButton("btn_red"));
    ASSERT_TRUE(playUntil([] { return sent(82); }));

    // Its three sub-steps: the remould screen's back, the campaign button, the closing dialogue.
    ASSERT_TRUE(playUntil([] { return tm::state().currentOverlay != nullptr; }));
    ASSERT_TRUE(at(82, tm::topPanelLayout(), "the remould screen")) << "sub-step 1";
    EXPECT_EQ(tm::remouldSubStep(), 2);
    tapTarget(topButton("back"));
    ASSERT_TRUE(playUntil(inHarbour));
    play(5);
    EXPECT_EQ(tm::remouldSubStep(), 3);
    ASSERT_TRUE(at(82, tm::hudContainer(), "the HUD")) << "sub-step 2";
    EXPECT_TRUE(marked("onStep80_2"));
    tapTarget(hudButton("btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the map";
    ASSERT_TRUE(playUntil([] { return tm::remouldSubStep() == 0; }));
    ASSERT_TRUE(at(82, tm::hudContainer(), "the map's HUD")) << "the closing dialogue";
    EXPECT_FALSE(tm::isRun());
    EXPECT_TRUE(marked("onStep80_3"));
    EXPECT_TRUE(tm::dialogueShown());
    touchCentre();
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_TRUE(marked("onStep80"));
    // A second touch where the dialogue stood finds no dialogue to finish again.
    touchCentre();
    play(10);
    EXPECT_EQ(marks("onStep80"), 1);
    EXPECT_EQ(tm::state().step, 82);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);

    // The wait at 82: screens opened on the way show nothing until level 15.
    if (!MainWorldStageSelectNormalPanel::shown()) tap(MainWorldCampaignScene::getGuidestep());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
    play(10);
    EXPECT_EQ(tm::state().step, 82);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);

    // A fight that brings level 15: the popup runs state 84, its close 85, the stage list 86.
    ASSERT_NO_FATAL_FAILURE(fight(stageFight(), 15));
    ASSERT_TRUE(playUntil([] { return sent(87); })) << "the battle's checkpoint at level 15";
    ASSERT_TRUE(playUntil([] { return tm::state().step == 84; })) << "the level-up popup";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    EXPECT_EQ(tm::state().step, 85);
    ASSERT_NO_FATAL_FAILURE(closeWonScreen());
    ASSERT_NO_FATAL_FAILURE(backToHarbour(86));

    // The challenge hub and the arena.
    ASSERT_TRUE(onHud(88)) << "the challenge hub button";
    EXPECT_TRUE(marked("onStep85"));
    tapTarget(hud("bottomRight", "btn_ship/btn"), 1);
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    ASSERT_TRUE(playUntil([] { return tm::state().step == 89; }));
    ASSERT_TRUE(onTop(89)) << "the hub's arena entry";
    tapTarget(toolkit::findWidget(ActiveGamePanel::getGuidestep(), "liteBack"), 1);
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena";
    EXPECT_EQ(ActiveGamePanel::instance(), nullptr) << "the hub closes while the tutorial runs";
    ASSERT_TRUE(playUntil([] { return tm::state().step == 90; })) << "the arena's list stopped";
    ASSERT_TRUE(onTop(90)) << "an opponent's fight button";
    ListItem* opponent = ArenaPanel::getGuidestep();
    ASSERT_NE(opponent, nullptr);
    tapTarget(button(toolkit::findWidget(opponent->view().get(), "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the arena fight";
    EXPECT_TRUE(playUntil([] { return sent(93); }));
    ASSERT_TRUE(playUntil([] { return BattleOverPvpWinPanel::instance() != nullptr; }, 30 * 300)) << "the won screen";
    playSeconds(1);
    tap(button(BattleOverPvpWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr && inHarbour(); })) << "the arena reopened";
    ASSERT_TRUE(playUntil([] { return tm::state().step == 93; }));
    ASSERT_TRUE(onTop(93)) << "the arena's close button";
    tapTarget(top("clise"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() == nullptr; }));

    // The line-up, the ship card and training.
    ASSERT_NO_FATAL_FAILURE(toLineup(94));
    ASSERT_TRUE(onTop(95)) << "the ship in the middle";
    tapTarget(toolkit::findWidget(top("middle"), "btn_exclamation"));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    ASSERT_TRUE(onTop(96)) << "the training button";
    tapTarget(topButton("btn_blue2"));
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training screen";
    ASSERT_TRUE(onTop(97)) << "train once";
    tapTarget(topButton("btn_blue"), 1);
    ASSERT_TRUE(playUntil([] { return sent(150); }));
    ASSERT_TRUE(onTop(98)) << "keep the values";
    tapTarget(topButton("btn_red"));
    play(5);
    EXPECT_EQ(tm::state().step, 150);
    EXPECT_FALSE(tm::state().model);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_FALSE(tm::isRun());
    EXPECT_TRUE(marked("onStep99"));
    for (int c : {64, 65, 66, 71, 78, 82, 87, 93, 150}) EXPECT_EQ(sentCount(c), 1) << "checkpoint " << c;
}

// A client started with a stored checkpoint of this stretch resumes at the state after it.
struct Resume {
    int guidestep;
    int state;              // the counter its harbour entry leaves (82: the wait)
    const char* mark;       // the step that points, by its mark; none for the wait
    const char* hudButton;  // the HUD button it points at
};

class MainLineResumeTest : public MainLineLateTest, public ::testing::WithParamInterface<Resume> {
protected:
    void SetUp() override {
        MainLineLateTest::SetUp();
        player()["guidestep"] = GetParam().guidestep;
        if (GetParam().guidestep >= 87) player()["level"] = 15;
    }
};

TEST_P(MainLineResumeTest, TheHarbourEntryRunsTheStateAfterTheCheckpoint) {
    const Resume& r = GetParam();
    ASSERT_NO_FATAL_FAILURE(logIn());
    if (!r.mark) {
        // The wait: counter 83 with no sub-step pending shows nothing.
        EXPECT_EQ(tm::state().step, r.state);
        EXPECT_EQ(tm::remouldSubStep(), 0);
        EXPECT_EQ(tm::state().currentOverlay, nullptr);
        EXPECT_FALSE(tm::isRun());
        return;
    }
    ASSERT_TRUE(onHud(r.state));
    EXPECT_TRUE(marked(r.mark));
    // The pass box is the pointed button's: a tap on it opens its screen.
    readDialogue(1);
    engine::Node* target = std::string_view(r.hudButton) == "btn_ship" ? hud("bottomRight", "btn_ship/btn") : hudButton(r.hudButton);
    ASSERT_NE(target, nullptr);
    // The frame goes round the button's own picture, though the button's holder has no size of its
    // own: its caption, wider than the picture, does not widen it.
    engine::Node* frame = named("Newbie-guide-aperture_03", tm::state().currentOverlay.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->contentSize().width, target->contentSize().width + 8);
    EXPECT_EQ(frame->contentSize().height, target->contentSize().height + 8);
    ASSERT_NO_FATAL_FAILURE(tapTarget(target));
    ASSERT_TRUE(playUntil([] { return !inHarbour() || topPanel() != nullptr; })) << r.hudButton << " opens nothing";
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, MainLineResumeTest,
                         ::testing::Values(Resume{58, 59, "onStep58", "btn_campaign"}, Resume{64, 65, "onStep64", "btn_marine"},
                                           Resume{66, 72, "onStep69", "btn_campaign"}, Resume{71, 72, "onStep69", "btn_campaign"},
                                           Resume{78, 79, "onStep76", "btn_marine"}, Resume{82, 82, nullptr, nullptr},
                                           Resume{87, 88, "onStep85", "btn_ship"}, Resume{93, 94, "onStep91", "btn_marine"}),
                         [](const auto& info) { return "GuideStep" + std::to_string(info.param.guidestep); });

// Waiting at 82, the screens the player opens and closes run state 83 each time and show nothing.
TEST_F(MainLineLateTest, WaitingAtEightyTwoTheScreensOnTheWayShowNothing) {
    player()["guidestep"] = 82;
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hudButton("btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    play(10);
    EXPECT_EQ(tm::state().step, 82);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    MarinePanel::onCloseBtnClicked();
    play(10);
    ASSERT_NO_FATAL_FAILURE(openStageList());
    EXPECT_EQ(tm::state().step, 82);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_FALSE(tm::isRun());
    EXPECT_EQ(platform::Log::count("standin: DceGuideStep"), 0) << "82 sends no checkpoint";
}

// Resumed at 93 with nothing to train with: the train button still sends the last checkpoint and
// the script goes on; once finished, the screens closing on the way back run nothing.
TEST_F(MainLineLateTest, ATrainingThatCannotBeDoneStillEndsTheMainLine) {
    player()["guidestep"] = 93;
    player()["level"] = 15;
    scenario()["ships"]["list"][0]["trainItems"] = 0;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(toLineup(94));
    tapTarget(toolkit::findWidget(top("middle"), "btn_exclamation"));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    tapTarget(topButton("btn_blue2"));
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training screen";
    ASSERT_TRUE(onTop(97));
    tapTarget(topButton("btn_blue"), 1);
    ASSERT_TRUE(playUntil([] { return sent(150); }));
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_train_txt_windword_3"); })) << "no training items";
    ASSERT_TRUE(onTop(98)) << "keep the values";
    tapTarget(topButton("btn_red"));
    play(5);
    EXPECT_EQ(tm::state().step, 150);
    EXPECT_FALSE(tm::state().model);

    TrainPanel::instance()->closePanel();
    play(5);
    ShipsDetailpanelB::instance()->closePanel();
    play(5);
    MarinePanel::onCloseBtnClicked();
    play(10);
    EXPECT_EQ(tm::state().step, 150);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_FALSE(tm::isRun());
    EXPECT_EQ(sentCount(150), 1);
}

}  // namespace
