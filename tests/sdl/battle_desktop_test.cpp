// A stage fight as a player watches it on the desktop: the whole client in a real window at its
// default size (1136x640, software renderer on a private X server) against the in-process
// stand-in of the sample scenario, with a line-up of the scenario's own. Mouse clicks take the
// player from the harbour to the first stage's fight button; the saved frames of the battle's
// start and of the middle of the fight are read as the player reads them: the fleet names whole,
// every ship's name drawn and uncovered, every hit-point bar filled to the share it shows, and
// the ships on the field those of the line-up.

#include "HarbourDesktopEnv.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "battle/NpcDataLib.h"
#include "battle/ViewUnit.h"
#include "battle/ViewUnitTitle.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "frame/Config_LocaleText.h"
#include "player/ItemDataLib.h"
#include "support/TextCheck.h"
#include "ships/ShipDataLib.h"
#include "toolkit/List.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using sdltest::Picture;

// The line-up: three of the sample's ships, the second position left empty, the flagship third.
constexpr const char* kLineup[] = {"503", "0", "501", "502"};

class BattleDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    BattleDesktopTest() : HarbourDesktopEnv("velmora-battle-desktop") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.raw["ships"]["fleet"] = kLineup;
        scenario.raw["ships"]["captain"] = "501";
    }

    // The first node of that name in the running scene, depth first; null when none.
    static engine::Node* named(std::string_view name) { return engine::Director::instance().runningScene()->findChild(name); }

    // From the harbour to the first stage's fight button, clicked: the campaign map, the first
    // campaign (its opening talk clicked through) and its stage list.
    void fightFirstStage() {
        ASSERT_NO_FATAL_FAILURE(openFirstCampaign());
        ListItem* card = MainWorldStageSelectNormalPanel::shown()->list()->getItemAt(2);
        ASSERT_NE(card, nullptr);
        auto* front = toolkit::findWidget(card->view().get(), "liteFront");
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight"));
        ASSERT_TRUE(playUntil([] { return BattleScene::current() != nullptr; })) << "the battle";
    }

    static bool under(const engine::Node* n, const engine::Node* ancestor) {
        for (const engine::Node* p = n ? n->parent() : nullptr; p; p = p->parent())
            if (p == ancestor) return true;
        return false;
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > 0.5f &&
               std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > 0.5f;
    }
    // Shells, numbers and splashes of the effect layers pass over the ships by design.
    static bool effect(const engine::Node* n) {
        for (const engine::Node* p = n; p; p = p->parent())
            if (p->name() == "battleEffTopLayer" || p->name() == "baseEffTopLayer") return true;
        return false;
    }
    // Why the widget is not whole on the screen ("" when it is): nothing of it drawn, drawn off the
    // window, or something drawn after it over it (its own parts apart, passing effects while
    // `effectsPass`, and the `passing` word the fight raises over a ship).
    static std::string notWhole(engine::Node* widget, bool effectsPass = true, const engine::Node* passing = nullptr) {
        const auto drawn = drawnInOrder();
        auto self = std::find_if(drawn.begin(), drawn.end(), [widget](const auto& e) { return e.first == widget; });
        if (self == drawn.end()) return "not drawn";
        const engine::Rect box = self->second;
        if (box.minX() < 0 || box.minY() < 0 || box.maxX() > 1136 || box.maxY() > 640) return "off the window";
        for (auto it = self + 1; it != drawn.end(); ++it)
            if (!under(it->first, widget) && !(effectsPass && effect(it->first)) && it->first != passing &&
                overlap(box, it->second))
                return fmt::format("covered by \"{}\" at ({:.0f},{:.0f} {:.0f}x{:.0f})", it->first->name(), it->second.origin.x,
                                   it->second.origin.y, it->second.size.width, it->second.size.height);
        return "";
    }
    // What a shot or an animation drew over the widget in the last frame ("" for nothing): the
    // effect layers' pictures, the hit's damage number apart, which the fight raises over its
    // target's title.
    static std::string shotOver(engine::Node* widget) {
        const auto drawn = drawnInOrder();
        const auto self = std::find_if(drawn.begin(), drawn.end(), [widget](const auto& e) { return e.first == widget; });
        if (self == drawn.end()) return "";
        for (auto it = self + 1; it != drawn.end(); ++it) {
            if (!effect(it->first) || !overlap(self->second, it->second)) continue;
            bool number = false;
            for (const engine::Node* p = it->first; p && !number; p = p->parent()) number = p->name() == "damageNumber";
            if (!number) return fmt::format("\"{}\" at ({:.0f},{:.0f})", it->first->name(), it->second.origin.x, it->second.origin.y);
        }
        return "";
    }
    // Whether an effect is passing over the widget in the last frame.
    static bool effectOver(engine::Node* widget) {
        const auto drawn = drawnInOrder();
        const auto self = std::find_if(drawn.begin(), drawn.end(), [widget](const auto& e) { return e.first == widget; });
        return self != drawn.end() && std::any_of(self + 1, drawn.end(), [&self](const auto& e) {
                   return effect(e.first) && overlap(self->second, e.second);
               });
    }
    // The opacity the node is drawn with.
    static int shownOpacity(const engine::Node* n) {
        int o = n->opacity();
        for (const engine::Node* p = n->parent(); p && p->isCascadeOpacityEnabled(); p = p->parent()) o = o * p->opacity() / 255;
        return o;
    }
    // What the ships drew under the widget that hides it: a placeholder picture (a plate with its
    // caption) or anything opaque; "" when the ships stand under it see-through.
    static std::string shipsUnder(engine::Node* widget) {
        const auto drawn = drawnInOrder();
        const auto self = std::find_if(drawn.begin(), drawn.end(), [widget](const auto& e) { return e.first == widget; });
        if (self == drawn.end()) return "not drawn";
        std::string out;
        for (auto it = drawn.begin(); it != self; ++it) {
            if (!under(it->first, BattleScene::layer(BattleScene::LAYER_TYPE_SHIP)) || !overlap(self->second, it->second)) continue;
            const auto* sprite = dynamic_cast<const engine::Sprite*>(it->first);
            if ((sprite && sprite->isPlaceholder()) || shownOpacity(it->first) >= 200)
                out += fmt::format("{}\"{}\" at opacity {}", out.empty() ? "" : ", ", it->first->name(), shownOpacity(it->first));
        }
        return out;
    }
    // Every afloat ship's title: its name and bar drawn whole over ships that let them read, and
    // the bar filled to the share it shows. With `effectsPass`, shells passing over a title in
    // this frame excuse it; without, nothing may stand over any title but the `passing` word.
    void checkTitles(const Picture& pic, const char* moment, bool effectsPass = true, const engine::Node* passing = nullptr) {
        const std::optional<engine::Rect> word =
            passing ? engine::Director::instance().drawnRect(*passing) : std::optional<engine::Rect>();
        int barsRead = 0;
        for (const auto& [id, title] : BattleScene::state().titlesById) {
            if (!title->container()->isVisible()) continue;  // sunk
            SCOPED_TRACE(fmt::format("{}: ship {} \"{}\"", moment, id, title->nameLabel()->string()));
            EXPECT_EQ(notWhole(title->nameLabel(), effectsPass, passing), "");
            EXPECT_EQ(shipsUnder(title->nameLabel()), "");
            engine::ProgressBar* bar = title->progress();
            EXPECT_EQ(notWhole(bar, effectsPass, passing), "");
            EXPECT_EQ(shipsUnder(bar), "");
            if (effectsPass && effectOver(bar)) continue;
            if (const auto box = engine::Director::instance().drawnRect(*bar); word && box && overlap(*word, *box)) continue;
            ++barsRead;
            EXPECT_NEAR(sdltest::plainFillShare(pic, *bar), bar->percentage() / 100.0, 2.0 / bar->contentSize().width)
                << bar->percentage() << " %";
        }
        EXPECT_GE(barsRead, 4) << moment;
    }
    static std::string shipName(int shipid) { return ShipDataLib::getShipDataById(shipid)->name; }
};

