// The main line's first stretch played by the shipped newcomer through the whole client against
// the stand-in: the prologue and its first fight, then the first ship built and named, put into the
// line-up, the first stage fought with its level-up, a scouting draw with a ticket, the second ship
// and its slot; the checkpoints the server keeps, the funnel marks, and the client resuming at the
// server's step.

#include "game/client_env.h"

#include "support/TalkCheck.h"

#include "ReplyKit.h"

#include "toolkit/Alerts.h"
#include "harbour/BuildingOptData.h"
#include "lineup/MarinePanel.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipOptData.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopType3Panel.h"
#include "toolkit/List.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace tm = TutorialManager;

class MainLineTest : public clienttest::ClientTest {
protected:
    // The shipped newcomer as the stand-in serves him: level 1 without a role, one ship, one
    // blueprint, a ticket of the senior scouting draw, and the experience his fights bring.
    void SetUp() override {
        ClientTest::SetUp();
        std::ifstream in(VELMORA_RES_DIR "/../tools/standin/scenarios/newcomer.json");
        std::stringstream text;
        text << in.rdbuf();
        scenario() = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(scenario().is_object()) << "newcomer.json";
    }

    // The prologue's guide words of that key, or null.
    static engine::Node* guide(std::string_view key) {
        engine::Node* ui = SceneSystem::uiLayer();
        if (!ui) return nullptr;
        for (const auto& child : ui->children()) {
            auto* text = child->name() == "demo_girl_dialogue" ? child->findChild<engine::Label>("demo_girl_text") : nullptr;
            if (text && text->string() == lang(key)) return child.get();
        }
        return nullptr;
    }
    // From the login through the prologue to the harbour: the scripted fight, the captions skipped,
    // the camp and portrait the screens offer, the first fight and its level-up.
    void logInThroughThePrologue() {
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(passNotice());
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
        ASSERT_NO_FATAL_FAILURE(openLogin());
        for (const char* words : {"demo_girl_words_1", "demo_girl_words_2"}) {
            ASSERT_TRUE(playUntil([words] { return guide(words) != nullptr; })) << words;
            tap(guide(words));
        }
        const auto skip = [] {
            engine::Node* ui = SceneSystem::uiLayer();
            engine::Node* captions = ui ? ui->getChildByName("demo_words") : nullptr;
            return captions ? captions->getChildByName("skip_demo_btn") : nullptr;
        };
        ASSERT_TRUE(playUntil([&] { return skip() != nullptr; })) << "the captions";
        tap(skip());
        ASSERT_TRUE(playUntil([] { return ChooseCampPanel::instance() != nullptr && !busy(); })) << "the camp";
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return ChoosePersonPanel::instance() != nullptr; })) << "the portrait and name";
        play(5);
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_3") != nullptr; })) << "the first fight";
        tap(guide("demo_girl_words_3"));
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 300)) << "the won screen";
        EXPECT_EQ(PlayerOptData::getLevel(), 2) << "the first fight's experience";
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up to 2";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        play(30);
        tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "the harbour";
        play(10);
    }

    static std::vector<int> checkpoints() {
        std::vector<int> out;
        const std::string tag = "standin: DceGuideStep ";
        for (const auto& line : platform::Log::captured())
            if (auto at = line.find(tag); at != std::string::npos) out.push_back(std::stoi(line.substr(at + tag.size())));
        return out;
    }
    static bool sent(int step) {
        const std::vector<int> all = checkpoints();
        return std::find(all.begin(), all.end(), step) != all.end();
    }
    // The mark ids the web service got, in the order the client sent them.
    std::vector<std::string> marks() {
        std::vector<std::string> out;
        for (const auto& r : webRequestsAsSent("/event")) {
            const std::string log = r.param("log").value_or("");
            // uid, region, channel, model, mark, origin, open id
            size_t at = 0;
            for (int i = 0; i < 4 && at != std::string::npos; ++i) at = log.find(',', at) + 1;
            out.push_back(log.substr(at, log.find(',', at) - at));
        }
        return out;
    }

    static engine::Node* overlayHost() {
        const auto& o = tm::state().currentOverlay;
        return o ? o->parent() : nullptr;
    }
    // The step's overlay stands on the host its target's kind names.
    void expectOverlayOn(engine::Node* host, int state) {
        EXPECT_EQ(tm::state().step, state);
        ASSERT_NE(tm::state().currentOverlay, nullptr) << "state " << state;
        EXPECT_EQ(overlayHost(), host) << "state " << state;
    }
    // A touch at a world point, as the player makes it.
    void touchAt(engine::Vec2 at) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(at);
        touch.ended(at);
        play(2);
    }
    // Taps anywhere through the step's dialogue; returns the pages turned.
    int tapThroughDialogue() {
        const engine::Size size = engine::Director::instance().visibleSize();
        int pages = 0;
        for (; pages < 10 && tm::dialogueShown(); ++pages) {
            EXPECT_EQ(talkcheck::talkFaults(), "") << "state " << tm::state().step << " page " << pages + 1;
            touchAt({size.width / 2, size.height / 2});
        }
        return pages;
    }
    // The busy overlay of a request gone and a few frames more, before the player's next tap.
    void settle() {
        ASSERT_TRUE(playUntil([] { return !busy(); })) << "the busy overlay";
        play(5);
    }
    // The second login of a restarted client: its notice, then the login screen (the account
    // screen only when it asks again), to the harbour.
    void logInAgain() {
        ASSERT_NO_FATAL_FAILURE(passNotice());
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr || LoginUI::tree() != nullptr; }))
            << "the login screen";
        play(5);
        // The device keeps the visitor account now: the account screen offers it, and its login
        // button leaves for the login screen's own.
        if (PasswordLoginPanel::instance()) {
            engine::Node* login = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_login");
            ASSERT_TRUE(visible(login));
            tap(toolkit::findWidget<engine::Button>(login, "btn"));
            ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; })) << "the current account";
            play(5);
        }
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "the harbour again";
        play(10);
    }
    // The stand-in started again on what it kept of the player, as the stand-in program serves
    // him when it is run again, and the client started again on it.
    void restartStandInAndClient() {
        const nlohmann::json kept = game().keptSections();
        for (const auto& [section, value] : kept.items()) scenario()[section] = value;
        GlobalSystem::restart();
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() == nullptr; })) << "the old run is gone";
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(logInAgain());
    }
    void restartAndLogIn() {
        GlobalSystem::restart();
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() == nullptr; })) << "the old run is gone";
        ASSERT_NO_FATAL_FAILURE(logInAgain());
    }
    // A nested widget by its path of names.
    static engine::Node* in(engine::Node* root, std::initializer_list<std::string_view> path) {
        engine::Node* n = root;
        for (std::string_view name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
        return n;
    }
    static engine::Node* shipyardBuildButton() {
        ListItem* row = ShipyardPanel::getGuidestep();
        return row ? in(row->view().get(), {"btn_red", "btn_red"}) : nullptr;
    }
    static engine::Node* shipyardBuilding() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_SHIPFACTORY);
        return it == views.end() ? nullptr : it->second->dio();
    }

    // States 1 to 4 (or 20 to 23): the shipyard building, the first blueprint's build, the named
    // ship, the shipyard closed by the step.
    void buildShip(int first, const std::string& name, int pages) {
        expectOverlayOn(tm::hudContainer(), first);
        EXPECT_EQ(tapThroughDialogue(), pages) << "state " << first;
        tap(shipyardBuilding());
        ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the shipyard";
        ASSERT_NO_FATAL_FAILURE(settle());
        expectOverlayOn(tm::topPanelLayout(), first + 1);
        EXPECT_FALSE(tm::dialogueShown());
        tap(shipyardBuildButton());
        ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
        EXPECT_EQ(tm::state().step, first + 2);
        EXPECT_EQ(tm::state().currentOverlay, nullptr) << "the naming popup is the player's own";
        const size_t ships = ShipOptData::getShipList().size();
        ShipyardShipGet::instance()->editBox()->enterText(name);
        play(1);
        tap(in(ShipyardShipGet::instance()->layout(), {"panel_btn", "btn_blue"}));
        ASSERT_TRUE(playUntil([ships] { return ShipOptData::getShipList().size() == ships + 1; })) << "the new ship";
        // The build reply closed the popup; the step closed the shipyard and pointed on.
        ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() == nullptr && !busy(); }));
        play(5);
    }
    // States 5 to 8 (or 24 to 27): the line-up button, the empty slot, the first ship offered, the
    // line-up closed by the step.
    void fillSlot(int first, engine::Node* (*slot)(), int slotPages) {
        expectOverlayOn(tm::hudContainer(), first);
        EXPECT_EQ(tapThroughDialogue(), 1) << "state " << first;
        tap(hud("bottomRight", "btn_marine/btn_marine"));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
        ASSERT_NO_FATAL_FAILURE(settle());
        expectOverlayOn(tm::topPanelLayout(), first + 1);
        EXPECT_EQ(tapThroughDialogue(), slotPages) << "state " << first + 1;
        tap(in(slot(), {"ship_bg"}));
        ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "the ship choice";
        ASSERT_NO_FATAL_FAILURE(settle());
        expectOverlayOn(tm::topPanelLayout(), first + 2);
        EXPECT_FALSE(tm::dialogueShown());
        tap(in(ShipChangePanel::getGuidestep(), {"btn_red", "btn_red"}));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr && !busy(); })) << "the step closes the line-up";
        play(5);
    }
};

