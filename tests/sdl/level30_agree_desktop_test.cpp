// The level-30 player of tests/game/level30.json in a real window (software renderer on a private
// X server) against the in-process stand-in: screens that tell of the same thing agree with each
// other. The challenge hub's defences left and the oil field's battles left; the gold the oil
// field promises for a stage and the gold its won fight pays; the camp battle's end countdown and
// the arena's reward countdown, which fall with the time that passes; a friend's fleet, which the
// line-up screen shows; an arena foe's row and the fleet it fights with, and the opening's titles,
// which leave its rear ships' names readable. Every move is a mouse click where the widget is
// drawn.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "battle/ViewUnitTitle.h"
#include "engine/sdl/SdlBackend.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "campbattle/CampBattleUI.h"
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "guard/GuardOilFieldPanel.h"
#include "lineup/MarinePanel.h"
#include "player/ItemDataLib.h"
#include "player/VirtualDataLib.h"
#include "ships/ShipDataLib.h"
#include "social/FriendsPanel.h"
#include "social/FriendsShowBoxPanel.h"
#include "support/TextCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Config_LocaleText::lang;

using testsupport::shownText;

// "HH:MM:SS" or "MM:SS" as seconds; nothing for any other text.
std::optional<int> countdownSeconds(const std::string& text) {
    int total = 0, fields = 0;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ':'); ++fields) {
        if (part.size() != 2 || part.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        total = total * 60 + std::stoi(part);
    }
    return fields == 2 || fields == 3 ? std::optional<int>(total) : std::nullopt;
}

class Level30AgreeTest : public sdltest::HarbourDesktopEnv {
protected:
    Level30AgreeTest() : HarbourDesktopEnv("velmora-level30") {}
    // The level-30 scenario, changed by the test before the stand-in serves it.
    virtual void tweak(nlohmann::json&) {}
    void adjustScenario(standin::Scenario& scenario) override {
        std::ifstream in(VELMORA_RES_DIR "/../tests/game/level30.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(text.str());
        tweak(j);
        std::string error;
        auto parsed = standin::parseScenario(j.dump(), &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        scenario = std::move(*parsed);
    }

    void openHub() {
        click(SceneSystem::currentUIAs<BaseUI>()->widget("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(15);
    }
    static engine::Node* card(ActiveGamePanel::Card which) {
        return toolkit::findWidget(ActiveGamePanel::instance()->cardNode(which), "liteBack");
    }
    static std::string defencesLeft() {
        return shownText(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Defence), "comment"));
    }
    static std::string battlesLeft() {
        GuardOilFieldPanel* field = GuardOilFieldPanel::instance();
        return field ? shownText(field->getChild("last")) + shownText(field->getChild("lastV")) : std::string();
    }
    // The oil field from the hub's card, once the busy overlay has gone.
    void openOilField() {
        engine::Node* c = card(ActiveGamePanel::Card::Defence);
        ASSERT_NE(c, nullptr);
        bringHubCardIntoView(c);
        click(c);
        ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
            << "the oil field";
        play(30);
    }
    // A countdown read every second for that many seconds, each reading no more than the last;
    // the last reading.
    int fallsEverySecond(const std::function<std::optional<int>()>& read, int seconds, const char* what) {
        std::optional<int> last = read();
        for (int s = 1; s <= seconds && last; ++s) {
            play(30);
            const std::optional<int> now = read();
            EXPECT_TRUE(now.has_value()) << what << " at " << s << " s";
            if (now) {
                EXPECT_LE(*now, *last) << what << " went up at " << s << " s";
            }
            last = now;
        }
        return last.value_or(-1);
    }
    // The oil field's fight, played out to its result screen; its experience takes the player to
    // level 31, whose level-up over the screen is closed by its button.
    void fightTheNextStage() {
        click(toolkit::findWidget<engine::Button>(GuardOilFieldPanel::instance()->getChild("startBt"), "btn"));
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        play(60);
    }
};

// One battle of two spent: the hub counts what the oil field counts, before the fight and after.
TEST_F(Level30AgreeTest, TheHubCountsTheDefencesTheOilFieldHasLeft) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openHub());
    const std::string times = lang("panel_active_game_defence_desc_2_3");
    EXPECT_EQ(defencesLeft(), lang("panel_active_game_defence_desc_3") + "2" + times);
    ASSERT_NO_FATAL_FAILURE(openOilField());
    EXPECT_EQ(battlesLeft(), lang("panel_oilfiled_battle_ui_txt_2") + " 2/2");
    shot("1-oil-field.png");

