// Screens that must fit and read, played in a real window against the in-process stand-in as a new
// player and as the level-30 player of tests/game/level30.json, every move a mouse click where the
// widget is drawn: the research centre's five cards, its bottom texts and the research item's tile,
// the supply window's close button, the HUD's red dots on the buttons they mark, the award button
// clear of the ticker, the camp battle maps' place names clear of the buttons in their lower corner,
// their oil ports' stars and every port dragged clear of the HUD, the player's rank on the HUD and
// the player's card, the campaign's story talk over the tutorial's highlight, the account screen's
// bind button, the camp cards clear of the hint strip and their lines, and pictures that stand for
// a word reading that word. The saved frames show each screen (kept with VELMORA_KEEP_SHOTS).

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "arena/ActiveGamePanel.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/UnlockSystem.h"
#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "harbour/BuildingOptData.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/SupplyPanel.h"
#include "lineup/MarinePanel.h"
#include "login/ChooseCampPanel.h"
#include "login/LoginAccounts.h"
#include "profile/PersonInfPanel.h"
#include "profile/SystemSetingPanel.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;

class FitDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    FitDesktopTest() : HarbourDesktopEnv("velmora-fit") {}

    static std::optional<Rect> box(Node* n) { return n ? testsupport::drawnBox(n) : std::nullopt; }
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 && inner.minY() >= outer.minY() - 1 &&
               inner.maxY() <= outer.maxY() + 1;
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(15);
    }
    // The scenario of that file in place of the sample one.
    static void useScenario(standin::Scenario& scenario, const char* file) {
        std::string error;
        auto loaded = standin::loadScenario(file, &error);
        ASSERT_TRUE(loaded.has_value()) << error;
        scenario = std::move(*loaded);
    }
    void openMenu() {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        if (ui->menuOpen()) return;
        click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
        ASSERT_TRUE(playUntil([ui] { return ui->menuOpen(); }));
        play(30);
    }
};

// The level-30 player, whose scenario a fixture may change first.
class FitAtLevel30Test : public FitDesktopTest {
protected:
    virtual void tweak(standin::Scenario&) {}
    void adjustScenario(standin::Scenario& scenario) override {
        ASSERT_NO_FATAL_FAILURE(useScenario(scenario, VELMORA_RES_DIR "/../tests/game/level30.json"));
        tweak(scenario);
    }
};

// The research centre, from its building: five cards side by side within the panel, each card's
// texts within it, and the texts under the cards (the price lines, the comment, the link and its
// underline) apart from each other and within the panel.
TEST_F(FitAtLevel30Test, TheResearchCentresFiveCardsAndItsTextsStandApartInItsPanel) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(BaseScene::getBuildingList().at(BUILD_TECH)->dio());
    ASSERT_TRUE(playUntil([] { return ScienceCenterPanel::instance() != nullptr; })) << "the research centre";
    settle();
    shot("research-centre.png");
    Node* layout = ScienceCenterPanel::instance()->layout();
    const std::optional<Rect> plate = box(layout->getChildByName("background"));
    ASSERT_TRUE(plate.has_value());
    Node* row = named("huadong", layout);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->children().size(), 5u);
    for (const auto& card : row->children()) {
        const std::optional<Rect> drawn = box(card.get());
        ASSERT_TRUE(drawn.has_value());
        EXPECT_TRUE(inside(*drawn, *plate)) << "card at x " << drawn->minX() << ".." << drawn->maxX();
    }
    EXPECT_EQ(testsupport::screenFaults(layout), "");
    // The research item's picture at its total is an item's tile with its initials, no blank plate:
    // its name holds no background's word.
    EXPECT_EQ(reads(toolkit::findWidget(toolkit::findWidget(layout, "total_item"), "icon")), "RI");
    // The link's underline is the link's own: it stands under the link's text.
    auto* link = dynamic_cast<engine::Label*>(layout->getChildByName("link_get"));
    auto* line = dynamic_cast<engine::Label*>(layout->getChildByName("link_note"));
    ASSERT_TRUE(link && line);
    EXPECT_EQ(line->string().find_first_not_of('_'), std::string::npos) << line->string();
    EXPECT_LE(line->textWidth(), link->textWidth() * 1.1f);
}