TEST_F(MainLineTest, ANewPlayerPlaysFromThePrologueToTheSecondShipInTheLineUp) {
    ASSERT_NO_FATAL_FAILURE(logInThroughThePrologue());

    // State 1: three pages, guide, player, guide; then the arrow at the shipyard.
    expectOverlayOn(tm::hudContainer(), 1);
    ASSERT_NO_FATAL_FAILURE(buildShip(1, "Firstlight", 3));
    ASSERT_TRUE(playUntil([] { return sent(4); }));

    ASSERT_NO_FATAL_FAILURE(fillSlot(5, MarinePanel::getTutorial_1, 1));
    ASSERT_TRUE(playUntil([] { return sent(8); }));

    // The stand-in and the client started again: the kept record resumes at state 9, and the
    // stage's fight pays the experience of the level the record keeps.
    ASSERT_NO_FATAL_FAILURE(restartStandInAndClient());

    // States 9 to 14: the campaign button, the first campaign, the newest stage's fight.
    expectOverlayOn(tm::hudContainer(), 9);
    EXPECT_EQ(tapThroughDialogue(), 1);
    tap(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return tm::state().step == 10; })) << "the campaign area";
    ASSERT_NO_FATAL_FAILURE(settle());
    expectOverlayOn(tm::hudContainer(), 10);
    tap(MainWorldCampaignScene::getGuidestep());
    // A campaign opened for the first time starts with its talk.
    for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
        playUntil([this] { return MainWorldStageSelectNormalPanel::shown() != nullptr || named("talkDim"); }, 30 * 10);
        if (engine::Node* dim = named("talkDim")) tap(dim);
    }
    ASSERT_TRUE(playUntil([] { return tm::state().step == 11; })) << "the stage list";
    expectOverlayOn(tm::topPanelLayout(), 11);
    ListItem* card = MainWorldStageSelectNormalPanel::getGuidestep();
    ASSERT_NE(card, nullptr);
    tap(in(card->view().get(), {"liteFront", "btn_25_fight", "btn_fight"}));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
    ASSERT_TRUE(playUntil([] { return sent(15); }));
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; }, 30 * 300)) << "the level-up";
    EXPECT_EQ(PlayerOptData::getLevel(), 3);
    ASSERT_TRUE(playUntil([] { return tm::state().step == 12; }));
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    EXPECT_EQ(tm::state().step, 13);
    ASSERT_NE(BattleOverWinPanel::instance(), nullptr);
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return tm::state().step == 15 && MainWorldStageSelectNormalPanel::shown(); }, 30 * 300))
        << "the stage list again";
    play(10);
    expectOverlayOn(tm::topPanelLayout(), 15);  // the back button's step skips 15
    tap(in(topPanel()->layout(), {"topLeft", "btn_back"}));
    ASSERT_TRUE(playUntil([] { return tm::state().step == 16 && BaseScene::shown() != nullptr; }, 30 * 60))
        << "the harbour from checkpoint 15";
    play(10);

    // States 16 to 19: the shop, the senior scouting card under a dimmed shop, the draw's result.
    expectOverlayOn(tm::hudContainer(), 16);
    EXPECT_EQ(tapThroughDialogue(), 1);
    EXPECT_FALSE(visible(named("guide_dim", tm::state().currentOverlay.get()))) << "pointing dims nothing";
    tap(hud("bottomLeft", "btn_shop/btn_shop"));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() != nullptr; })) << "the shop";
    ASSERT_NO_FATAL_FAILURE(settle());
    expectOverlayOn(tm::topPanelLayout(), 17);
    EXPECT_FALSE(tm::dialogueShown());
    EXPECT_TRUE(visible(named("guide_dim", tm::state().currentOverlay.get()))) << "the scouting card's overlay dims the shop";
    engine::Node* senior = in(topPanel()->layout(), {"panel_spy", "panel_spy_zj", "bg"});
    tap(senior);
    ASSERT_TRUE(playUntil([] { return ShopSpyHavOneForType3Panel::instance() != nullptr; })) << "the draw's result";
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(sent(19));
    expectOverlayOn(tm::topPanelLayout(), 18);
    tap(in(topPanel()->layout(), {"panel_btn", "btn_1", "btn_blue"}));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() == nullptr; })) << "the step closes the shop";
    play(5);

    // States 20 to 27: the drawn blueprint built, the ship put into the third slot.
    ASSERT_NO_FATAL_FAILURE(buildShip(20, "Secondwind", 1));
    ASSERT_TRUE(playUntil([] { return sent(23); }));
    ASSERT_NO_FATAL_FAILURE(fillSlot(24, MarinePanel::getTutorial_3, 0));
    ASSERT_TRUE(playUntil([] { return sent(27); }));
    EXPECT_EQ(tm::state().step, 28);

    EXPECT_EQ(checkpoints(), (std::vector<int>{4, 8, 15, 19, 23, 27}));
    const DseUserData* kept = standin::recordOf(game());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->guidestep(), 27);
    play(30);
    const std::vector<std::string> expected = {
        // The prologue's stages.
        "0kaichangdonghua", "0guanshangdazhan", "0guochangjvqing", "0xuanzezhenying", "0chuangjianjuese",
        "0diyichangzhandou",
        "1zjsc01zaochuanchang", "1zjsc02shengchan", "2sz01zhenrong", "2sz02kongwei", "2sz03shangzhen",
        // State 9 before the restart and again after it.
        "3zy01zhanyi", "3zy01zhanyi", "3zy02quyu", "3zy03guanqia", "3zy04fanhuijidi", "4jd01sc", "4jd02zhongjijiandie",
        "4jd03queding", "5zjsc01zaochuanchang", "5zjsc01shengchan", "6sz01zhenrong", "6sz02kongwei",
        "6sz03shangzhen",
        // The line-up's close runs state 28 at once: the campaign button of the next stretch.
        "7zy01zhanyi"};
    EXPECT_EQ(marks(), expected);
}