TEST_F(BattleDesktopTest, TheBattleFightsWithTheLineUpAndEveryNameAndBarReads) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());

    // The start: the opening over, the fleets' titles at the top, every bar filled to its ship.
    auto& scene = BattleScene::state();
    ASSERT_TRUE(playUntil([&scene] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        if (!hud || !hud->root()->getChild("txt_round")->isVisible() || scene.titlesById.empty()) return false;
        for (const auto& [id, title] : scene.titlesById)
            if (title->progress()->percentage() < 100 || title->container()->opacity() < 255) return false;
        return true;
    })) << "the opening";
    const Picture start = shot("1-start.png");
    EXPECT_EQ(sdltest::clearedSamples(start, 1136, 640), 0);

    // The left fleet is the line-up: its ships at the slots of their positions, named by class.
    std::vector<std::string> ids, titles;
    std::vector<int> slots;
    for (const auto& unit : scene.leftUnits) {
        ids.push_back(unit->optData()->id());
        slots.push_back(unit->optData()->pos);
        EXPECT_EQ(unit->point(), BattleScene::slotPoint(true, unit->optData()->pos));
        titles.push_back(scene.titlesById.at(unit->optData()->id())->nameLabel()->string());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"503", "501", "502"}));
    EXPECT_EQ(slots, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(titles, (std::vector<std::string>{shipName(40700),
                                                Config_LocaleText::lang("ui_main_battleCaptainTile", shipName(20505)),
                                                shipName(10101)}));

    // The right fleet is the stage's own, of the NPC ships its table row names (two raiders for
    // the first stage), and its title tells their speed.
    std::vector<std::string> foes;
    int foeSpeed = 0;
    for (const auto& unit : scene.rightUnits) {
        foes.push_back(scene.titlesById.at(unit->optData()->id())->nameLabel()->string());
        foeSpeed += unit->optData()->serverData.speed();
    }
    const std::string raider = NpcDataLib::getDataById(5001)->name;
    EXPECT_EQ(foes, (std::vector<std::string>{Config_LocaleText::lang("ui_main_battleCaptainTile", raider), raider}));
    EXPECT_EQ(foeSpeed, 2 * NpcDataLib::getDataById(5001)->spd);
    EXPECT_EQ(toolkit::findWidget<engine::Label>(named("speedTitleRight"), "txt_speed")->string(),
              Config_LocaleText::lang("ui_mainBattle_speedTitle", foeSpeed));

    // Both fleet names whole over the field, the round counter under them.
    for (const char* side : {"speedTitleLeft", "speedTitleRight"}) {
        auto* name = toolkit::findWidget<engine::Label>(named(side), "txt_name");
        ASSERT_NE(name, nullptr) << side;
        EXPECT_FALSE(name->string().empty()) << side;
        EXPECT_EQ(notWhole(name), "") << side << " \"" << name->string() << "\"";
    }
    EXPECT_EQ(toolkit::findWidget<engine::Label>(named("speedTitleLeft"), "txt_name")->string(), "Captain Ardent");
    // The mark of the faster fleet stands on its title, inside the window.
    ASSERT_NE(named("speedMark"), nullptr);
    EXPECT_EQ(notWhole(named("speedMark")), "");
    checkTitles(start, "start");

    // The middle of the fight: the first salvo has struck the enemy flagship to 70 %.
    ViewUnitTitle* flagship = scene.titlesById.at("e1").get();
    ASSERT_TRUE(playUntil([flagship] { return flagship->progress()->percentage() == 70 && !named("damageNumber"); }))
        << "the first hit";
    const Picture mid = shot("2-mid-fight.png");
    EXPECT_EQ(sdltest::clearedSamples(mid, 1136, 640), 0);
    EXPECT_NEAR(sdltest::plainFillShare(mid, *flagship->progress()), 0.70, 2.0 / flagship->progress()->contentSize().width);
    checkTitles(mid, "mid-fight");

    // The third round's torpedo misses the flagship: its bar stays full and the miss mark reads
    // its word over the ship, at the mark's largest and while it holds. The word passes over the
    // titles there as a hit's number does; nothing else the miss shows stands over a name or a bar.
    ASSERT_TRUE(playUntil([] { return named("missMark") != nullptr; })) << "the miss";
    play(4);
    engine::Node* mark = named("missMark");
    const ViewUnit& target = *scene.unitsById.at("501");
    const engine::Vec2 over = target.container()->parent()->convertToWorldSpace(target.position() + engine::Vec2{0, 25});
    for (const char* moment : {"3-miss", "4-miss-held"}) {
        const Picture pic = shot(std::string(moment) + ".png");
        ASSERT_EQ(named("missMark"), mark) << moment << ": still held";
        EXPECT_EQ(reads(mark), "Miss") << moment;
        const std::optional<engine::Rect> box = engine::Director::instance().drawnRect(*mark);
        ASSERT_TRUE(box.has_value()) << moment;
        EXPECT_TRUE(box->containsPoint(over)) << moment << ": over the ship missed";
        checkTitles(pic, moment, false, mark);
        play(10);
    }
    EXPECT_EQ(scene.titlesById.at("501")->progress()->percentage(), 100);
}