    ASSERT_NO_FATAL_FAILURE(fightTheNextStage());
    click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && ActiveGamePanel::instance() != nullptr &&
                                      !LoadingFrame::overlay(); }))
        << "the oil field again, over the hub";
    play(30);
    EXPECT_EQ(battlesLeft(), lang("panel_oilfiled_battle_ui_txt_2") + " 1/2");
    click(GuardOilFieldPanel::instance()->getChild("close"));
    ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() == nullptr; }));
    play(10);
    EXPECT_EQ(defencesLeft(), lang("panel_active_game_defence_desc_3") + "1" + times);
    shot("2-hub-after.png");
}

// The oil field promises the next stage's gold; the won fight pays that gold, and a stage with a
// chest puts the chest's goods in the Rewards box.
class Level30StageRewardTest : public Level30AgreeTest, public ::testing::WithParamInterface<int> {
protected:
    void tweak(nlohmann::json& j) override { j["guard"] = {{"curstage", GetParam() - 1}, {"maxstage", GetParam() - 1}}; }
};

TEST_P(Level30StageRewardTest, TheWonFightPaysWhatTheOilFieldPromised) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    const std::string promised = shownText(GuardOilFieldPanel::instance()->getChild("money"));
    EXPECT_EQ(promised, GetParam() == 1 ? "600" : "1000");
    ASSERT_NO_FATAL_FAILURE(fightTheNextStage());
    BattleOverWinPanel* won = BattleOverWinPanel::instance();
    EXPECT_EQ(shownText(won->getChild("txt_gold")), promised);
    // The Rewards box: the chest's drops, its gold among them (the stage's own gold is the line
    // above).
    std::vector<std::string> goods;
    for (engine::Node* grid = won->getChild("item1Container"); grid;) {
        engine::Node* content = grid->getChildByName("content");
        if (!content) break;
        for (const auto& cell : content->children())
            goods.push_back(shownText(toolkit::findWidget(cell.get(), "txt_name")) + " x" +
                            shownText(toolkit::findWidget(cell.get(), "txt_num")));
        break;
    }
    if (GetParam() == 1) {
        EXPECT_TRUE(goods.empty());
    } else {
        ASSERT_NE(ItemDataLib::getItemById(1301), nullptr);
        ASSERT_NE(VirtualDataLib::getDataById(27), nullptr);
        EXPECT_EQ(goods, (std::vector<std::string>{lang("panel_reward_txt_comment_1") + " x5000",
                                                   ItemDataLib::getItemById(1301)->name + " x3",
                                                   VirtualDataLib::getDataById(27)->name + " x10"}));
    }
    shot("3-won-stage-" + std::to_string(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Stages, Level30StageRewardTest, ::testing::Values(1, 5),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// On the port map the battle's end comes nearer by every second that passes: the countdown never
// goes up, across the state refreshes and the heartbeats; nor does the scouting bought there.
TEST_F(Level30AgreeTest, TheCampBattlesEndCountdownFallsWithTheTime) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_TRUE(playUntil([ui] {
        engine::Node* b = ui->widget("topLeft", "btn_pacific");
        return b && b->isVisibleInTree();
    }, 30 * 10)) << "the harbour's camp battle button";
    play(5);
    click(ui->widget("topLeft", "btn_pacific/btn"));
    ASSERT_TRUE(playUntil([] { return CampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, 30 * 10))
        << "the port map";
    auto left = [] { return countdownSeconds(shownText(CampBattleUI::getInstance()->widget("leftTimePanel", "txt_leftTime"))); };
    ASSERT_TRUE(playUntil([&] { return left().value_or(0) > 0; }, 30 * 5)) << "the end countdown";
    const int first = *left();
    // Seventy seconds: seven state refreshes and two heartbeats.
    EXPECT_NEAR(first - fallsEverySecond(left, 70, "the end countdown"), 70, 2);
    shot("4-camp-countdown.png");

    // Scouting bought now runs its two minutes from now, across the refreshes too.
    engine::Node* detect = CampBattleUI::getInstance()->widget("optPanel", "btn_detect");
    click(toolkit::findWidget(detect, "btn"));
    auto scouting = [detect]() -> std::optional<int> {
        const std::string text = shownText(toolkit::findWidget(detect, "txt_desc"));
        const std::string unit = lang("ui_campbattle_detectTimeDesc", "");
        if (text.size() <= unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0) return std::nullopt;
        return Convert::intOr(text.substr(0, text.size() - unit.size()), -1);
    };
    ASSERT_TRUE(playUntil([&] { return scouting().has_value(); }, 30 * 5)) << "the scouting countdown";
    EXPECT_NEAR(*scouting(), 120, 2);
    EXPECT_NEAR(fallsEverySecond(scouting, 25, "the scouting"), 95, 2);
}

// The arena's own row counts down to 22:00, when its note says the reward is paid: opened again a
// minute later, it shows a minute less.
TEST_F(Level30AgreeTest, TheArenasRewardCountdownFallsWithTheTime) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openHub());
    auto openArena = [this] {
        click(card(ActiveGamePanel::Card::Arena));
        ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr && ArenaPanel::GetPanel()->list(); }))
            << "the arena";
        play(30);
    };
    auto countdown = []() -> std::optional<int> {
        for (const auto& d : ArenaPanel::GetPanel()->list()->getDisplayItems()) {
            if (!d.item) continue;
            engine::Node* note = toolkit::findWidget(d.item->view().get(), "comment_panel");
            if (note && note->isVisible()) return countdownSeconds(shownText(toolkit::findWidget(note, "comment_2")));
        }
        return std::nullopt;
    };
    ASSERT_NO_FATAL_FAILURE(openArena());
    EXPECT_EQ(shownText(ArenaPanel::GetPanel()->getChild("comment_til")), lang("panel_arena_txt_comment_til"));
    const std::optional<int> before = countdown();
    ASSERT_TRUE(before.has_value()) << "the own row's countdown";
    EXPECT_NEAR(*before, 2 * 3600, 60) << "20:00 on the server's clock, two hours before 22:00";
    click(ArenaPanel::GetPanel()->getChild("clise"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() == nullptr; }));
    play(30 * 70);
    ASSERT_NO_FATAL_FAILURE(openArena());
    const std::optional<int> after = countdown();
    ASSERT_TRUE(after.has_value()) << "the own row's countdown";
    EXPECT_NEAR(*before - *after, 71, 3) << "a minute and more later";
    shot("5-arena-again.png");
}