// The challenge hub's cards in view show their title plates whole: each plate and its title lie
// within the row's clipping region, none cut at the top.
TEST_F(FitAtLevel30Test, TheHubsCardTitlesStandWholeOnTheirPlates) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    settle();
    click(hud("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    settle();
    shot("hub.png");
    Node* row = named("liteContainer", ActiveGamePanel::instance()->layout());
    ASSERT_NE(row, nullptr);
    auto* clip = dynamic_cast<engine::ClippingNode*>(row->parent());
    ASSERT_NE(clip, nullptr);
    const Rect region = clip->worldClippingRegion();
    int inView = 0;
    for (const auto& card : row->children()) {
        Node* back = card->getChildByName("liteBack");
        ASSERT_NE(back, nullptr) << card->name();
        // A card scrolled out of view, or partly so, is not drawn whole.
        const Rect whole = back->cascadeBoundingBox();
        if (whole.minX() < region.minX() - 1 || whole.maxX() > region.maxX() + 1) continue;
        ++inView;
        // Where the plate and the title stand unclipped: what lies outside the region is cut off.
        for (const char* part : {"topTick", "txt_gameName"}) {
            Node* widget = card->getChildByName(part);
            ASSERT_NE(widget, nullptr) << card->name() << " " << part;
            const Rect drawn = widget->cascadeBoundingBox();
            EXPECT_TRUE(inside(drawn, region)) << card->name() << " " << part << " y " << drawn.minY() << ".."
                                                << drawn.maxY() << " in a row y " << region.minY() << ".." << region.maxY();
        }
    }
    EXPECT_GE(inView, 3) << "cards in view";
}

// The supply window's close button shows its cross: the purse's figures stand clear of it. A click
// on it closes the window.
TEST_F(FitAtLevel30Test, TheSupplyWindowsCloseButtonShowsItsCross) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMenu());
    click(hud("bottomRight", "sys_btn/supply_btn/btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the supply window";
    settle();
    shot("supply.png");
    EXPECT_EQ(reads(SupplyPanel::instance()->getChild("top")), "\xC3\x97");
    EXPECT_EQ(testsupport::closeTopPanel([this] { settle(); }), "");
}

// With blueprint points enough for a draw, the blueprint item of the menu has its red dot.
class FitRedDotsTest : public FitAtLevel30Test {
protected:
    void tweak(standin::Scenario& scenario) override { scenario.player["juniorpaper"] = 500; }
};

// The line-up and the challenge hub, each opened and closed, turn the fleet's and the hub's red dots
// on. Each red dot stands on the button it marks and on no other: none on the medals button, which
// is locked at this level. In the menu, the blueprints' dot stands on the blueprints item, clear of
// the (locked) medal item above it.
TEST_F(FitRedDotsTest, EachRedDotStandsOnTheButtonItMarks) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(hud("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    settle();
    ASSERT_EQ(testsupport::closeTopPanel([this] { settle(); }), "");
    click(hud("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    settle();
    ASSERT_EQ(testsupport::closeTopPanel([this] { settle(); }), "");
    play(10);
    shot("red-dots.png");

    // The bottom row's buttons, and the button each dot marks.
    const char* buttons[] = {"btn_huodong/btn",    "btn_ship/btn",         "btn_science/btn_science", "btn_dec/btn",
                             "btn_marine/btn_marine", "btn_paper/btn_warehouse", "btn_campaign/btn_campaign"};
    const std::pair<const char*, const char*> marks[] = {{"hav_flag_1", "btn_huodong/btn"},
                                                         {"hav_flag_2", "btn_paper/btn_warehouse"},
                                                         {"hav_flag_3", "btn_science/btn_science"},
                                                         {"hav_flag_4", "btn_marine/btn_marine"},
                                                         {"hav_flag_5", "btn_ship/btn"}};
    int shown = 0;
    for (const auto& [dot, own] : marks) {
        const std::optional<Rect> d = box(hud("bottomRight", dot));
        if (!d) continue;
        ++shown;
        for (const char* button : buttons) {
            const std::optional<Rect> b = box(hud("bottomRight", button));
            ASSERT_TRUE(b.has_value()) << button;
            EXPECT_EQ(d->intersects(*b), std::string_view(button) == own) << dot << " on " << button;
        }
    }
    EXPECT_GE(shown, 2) << "the fleet's and the hub's dots";

    ASSERT_NO_FATAL_FAILURE(openMenu());
    shot("menu-red-dots.png");
    const std::optional<Rect> charge = box(hud("bottomRight", "sys_btn/hav_flag_1"));
    ASSERT_TRUE(charge.has_value()) << "the blueprints' dot";
    const std::optional<Rect> blueprints = box(hud("bottomRight", "sys_btn/bag_btn/btn_paper"));
    const std::optional<Rect> medal = box(hud("bottomRight", "sys_btn/medal_btn/btn_medal"));
    ASSERT_TRUE(blueprints && medal);
    EXPECT_TRUE(charge->intersects(*blueprints));
    EXPECT_FALSE(charge->intersects(*medal));
    // The folded-out row's plate, drawn after the bottom row, leaves the fleet's dot uncovered.
    const std::optional<Rect> fleetDot = box(hud("bottomRight", "hav_flag_4"));
    const std::optional<Rect> rowPlate = box(hud("bottomRight", "gongneng_btn/bg"));
    ASSERT_TRUE(fleetDot && rowPlate) << "the fleet's dot and the row's plate";
    EXPECT_FALSE(fleetDot->intersects(*rowPlate));
}

// During a camp battle: 20:05 in the server's zone on Wednesday 7 January 2026.
class FitCampBattleTest : public FitAtLevel30Test {
protected:
    void tweak(standin::Scenario& scenario) override { scenario.time = 1767744000 - 8 * 3600 + 20 * 3600 + 5 * 60; }

    // From the harbour's button to its port map, the chart centred on the fleet's port.
    void openMap(const char* harbourButton, const std::function<CampBattleUI*()>& hudOf, const std::string& what) {
        ASSERT_TRUE(playUntil([] { return hud("topLeft", "btn_pacific")->isVisibleInTree(); }, 30 * 10));
        click(hud("topLeft", harbourButton));
        ASSERT_TRUE(playUntil([&] { return hudOf() != nullptr && !LoadingFrame::overlay(); }, 30 * 10)) << what;
        play(45);
        ASSERT_NE(SceneSystem::currentSceneAs<CampBattleScene>(), nullptr) << what;
    }

    // The chart's ports by id, from their nodes ("port_" and the id).
    static std::vector<std::pair<int, const CampBattleScene::PortNode*>> ports() {
        std::vector<std::pair<int, const CampBattleScene::PortNode*>> out;
        auto* scene = SceneSystem::currentSceneAs<CampBattleScene>();
        visit(engine::Director::instance().runningScene(), [&](Node* n) {
            if (!scene || !n->name().starts_with("port_")) return;
            const int id = std::stoi(n->name().substr(5));
            if (const CampBattleScene::PortNode* p = scene->portNode(id)) out.emplace_back(id, p);
        });
        return out;
    }

    // The port map of the harbour's button, its HUD's top-left buttons and its place names: no name
    // drawn on the chart, the player's own camp's centre in its lower corner among them, lies under
    // the way back to the own port or the chat; the VIP button reads its mark and, beside it, its
    // VIP level, and the rank button the player's rank, no picture name.
    void checkMap(const char* harbourButton, const std::function<CampBattleUI*()>& hudOf, const std::string& what) {
        ASSERT_NO_FATAL_FAILURE(openMap(harbourButton, hudOf, what));
        shot(what + ".png");
        CampBattleUI* ui = hudOf();
        std::vector<Rect> controls;
        for (const char* b : {"btn_go/btn_red", "btn_chat/btn_chat"})
            if (const auto r = box(ui->widget("bottomLeft", b))) controls.push_back(*r);
        ASSERT_EQ(controls.size(), 2u);
        int names = 0;
        visit(engine::Director::instance().runningScene(), [&](Node* n) {
            auto* name = dynamic_cast<engine::Label*>(n);
            if (!name || n->name() != "portName") return;
            const std::optional<Rect> text = engine::Director::instance().drawnRect(*n);
            if (!text) return;
            ++names;
            for (const Rect& c : controls) EXPECT_FALSE(text->intersects(c)) << name->string();
        });
        EXPECT_GE(names, 5);

        Node* vip = ui->widget("topLeft", "btn_vip");
        EXPECT_EQ(reads(toolkit::findWidget(vip, "btn_vip")), "") << "the VIP level stands on it";
        Node* mark = toolkit::findWidget(vip, "vip_img");
        ASSERT_TRUE(mark && !mark->children().empty()) << "the VIP mark";
        EXPECT_EQ(reads(mark->children().front().get()), "VIP");
        Node* level = named("vip_level", vip);
        ASSERT_NE(level, nullptr);
        const std::optional<Rect> markBox = box(mark->children().front().get()), levelBox = box(level);
        ASSERT_TRUE(markBox && levelBox);
        EXPECT_FALSE(markBox->intersects(*levelBox)) << "the VIP mark over the level";
        Node* rank = ui->widget("topLeft", "btn_junxian");
        EXPECT_EQ(reads(toolkit::findWidget(rank, "btn_vip")), "") << "the rank's name stands on it";
        Node* name = toolkit::findWidget(rank, "txt_name");
        ASSERT_TRUE(name && !name->children().empty()) << "the rank's name picture";
        EXPECT_EQ(reads(name->children().front().get()), "Cadet");
    }

    // The oil ports' icons are stars: each draws its star under the port's name, which stands on
    // the icon's lower edge.
    void checkOilPorts(const std::string& what) {
        shot(what + "-stars.png");
        int oil = 0;
        for (const auto& [id, port] : ports()) {
            if (port->optData->baseData->portType != CampBattleSystem::PORT_OIL) continue;
            ++oil;
            if (!box(port->icon.get())) continue;  // off the screen where the chart stands
            EXPECT_EQ(reads(port->icon.get()), "\xE2\x98\x85") << port->portName->string();
            EXPECT_TRUE(engine::Director::instance().drawnRect(*port->portName).has_value()) << port->portName->string();
        }
        EXPECT_GE(oil, 3) << what;
    }

    // The chart dragged by the mouse from the middle of the screen so that the port moves towards
    // the middle, as far as the chart goes: every port's icon and name then lie on the screen, clear
    // of everything the HUD draws.
    void checkEveryPortComesClear(CampBattleUI* ui, const std::string& what) {
        const engine::Size screen = engine::Director::instance().visibleSize();
        const engine::Vec2 middle{screen.width / 2, screen.height / 2};
        const Rect onScreen{0, 0, screen.width, screen.height};
        const auto found = ports();
        EXPECT_GE(found.size(), 13u) << what;
        for (const auto& [id, port] : found) {
            for (int tries = 0; tries < 3; ++tries) {
                const engine::Vec2 at = port->node->convertToWorldSpace({0, 0});
                const engine::Vec2 d{std::clamp(middle.x - at.x, -400.f, 400.f), std::clamp(middle.y - at.y, -240.f, 240.f)};
                if (std::abs(d.x) < 3 && std::abs(d.y) < 3) break;
                drag({middle.x - d.x / 2, middle.y - d.y / 2}, {middle.x + d.x / 2, middle.y + d.y / 2}, 10, 5);
                const engine::Vec2 now = port->node->convertToWorldSpace({0, 0});
                if (std::abs(now.x - at.x) < 1 && std::abs(now.y - at.y) < 1) break;  // the chart's edge
            }
            play(2);
            std::vector<Rect> drawn;
            visit(ui->root(), [&](Node* n) {
                if (const auto r = engine::Director::instance().drawnRect(*n)) drawn.push_back(*r);
            });
            const std::string name = port->portName->string();
            const auto icon = box(port->icon.get());
            const auto text = engine::Director::instance().drawnRect(*port->portName);
            ASSERT_TRUE(icon && text) << name;
            for (const Rect& r : {*icon, *text}) {
                EXPECT_TRUE(inside(r, onScreen)) << name << " at " << r.minX() << "," << r.minY();
                for (const Rect& h : drawn) EXPECT_FALSE(r.intersects(h)) << name << " under the HUD at " << h.minX() << "," << h.minY();
            }
        }
        shot(what + "-dragged.png");
    }
};

TEST_F(FitCampBattleTest, TheCampBattleMapsPlaceNamesStandClearOfTheWayBackAndTheChat) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(checkMap("btn_pacific/btn", [] { return CampBattleUI::getInstance(); }, "camp-battle"));
}

TEST_F(FitCampBattleTest, TheCrossServerMapsPlaceNamesStandClearOfTheWayBackAndTheChat) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(checkMap("btn_global_pacific/btn",
                                     [] { return static_cast<CampBattleUI*>(GlobalCampBattleUI::getInstance()); },
                                     "cross-server"));
}

TEST_F(FitCampBattleTest, TheOilPortsOfBothMapsReadAsStars) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMap("btn_pacific/btn", [] { return CampBattleUI::getInstance(); }, "camp-battle"));
    ASSERT_NO_FATAL_FAILURE(checkOilPorts("camp-battle"));
    click(CampBattleUI::getInstance()->widget("bottomRight", "btn_return/btn_return"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); })) << "home";
    const auto cross = [] { return static_cast<CampBattleUI*>(GlobalCampBattleUI::getInstance()); };
    ASSERT_NO_FATAL_FAILURE(openMap("btn_global_pacific/btn", cross, "cross-server"));
    ASSERT_NO_FATAL_FAILURE(checkOilPorts("cross-server"));
}

