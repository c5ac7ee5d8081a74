// Text stands in its box, read in the window from what the renderer drew (each label's drawn box
// within its clips): a rules popup reads from the top left of its text area, the welcome mail shows
// the last letters of its lines, a name of 60 lines in the friends and the guild lists keeps to its
// own row, the slot machine's ranking reads its two- and three-digit places on one line and ends
// clear of the rewards button, and on both camp maps the quick messages stand clear of the way back
// and the chat while no place name is cut by the HUD. The saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "campbattle/CampBattleScene.h"
#include "campbattle/CampBattleUI.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "guild/GuildJoinPanel.h"
#include "luckydraws/LaohujiPanel.h"
#include "social/EmailPanel.h"
#include "social/FriendsPanel.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "toolkit/RulesPopup.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;

// A name of 60 lines, as the name check lets one through.
std::string sixtyLines(const std::string& first) {
    std::string out = first;
    for (int i = 2; i <= 60; ++i) out += "\nline " + std::to_string(i);
    return out;
}

class TextBoxesDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    TextBoxesDesktopTest() : HarbourDesktopEnv("velmora-text-boxes") {}
    // The player at the friends' and the guild's level; a friend and a guild named in 60 lines.
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 25;
        for (auto& p : scenario.raw["chat"]["players"])
            if (p["uid"] == "20001") p["name"] = sixtyLines("Isolde Marr");
        scenario.raw["guild"]["guilds"][0]["name"] = sixtyLines("Iron Tide");
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(10);
    }
    static std::optional<Rect> drawn(Node* n) { return n ? engine::Director::instance().drawnRect(*n) : std::nullopt; }
    // The box of a label's lines as laid out, whatever clips it.
    static Rect whole(engine::Label& l) {
        const engine::AffineTransform world = l.nodeToWorldTransform();
        std::optional<Rect> out;
        for (const engine::Label::Line& line : l.lines()) {
            if (line.width <= 0) continue;
            const Rect r = world.applyToRect({line.offset.x, line.offset.y, line.width, l.lineHeight()});
            out = out ? out->unionWith(r) : r;
        }
        return out.value_or(Rect{});
    }
    // What the last frame drew of the labels of a list row outside the row (the list's cell size
    // about the row's origin, where the list places it), one line each.
    static std::vector<std::string> outsideItsRow(Node* row, const List& list) {
        const float w = list.itemWidth(), h = list.itemHeight();
        const Rect box = row->nodeToWorldTransform().applyToRect({-w / 2, -h / 2, w, h});
        std::vector<std::string> out;
        visit(row, [&](Node* n) {
            auto* l = dynamic_cast<engine::Label*>(n);
            const auto r = l ? drawn(n) : std::nullopt;
            if (!r) return;
            if (r->minX() < box.minX() - 0.5f || r->maxX() > box.maxX() + 0.5f || r->minY() < box.minY() - 0.5f ||
                r->maxY() > box.maxY() + 0.5f)
                out.push_back(l->name() + " \"" + l->string().substr(0, 20) + "\" drawn at y " + std::to_string(r->minY()) +
                              " to " + std::to_string(r->maxY()) + ", its row " + std::to_string(box.minY()) + " to " +
                              std::to_string(box.maxY()));
        });
        return out;
    }
};

// The atlas's help link opens the one-text rules popup: its text starts a little in from the text
// area's left edge at the area's top, and no line is cut at the area's right edge.
TEST_F(TextBoxesDesktopTest, TheRulesPopupReadsFromTheTopLeftOfItsTextArea) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openAtlas());
    play(20);
    click(AtlasMainPanel::instance()->helpArea());
    ASSERT_TRUE(playUntil([] { return ChristmasTreeDesPanel::instance() != nullptr; })) << "the atlas rules";
    play(20);
    shot("1-rules-popup.png");
    ChristmasTreeDesPanel* popup = ChristmasTreeDesPanel::instance();
    Node* area = popup->getChild("list");
    ASSERT_TRUE(area && popup->list() && popup->list()->getItemAt(1));
    const Rect region = static_cast<engine::ClippingNode*>(area->parent())->worldClippingRegion();
    auto* text = dynamic_cast<engine::Label*>(named("txt_1", popup->list()->getItemAt(1)->view().get()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), Config_LocaleText::lang("panel_atlas_main_panel_desc_show_text_4"));
    const std::optional<Rect> shown = drawn(text);
    ASSERT_TRUE(shown.has_value()) << "the text is drawn in its area";
    EXPECT_GE(shown->minX(), region.minX());
    EXPECT_LE(shown->minX(), region.minX() + 40) << "the text starts at the area's left, not its middle";
    EXPECT_NEAR(shown->maxY(), region.maxY(), 10) << "the text starts at the area's top";
    EXPECT_NEAR(shown->size.width, whole(*text).size.width, 0.5f) << "no line is cut at the area's right edge";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// The stock welcome mail: each run of its two lines drawn whole, the last letters of the first line