// Yorick's arena row, challenged: the fleet that meets the player at the fight's opening is the
// one his row shows, ship by ship, the right-hand title tells that fleet's own speed, the "VS"
// between the titles reads "VS", and every ship's bar stands filled to its share; the won fight's
// replay opens on the same fleets.
TEST_F(Level30AgreeTest, AnArenaFoeFightsWithTheFleetItsRowShows) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    engine::Node* row = arenaRow("2000011300");
    ASSERT_NE(row, nullptr) << "Yorick's row";
    std::vector<std::string> shown;
    for (const char* slot : {"ship_panel_1", "ship_panel_2", "ship_panel_3"})
        if (engine::Node* panel = toolkit::findWidget(row, slot); panel && panel->isVisible())
            shown.push_back(shownText(toolkit::findWidget(panel, "ship_name")));
    ASSERT_FALSE(shown.empty());
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        if (!hud || !hud->root()->getChild("txt_round")->isVisible()) return false;
        for (const auto& [id, title] : BattleScene::state().titlesById)
            if (title->container()->opacity() < 255 || title->progress()->numberOfRunningActions() > 0) return false;
        return true;
    })) << "the fight's opening";
    const sdltest::Picture opening = shot("7-arena-opening.png");

    auto& scene = BattleScene::state();
    std::vector<std::string> fought;
    int speed = 0;
    for (const auto& unit : scene.rightUnits) {
        const std::string& name = unit->optData()->baseData ? unit->optData()->baseData->name : std::string();
        fought.push_back(name);
        const auto* ship = ShipDataLib::getShipDataById(unit->optData()->serverData.shipid());
        EXPECT_NE(ship, nullptr) << "a ship of the ship table: Yorick is a player";
        speed += ship ? ship->spd : 0;
        EXPECT_EQ(scene.titlesById.at(unit->optData()->id())->nameLabel()->string(),
                  fought.size() == 1 ? lang("ui_main_battleCaptainTile", name) : name);
    }
    EXPECT_EQ(fought, shown) << "the ships of Yorick's row";
    engine::Node* right = engine::Director::instance().runningScene()->findChild("speedTitleRight");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(shownText(toolkit::findWidget(right, "txt_name")), "Yorick");
    EXPECT_EQ(shownText(toolkit::findWidget(right, "txt_speed")), lang("ui_mainBattle_speedTitle", speed));

    auto& window = dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend());
    engine::Node* vs = engine::Director::instance().runningScene()->findChild("VS");
    ASSERT_TRUE(vs && !vs->children().empty()) << "the VS emblem";
    EXPECT_EQ(window.placeholderText(*vs->children().front()), "VS");

    ASSERT_EQ(scene.titlesById.size(), scene.leftUnits.size() + scene.rightUnits.size());
    for (const auto& [id, title] : scene.titlesById) {
        engine::ProgressBar* bar = title->progress();
        EXPECT_EQ(bar->percentage(), 100) << id;
        EXPECT_NEAR(sdltest::plainFillShare(opening, *bar), 1.0, 2.0 / bar->contentSize().width) << id;
    }

    // The won fight's replay opens on the same two fleets.
    ASSERT_TRUE(playUntil([] { return BattleOverPvpWinPanel::instance() != nullptr; })) << "the won screen";
    play(60);
    const std::weak_ptr<engine::Node> fight = SceneSystem::currentScene()->container();
    click(toolkit::findWidget<engine::Button>(BattleOverPvpWinPanel::instance()->getChild("btn_replay"), "btn_blue"));
    ASSERT_TRUE(playUntil([fight] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        return fight.expired() && BattleScene::current() && hud && hud->root()->getChild("txt_round")->isVisible();
    })) << "the replay's opening";
    EXPECT_TRUE(BattleSystem::flags().replay_flag);
    shot("8-arena-replay-opening.png");
    right = engine::Director::instance().runningScene()->findChild("speedTitleRight");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(shownText(toolkit::findWidget(right, "txt_name")), "Yorick");
    EXPECT_EQ(shownText(toolkit::findWidget(right, "txt_speed")), lang("ui_mainBattle_speedTitle", speed));
    // The faster fleet's speed mark, beside its name and speed, draws as its tile without
    // initials; the HUD's replay mark reads its word.
    engine::Node* speedMark = engine::Director::instance().runningScene()->findChild("speedMark");
    engine::Node* replayMark = SceneSystem::currentUIAs<BattleUI>()->root()->getChild("replay");
    for (const auto& [mark, text] : {std::pair{speedMark, ""}, std::pair{replayMark, "Replay"}}) {
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisibleInTree()) << mark->name();
        EXPECT_TRUE(engine::Director::instance().drawnRect(*mark).has_value()) << mark->name();
        EXPECT_EQ(window.placeholderText(*mark), text) << mark->name();
    }
}