TEST_F(FitCampBattleTest, EveryPortOfTheCampBattleMapCanBeDraggedIntoTheClear) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMap("btn_pacific/btn", [] { return CampBattleUI::getInstance(); }, "camp-battle"));
    ASSERT_NO_FATAL_FAILURE(checkEveryPortComesClear(CampBattleUI::getInstance(), "camp-battle"));
}

TEST_F(FitCampBattleTest, EveryPortOfTheCrossServerMapCanBeDraggedIntoTheClear) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const auto cross = [] { return static_cast<CampBattleUI*>(GlobalCampBattleUI::getInstance()); };
    ASSERT_NO_FATAL_FAILURE(openMap("btn_global_pacific/btn", cross, "cross-server"));
    ASSERT_NO_FATAL_FAILURE(checkEveryPortComesClear(cross(), "cross-server"));
}

// Pictures that stand for a word read that word: the rank's name on the HUD's rank button, the
// power mark before the power on the player's card, the menu's arrows (pointing left to fold out,
// turned to point right once folded out), the settings' sound switches, the campaign map's locked
// arrow to the next area, a stage card's information button, and on an arena victory the power
// mark before each fleet's figure.
TEST_F(FitAtLevel30Test, PicturesOfAWordReadThatWord) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    Node* rank = hud("topLeft", "btn_junxian/txt_name");
    ASSERT_TRUE(rank && !rank->children().empty()) << "the rank's name picture";
    EXPECT_EQ(reads(rank->children().front().get()), "Cadet");
    const std::string left = "\xE2\x86\x90";
    Node* menuArrow = hud("bottomRight", "sys_btn/open_btn/img");
    EXPECT_EQ(reads(menuArrow), left);
    EXPECT_EQ(std::fmod(menuArrow->rotation(), 360.0f), 0.0f);

    click(hud("topLeft", "headImg")->getChildByName("portrait"));
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player's card";
    settle();
    Node* powerMark = toolkit::findWidget(toolkit::findWidget(PersonInfPanel::instance()->layout(), "left"), "fight_img");
    ASSERT_TRUE(powerMark && !powerMark->children().empty()) << "the power mark";
    EXPECT_EQ(reads(powerMark->children().front().get()), "Power");
    ASSERT_EQ(testsupport::closeTopPanel([this] { settle(); }), "");

    ASSERT_NO_FATAL_FAILURE(openMenu());
    shot("menu-arrows.png");
    // Both arrows turned by half a turn: the player sees them point right, to fold back.
    for (Node* arrow : {menuArrow, hud("bottomRight", "sys_btn/gongneng_btn/img")}) {
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(reads(arrow), left) << arrow->name();
        EXPECT_EQ(std::fmod(arrow->rotation(), 360.0f), 180.0f) << arrow->name();
    }
    click(hud("bottomRight", "gongneng_btn/sys_btn/btn"));
    ASSERT_TRUE(playUntil([] { return SystemSetingPanel::instance() != nullptr; })) << "the settings";
    settle();
    shot("settings.png");
    for (const char* sound : {"btn_1", "btn_2"}) {
        Node* on = SystemSetingPanel::instance()->getChild(std::string(sound) + "_open");
        Node* off = SystemSetingPanel::instance()->getChild(std::string(sound) + "_close");
        ASSERT_TRUE(on && off);
        EXPECT_EQ(reads(on->isVisible() ? on : off), on->isVisible() ? "On" : "Off") << sound;
    }
    ASSERT_EQ(testsupport::closeTopPanel([this] { settle(); }), "");

    click(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the campaign map";
    play(10);
    shot("campaign-map.png");
    Node* lockedNext = named("areaRight_l");
    ASSERT_NE(lockedNext, nullptr) << "the next area's locked arrow";
    EXPECT_EQ(reads(lockedNext), "\xE2\x86\x92");
    click(MainWorldCampaignScene::getGuidestep());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
    settle();
    shot("stages.png");
    ListItem* card = MainWorldStageSelectNormalPanel::shown()->list()->getItemAt(2);  // the first stage
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(reads(toolkit::findWidget(toolkit::findWidget(card->view().get(), "liteFront"), "btn_info")), "Info");
}