// Resuming at checkpoint c runs state c + 1: after the first fight the shop button is pointed at.
// Without a ticket the scouting card opens the ticket purchase and the script stays where it is.
TEST_F(MainLineTest, AStoredGuideStepResumesAtTheStateAfterIt) {
    scenario().erase("tutorial");
    player()["guidestep"] = 15;
    player()["level"] = 3;
    scenario()["bag"]["items"] = nlohmann::json::array();
    ASSERT_NO_FATAL_FAILURE(logIn());
    expectOverlayOn(tm::hudContainer(), 16);
    EXPECT_EQ(tapThroughDialogue(), 1);
    tap(hud("bottomLeft", "btn_shop/btn_shop"));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() != nullptr; })) << "the shop";
    ASSERT_NO_FATAL_FAILURE(settle());
    expectOverlayOn(tm::topPanelLayout(), 17);

    tap(in(topPanel()->layout(), {"panel_spy", "panel_spy_zj", "bg"}));
    ASSERT_TRUE(playUntil([] { return ShopBuySpyForType3Panel::instance() != nullptr; })) << "the ticket purchase";
    play(10);
    EXPECT_EQ(tm::state().step, 17);
    EXPECT_FALSE(platform::Log::contains("standin: scouting tier")) << "no draw";
    EXPECT_TRUE(checkpoints().empty()) << "resuming sends nothing";
}