// ("... wait in the") and the second ("attachment mail.") included.
TEST_F(TextBoxesDesktopTest, TheWelcomeMailShowsTheLastLettersOfItsLines) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openMail());
    shot("2-welcome-mail.png");
    ListItem* welcome = nullptr;
    for (const auto& d : EmailPanel::instance()->list()->getDisplayItems())
        if (d.item && named("txt_title", d.item->view().get()) &&
            static_cast<engine::Label*>(named("txt_title", d.item->view().get()))->string() == "Welcome aboard")
            welcome = d.item;
    ASSERT_NE(welcome, nullptr) << "the welcome mail";
    std::string lines;
    int runs = 0;
    visit(named("comment", welcome->view().get()), [&](Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        if (!l || dynamic_cast<engine::Label*>(n->parent())) return;
        const std::optional<Rect> r = drawn(n);
        ASSERT_TRUE(r.has_value()) << l->string();
        ++runs;
        lines += l->string();
        EXPECT_NEAR(r->size.width, whole(*l).size.width, 0.5f) << "\"" << l->string() << "\" is cut";
    });
    EXPECT_GE(runs, 2);
    EXPECT_NE(lines.find("wait in the"), std::string::npos) << lines;
    EXPECT_NE(lines.find("attachment mail."), std::string::npos) << lines;
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// A friend and a guild named in 60 lines: each name shows its first line in its own row, and
// nothing of it is drawn over the next row's name, level or declaration.
TEST_F(TextBoxesDesktopTest, ANameOfSixtyLinesKeepsToItsOwnRowInTheFriendsAndGuildLists) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openFriends());
    shot("3-friends-long-name.png");
    const auto check = [this](List* list, const std::string& first, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(list, nullptr);
        const auto rows = list->getDisplayItems();
        ASSERT_GE(rows.size(), 2u);
        bool found = false;
        for (const auto& d : rows) {
            if (!d.item) continue;
            EXPECT_EQ(outsideItsRow(d.item->view().get(), *list), std::vector<std::string>{}) << "row " << d.index;
            auto* name = dynamic_cast<engine::Label*>(named("name", d.item->view().get()));
            if (!name || name->string().rfind(first + "\n", 0) != 0) continue;
            found = true;
            const std::optional<Rect> shown = drawn(name);
            ASSERT_TRUE(shown.has_value());
            EXPECT_NEAR(shown->maxY(), whole(*name).maxY(), 0.5f) << "the name's first line shows";
            EXPECT_LE(shown->size.height, name->lineHeight() + 0.5f) << "its other lines do not";
        }
        EXPECT_TRUE(found) << "the row of the long name";
        EXPECT_EQ(testsupport::screenFaults(), "");
    };
    check(FriendsPanel::instance()->list(1), "Isolde Marr", "the friends");
    BasePanel::CloseAllPanel();
    play(20);

    const auto& views = BaseScene::getBuildingList();
    auto staff = views.find(BUILD_STAFF);
    ASSERT_NE(staff, views.end());
    click(staff->second->dio());
    ASSERT_TRUE(playUntil([] { return GuildJoinPanel::instance() != nullptr; })) << "the guild list";
    settle();
    shot("4-guilds-long-name.png");
    check(GuildJoinPanel::instance()->list(), "Iron Tide", "the guilds");
}

class SlotRankingDesktopTest : public TextBoxesDesktopTest {
protected:
    // The slot machine on, ranking 99 other players: the player's own place among them.
    void adjustScenario(standin::Scenario& scenario) override {
        TextBoxesDesktopTest::adjustScenario(scenario);
        scenario.raw["switches"] = nlohmann::json::array({{{"index", 31}, {"enable", true}, {"start", 0}, {"end", 2000000000}}});
        nlohmann::json ranking = nlohmann::json::array();
        for (int i = 0; i < 99; ++i) ranking.push_back({{"name", "Spinner " + std::to_string(i + 1)}, {"score", 5000 - 10 * i}});
        scenario.raw["luckydraws"]["slot"]["ranking"] = ranking;
    }
};