// An ensign: the rank button of the HUD bears the rank's name, which its picture stands for, and no
// name of the button's own picture under it.
class FitRankedTest : public FitAtLevel30Test {
protected:
    void tweak(standin::Scenario& scenario) override { scenario.player["militaryranktype"] = 11; }
};

TEST_F(FitRankedTest, TheRankButtonBearsTheRanksName) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    shot("ranked-hud.png");
    Node* name = hud("topLeft", "btn_junxian/txt_name");
    ASSERT_TRUE(name && !name->children().empty()) << "the rank's name picture";
    EXPECT_EQ(reads(name->children().front().get()), "Ensign");
    EXPECT_EQ(reads(hud("topLeft", "btn_junxian/btn_vip")), "");
}

// The level-30 player is a cadet: the HUD's rank button bears the rank's name and no picture name
// of its own, and the player's card, opened from the portrait, names the rank.
TEST_F(FitAtLevel30Test, TheRankButtonAndThePlayersCardNameThePlayersRank) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    settle();
    Node* name = hud("topLeft", "btn_junxian/txt_name");
    ASSERT_TRUE(name && !name->children().empty()) << "the rank's name picture";
    EXPECT_EQ(reads(name->children().front().get()), "Cadet");
    EXPECT_EQ(reads(hud("topLeft", "btn_junxian/btn_vip")), "");
    Node* head = hud("topLeft", "headImg");
    ASSERT_NE(head, nullptr);
    click(head->getChildByName("portrait"));
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player's card";
    settle();
    shot("players-card.png");
    auto* rank = dynamic_cast<engine::Label*>(
        toolkit::findWidget(toolkit::findWidget(PersonInfPanel::instance()->layout(), "right_up"), "txt_junxian"));
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->string(), "Cadet");
    EXPECT_TRUE(box(rank).has_value()) << "drawn";
}

