// The shipped newcomer scenario (tools/standin/scenarios/newcomer.json) played from its own start
// to the tutorial's last step in a real window against the in-process stand-in: the prologue, then
// every state of the main line, each highlighted widget clicked where it is drawn, every dialogue
// clicked through. The stand-in pays each fight the experience of the scenario, so the level-ups
// come where the script expects them, and from level 6 on one a fight: the level branches of levels
// 8 to 14 run while the main line waits for level 15, those of levels 17 to 19 after its end. The
// frames saved show the line-up with its third slot open, each level-up popup, each branch's first
// and last step and the harbour at the end of the main line.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "battle/BattleScene.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/StageCountSystem.h"
#include "engine/Director.h"
#include "frame/Toasts.h"
#include "harbour/BuildingOptData.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/SupplyPanel.h"
#include "lineup/MarinePanel.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopType3Panel.h"
#include "support/CampaignStages.h"
#include "support/StandinEnv.h"
#include "support/TapCheck.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/LateMainLineSteps.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"
#include "welfare/ActivityPanel.h"
#include "guild/GuildJoinPanel.h"
#include "arena/PlunderFightPanel.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderPopups.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "welfare/ActivityShowPanel.h"

#include "shipgrowth.pb.h"
#include "tutorial.pb.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace tm = TutorialManager;
using testsupport::campaignInProgress;
using testsupport::stageWithAttempts;

std::string boxText(const engine::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.minX()) + ", " + n(r.minY()) + ", " + n(r.size.width) + "x" + n(r.size.height) + ")";
}

// The hole a step cuts over its widget as drawn: the widget's own size unless the step fixes one
// (a zero keeps the widget's), centred on it but for the step's fixed shift.
struct Hole {
    float width = 0, height = 0;
    engine::Vec2 shift{};
};
constexpr Hole kOwnHole{};
constexpr Hole kHudButtonHole{0, 0, {0, 5}};     // the line-up and welfare buttons: 5 up
constexpr Hole kCampaignHole{0, 0, {-5, 5}};     // 5 up and 5 left
constexpr Hole kShopHole{80, 0, {2, 5}};         // 5 up, 2 right, 10 narrower than its 90
constexpr Hole kSupplyHole{0, 0, {10, -5}};      // the building menu's supply: 5 down, 10 right
constexpr Hole kIconHole{110, 85};               // a campaign icon
constexpr Hole kBackHole{90, 40};                // back buttons
constexpr Hole kMiddleHole{0, 295};              // the line-up's card in view
constexpr Hole kCardAt300Hole{0, 295, {0, 3}};   // the same, its centre at y 300.95
constexpr Hole kStageCloseHole{70, 70};          // the stage list's close
constexpr Hole kArenaCloseHole{50, 50};
constexpr Hole kPieceHole{100, 100};             // a plunder piece's slot

class NewcomerTutorialDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    NewcomerTutorialDesktopTest() : HarbourDesktopEnv("velmora-newcomer-tutorial") {}
    void adjustScenario(standin::Scenario& scenario) override { asNewcomer(scenario); }

    void SetUp() override {
        HarbourDesktopEnv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        m_checkpoints = testsupport::recordRequests<DceGuideStep>(*m_game, ID_DceGuideStep);
        m_game->watch(ID_DseUpgradeSkill, [this](standin::Connection&, const google::protobuf::Message& sent) {
            if (const auto* reply = dynamic_cast<const DseUpgradeSkill*>(&sent)) m_skillResults.push_back(reply->res());
        });
    }

    static int step() { return tm::state().step; }
    static bool inHarbour() { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>() != nullptr; }
    // The checkpoints the server was sent, in order.
    std::vector<int> checkpoints() const {
        std::vector<int> out;
        for (const DceGuideStep& m : *m_checkpoints) out.push_back(m.guidestep());
        return out;
    }
    bool sent(int checkpoint) const {
        const std::vector<int> all = checkpoints();
        return std::find(all.begin(), all.end(), checkpoint) != all.end();
    }
    static int ownedShipLevel(const std::string& id) {
        for (const auto& ship : ShipOptData::getShipList())
            if (ship->serverData.id() == id) return ship->serverData.level();
        return 0;
    }

    void clickAt(engine::Vec2 at) {
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, at);
        play(2);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, at);
        play(2);
    }
    // The step's dialogue clicked through, a click a page in the middle of the screen; each page's
    // words within the talk box.
    void readDialogue() {
        const engine::Size size = engine::Director::instance().visibleSize();
        for (int page = 0; page < 5 && tm::dialogueShown(); ++page) {
            expectWordsInBox(overlayPart("panel_tutorial", tm::state().currentOverlay.get()),
                             "step " + std::to_string(step()) + " index " + std::to_string(tm::state().branch_index) +
                                 " page " + std::to_string(page + 1));
            clickAt({size.width / 2, size.height / 2});
        }
        ASSERT_FALSE(tm::dialogueShown());
    }
    // What the talk box's "text" holds is drawn within its picture.
    static void expectWordsInBox(engine::Node* box, const std::string& where) {
        ASSERT_NE(box, nullptr) << where << ": no talk box";
        const std::optional<engine::Rect> bg = testsupport::drawnBox(box->getChildByName("bg"));
        const std::optional<engine::Rect> words = testsupport::drawnBox(box->getChildByName("text"));
        ASSERT_TRUE(bg.has_value()) << where << ": the talk box is not drawn";
        if (!words) return;  // an empty page
        EXPECT_TRUE(words->minX() >= bg->minX() && words->maxX() <= bg->maxX() && words->minY() >= bg->minY() &&
                    words->maxY() <= bg->maxY())
            << where << ": the words " << boxText(*words) << " run out of the talk box " << boxText(*bg);
    }
    // The counter (the main line's state or the running branch's index) at `n` with its overlay on
    // `host`, the screen settled; a step that skips the next one has moved the counter on already.
    void awaitOn(int (*counter)(), const char* what, int n, engine::Node* (*host)(), bool skips) {
        const int at = skips ? n + 1 : n;
        ASSERT_TRUE(playUntil([counter, at] { return counter() == at && tm::state().currentOverlay != nullptr; }))
            << what << " " << n << ", at " << counter();
        ASSERT_TRUE(playUntil([] { return !LoadingFrame::overlay(); })) << what << " " << n;
        play(20);  // the screen's arrival
        ASSERT_EQ(counter(), at) << what << " " << n;
        ASSERT_NE(host(), nullptr) << what << " " << n;
        ASSERT_EQ(tm::state().currentOverlay->parent(), host()) << what << " " << n;
    }
    // Then the step's dialogue read, the overlay checked against the widget as drawn (the
    // widget itself, or `pointed` where the step points at what holds it) and the widget clicked.
    void followOn(int (*counter)(), const std::string& what, int n, engine::Node* (*host)(), engine::Node* (*widget)(),
                  bool skips, engine::Node* (*pointed)(), const Hole& hole) {
        std::string where = what + " " + std::to_string(n);
        if (what == "index") where += " of level " + std::to_string(PlayerOptData::getLevel());
        ASSERT_NO_FATAL_FAILURE(awaitOn(counter, what.c_str(), n, host, skips));
        if (tm::dialogueShown()) {
            shot(fileOf("talk-", where));
            expectTalkClear(pointed ? pointed() : widget(), where);
        }
        ASSERT_NO_FATAL_FAILURE(readDialogue());
        play(2);
        engine::Node* w = widget();
        ASSERT_NE(w, nullptr) << where;
        expectPointsAt(pointed ? pointed() : w, where, shotOf(where), hole);
        click(w);
    }
    static std::string fileOf(const std::string& prefix, const std::string& where) {
        std::string file = prefix + where + ".png";
        std::replace(file.begin(), file.end(), ' ', '-');
        return file;
    }

    // The steps whose frames are kept: a fight button of the stage list, the ship of the line-up,
    // the ship upgrade's back button and the plunder chest.
    std::string shotOf(const std::string& where) const {
        if (where == "state 11") return "stage-fight.png";
        if (where == "state 36") return "line-up-ship.png";
        if (where == "state 39") return "back-highlight.png";
        if (where == "index 10 of level 19") return "plunder-chest.png";
        return "";
    }

    // --- where the overlay is drawn --------------------------------------------------------------
    static engine::Node* overlayPart(std::string_view name, engine::Node* from) {
        if (!from) return nullptr;
        if (from->name() == name) return from;
        for (const auto& c : from->children())
            if (engine::Node* n = overlayPart(name, c.get())) return n;
        return nullptr;
    }
    static engine::Rect worldBox(engine::Node& n) {
        return n.nodeToWorldTransform().applyToRect({{0, 0}, n.contentSize()});
    }
    static bool arrowInk(sdltest::Rgb c) {
        // The drawn arrow's fill, or the glyph a picture without art would show.
        return sdltest::near(c, {255, 196, 32}, 24) || sdltest::near(c, {255, 226, 120}, 24);
    }
    // The overlay of the step shown points at `widget` as the player sees it: the hole (and the
    // frame around it) has the size of what was drawn for the widget, or the one the step fixes,
    // and stands centred on it but for the step's fixed shift; the arrow's drawn tip stands at the
    // widget's edge, on the side the arrow stands, within its extent across. Saves the frame as
    // `shotName` when one is given.
    void expectPointsAt(engine::Node* widget, const std::string& where, const std::string& shotName = "",
                        const Hole& expected = kOwnHole) {
        engine::Node* overlay = tm::state().currentOverlay.get();
        ASSERT_NE(overlay, nullptr) << where;
        // A toast (a reward's, a reply's) stands above everything for a moment: read past it.
        playUntil([] { return GlobalSystem::liveToasts().empty(); }, 30 * 5);
        const sdltest::Picture frame = shot(shotName.empty() ? fileOf("step-", where) : shotName);
        const std::optional<engine::Rect> drawn = testsupport::drawnBox(widget);
        ASSERT_TRUE(drawn.has_value()) << where << ": the widget is not drawn";
        const engine::Rect& w = *drawn;
        engine::Rect h = w;
        if (engine::Node* hole = overlayPart("guide_hole", overlay)) {
            h = worldBox(*hole);
            // A pixel or two of rounding between the layout's sizes and the drawn ones.
            constexpr float slack = 3;
            const float wide = expected.width > 0 ? expected.width : w.size.width;
            const float high = expected.height > 0 ? expected.height : w.size.height;
            EXPECT_TRUE(std::fabs(h.size.width - wide) <= slack && std::fabs(h.size.height - high) <= slack)
                << where << ": the hole " << boxText(h) << " is not " << wide << "x" << high << " over the widget "
                << boxText(w);
            const float dx = h.midX() - w.midX() - expected.shift.x, dy = h.midY() - w.midY() - expected.shift.y;
            EXPECT_TRUE(std::fabs(dx) <= slack && std::fabs(dy) <= slack)
                << where << ": the hole " << boxText(h) << " stands (" << dx << ", " << dy << ") off the widget "
                << boxText(w) << " beyond the step's shift";
        }
        engine::Node* arrow = overlayPart("guide_arrow", overlay);
        if (!arrow || !arrow->isVisible()) return;
        const engine::Rect a = worldBox(*arrow);
        // The arrow's own pixels: those the next frame draws otherwise without it (a yellow mark of
        // the screen under its box is no part of it).
        arrow->setVisible(false);
        const sdltest::Picture bare = shot("arrow-hidden.png");
        arrow->setVisible(true);
        // Unturned the arrow points left; its turn says which way it points.
        const int turn = (static_cast<int>(std::lround(arrow->rotation())) % 360 + 360) % 360;
        std::optional<engine::Vec2> tip;
        for (float y = std::floor(a.minY()) + 0.5f; y < a.maxY(); y += 1)
            for (float x = std::floor(a.minX()) + 0.5f; x < a.maxX(); x += 1) {
                if (!arrowInk(frame.at({x, y})) || sdltest::near(frame.at({x, y}), bare.at({x, y}), 8)) continue;
                const bool further = !tip || (turn == 0 && x < tip->x) || (turn == 180 && x > tip->x) ||
                                     (turn == 90 && y > tip->y) || (turn == 270 && y < tip->y);
                if (further) tip = engine::Vec2{x, y};
            }
        ASSERT_TRUE(tip.has_value()) << where << ": no arrow drawn in its box " << boxText(a);
        // How far the drawn tip lies inside the arrow's box from its end that faces the widget, how
        // far it stands off the widget's facing edge (the arrow moves 20 towards it and back, from
        // the hole's edge, which may lie beyond the widget's), and whether it lies within the
        // widget's extent across.
        float inset = 0, gap = 0, beyond = 0;
        bool across = false;
        switch (turn) {
            case 0:
                inset = tip->x - a.minX(), gap = tip->x - w.maxX(), beyond = h.maxX() - w.maxX();
                across = tip->y >= w.minY() && tip->y <= w.maxY();
                break;
            case 180:
                inset = a.maxX() - tip->x, gap = w.minX() - tip->x, beyond = w.minX() - h.minX();
                across = tip->y >= w.minY() && tip->y <= w.maxY();
                break;
            case 90:
                inset = a.maxY() - tip->y, gap = w.minY() - tip->y, beyond = w.minY() - h.minY();
                across = tip->x >= w.minX() && tip->x <= w.maxX();
                break;
            default:
                inset = tip->y - a.minY(), gap = tip->y - w.maxY(), beyond = h.maxY() - w.maxY();
                across = tip->x >= w.minX() && tip->x <= w.maxX();
                break;
        }
        EXPECT_LE(inset, 4) << where << ": the arrow's tip (" << tip->x << ", " << tip->y << ") is drawn inside its box "
                            << boxText(a) << ", not at its end";
        EXPECT_TRUE(gap >= -3 && gap <= 28 + std::max(0.f, beyond) && across)
            << where << ": the arrow's tip (" << tip->x << ", " << tip->y << ") stands " << gap << " off the widget "
            << boxText(w);
        EXPECT_TRUE(a.minX() >= 0 && a.minY() >= 0 && a.maxX() <= frame.width() && a.maxY() <= frame.height())
            << where << ": the arrow " << boxText(a) << " runs off the window";
    }
    // --- what a talk leaves in view -------------------------------------------------------------
    // How much of the one box lies under the other; boxes that meet at an edge (a pixel and a
    // half of rounding) do not overlap.
    static float overlapArea(const engine::Rect& a, const engine::Rect& b) {
        const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
        const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
        return w > 1.5f && h > 1.5f ? w * h : 0;
    }
    // The rows of the top screen a step's talk speaks of, beside the widget it points at: the
    // values an upgrade raises and what it costs, the skills, the supply's counts.
    static std::vector<std::pair<std::string, engine::Node*>> rowsNamed(const std::string& where) {
        std::vector<std::pair<std::string, engine::Node*>> rows;
        auto add = [&rows](std::initializer_list<std::string_view> path) {
            std::string name;
            for (std::string_view p : path) name += (name.empty() ? "" : "/") + std::string(p);
            rows.emplace_back(name, top(path));
        };
        if (where == "state 38" || where == "index 18 of level 10") {
            // The ship's upgrade and its remould: the level or stage, the values, the cost.
            if (where == "state 38") add({"left", "ship_lvl"});
            add({"right", "lvl"});
            for (const char* v : {"value_1", "value_2", "value_3", "value_4", "value_5", "value_6", "value_7"})
                add({"right", v});
            for (const char* item : {"item1", "item2", "item3"}) add({item});
        } else if (where == "state 55") {
            // The part's upgrade: its values, its grade and level, the gold it costs.
            for (const char* v : {"value_1", "value_2", "quality", "parts_lvl", "scince_img", "scince_point"})
                add({"right", v});
        } else if (where == "state 67") {
            // The skills, the one upgraded now and next, its proficiency and the material.
            for (const char* skill : {"normal_skill", "initiative_skill", "flagship_skill"}) add({"left", skill});
            add({"middle", "skill_now"});
            add({"middle", "skill_next"});
            add({"middle", "skill_exp"});
            add({"bottom"});
        } else if (where == "index 7 of level 9") {
            add({"middle_up"});
        } else if (where == "state 97") {
            add({"panel_right"});
            add({"btn_red"});
        }
        return rows;
    }
    // While a step's talk is read, what it speaks of stands clear of the talk's box and of the
    // speaker's portrait: every row it names wholly, and the widget pointed at wholly, or, for
    // one more than a third of the screen high (a card, a hub's entry), the most of it.
    void expectTalkClear(engine::Node* widget, const std::string& where) {
        engine::Node* overlay = tm::state().currentOverlay.get();
        ASSERT_NE(overlay, nullptr) << where;
        std::vector<std::pair<const char*, engine::Rect>> covers;
        if (engine::Node* box = overlayPart("panel_tutorial", overlay))
            if (auto drawn = testsupport::drawnBox(box->getChildByName("bg"))) covers.emplace_back("the talk box", *drawn);
        for (const char* face : {"guide_girl", "guide_player"})
            if (auto drawn = testsupport::drawnBox(overlayPart(face, overlay))) covers.emplace_back("the portrait", *drawn);
        ASSERT_FALSE(covers.empty()) << where << ": no talk drawn";
        auto check = [&](const std::string& what, engine::Node* node, bool wholly) {
            const std::optional<engine::Rect> drawn = testsupport::drawnBox(node);
            if (!drawn) return;  // not shown: nothing to read
            const float whole = drawn->size.width * drawn->size.height;
            for (const auto& [name, cover] : covers) {
                const float under = overlapArea(*drawn, cover);
                EXPECT_TRUE(wholly ? under < 1 : under <= whole / 3)
                    << where << ": " << name << " " << boxText(cover) << " covers " << what << " " << boxText(*drawn);
            }
        };
        const float screenHigh = engine::Director::instance().visibleSize().height;
        if (widget) {
            const std::optional<engine::Rect> drawn = testsupport::drawnBox(widget);
            EXPECT_TRUE(drawn.has_value()) << where << ": the widget pointed at is not drawn under the talk";
            check("the widget pointed at", widget, !drawn || drawn->size.height <= screenHigh / 3);
        }
        for (const auto& [name, row] : rowsNamed(where)) check(name, row, true);
    }

    void await(int n, engine::Node* (*host)(), bool skips = false) { awaitOn(step, "state", n, host, skips); }
    void follow(int n, engine::Node* (*host)(), engine::Node* (*widget)(), const Hole& hole = kOwnHole,
                bool skips = false, engine::Node* (*pointed)() = nullptr) {
        followOn(step, "state", n, host, widget, skips, pointed, hole);
    }

    // --- what the steps point at -----------------------------------------------------------------
    static engine::Node* hudHost() { return tm::hudContainer(); }
    static engine::Node* topHost() { return tm::topPanelLayout(); }
    static engine::Node* in(engine::Node* root, std::initializer_list<std::string_view> path) {
        engine::Node* n = root;
        for (std::string_view name : path) n = n ? toolkit::findWidget(n, name) : nullptr;
        return n;
    }
    static engine::Node* top(std::initializer_list<std::string_view> path) { return in(topHost(), path); }
    static engine::Node* shipyardBuilding() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_SHIPFACTORY);
        return it == views.end() ? nullptr : it->second->dio();
    }
    // The picture of a building as drawn, what its step points at (its plate and name aside):
    // without art, the stand-in drawn in the place of its (hidden) highlight picture.
    static engine::Node* buildingImage(int id) {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(id);
        if (it == views.end() || !it->second->img()) return nullptr;
        engine::Sprite* img = it->second->img();
        if (img->isVisible()) return img;
        for (const auto& c : it->second->dio()->children())
            if (auto* pic = dynamic_cast<engine::Sprite*>(c.get());
                pic && pic != img && pic->isVisible() && pic->spriteFrame() == img->spriteFrame())
                return pic;
        return img;
    }
    static engine::Node* shipyardImage() { return buildingImage(BUILD_SHIPFACTORY); }
    // The card the line-up shows.
    static engine::Node* cardInView() {
        MarinePanel* lineUp = MarinePanel::instance();
        return lineUp ? lineUp->cardOf(lineUp->currentSlot()) : nullptr;
    }
    static engine::Node* buildButton() {
        ListItem* row = ShipyardPanel::getGuidestep();
        return row ? in(row->view().get(), {"btn_red", "btn_red"}) : nullptr;
    }
    static engine::Node* marineButton() { return hud("bottomRight", "btn_marine/btn_marine"); }
    static engine::Node* campaignButton() { return hud("bottomRight", "btn_campaign/btn_campaign"); }
    static engine::Node* slot2() { return in(MarinePanel::getTutorial_1(), {"ship_bg"}); }
    static engine::Node* slot3() { return in(MarinePanel::getTutorial_3(), {"ship_bg"}); }
    static engine::Node* firstShip() { return in(ShipChangePanel::getGuidestep(), {"btn_red", "btn_red"}); }
    static engine::Node* campaignIcon() { return MainWorldCampaignScene::getGuidestep(); }
    static engine::Node* fightButton() {
        ListItem* row = MainWorldStageSelectNormalPanel::getGuidestep();
        return row ? in(row->view().get(), {"liteFront", "btn_25_fight", "btn_fight"}) : nullptr;
    }
    static engine::Node* backButton() { return top({"topLeft", "btn_back"}); }
    // A button of the top screen by name: itself, or the button in its holder of that name.
    static engine::Node* topButton(std::string_view name) {
        engine::Node* n = topHost() ? toolkit::findWidget(topHost(), name) : nullptr;
        if (!n || dynamic_cast<engine::Button*>(n)) return n;
        for (const auto& c : n->children())
            if (auto* b = dynamic_cast<engine::Button*>(c.get())) return b;
        return nullptr;
    }
    static engine::Node* weaponSlot() { return top({"up", "weapon", "bg"}); }
    static engine::Node* middleShip() { return toolkit::findWidget(top({"middle"}), "btn_exclamation"); }

    // --- stretches of the script -----------------------------------------------------------------
    // States 1 to 4 (or 20 to 23): the shipyard building, the first blueprint built under the name
    // the popup offers, the shipyard closed by the step.
    void buildShip(int first) {
        ASSERT_NO_FATAL_FAILURE(follow(first, hudHost, shipyardBuilding, kOwnHole, false, shipyardImage));
        ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the shipyard";
        ASSERT_NO_FATAL_FAILURE(follow(first + 1, topHost, buildButton));
        ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
        play(20);
        EXPECT_EQ(step(), first + 2);
        click(in(ShipyardShipGet::instance()->layout(), {"panel_btn", "btn_blue"}));
        ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() == nullptr && ShipyardPanel::instance() == nullptr; }))
            << "the build reply closes the popup, the step the shipyard";
    }
    // States 5 to 8 (or 24 to 27): the line-up button, the empty slot, the first ship offered.
    void fillSlot(int first, engine::Node* (*slot)(), const char* shotName = nullptr) {
        ASSERT_NO_FATAL_FAILURE(follow(first, hudHost, marineButton, kHudButtonHole));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
        ASSERT_NO_FATAL_FAILURE(await(first + 1, topHost));
        if (shotName) shot(shotName);
        if (tm::dialogueShown()) expectTalkClear(slot(), "state " + std::to_string(first + 1));
        ASSERT_NO_FATAL_FAILURE(readDialogue());
        ASSERT_NE(slot(), nullptr);
        play(2);
        expectPointsAt(slot(), "state " + std::to_string(first + 1));
        click(slot());
        ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "the ship choice";
        ASSERT_NO_FATAL_FAILURE(follow(first + 2, topHost, firstShip));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr && ShipChangePanel::instance() == nullptr; }))
            << "the slot reply closes the choice, the step the line-up";
    }
    // A campaign's or a stage's talk, a click a line, until `done`.
    void talkUntil(const std::function<bool()>& done) {
        for (int line = 0; line < 30 && !done(); ++line) {
            playUntil([&] { return done() || named("talkDim"); }, 30 * 10);
            if (engine::Node* dim = named("talkDim")) {
                play(5);
                if (engine::Node* centre = named("talkCentre", dim))
                    expectWordsInBox(centre->children().empty() ? nullptr : centre->children().front().get(),
                                     "a campaign talk");
                EXPECT_NE(named("talkCentre", dim), nullptr) << "a talk dims the screen with no line on it";
                if (!m_talkShot.empty() && named("talkCentre", dim)) {
                    shot(m_talkShot);
                    m_talkShot.clear();
                }
                click(dim);
            }
        }
        ASSERT_TRUE(playUntil(done));
    }
    // From the campaign button at `first` to the fight of the newest stage, won.
    void fightFromHarbour(int first, int levelAfter) {
        ASSERT_NO_FATAL_FAILURE(follow(first, hudHost, campaignButton, kCampaignHole));
        ASSERT_NO_FATAL_FAILURE(talkUntil([first] { return step() == first + 1 && campaignIcon() != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(follow(first + 1, hudHost, campaignIcon, kIconHole));
        ASSERT_NO_FATAL_FAILURE(talkUntil([first] { return MainWorldStageSelectNormalPanel::shown() != nullptr && step() == first + 2; }));
        ASSERT_NO_FATAL_FAILURE(follow(first + 2, topHost, fightButton));
        if (first + 2 == 30) m_talkShot = "raider-flagship-talk.png";  // the stage's first fight
        ASSERT_NO_FATAL_FAILURE(fight());
        EXPECT_EQ(PlayerOptData::getLevel(), levelAfter) << "after the fight of state " << first + 2;
    }
    // The fight of the stage the fight button was clicked on, played until its won screen: the
    // sample tables' first campaign has three stages, and the tutorial's fights from the third one
    // on are all on its last stage, which has the attempts for them: nothing is bought.
    void fight() {
        const auto fighting = [] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; };
        ASSERT_TRUE(playUntil([&] { return fighting() || named("talkDim") || BuyStageCountPanel::instance(); }));
        ASSERT_EQ(BuyStageCountPanel::instance(), nullptr) << "the fight asks for attempts to be bought";
        ASSERT_NO_FATAL_FAILURE(talkUntil(fighting));
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 300)) << "the won fight";
    }
    // A fight block from the campaign button at `first`: the fight raising the player to `level`,
    // its level-up popup (when the level went up) advancing as it opens and as it closes, the won
    // screen left for the reopened stage list, whose back button (state `back`) leads home.
    void stageBlock(int first, int level, int back, bool skips) {
        const int before = PlayerOptData::getLevel();
        ASSERT_NO_FATAL_FAILURE(fightFromHarbour(first, level));
        if (level > before) {
            ASSERT_NO_FATAL_FAILURE(levelUp(level, first + 3));
            EXPECT_EQ(step(), first + 4) << "the popup's close advances";
        }
        ASSERT_NO_FATAL_FAILURE(leaveWonScreen());
        ASSERT_NO_FATAL_FAILURE(backHome(back, skips));
    }
    // The won screen left for the stage list.
    void leaveWonScreen() {
        play(30);
        click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list again";
    }
    void backHome(int back, bool skips) {
        ASSERT_NO_FATAL_FAILURE(follow(back, topHost, backButton, kBackHole, skips));
        ASSERT_TRUE(playUntil(inHarbour)) << "the harbour";
    }
    // A level-up popup over the won screen, pictured and closed; the step it advanced to on
    // opening checked.
    void levelUp(int level, int stateOnOpening) {
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up to " << level;
        if (stateOnOpening > 0) {
            ASSERT_TRUE(playUntil([stateOnOpening] { return step() == stateOnOpening; }))
                << "the popup advances as it opens, at " << step();
        }
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::closesOnTouch(); }));
        play(10);
        shot("level-up-" + std::to_string(level) + ".png");
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    }


    // --- the level branches ------------------------------------------------------------------------
    static int index() { return tm::state().branch_index; }
    // The running branch's index, as the main line's state above.
    void awaitIndex(int i, engine::Node* (*host)(), bool skips = false) { awaitOn(index, "index", i, host, skips); }
    void followIndex(int i, engine::Node* (*host)(), engine::Node* (*widget)(), const Hole& hole = kOwnHole,
                     engine::Node* (*pointed)() = nullptr) {
        followOn(index, "index", i, host, widget, false, pointed, hole);
    }
    // The funnel marks of `steps` reached the web service.
    void expectMarks(std::initializer_list<std::string_view> steps) {
        for (std::string_view step : steps) {
            const std::string id = "," + std::string(tm::webMarkId(step)) + ",";
            EXPECT_TRUE(playUntil([&] {
                for (const auto& r : m_web.requests("/event"))
                    if (r.param("log").value_or("").find(id) != std::string::npos) return true;
                return false;
            }, 30 * 5)) << "mark of " << step;
        }
    }
    static void expectNoBranch() {
        EXPECT_EQ(tm::state().branch_type, tm::BRANCH_NONE);
        EXPECT_EQ(index(), 0);
    }
    // From the harbour or the map: a stage of the campaign in progress won, which raises the
    // player to `level`.
    void fightNewest(int level) {
        if (inHarbour()) click(campaignButton());
        ASSERT_NO_FATAL_FAILURE(talkUntil([] { return campaignInProgress() != nullptr && !LoadingFrame::overlay(); }));
        play(10);
        click(campaignInProgress());
        ASSERT_NO_FATAL_FAILURE(talkUntil([] { return stageWithAttempts() != nullptr; }));
        play(20);
        click(stageWithAttempts());
        ASSERT_NO_FATAL_FAILURE(fight());
        EXPECT_EQ(PlayerOptData::getLevel(), level);
    }
    // A branch level's popup: index 1 as it opens, 2 as it closes; the won screen left for the
    // stage list, whose back button (index 3) leads home.
    void branchStart(int level, int branch, bool skips) {
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up to " << level;
        EXPECT_EQ(tm::state().branch_type, branch);
        ASSERT_TRUE(playUntil([] { return index() == 1; })) << "the popup advances as it opens";
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::closesOnTouch(); }));
        play(10);
        shot("level-up-" + std::to_string(level) + ".png");
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        EXPECT_EQ(index(), 2) << "the popup's close advances";
        ASSERT_NO_FATAL_FAILURE(leaveWonScreen());
        ASSERT_NO_FATAL_FAILURE(awaitIndex(3, topHost, skips));
        ASSERT_NO_FATAL_FAILURE(readDialogue());
        play(2);
        expectPointsAt(backButton(), "index 3 of level " + std::to_string(level),
                       "branch-" + std::to_string(level) + "-first.png", kBackHole);
        click(backButton());
        ASSERT_TRUE(playUntil(inHarbour)) << "the harbour";
    }
    // A fight to a level without a branch: its popup, the won screen, the stage list closed home.
    void plainLevel(int level) {
        ASSERT_NO_FATAL_FAILURE(fightNewest(level));
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        EXPECT_EQ(tm::state().currentOverlay, nullptr);
        ASSERT_NO_FATAL_FAILURE(leaveWonScreen());
        play(20);
        EXPECT_EQ(tm::state().currentOverlay, nullptr);
        click(backButton());
        ASSERT_TRUE(playUntil(inHarbour)) << "the harbour";
    }
    // The screens on top closed with their own close buttons, back to the harbour; a request still
    // answered under the busy overlay first.
    void closeToHarbour() {
        for (int i = 0; i < 5 && BasePanel::topPanel(); ++i) {
            ASSERT_TRUE(playUntil([] { return !LoadingFrame::overlay(); }));
            play(10);
            engine::Node* close = nullptr;
            for (const char* name : {"btn_back", "back", "close", "btn_close", "clise", "top"})
                if ((close = topButton(name)) && sdltest::drawnClickPoint(close)) break;
            ASSERT_NE(close, nullptr);
            BasePanel* open = BasePanel::topPanel();
            click(close);
            ASSERT_TRUE(playUntil([open] { return BasePanel::topPanel() != open; }));
        }
        ASSERT_TRUE(playUntil([] { return inHarbour() && BasePanel::topPanel() == nullptr; }));
        play(10);
    }
    static engine::Node* welfareButton() { return hud("bottomRight", "btn_huodong/btn"); }
    static engine::Node* hubButton() { return hud("bottomRight", "btn_ship/btn"); }
    static engine::Node* building(int id) {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(id);
        return it == views.end() ? nullptr : it->second->dio();
    }
    // The button of a group under `root`: the group itself, or the first button in it.
    static engine::Node* rowButton(engine::Node* root, std::string_view group) {
        return buttonIn(root ? toolkit::findWidget(root, group) : nullptr);
    }
    static engine::Node* buttonIn(engine::Node* n) {
        if (!n || dynamic_cast<engine::Button*>(n)) return n;
        for (const auto& c : n->children())
            if (engine::Node* b = buttonIn(c.get())) return b;
        return nullptr;
    }

    std::shared_ptr<std::vector<DceGuideStep>> m_checkpoints;
    std::string m_talkShot;  // the next talk's first line is saved under this name
    std::vector<int> m_skillResults;
};