// At its end the ranking shows places 94 to 100, each "No." and its number on one line, and its
// last row lies clear of the rewards button below it.
TEST_F(SlotRankingDesktopTest, TheRankingReadsItsPlacesOnOneLineAndEndsClearOfTheRewardsButton) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    play(40);  // the switches come after the player record
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    Node* icon = ui->widget("topLeft", "btn_laohuji/btn");
    ASSERT_NE(icon, nullptr);
    if (!icon->isVisibleInTree()) {
        click(ui->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    click(icon);
    ASSERT_TRUE(playUntil([] { return LaohujiPanel::instance() && LaohujiPanel::instance()->rankList(); })) << "the reels";
    play(20);
    List* ranks = LaohujiPanel::instance()->rankList();
    const Rect region =
        static_cast<engine::ClippingNode*>(LaohujiPanel::instance()->getChild("huadong")->parent())->worldClippingRegion();
    const engine::Vec2 middle{region.midX(), region.midY()};
    for (int i = 0; i < 40 && ranks->getTailIndex() < 100; ++i) drag({middle.x, middle.y - 150}, {middle.x, middle.y + 150}, 10, 5);
    drag({middle.x, middle.y - 150}, {middle.x, middle.y + 150}, 10, 40);  // at the end, at rest
    shot("5-slot-ranking-end.png");
    ASSERT_EQ(ranks->getTailIndex(), 100) << "the end of the ranking";
    Node* rewards =
        toolkit::findWidget(toolkit::findWidget(LaohujiPanel::instance()->getChild("bottom"), "btn_duihuan"), "btn_yellow");
    const std::optional<Rect> button = testsupport::drawnBox(rewards);
    ASSERT_TRUE(button.has_value()) << "the rewards button";
    int twoDigits = 0, threeDigits = 0;
    for (const auto& d : ranks->getDisplayItems()) {
        if (!d.item) continue;
        auto* place = dynamic_cast<engine::Label*>(named("txt_position", d.item->view().get()));
        if (!place || !drawn(place)) continue;
        EXPECT_EQ(place->lines().size(), 1u) << place->string();
        twoDigits += d.index >= 10 && d.index <= 99;
        threeDigits += d.index >= 100;
        visit(d.item->view().get(), [&](Node* n) {
            if (const auto r = drawn(n)) {
                EXPECT_FALSE(r->intersects(*button)) << "row " << d.index << " under the rewards button";
            }
        });
    }
    EXPECT_GT(twoDigits, 0);
    EXPECT_EQ(threeDigits, 1);
}

class CampMapsDesktopTest : public TextBoxesDesktopTest {
protected:
    // During both battles: 20:05 in the server's zone on Wednesday 7 January 2026; four players of
    // camp 3 fight the fleet soon after each entry.
    void adjustScenario(standin::Scenario& scenario) override {
        TextBoxesDesktopTest::adjustScenario(scenario);
        scenario.time = 1767744000 - 8 * 3600 + 20 * 3600 + 5 * 60;
        nlohmann::json fights = nlohmann::json::array();
        for (int i = 0; i < 4; ++i)
            fights.push_back({{"at", 10}, {"notice", {"Rival " + std::to_string(i + 1), "Gull Point", std::to_string(95 - i), "3", "0"}}});
        scenario.raw["campbattle"]["timetable"] = fights;
        for (auto& f : fights) f["notice"][1] = "Lantern Bay";
        scenario.raw["globalcampbattle"] = {{"camp", 2}, {"port", 2}, {"timetable", fights}};
        // No banner scrolls over the HUD's ticker meanwhile.
        scenario.raw["chat"]["broadcasts"]["list"] = nlohmann::json::array();
    }
    // The map of the harbour's button, its four quick messages clear of everything else the HUD
    // draws, the way back and the chat among it, and every place name on the chart clear of the
    // HUD: none lies under one of its panels, in part or whole.
    void checkMap(const char* button, const std::function<CampBattleUI*()>& hudOf, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(playUntil([] { return hud("topLeft", "btn_pacific")->isVisibleInTree(); }, 30 * 10));
        click(hud("topLeft", button));
        ASSERT_TRUE(playUntil([&] { return hudOf() != nullptr && !LoadingFrame::overlay(); }, 30 * 10)) << "the map";
        ASSERT_TRUE(playUntil([&] { return hudOf()->quickMessages().size() == 4; }, 30 * 60)) << "four fight notices";
        play(15);
        shot(what + ".png");
        CampBattleUI* ui = hudOf();
        std::vector<Rect> messages, rest;
        for (const auto& m : ui->quickMessages())
            if (const auto r = drawn(m.get())) messages.push_back(*r);
        ASSERT_EQ(messages.size(), 4u);
        visit(ui->root(), [&](Node* n) {
            for (Node* p = n; p; p = p->parent())
                if (p == ui->widget("topLeft", "quickMsg")) return;
            if (const auto r = drawn(n)) rest.push_back(*r);
        });
        for (const Rect& m : messages)
            for (const Rect& r : rest) EXPECT_FALSE(m.intersects(r)) << "a quick message at y " << m.minY() << " under the HUD at " << r.minX() << "," << r.minY();
        int names = 0;
        visit(SceneSystem::sceneLayer(), [&](Node* n) {
            auto* name = dynamic_cast<engine::Label*>(n);
            const auto r = name && n->name() == "portName" ? drawn(n) : std::nullopt;
            if (!r) return;
            ++names;
            for (const Rect& h : rest)
                EXPECT_FALSE(r->intersects(h)) << name->string() << " under the HUD at " << h.minX() << "," << h.minY();
        });
        EXPECT_GE(names, 5);
        click(ui->widget("bottomRight", "btn_return/btn_return"));
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); })) << "home";
        play(10);
    }
};

TEST_F(CampMapsDesktopTest, QuickMessagesAndPlaceNamesStandClearOfTheHudOnBothMaps) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(checkMap("btn_pacific/btn", [] { return CampBattleUI::getInstance(); }, "6-camp-map"));
    ASSERT_NO_FATAL_FAILURE(checkMap("btn_global_pacific/btn",
                                     [] { return static_cast<CampBattleUI*>(GlobalCampBattleUI::getInstance()); },
                                     "7-cross-server-map"));
}

}  // namespace