TEST_F(FitAtLevel30Test, TheArenaVictoryReadsThePowerMarks) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    Node* row = arenaRow("2000011300");
    ASSERT_NE(row, nullptr) << "Yorick's row";
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverPvpWinPanel::instance() != nullptr; }, 30 * 120)) << "the victory";
    play(30);
    shot("arena-victory.png");
    for (const char* side : {"left_item", "right_item"})
        EXPECT_EQ(reads(BattleOverPvpWinPanel::instance()->getChild(side)->getChildByName("img_zhan")), "Power") << side;
}

// A returning guest on the account screen: the bind button's caption keeps a margin on both sides
// of its button at its own size, as does the register form's, which binds the guest's account.
TEST_F(FitDesktopTest, TheBindButtonsKeepTheirCaptionsOnTheirPlates) {
    for (const auto& [key, value] :
         {std::pair{LoginSystem::OPENID_VISITOR, "v-123"}, std::pair{LoginSystem::ACCOUNT_VISITOR, "Guest 4711"},
          std::pair{LoginSystem::OPENID, "v-123"}, std::pair{LoginSystem::ACCOUNT, "Guest 4711"},
          std::pair{LoginSystem::CHANNEL_CUR, "1"}})
        platform::KeyValueStore::setString(std::string(key), value);
    enterGame();
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    play(10);
    auto check = [this](Node* group, const std::string& what) {
        auto* caption = dynamic_cast<engine::Label*>(toolkit::findWidget(group, "name"));
        ASSERT_NE(caption, nullptr) << what;
        EXPECT_EQ(caption->string(), "Bind account") << what;
        EXPECT_EQ(caption->drawnFontSize(), caption->fontSize()) << what << ": at its own size";
        const std::optional<Rect> text = engine::Director::instance().drawnRect(*caption);
        const std::optional<Rect> plate = box(toolkit::findWidget(group, "btn"));
        ASSERT_TRUE(text && plate) << what;
        EXPECT_GE(text->minX() - plate->minX(), 12) << what;
        EXPECT_GE(plate->maxX() - text->maxX(), 12) << what;
    };
    shot("accounts.png");
    Node* main = PasswordLoginPanel::instance()->getChild("panel_main");
    ASSERT_NO_FATAL_FAILURE(check(toolkit::findWidget(main, "btn_bind"), "the account screen"));
    click(toolkit::findWidget(toolkit::findWidget(main, "btn_bind"), "btn"));
    ASSERT_EQ(PasswordLoginPanel::instance()->page(), PasswordLoginPanel::Page::Register);
    play(10);
    shot("register.png");
    ASSERT_NO_FATAL_FAILURE(
        check(toolkit::findWidget(PasswordLoginPanel::instance()->getChild("panel_register"), "btn_register"), "the register form"));
}