TEST_F(NewcomerTutorialDesktopTest, ANewcomerPlaysTheTutorialFromThePrologueToItsLastStep) {
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());

    // The prologue: the scripted fight, the captions skipped, the role, the first fight.
    for (const char* words : {"demo_girl_words_1", "demo_girl_words_2"}) {
        ASSERT_TRUE(playUntil([words] { return guideWords(words) != nullptr; })) << words;
        play(10);
        expectWordsInBox(guideWords(words)->findChild("panel_tutorial"), words);
        click(guideWords(words));
    }
    ASSERT_TRUE(playUntil([] {
        engine::Node* ui = SceneSystem::uiLayer();
        engine::Node* captions = ui ? ui->getChildByName("demo_words") : nullptr;
        return captions && captions->getChildByName("skip_demo_btn");
    })) << "the captions";
    play(10);
    click(SceneSystem::uiLayer()->getChildByName("demo_words")->getChildByName("skip_demo_btn"));
    const auto confirm = [](BasePanel* panel) {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(panel->layout(), "btn_red"), "btn_red");
    };
    ASSERT_TRUE(playUntil([] { return ChooseCampPanel::instance() != nullptr && !LoadingFrame::overlay(); })) << "the camp";
    play(15);
    click(confirm(ChooseCampPanel::instance()));
    ASSERT_TRUE(playUntil([] { return ChoosePersonPanel::instance() != nullptr; })) << "the portrait and name";
    play(15);
    click(confirm(ChoosePersonPanel::instance()));
    ASSERT_TRUE(playUntil([] { return guideWords("demo_girl_words_3") != nullptr; })) << "the first fight";
    play(10);
    expectWordsInBox(guideWords("demo_girl_words_3")->findChild("panel_tutorial"), "demo_girl_words_3");
    click(guideWords("demo_girl_words_3"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 300)) << "the first fight won";
    EXPECT_EQ(PlayerOptData::getLevel(), 2) << "the first fight's experience";
    ASSERT_NO_FATAL_FAILURE(levelUp(2, 0));
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil(inHarbour)) << "the harbour";

    // States 1 to 8: the first ship built and put into the second slot.
    ASSERT_NO_FATAL_FAILURE(buildShip(1));
    ASSERT_NO_FATAL_FAILURE(fillSlot(5, slot2));

    // States 9 to 15: the first stage of the tutorial, its level-up to 3 advancing on opening (12)
    // and on closing (13), the reopened stage list pointing at its back button (14).
    ASSERT_NO_FATAL_FAILURE(stageBlock(9, 3, 14, true));

    // States 16 to 19: the scouting draw.
    ASSERT_NO_FATAL_FAILURE(follow(16, hudHost, [] { return hud("bottomLeft", "btn_shop/btn_shop"); }, kShopHole));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() != nullptr; })) << "the shop";
    ASSERT_NO_FATAL_FAILURE(follow(17, topHost, [] { return top({"panel_spy", "panel_spy_zj", "bg"}); }));
    ASSERT_TRUE(playUntil([] { return ShopSpyHavOneForType3Panel::instance() != nullptr; })) << "the draw's result";
    ASSERT_NO_FATAL_FAILURE(follow(18, topHost, [] { return top({"panel_btn", "btn_1", "btn_blue"}); }));
    ASSERT_TRUE(playUntil([] { return ShopType3Panel::instance() == nullptr; })) << "the step closes the shop";

    // States 20 to 27: the drawn blueprint built, its ship put into the third slot, which level 3
    // opens.
    ASSERT_NO_FATAL_FAILURE(buildShip(20));
    ASSERT_NO_FATAL_FAILURE(fillSlot(24, slot3, "line-up-slot-3.png"));
    ASSERT_TRUE(playUntil([this] { return sent(27); }));

    // States 28 to 34: the second stage, its level-up to 4.
    ASSERT_NO_FATAL_FAILURE(stageBlock(28, 4, 33, true));

    // States 35 to 41: the ship in the middle of the line-up upgraded from its card.
    ASSERT_NO_FATAL_FAILURE(follow(35, hudHost, marineButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    ASSERT_NO_FATAL_FAILURE(follow(36, topHost, middleShip, kMiddleHole, false, cardInView));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    ASSERT_NO_FATAL_FAILURE(follow(37, topHost, [] { return topButton("btn_red2"); }));
    ASSERT_TRUE(playUntil([] { return ShipupgradePanel::instance() != nullptr; })) << "the ship upgrade";
    ASSERT_NO_FATAL_FAILURE(follow(38, topHost, [] { return topButton("btn_red"); }));
    ASSERT_TRUE(playUntil([this] { return sent(41); })) << "the upgrade reply's checkpoint";
    EXPECT_EQ(ownedShipLevel("501"), 2) << "the ship upgraded";
    ASSERT_NO_FATAL_FAILURE(follow(39, topHost, [] { return topButton("btn_back"); }, kBackHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; }));

    // States 42 to 48: the third stage, its level-up to 5.
    ASSERT_NO_FATAL_FAILURE(stageBlock(42, 5, 47, true));

    // States 49 to 58: a weapon part equipped in its empty slot, then upgraded from its card.
    ASSERT_NO_FATAL_FAILURE(follow(49, hudHost, marineButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    ASSERT_NO_FATAL_FAILURE(follow(50, topHost, weaponSlot));
    ASSERT_TRUE(playUntil([] { return PartsChangePanel::instance() != nullptr; })) << "the part choice";
    ASSERT_NO_FATAL_FAILURE(follow(51, topHost, [] { return in(PartsChangePanel::getGuidestep(), {"btn_red", "btn_red"}); }));
    ASSERT_TRUE(playUntil([this] { return PartsChangePanel::instance() == nullptr && sent(58); })) << "the equip reply";
    ASSERT_NO_FATAL_FAILURE(follow(52, topHost, weaponSlot));
    ASSERT_TRUE(playUntil([] { return PartsDetailPanel::instance() != nullptr; })) << "the part card";
    ASSERT_NO_FATAL_FAILURE(follow(53, topHost, [] { return topButton("btn_red2"); }, kOwnHole, true));
    ASSERT_TRUE(playUntil([] { return PartsUpgradePanel::instance() != nullptr; })) << "the part upgrade";
    ASSERT_NO_FATAL_FAILURE(follow(55, topHost, [] { return topButton("btn_red"); }));
    EXPECT_TRUE(playUntil([] { return PartsOptData::GetPartsById("p1")->serverData.upgradelevel() == 2; })) << "the part upgraded";
    ASSERT_NO_FATAL_FAILURE(follow(56, topHost, [] { return topButton("btn_back"); }, kBackHole, true));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr && step() == 59; }));

    // States 59 to 64: the fourth stage, no level-up.
    ASSERT_NO_FATAL_FAILURE(stageBlock(59, 5, 63, true));

    // States 65 to 71: the ship's skill upgraded three times.
    ASSERT_NO_FATAL_FAILURE(follow(65, hudHost, marineButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    ASSERT_NO_FATAL_FAILURE(follow(66, topHost, [] { return top({"bottom", "normal_skill", "bg"}); }));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() != nullptr; })) << "the skill screen";
    for (int upgrade : {67, 68, 69}) {
        ASSERT_NO_FATAL_FAILURE(follow(upgrade, topHost, [] { return topButton("btn_red"); }));
        ASSERT_TRUE(playUntil([upgrade] { return step() == upgrade + 1; })) << "the upgrade reply of state " << upgrade;
    }
    // Each press gains proficiency (-1) or the level (0); none is refused.
    EXPECT_EQ(m_skillResults.size(), 3u);
    for (int res : m_skillResults) EXPECT_LE(res, 0) << "a skill upgrade refused";
    ASSERT_NO_FATAL_FAILURE(follow(70, topHost, [] { return topButton("back"); }, kBackHole));
    ASSERT_TRUE(playUntil([] { return SkillPanel::instance() == nullptr && MarinePanel::instance() == nullptr; }));

    // States 72 to 78: the fifth stage, its level-up to 6 advancing as it opens.
    ASSERT_NO_FATAL_FAILURE(stageBlock(72, 6, 77, false));

    // States 79 to 83: the weapon part remoulded; the remould screen's back, the campaign button
    // and the closing dialogue on the map.
    ASSERT_NO_FATAL_FAILURE(follow(79, hudHost, marineButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    ASSERT_NO_FATAL_FAILURE(follow(80, topHost, weaponSlot));
    ASSERT_TRUE(playUntil([] { return PartsDetailPanel::instance() != nullptr; })) << "the part card";
    ASSERT_NO_FATAL_FAILURE(follow(81, topHost, [] { return topButton("btn_red1"); }));
    ASSERT_TRUE(playUntil([] { return PartsTransformPanel::instance() != nullptr; })) << "the remould screen";
    ASSERT_NO_FATAL_FAILURE(follow(82, topHost, [] { return topButton("btn_red"); }));
    ASSERT_TRUE(playUntil([this] { return sent(82) && tm::remouldSubStep() == 2; })) << "the remould reply";
    EXPECT_EQ(PartsOptData::GetPartsById("p1")->serverData.remouldlevel(), 1) << "the part remoulded";
    ASSERT_NO_FATAL_FAILURE(follow(82, topHost, [] { return topButton("back"); }, kBackHole));
    ASSERT_TRUE(playUntil([] { return inHarbour() && tm::remouldSubStep() == 3; }));
    ASSERT_NO_FATAL_FAILURE(follow(82, hudHost, campaignButton, kCampaignHole));
    ASSERT_NO_FATAL_FAILURE(talkUntil([] { return campaignIcon() != nullptr && tm::remouldSubStep() == 0; }));
    ASSERT_NO_FATAL_FAILURE(await(82, hudHost));
    EXPECT_TRUE(tm::dialogueShown());
    ASSERT_NO_FATAL_FAILURE(readDialogue());
    EXPECT_EQ(tm::state().currentOverlay, nullptr);

    // The wait at 82, a level a fight on the newest stage; the branches of levels 8 to 14 run in
    // it, the main line stays at 82.
    ASSERT_NO_FATAL_FAILURE(plainLevel(7));
    EXPECT_EQ(step(), 82);

    // lvl_8: the welfare centre, opened on its daily sign-in.
    ASSERT_NO_FATAL_FAILURE(fightNewest(8));
    ASSERT_NO_FATAL_FAILURE(branchStart(8, tm::lvl_8, false));
    ASSERT_NO_FATAL_FAILURE(followIndex(4, hudHost, welfareButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    play(10);
    shot("branch-8-last.png");
    EXPECT_EQ(ActivityPanel::instance()->shownTab(), 5) << "the daily sign-in";
    expectNoBranch();
    expectMarks({"lvl8_onStep03", "lvl8_onStep04"});
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());
    EXPECT_EQ(step(), 82);

    // lvl_9: the building menu's toggle, its supply entry, the normal supply.
    ASSERT_NO_FATAL_FAILURE(fightNewest(9));
    ASSERT_NO_FATAL_FAILURE(branchStart(9, tm::lvl_9, true));
    ASSERT_NO_FATAL_FAILURE(followIndex(5, hudHost, [] { return hud("bottomRight", "sys_btn/open_btn/btn"); }));
    ASSERT_NO_FATAL_FAILURE(followIndex(6, hudHost, [] { return hud("bottomRight", "sys_btn/supply_btn/btn"); }, kSupplyHole));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the supply";
    ASSERT_NO_FATAL_FAILURE(awaitIndex(7, topHost));
    shot("branch-9-last.png");
    expectTalkClear(rowButton(topHost(), "btn_normal_supply"), "index 7 of level 9");
    ASSERT_NO_FATAL_FAILURE(readDialogue());
    play(2);
    expectPointsAt(rowButton(topHost(), "btn_normal_supply"), "index 7 of level 9");
    click(rowButton(topHost(), "btn_normal_supply"));
    ASSERT_TRUE(playUntil([] { return tm::state().branch_type == tm::BRANCH_NONE; }));
    expectNoBranch();
    expectMarks({"lvl9_onStep03", "lvl9_onStep05", "lvl9_onStep08", "lvl9_onStep06"});
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());

    // lvl_10: the level rewards, blueprint 105 built, the idle Kestrel set into slot 4 and
    // remoulded.
    ASSERT_NO_FATAL_FAILURE(fightNewest(10));
    ASSERT_NO_FATAL_FAILURE(branchStart(10, tm::lvl_10, false));
    ASSERT_NO_FATAL_FAILURE(followIndex(4, hudHost, welfareButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    ASSERT_NO_FATAL_FAILURE(followIndex(5, topHost, [] {
        ListItem* row = ActivityPanel::getGuidestep();
        return row ? rowButton(row->view().get(), "btn") : nullptr;
    }));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the reward popup";
    play(20);
    EXPECT_EQ(index(), 6);
    click(topButton("btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() == nullptr; })) << "the welfare centre closes";
    ASSERT_NO_FATAL_FAILURE(followIndex(8, hudHost, [] { return building(BUILD_SHIPFACTORY); }, kOwnHole, shipyardImage));
    ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the shipyard";
    ASSERT_NO_FATAL_FAILURE(followIndex(9, topHost, [] {
        ListItem* row = ShipyardPanel::getGuidestep_2();
        return row ? rowButton(row->view().get(), "btn_red") : nullptr;
    }));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
    play(20);
    click(in(ShipyardShipGet::instance()->layout(), {"panel_btn", "btn_blue"}));
    ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() == nullptr; })) << "the build reply, the shipyard closed";
    ASSERT_NO_FATAL_FAILURE(followIndex(12, hudHost, marineButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    ASSERT_NO_FATAL_FAILURE(followIndex(13, topHost, [] { return in(MarinePanel::getTutorial_4(), {"ship_bg"}); }));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "the ship choice";
    ASSERT_NO_FATAL_FAILURE(followIndex(14, topHost, [] { return rowButton(ShipChangePanel::getGuidestep_2(), "btn_red"); }));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() == nullptr; })) << "the slot set";
    ASSERT_NO_FATAL_FAILURE(followIndex(16, topHost, [] {
        MarinePanel* lineUp = MarinePanel::instance();
        return lineUp && lineUp->currentSlot() == 4 ? lineUp->cardOf(4) : nullptr;
    }, kCardAt300Hole));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    ASSERT_NO_FATAL_FAILURE(followIndex(17, topHost, [] { return topButton("btn_red1"); }));
    ASSERT_TRUE(playUntil([] { return ShiptransformPanel::instance() != nullptr; })) << "the remould";
    ASSERT_NO_FATAL_FAILURE(awaitIndex(18, topHost));
    shot("branch-10-last.png");
    expectTalkClear(topButton("btn_red"), "index 18 of level 10");
    ASSERT_NO_FATAL_FAILURE(readDialogue());
    play(2);
    expectPointsAt(topButton("btn_red"), "index 18 of level 10");
    click(topButton("btn_red"));
    ASSERT_TRUE(playUntil([] { return tm::state().branch_type == tm::BRANCH_NONE; }));
    expectNoBranch();
    expectMarks({"lvl10_onStep03", "lvl10_onStep04", "lvl10_onStep05", "lvl10_onStep08", "lvl10_onStep09",
                 "lvl10_onStep12", "lvl10_onStep13", "lvl10_onStep14", "lvl10_onStep16", "lvl10_onStep17",
                 "lvl10_onStep18"});
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());

    ASSERT_NO_FATAL_FAILURE(plainLevel(11));

    // lvl_12: the challenge hub and its talk.
    ASSERT_NO_FATAL_FAILURE(fightNewest(12));
    ASSERT_NO_FATAL_FAILURE(branchStart(12, tm::lvl_12, true));
    ASSERT_NO_FATAL_FAILURE(followIndex(5, hudHost, hubButton));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    ASSERT_NO_FATAL_FAILURE(awaitIndex(6, topHost));
    shot("branch-12-last.png");
    EXPECT_TRUE(tm::dialogueShown());
    clickAt({100, 100});
    expectNoBranch();
    expectMarks({"lvl12_onStep03", "lvl12_onStep05", "lvl12_onStep06"});
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());

    // lvl_13: the first-recharge reward not taken, the welfare centre.
    ASSERT_NO_FATAL_FAILURE(fightNewest(13));
    ASSERT_NO_FATAL_FAILURE(branchStart(13, tm::lvl_13, true));
    ASSERT_NO_FATAL_FAILURE(awaitIndex(5, hudHost));
    shot("branch-13-last.png");
    expectTalkClear(welfareButton(), "index 5 of level 13");
    ASSERT_NO_FATAL_FAILURE(readDialogue());
    play(2);
    expectPointsAt(welfareButton(), "index 5 of level 13", "", kHudButtonHole);
    click(welfareButton());
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    expectNoBranch();
    expectMarks({"lvl13_onStep03", "lvl13_onStep05"});
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());

    // lvl_14: the science centre and its first upgrade.
    ASSERT_NO_FATAL_FAILURE(fightNewest(14));
    ASSERT_NO_FATAL_FAILURE(branchStart(14, tm::lvl_14, true));
    ASSERT_NO_FATAL_FAILURE(followIndex(5, hudHost, [] { return building(BUILD_TECH); }, kOwnHole,
                                        [] { return buildingImage(BUILD_TECH); }));
    ASSERT_TRUE(playUntil([] { return ScienceCenterPanel::instance() != nullptr; })) << "the science centre";
    ASSERT_NO_FATAL_FAILURE(awaitIndex(6, topHost));
    play(2);
    expectPointsAt(rowButton(ScienceCenterPanel::getGuidestep(), "btn_red"), "index 6 of level 14", "branch-14-last.png");
    click(rowButton(ScienceCenterPanel::getGuidestep(), "btn_red"));
    ASSERT_TRUE(playUntil([] { return tm::state().branch_type == tm::BRANCH_NONE; }));
    expectNoBranch();
    expectMarks({"lvl14_onStep03", "lvl14_onStep05", "lvl14_onStep06"});
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());
    EXPECT_EQ(step(), 82);

    // Level 15 ends the wait: its popup runs state 84, its close 85, the stage list 86.
    ASSERT_NO_FATAL_FAILURE(fightNewest(15));
    ASSERT_NO_FATAL_FAILURE(levelUp(15, 84));
    ASSERT_TRUE(playUntil([this] { return sent(87); }));
    ASSERT_NO_FATAL_FAILURE(leaveWonScreen());
    ASSERT_NO_FATAL_FAILURE(backHome(86, false));

    // States 88 to 93: the challenge hub, the arena and its first fight.
    ASSERT_NO_FATAL_FAILURE(follow(88, hudHost, [] { return hud("bottomRight", "btn_ship/btn"); }));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    ASSERT_NO_FATAL_FAILURE(follow(89, topHost, [] { return toolkit::findWidget(ActiveGamePanel::getGuidestep(), "liteBack"); }));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena";
    ASSERT_NO_FATAL_FAILURE(follow(90, topHost, [] {
        ListItem* row = ArenaPanel::getGuidestep();
        return row ? in(row->view().get(), {"btn_fight", "btn_red"}) : nullptr;
    }));
    ASSERT_TRUE(playUntil([] { return BattleOverPvpWinPanel::instance() != nullptr; }, 30 * 300)) << "the arena fight won";
    ASSERT_TRUE(sent(93));
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverPvpWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr && inHarbour(); })) << "the arena again";
    ASSERT_NO_FATAL_FAILURE(follow(93, topHost, [] { return top({"clise"}); }, kArenaCloseHole));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() == nullptr; }));

    // States 94 to 99: the ship trained from its card.
    ASSERT_NO_FATAL_FAILURE(follow(94, hudHost, marineButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    ASSERT_NO_FATAL_FAILURE(follow(95, topHost, middleShip, kMiddleHole, false, cardInView));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    ASSERT_NO_FATAL_FAILURE(follow(96, topHost, [] { return topButton("btn_blue2"); }));
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training";
    ASSERT_NO_FATAL_FAILURE(follow(97, topHost, [] { return topButton("btn_blue"); }));
    ASSERT_TRUE(playUntil([this] { return sent(150) && platform::Log::contains("standin: train 501 kind 1: 0"); }))
        << "the last checkpoint and a training";
    ASSERT_NO_FATAL_FAILURE(follow(98, topHost, [] { return topButton("btn_red"); }));
    ASSERT_TRUE(playUntil([] { return step() == 150; })) << "the last step";
    EXPECT_FALSE(tm::state().model);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_EQ(checkpoints(), (std::vector<int>{4, 8, 15, 19, 23, 27, 34, 41, 48, 58, 64, 65, 66, 71, 78, 82, 87, 93, 150}));

    // Back to the harbour through the screens' own back buttons.
    for (int i = 0; i < 3 && topHost(); ++i) {
        engine::Node* back = topButton("btn_back");
        if (!back) back = topButton("back");
        ASSERT_NE(back, nullptr);
        BasePanel* open = BasePanel::topPanel();
        click(back);
        ASSERT_TRUE(playUntil([open] { return BasePanel::topPanel() != open; }));
    }
    ASSERT_TRUE(playUntil([] { return inHarbour() && BasePanel::topPanel() == nullptr; }));
    play(30);
    shot("harbour-end.png");

    // Past the main line the branches of levels 17 to 19 still run, one level a fight.
    ASSERT_NO_FATAL_FAILURE(plainLevel(16));
    EXPECT_EQ(step(), 150);

    // lvl_20 at level 17: the won screen's close, the stage list's close, the special campaign.
    ASSERT_NO_FATAL_FAILURE(fightNewest(17));
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up to 17";
    EXPECT_EQ(tm::state().branch_type, tm::lvl_20);
    ASSERT_TRUE(playUntil([] { return index() == 1; })) << "the popup advances as it opens";
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::closesOnTouch(); }));
    play(10);
    shot("level-up-17.png");
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    ASSERT_NO_FATAL_FAILURE(awaitIndex(2, topHost));
    play(2);
    expectPointsAt(topButton("btn_close"), "index 2 of level 17", "branch-17-first.png");
    click(topButton("btn_close"));
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list again";
    ASSERT_NO_FATAL_FAILURE(followIndex(3, topHost, [] { return buttonIn(top({"topRight"})); }, kStageCloseHole));
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() == nullptr; })) << "the campaign map";
    ASSERT_NO_FATAL_FAILURE(followIndex(4, hudHost, [] { return in(hudHost(), {"top", "btn_special", "btn_redLab"}); }));
    ASSERT_NO_FATAL_FAILURE(awaitIndex(5, hudHost));
    shot("branch-17-last.png");
    EXPECT_TRUE(tm::dialogueShown());
    clickAt({100, 100});
    expectNoBranch();
    expectMarks({"lvl20_onStep02", "lvl20_onStep03", "lvl20_onStep04", "lvl20_onStep05"});
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    // Back to the normal campaign for the next fights.
    play(20);
    click(in(hudHost(), {"top", "btn_normal", "btn_redLab"}));
    ASSERT_TRUE(playUntil([] { return campaignInProgress() != nullptr && !LoadingFrame::overlay(); }));

    // lvl_18: the staff building opens the guild screen.
    ASSERT_NO_FATAL_FAILURE(fightNewest(18));
    ASSERT_NO_FATAL_FAILURE(branchStart(18, tm::lvl_18, true));
    EXPECT_FALSE(tm::state().Spe_flag);
    ASSERT_NO_FATAL_FAILURE(followIndex(5, hudHost, [] { return building(BUILD_STAFF); }, kOwnHole,
                                        [] { return buildingImage(BUILD_STAFF); }));
    ASSERT_TRUE(playUntil([] { return GuildJoinPanel::instance() != nullptr; })) << "the guild screen";
    ASSERT_TRUE(playUntil([] { return tm::state().branch_type == tm::BRANCH_NONE; }));
    play(10);
    shot("branch-18-last.png");
    expectNoBranch();
    expectMarks({"lvl18_onStep03", "lvl18_onStep05"});
    ASSERT_NO_FATAL_FAILURE(closeToHarbour());

    // lvl_19: the plunder of the last piece of part 6, fought, and the part composed.
    ASSERT_NO_FATAL_FAILURE(fightNewest(19));
    ASSERT_NO_FATAL_FAILURE(branchStart(19, tm::lvl_19, true));
    ASSERT_NO_FATAL_FAILURE(followIndex(5, hudHost, hubButton, kHudButtonHole));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    ASSERT_NO_FATAL_FAILURE(awaitIndex(6, topHost));
    shot("talk-index-6-of-level-19.png");
    expectTalkClear(toolkit::findWidget(ActiveGamePanel::getGuidestep_3(), "liteBack"), "index 6 of level 19");
    ASSERT_NO_FATAL_FAILURE(readDialogue());
    ASSERT_NO_FATAL_FAILURE(bringHubCardIntoView(ActiveGamePanel::getGuidestep_3()));
    expectPointsAt(toolkit::findWidget(ActiveGamePanel::getGuidestep_3(), "liteBack"), "index 6 of level 19");
    click(toolkit::findWidget(ActiveGamePanel::getGuidestep_3(), "liteBack"));
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr; })) << "the plunder screen";
    ASSERT_NO_FATAL_FAILURE(followIndex(7, topHost, [] { return top({"piece_kongjian", "piece_6"}); }, kPieceHole));
    ASSERT_TRUE(playUntil([] { return PlunderMessagePanel::instance() != nullptr; })) << "the piece's message";
    ASSERT_NO_FATAL_FAILURE(followIndex(8, topHost, [] { return topButton("btn_red"); }));
    ASSERT_TRUE(playUntil([] { return PlunderFightPanel::instance() != nullptr; })) << "the targets";
    EXPECT_TRUE(platform::Log::contains("standin: plunder targets for piece 100602")) << "the missing piece";
    ASSERT_NO_FATAL_FAILURE(followIndex(9, topHost, [] {
        ListItem* row = PlunderFightPanel::getGuidestep();
        return row ? rowButton(row->view().get(), "btn_red") : nullptr;
    }));
    ASSERT_TRUE(playUntil([] { return BattleOverQiangduoWinPanel::instance() != nullptr; }, 30 * 300)) << "the raid won";
    ASSERT_NO_FATAL_FAILURE(followIndex(10, topHost, [] { return top({"liteContainerBack"}); }));
    ASSERT_TRUE(playUntil([] { return index() == 11; })) << "the chest opened";
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverQiangduoWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr && inHarbour(); })) << "the plunder screen again";
    ASSERT_NO_FATAL_FAILURE(awaitIndex(12, topHost));
    shot("talk-index-12-of-level-19.png");
    expectTalkClear(topButton("btn_hecheng"), "index 12 of level 19");
    ASSERT_NO_FATAL_FAILURE(readDialogue());
    play(2);
    expectPointsAt(topButton("btn_hecheng"), "index 12 of level 19");
    click(topButton("btn_hecheng"));
    ASSERT_TRUE(playUntil([] { return tm::state().branch_type == tm::BRANCH_NONE; })) << "the compose";
    EXPECT_TRUE(playUntil([] { return platform::Log::contains("standin: compose part 6 res 0"); })) << "the part composed";
    play(20);
    shot("branch-19-last.png");
    expectNoBranch();
    expectMarks({"lvl19_onStep03", "lvl19_onStep05", "lvl19_onStep06", "lvl19_onStep07", "lvl19_onStep09",
                 "lvl19_onStep10", "lvl19_onStep12"});
    EXPECT_FALSE(tm::state().Spe_flag);
    EXPECT_EQ(step(), 150);
}

}  // namespace