// A foe of eight ships: the opening's fleet titles, drawn at the top, leave the names of the ships
// under them readable, those of the rear slots 5 to 8 included.
class Level30FullFleetTest : public Level30AgreeTest {
protected:
    void tweak(nlohmann::json& j) override {
        nlohmann::json ships = nlohmann::json::array();
        const int kinds[] = {1001, 1100, 10101, 40700, 30400, 20505, 10100, 40800};
        for (int i = 0; i < 8; ++i)
            ships.push_back({{"id", "y" + std::to_string(i + 1)}, {"shipid", kinds[i]}, {"level", 28}, {"name", ""}});
        j["lineup"]["others"]["2000011300"]["ships"] = ships;
    }
};

TEST_F(Level30FullFleetTest, TheOpeningsTitlesLeaveTheRearShipsNamesUncovered) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    engine::Node* row = arenaRow("2000011300");
    ASSERT_NE(row, nullptr) << "Yorick's row";
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        if (!hud || !hud->root()->getChild("txt_round")->isVisible()) return false;
        for (const auto& [id, title] : BattleScene::state().titlesById)
            if (title->container()->opacity() < 255) return false;
        return true;
    })) << "the fight's opening";
    shot("9-eight-ships-opening.png");
    auto& scene = BattleScene::state();
    ASSERT_EQ(scene.rightUnits.size(), 8u);
    engine::Node* titles = engine::Director::instance().runningScene()->findChild("speedTitleRight");
    ASSERT_NE(titles, nullptr);
    const auto& d = engine::Director::instance();
    std::vector<engine::Node*> drawnOver;  // what the fleet's title draws: its plate and labels
    std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
        if (d.drawnRect(*n)) drawnOver.push_back(n);
        for (const auto& c : n->children()) collect(c.get());
    };
    collect(titles);
    ASSERT_FALSE(drawnOver.empty());
    for (const auto& unit : scene.rightUnits) {
        engine::Node* name = scene.titlesById.at(unit->optData()->id())->nameLabel();
        const std::optional<engine::Rect> box = d.drawnRect(*name);
        ASSERT_TRUE(box.has_value()) << "slot " << unit->optData()->pos;
        for (engine::Node* part : drawnOver) {
            const engine::Rect r = *d.drawnRect(*part);
            const bool overlap = std::min(r.maxX(), box->maxX()) - std::max(r.minX(), box->minX()) > 0.5f &&
                                 std::min(r.maxY(), box->maxY()) - std::max(r.minY(), box->minY()) > 0.5f;
            EXPECT_FALSE(overlap) << "slot " << unit->optData()->pos << " \"" << shownText(name) << "\" under the title's "
                                  << part->name();
        }
    }
}