// A new player past the role's creation and the tutorial, with an award waiting and no month card:
// the award button takes the month card's place, at the end of the ticker.
class FitNewcomerAwardTest : public FitDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        ASSERT_NO_FATAL_FAILURE(useScenario(scenario, VELMORA_RES_DIR "/../tools/standin/scenarios/newcomer.json"));
        scenario.player["camp"] = 2;
        scenario.player["head"] = 201;
        scenario.player["name"] = "Thorne Brand";
        scenario.player["level"] = 2;
        scenario.player["guidestep"] = 150;
        scenario.raw["mail"]["awards"] = nlohmann::json::array(
            {{{"id", "a1"}, {"awardid", 1}, {"ago", 60}, {"drops", {{{"type", 3}, {"id", 0}, {"count", 500}}}}}});
    }
};

// The award button, at the largest of its pulse, and its caption stand clear of the ticker strip.
TEST_F(FitNewcomerAwardTest, TheAwardButtonStandsClearOfTheTicker) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    Node* award = hud("topRight", "btn_award_center");
    ASSERT_TRUE(playUntil([&] { return award->isVisible(); })) << "the award button";
    settle();
    shot("award-and-ticker.png");
    EXPECT_FALSE(hud("topRight", "btn_month")->isVisible()) << "no month card";
    auto* strip = dynamic_cast<engine::ClippingNode*>(hud("topLeft", "huadong")->parent());
    ASSERT_NE(strip, nullptr);
    const Rect ticker = strip->worldClippingRegion();
    Node* button = toolkit::findWidget(award, "btn");
    const std::optional<Rect> drawn = box(button);
    const std::optional<Rect> caption = engine::Director::instance().drawnRect(*toolkit::findWidget(award, "name"));
    ASSERT_TRUE(drawn && caption);
    const float grow = 1.1f / button->scaleX();
    const Rect largest{drawn->midX() - drawn->size.width * grow / 2, drawn->midY() - drawn->size.height * grow / 2,
                       drawn->size.width * grow, drawn->size.height * grow};
    EXPECT_FALSE(largest.intersects(ticker)) << "the button from x " << largest.minX() << ", the ticker to " << ticker.maxX();
    EXPECT_FALSE(caption->intersects(ticker)) << "the caption from x " << caption->minX();
}