// The first stage's fight played frame by frame: while its shots fly (shells, the torpedo, the
// carrier's aircraft and their take-off), none of them, drawn without art, stands over a ship's
// name or bar; the damage number of a hit pops up over its target as the fight places it.
TEST_F(BattleDesktopTest, NoShotOrAnimationStandsOverANameOrABarMidFight) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());
    auto& scene = BattleScene::state();
    int inFlight = 0;
    std::string covered;
    ASSERT_TRUE(playUntil([&] {
        if (!scene.liveBullets.empty()) {
            ++inFlight;
            for (const auto& [id, title] : scene.titlesById) {
                if (!title->container()->isVisible() || !covered.empty()) continue;
                for (engine::Node* part : {static_cast<engine::Node*>(title->nameLabel()), static_cast<engine::Node*>(title->progress())})
                    if (const std::string what = shotOver(part); !what.empty() && covered.empty())
                        covered = fmt::format("{} of ship {} under {} ({} frames into the shots)", part->name(), id, what, inFlight);
            }
            if (inFlight == 3) shot("shells.png");
        }
        return BattleOverWinPanel::instance() != nullptr;
    })) << "the won screen";
    EXPECT_GT(inFlight, 10) << "shots flew";
    EXPECT_EQ(covered, "");
}

// The won screen's first star grows in from three times its size, over the gold line. Drawn
// without art it reads as a star at that size too, and lays no plate over what lies under it: the
// corners of its box show what they showed the frame before it appeared.
TEST_F(BattleDesktopTest, AStarGrowingInOnTheWonScreenIsAStarAndCoversNothing) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    auto* star = BattleOverWinPanel::instance()->getChild<engine::Sprite>("star1");
    ASSERT_NE(star, nullptr);
    Picture before, grown = shot("0.png");
    for (int frame = 1; frame < 60 && !star->isVisible(); ++frame) {
        before = std::move(grown);
        grown = shot(fmt::format("{}.png", frame));
    }
    ASSERT_TRUE(star->isVisible()) << "the first star";
    const std::optional<engine::Rect> box = engine::Director::instance().drawnRect(*star);
    ASSERT_TRUE(box.has_value());
    EXPECT_GT(box->size.width, 150) << "caught growing in";
    EXPECT_EQ(reads(star), "\xE2\x98\x85");
    const float left = box->minX() + box->size.width * 0.06f, right = box->maxX() - box->size.width * 0.06f;
    const float top = box->minY() + box->size.height * 0.06f, bottom = box->maxY() - box->size.height * 0.06f;
    for (const engine::Vec2 corner : {engine::Vec2{left, top}, {right, top}, {left, bottom}, {right, bottom}})
        EXPECT_TRUE(sdltest::near(grown.at(corner), before.at(corner), 12))
            << "at (" << corner.x << "," << corner.y << "): " << grown.at(corner) << " over " << before.at(corner);
}