// The naming popup's dice draws another name and leaves the script where it is; only the build
// reply's closing of the popup moves it on.
TEST_F(MainLineTest, TheNamingPopupsDiceDoesNotAdvance) {
    ASSERT_NO_FATAL_FAILURE(logInThroughThePrologue());
    tapThroughDialogue();
    tap(shipyardBuilding());
    ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(settle());
    tap(shipyardBuildButton());
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(settle());
    for (int i = 0; i < 3; ++i) tap(in(ShipyardShipGet::instance()->layout(), {"btn_dice", "btn_dice"}));
    play(30);
    EXPECT_EQ(tm::state().step, 3);
    EXPECT_NE(ShipyardShipGet::instance(), nullptr);
    EXPECT_TRUE(checkpoints().empty());
}

// A client restarted in the middle resumes on its first harbour entry at the state after the
// checkpoint the server keeps: in state 6 (ship built, slot not set) at state 5; in state 2 (the
// shipyard open, nothing built) at state 1 with its three pages again.
TEST_F(MainLineTest, AClientRestartedAfterTheFirstShipResumesAtTheLineUpButton) {
    ASSERT_NO_FATAL_FAILURE(logInThroughThePrologue());
    ASSERT_NO_FATAL_FAILURE(buildShip(1, "Firstlight", 3));
    ASSERT_TRUE(playUntil([] { return sent(4); }));
    tapThroughDialogue();
    tap(hud("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr && tm::state().step == 6; }));
    ASSERT_NO_FATAL_FAILURE(settle());

    ASSERT_NO_FATAL_FAILURE(restartAndLogIn());
    expectOverlayOn(tm::hudContainer(), 5);
    EXPECT_EQ(checkpoints(), std::vector<int>{4}) << "the harbour entry sends nothing";
}

TEST_F(MainLineTest, AClientRestartedInTheShipyardResumesAtTheShipyardBuilding) {
    ASSERT_NO_FATAL_FAILURE(logInThroughThePrologue());
    tapThroughDialogue();
    tap(shipyardBuilding());
    ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr && tm::state().step == 2; }));
    ASSERT_NO_FATAL_FAILURE(settle());

    ASSERT_NO_FATAL_FAILURE(restartAndLogIn());
    expectOverlayOn(tm::hudContainer(), 1);
    EXPECT_EQ(tapThroughDialogue(), 3);
    EXPECT_TRUE(checkpoints().empty());
}

}  // namespace