// A new player resumed after the first fleet slot, before the campaign: the tutorial points at the
// campaign button, then at the first campaign of the map.
class FitTutorialTest : public FitDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["guidestep"] = 8;
        scenario.player["level"] = 3;
    }
    void clickAt(engine::Vec2 at) {
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, at);
        play(2);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, at);
        play(2);
    }
};

// The campaign opened for the first time tells its story talk over the map: the talk's dim lies over
// the campaign's icon and name, the tutorial's arrow and flashing frame stand back while it talks,
// and a click on the talk box, away from the highlight, turns its line. When the talk ends the
// stage list opens and the tutorial points on from there.
TEST_F(FitTutorialTest, TheCampaignsTalkStandsOverTheMapAndTheTutorialsHighlight) {
    namespace tm = TutorialManager;
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const engine::Size screen = engine::Director::instance().visibleSize();
    const engine::Vec2 middle{screen.width / 2, screen.height / 2};
    for (int page = 0; page < 5 && tm::dialogueShown(); ++page) clickAt(middle);
    ASSERT_FALSE(tm::dialogueShown());
    click(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return tm::state().step == 10 && MainWorldCampaignScene::getGuidestep() != nullptr; }))
        << "the campaign map's step";
    settle();
    ASSERT_TRUE(box(named("guide_arrow", tm::state().currentOverlay.get())).has_value()) << "the step points";
    Node* icon = MainWorldCampaignScene::getGuidestep();
    const std::optional<Rect> iconBox = box(icon);
    ASSERT_TRUE(iconBox.has_value());
    const engine::Vec2 iconMiddle{iconBox->midX(), iconBox->midY()};
    const sdltest::Picture map = shot("campaign-map.png");
    click(icon);
    ASSERT_TRUE(playUntil([] { return UnlockSystem::talkNode() != nullptr; })) << "the campaign's talk";
    play(10);
    shot("campaign-talk.png");

    EXPECT_FALSE(box(named("guide_arrow", tm::state().currentOverlay.get())).has_value()) << "the arrow";
    EXPECT_FALSE(box(named("guide_frame", tm::state().currentOverlay.get())).has_value()) << "the frame";
    const sdltest::Picture talk = shot("campaign-talk-dimmed.png");
    const auto light = [](sdltest::Rgb c) { return c.r + c.g + c.b; };
    EXPECT_LT(light(talk.at(iconMiddle)), light(map.at(iconMiddle)) * 8 / 10) << "the icon lies under the talk";
    ASSERT_EQ(UnlockSystem::talkLine(), 1);
    clickAt({middle.x + 200, middle.y - 100});
    EXPECT_EQ(UnlockSystem::talkLine(), 2) << "the click on the talk box turns its line";

    for (int line = 0; line < 20 && UnlockSystem::talkNode(); ++line) clickAt({middle.x + 200, middle.y - 100});
    ASSERT_TRUE(playUntil([] { return tm::state().step == 11 && MainWorldStageSelectNormalPanel::shown() != nullptr; }))
        << "the stage list's step";
    settle();
    EXPECT_TRUE(box(named("guide_arrow", tm::state().currentOverlay.get())).has_value()) << "the step points on";
}

// A player of level 1 without a role: the prologue's story captions and the camp choice.
class FitPrologueTest : public FitDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override { withoutARole(scenario); }
    // From the visitor's login through the guide's words over the scripted fight, each ended by a
    // click, to the story captions.
    void reachCaptions() {
        ASSERT_NO_FATAL_FAILURE(enterAsVisitor());
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
        for (int words = 0; words < 6 && !named("skip_demo_btn"); ++words) {
            ASSERT_TRUE(playUntil([] { return named("demo_girl_dialogue") != nullptr || named("skip_demo_btn") != nullptr; },
                                  30 * 120));
            play(10);
            if (Node* words = named("demo_girl_dialogue")) click(words);
        }
        ASSERT_TRUE(playUntil([] { return named("skip_demo_btn") != nullptr; })) << "the story captions";
        play(40);
    }
    // The captions' skip button, then the camp choice.
    void skipToCampChoice() {
        click(named("skip_demo_btn"));
        ASSERT_TRUE(playUntil([] { return ChooseCampPanel::instance() != nullptr; })) << "the camp choice";
        settle();
    }
};