// A friend's fleet, viewed from the friend's card, is on the line-up screen.
TEST_F(Level30AgreeTest, AFriendsFleetShowsOnTheLineUp) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    if (!ui->widget("bottomRight", "sys_btn/friends_btn/btn")->isVisibleInTree()) {
        click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
        play(30);
    }
    click(ui->widget("bottomRight", "sys_btn/friends_btn/btn"));
    ListItem* row = nullptr;
    ASSERT_TRUE(playUntil([&row] {
        row = nullptr;
        List* list = FriendsPanel::instance() ? FriendsPanel::instance()->list(1) : nullptr;
        if (list)
            for (const auto& d : list->getDisplayItems())
                if (d.item && shownText(toolkit::findWidget(d.item->view().get(), "name")) == "Isolde Marr") row = d.item;
        return row != nullptr;
    })) << "the friend";
    play(15);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "refuseBt"), "btn"));
    ASSERT_TRUE(playUntil([] { return FriendsShowBoxPanel::instance() != nullptr; })) << "the friend's card";
    play(10);
    click(toolkit::findWidget<engine::Button>(FriendsShowBoxPanel::instance()->getChild("btn_2"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr && !LoadingFrame::overlay(); })) << "the fleet";
    play(30);
    MarinePanel& view = *MarinePanel::instance();
    ASSERT_TRUE(view.viewed());
    ASSERT_EQ(view.cards().size(), 2u) << "her two ships";
    for (int slot : {1, 2}) {
        const int shipid = slot == 1 ? 10101 : 40700;
        ASSERT_NE(ShipDataLib::getShipDataById(shipid), nullptr);
        EXPECT_NE(shownText(toolkit::findWidget(view.cardOf(slot), "ship_name")).find(ShipDataLib::getShipDataById(shipid)->name),
                  std::string::npos)
            << slot;
    }
    EXPECT_NE(view.slotEntry(2), nullptr);
    EXPECT_EQ(view.slotEntry(3), nullptr);
    shot("6-friends-fleet.png");
}

}  // namespace