// A stage won with gold, diamonds and research points among its drops: each has its cell in the
// Rewards box, in the reply's order, with its kind's word and the amount won.
class BattleDropsDesktopTest : public BattleDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        BattleDesktopTest::adjustScenario(scenario);
        scenario.raw["battle"]["drops"] = nlohmann::json::array(
            {{{"type", 3}, {"id", 0}, {"count", 600}}, {{"type", 1}, {"id", 1076}, {"count", 1}},
             {{"type", 4}, {"id", 0}, {"count", 20}}, {{"type", 5}, {"id", 0}, {"count", 15}}});
    }
};

TEST_F(BattleDropsDesktopTest, GoldDiamondsAndResearchPointsHaveTheirCellsInTheRewards) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(fightFirstStage());
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    play(30);
    shot("rewards.png");
    engine::Node* grid = BattleOverWinPanel::instance()->getChild("item1Container");
    ASSERT_NE(grid, nullptr);
    engine::Node* content = grid->getChildByName("content");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> cells;
    for (const auto& cell : content->children()) {
        const std::string name = testsupport::shownText(toolkit::findWidget(cell.get(), "txt_name"));
        cells.push_back(name + " x" + testsupport::shownText(toolkit::findWidget(cell.get(), "txt_num")));
        // The first row is in view; the box is dragged for the next.
        if (cells.size() <= 3) {
            EXPECT_EQ(notWhole(toolkit::findWidget(cell.get(), "txt_name")), "") << name;
        }
    }
    using Config_LocaleText::lang;
    EXPECT_EQ(cells, (std::vector<std::string>{lang("panel_reward_txt_comment_1") + " x600",
                                               ItemDataLib::getItemById(1076)->name + " x1",
                                               lang("panel_reward_txt_comment_2") + " x20",
                                               lang("panel_reward_txt_comment_3") + " x15"}));
    // The gold's picture is the kind's own.
    engine::Node* image = toolkit::findWidget(content->children().front().get(), "image");
    ASSERT_NE(image, nullptr);
    bool coin = false;
    for (const auto& child : image->children())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()); sprite && sprite->spriteFrame())
            coin = coin || sprite->spriteFrame()->name.find("jinbi") != std::string::npos;
    EXPECT_TRUE(coin);
}

}  // namespace