// The captions' skip button reads "Skip"; on the camp choice the recommended card's badge reads
// "Recommended" on its corner plate, and the badge's and the cards' glows, which have no art, draw
// nothing over it.
TEST_F(FitPrologueTest, TheSkipButtonAndTheRecommendedBadgeRead) {
    ASSERT_NO_FATAL_FAILURE(reachCaptions());
    shot("captions.png");
    EXPECT_EQ(reads(named("skip_demo_btn")), "Skip");

    ASSERT_NO_FATAL_FAILURE(skipToCampChoice());
    shot("camp-choice.png");
    Node* recommended = nullptr;
    for (const char* camp : {"justice", "iron", "glory"}) {
        Node* card = ChooseCampPanel::instance()->getChild(camp);
        ASSERT_NE(card, nullptr);
        visit(card, [](Node* n) {
            if (!n->parent() || (n->parent()->name() != "tx_node" && n->parent()->name() != "tx_text_node")) return;
            EXPECT_FALSE(box(n).has_value()) << n->parent()->name() << " draws nothing";
        });
        if (Node* word = card->getChildByName("text"); word && word->isVisible()) recommended = card;
    }
    ASSERT_NE(recommended, nullptr) << "a recommended card";
    Node* word = recommended->getChildByName("text");
    EXPECT_EQ(reads(word), "Recommended");
    Node* corner = recommended->getChildByName("bg_item") ? recommended->getChildByName("bg_item")
                                                          : recommended->getChildByName("ng_item");
    ASSERT_NE(corner, nullptr);
    const auto& order = recommended->sortedChildren();
    const auto at = [&order](Node* n) { return std::find_if(order.begin(), order.end(), [n](const auto& c) { return c.get() == n; }); };
    EXPECT_LT(at(corner), at(word)) << "the word is drawn on its plate";
}

// Each camp card, the selected one at its full size once its pulse has settled, stands clear of the
// hint strip under the cards: the strip hides none of the card.
TEST_F(FitPrologueTest, TheCampCardsStandClearOfTheHintStrip) {
    ASSERT_NO_FATAL_FAILURE(reachCaptions());
    ASSERT_NO_FATAL_FAILURE(skipToCampChoice());
    play(150);  // the selected card's pulse: down to 0.9 and back to 1 over two seconds
    shot("camp-and-hints.png");
    const std::optional<Rect> strip = box(ChooseCampPanel::instance()->getChild("context_bg"));
    ASSERT_TRUE(strip.has_value());
    const engine::Size screen = engine::Director::instance().visibleSize();
    for (const char* camp : {"justice", "iron", "glory"}) {
        const std::optional<Rect> card =
            box(toolkit::findWidget(ChooseCampPanel::instance()->getChild(camp), std::string("btn_") + camp));
        ASSERT_TRUE(card.has_value()) << camp;
        EXPECT_FALSE(card->intersects(*strip)) << camp << " card from y " << card->minY() << " to " << card->maxY()
                                               << ", the strip from y " << strip->minY() << " to " << strip->maxY();
        EXPECT_TRUE(inside(*card, {0, 0, screen.width, screen.height})) << camp << " on the screen";
    }
}

// Each camp card's two lines lie within the card they cross, the selected card and the two smaller
// ones beside it alike: none reaches over to the next card.
TEST_F(FitPrologueTest, EachCampCardsLinesStayOnItsCard) {
    ASSERT_NO_FATAL_FAILURE(reachCaptions());
    ASSERT_NO_FATAL_FAILURE(skipToCampChoice());
    shot("camp-lines.png");
    for (const char* camp : {"justice", "iron", "glory"}) {
        Node* group = ChooseCampPanel::instance()->getChild(camp);
        ASSERT_NE(group, nullptr);
        const std::optional<Rect> card = box(toolkit::findWidget(group, std::string("btn_") + camp));
        ASSERT_TRUE(card.has_value()) << camp;
        for (const char* line : {"line_1", "line_2"}) {
            const std::optional<Rect> drawn = box(toolkit::findWidget(group, line));
            ASSERT_TRUE(drawn.has_value()) << camp << " " << line;
            EXPECT_TRUE(inside(*drawn, *card)) << camp << " " << line << " x " << drawn->minX() << ".." << drawn->maxX()
                                               << " on a card x " << card->minX() << ".." << card->maxX();
        }
    }
}

}  // namespace
