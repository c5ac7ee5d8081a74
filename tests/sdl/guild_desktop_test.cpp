// The guild as a player without one reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in of the sample
// scenario, its player raised to the guild building's level. A click on the guild building opens
// the join screen on the server's guilds, the applied one first; a search shows one guild's card;
// the create tab shows the name box and the badge; founding a guild opens the guild screen, where
// the scenario's joiner has applied. The saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "guild/GuildAlertInput.h"
#include "guild/GuildCtrlPanel.h"
#include "guild/GuildJoinPanel.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildMemberPanel.h"
#include "frame/Toasts.h"
#include "guild/GuildOptData.h"
#include "harbour/BuildingOptData.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/RulesPopup.h"

#include <optional>

#include "guild.pb.h"

namespace {

class GuildDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    GuildDesktopTest() : HarbourDesktopEnv("velmora-guild") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 25; }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(10);
    }
    // A click on the harbour's guild building, until the join screen is open.
    void openJoinScreen() {
        ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_STAFF));
        ASSERT_TRUE(playUntil([] { return GuildJoinPanel::instance() != nullptr; })) << "the join screen";
        settle();
    }
};

TEST_F(GuildDesktopTest, ThePlayerOpensTheGuildJoinScreenFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_STAFF));
    ASSERT_TRUE(playUntil([] { return GuildJoinPanel::instance() != nullptr; })) << "the join screen";
    settle();
    GuildJoinPanel* join = GuildJoinPanel::instance();
    ASSERT_NE(join->list(), nullptr);
    EXPECT_EQ(join->list()->getDisplayItems().size(), 5u);
    const sdltest::Picture list = shot("2-guild-join.png");
    EXPECT_EQ(sdltest::clearedSamples(list, 1136, 640), 0);
    EXPECT_GT(changed(list, harbour, join->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    EXPECT_EQ(testsupport::screenFaults(), "");

    // A search by id shows the guild's card in the list's place.
    join->idBox()->enterText("70005");
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(join->getChild("listWindow"), "listSearchBt"), "btn"));
    ASSERT_TRUE(playUntil([&] { return join->getChild("result")->isVisibleInTree(); })) << "the search card";
    play(10);
    const sdltest::Picture card = shot("3-guild-search.png");
    EXPECT_EQ(sdltest::clearedSamples(card, 1136, 640), 0);
    EXPECT_GT(changed(card, list, join->layout()->cascadeBoundingBox(), 24), 10) << "the card replaces the list";
    EXPECT_EQ(testsupport::screenFaults(), "");

    click(toolkit::findWidget<engine::Button>(join->getChild("btn_2"), "btn"));
    play(10);
    ASSERT_TRUE(join->getChild("createWindow")->isVisibleInTree());
    const sdltest::Picture create = shot("4-guild-create.png");
    EXPECT_EQ(sdltest::clearedSamples(create, 1136, 640), 0);
    EXPECT_GT(changed(create, list, join->layout()->cascadeBoundingBox(), 24), 10) << "the create tab";
    EXPECT_EQ(testsupport::screenFaults(), "");

    // Founding a guild hands over to the guild screen.
    join->nameBox()->enterText("Seafoxes");
    click(toolkit::findWidget<engine::Button>(join->getChild("createBtCreate"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr; })) << "the guild screen";
    settle();
    GuildManagePanel* guild = GuildManagePanel::instance();
    const sdltest::Picture main = shot("5-guild-main.png");
    EXPECT_EQ(sdltest::clearedSamples(main, 1136, 640), 0);
    EXPECT_GT(changed(main, create, guild->layout()->cascadeBoundingBox(), 24), 10) << "the guild screen";
    EXPECT_EQ(testsupport::screenFaults(), "");

    // The joiner's application waits on the applications tab.
    click(toolkit::findWidget<engine::Button>(guild->getChild("btn_3"), "btn"));
    ASSERT_TRUE(playUntil([&] { return guild->tab() == GuildManagePanel::TAB_CHECK; })) << "the applications";
    settle();
    ASSERT_NE(guild->applyList(), nullptr);
    EXPECT_EQ(guild->applyList()->getDisplayItems().size(), 1u);
    const sdltest::Picture check = shot("6-guild-applications.png");
    EXPECT_EQ(sdltest::clearedSamples(check, 1136, 640), 0);
    EXPECT_EQ(testsupport::screenFaults(), "");

    click(toolkit::findWidget<engine::Button>(guild->getChild("btn_2"), "btn"));
    ASSERT_TRUE(playUntil([&] { return guild->tab() == GuildManagePanel::TAB_MEMBER; })) << "the members";
    settle();
    shot("7-guild-members.png");
    EXPECT_EQ(testsupport::screenFaults(), "");

    // The popups of the main tab stand over the guild screen.
    click(toolkit::findWidget<engine::Button>(guild->getChild("btn_1"), "btn"));
    play(10);
    struct Popup {
        const char* group;
        const char* button;
        const char* file;
    };
    for (const Popup& p : {Popup{"manageBt", "btn_red", "8-guild-leader-menu.png"}, Popup{"infoBt", "btn_blue", "9-guild-info.png"},
                           Popup{"contributeBt", "btn_blue", "10-guild-donation.png"},
                           Popup{"shopBt", "btn_blue", "11-guild-shop.png"}}) {
        SCOPED_TRACE(p.file);
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(guild->getChild("guildWindow"), p.group), p.button));
        ASSERT_TRUE(playUntil([&] { return BasePanel::topPanel() != guild; })) << "the popup";
        settle();
        const sdltest::Picture popup = shot(p.file);
        EXPECT_EQ(sdltest::clearedSamples(popup, 1136, 640), 0);
        EXPECT_EQ(testsupport::screenFaults(), "");
        BasePanel::topPanel()->closePanel();
        play(10);
        ASSERT_EQ(BasePanel::topPanel(), guild);
    }
}

// A member of a guild with ten log lines, eight built at a time in a window with room for nine
// and a half.
class GuildMemberDesktopTest : public GuildDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        GuildDesktopTest::adjustScenario(scenario);
        auto& guild = scenario.raw["guild"];
        guild["mine"] = "70001";
        guild["pos"] = 2;
        guild["applied"] = nlohmann::json::array();
        auto& logs = guild["guilds"][0]["logs"];
        logs = nlohmann::json::array();
        for (int i = 1; i <= 10; ++i) logs.push_back({{"name", "Isolde Marr"}, {"type", 9}, {"param", nlohmann::json::array()}, {"ago", 600 * i}});
    }
    void openGuild() {
        ASSERT_NO_FATAL_FAILURE(enterHarbour());
        ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_STAFF));
        ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr; })) << "the guild screen";
        settle();
    }
};

// Opened, the log shows lines down to the window's foot, not an empty strip below its eighth.
TEST_F(GuildMemberDesktopTest, OpenedTheLogShowsLinesDownToTheWindowsFoot) {
    ASSERT_NO_FATAL_FAILURE(openGuild());
    List* log = GuildManagePanel::instance()->logList();
    ASSERT_NE(log, nullptr);
    log->updateBoundingBox_();
    const engine::Rect window = log->boundingBox_;
    shot("guild-log-open.png");
    int last = 0;
    for (const auto& d : log->getDisplayItems())
        if (d.item && d.item->view()->cascadeBoundingBox().minY() < window.maxY()) last = std::max(last, d.index);
    EXPECT_GE(last, 9) << "the ninth line stands in the window's foot";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// Dragged far past its end and let go, the log rests with its last line at the bottom and lines
// up to the window's top edge.
TEST_F(GuildMemberDesktopTest, AtItsEndTheLogShowsLinesUpToTheWindowsTop) {
    ASSERT_NO_FATAL_FAILURE(openGuild());
    List* log = GuildManagePanel::instance()->logList();
    ASSERT_NE(log, nullptr);
    ASSERT_EQ(GuildOptData::getLogList().size(), 10u);
    log->updateBoundingBox_();
    const engine::Rect window = log->boundingBox_;
    const engine::Vec2 from{window.origin.x + 100, window.origin.y + 20};
    drag(from, {from.x, from.y + 200});
    play(30);
    ASSERT_FALSE(log->isGliding());
    shot("guild-log-end.png");
    EXPECT_EQ(log->getTailIndex(), 10);
    const std::optional<float> top = drawnRowsTop(*log);
    ASSERT_TRUE(top.has_value()) << "no line drawn";
    // A line's text stands within its 20-point row.
    EXPECT_GT(*top, window.maxY() - 20) << "an empty strip of " << window.maxY() - *top << " above the lines";
}

// The guild's leader, with a member named in 60 lines (the name check lets a line break through):
// the toast of her appointment as deputy quotes her name's first line, one line in the window.
class GuildLeaderDesktopTest : public GuildMemberDesktopTest {
protected:
    void adjustScenario(standin::Scenario& scenario) override {
        GuildMemberDesktopTest::adjustScenario(scenario);
        auto& guild = scenario.raw["guild"];
        guild["pos"] = 0;
        auto& isolde = guild["guilds"][0]["members"][0];
        isolde["pos"] = 2;
        std::string name = "Isolde Marr";
        for (int i = 2; i <= 60; ++i) name += "\nline " + std::to_string(i);
        isolde["name"] = name;
    }
};

TEST_F(GuildLeaderDesktopTest, TheToastNamingAMemberOfSixtyLinesIsOneLineInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(openGuild());
    GuildManagePanel* guild = GuildManagePanel::instance();
    click(toolkit::findWidget<engine::Button>(guild->getChild("btn_2"), "btn"));
    ASSERT_TRUE(playUntil([&] { return guild->tab() == GuildManagePanel::TAB_MEMBER; })) << "the members";
    settle();
    engine::Node* name = nullptr;
    for (const auto& d : guild->memberList()->getDisplayItems())
        if (auto* l = d.item ? toolkit::findWidget<engine::Label>(d.item->view().get(), "name") : nullptr)
            if (l->string().rfind("Isolde Marr\n", 0) == 0) name = l;
    ASSERT_NE(name, nullptr) << "her row";
    click(name);
    ASSERT_TRUE(playUntil([] { return GuildMemberPanel::instance() != nullptr; })) << "her card";
    settle();
    click(toolkit::findWidget<engine::Button>(GuildMemberPanel::instance()->getChild("setDeputy"), "btn_blue"));
    const std::string said = Config_LocaleText::lang("panel_guild_setDeputySuccess", std::string("Isolde Marr"));
    const auto toast = [&]() -> engine::Label* {
        for (const auto& t : GlobalSystem::liveToasts())
            if (auto* l = t->getChildByName<engine::Label>("text"); l && l->string() == said) return l;
        return nullptr;
    };
    ASSERT_TRUE(playUntil([&] { return toast() != nullptr; })) << "the appointment's toast";
    play(10);
    shot("guild-deputy-toast.png");
    EXPECT_EQ(toast()->lines().size(), 1u);
    const auto drawn = engine::Director::instance().drawnRect(*toast());
    ASSERT_TRUE(drawn.has_value());
    const engine::Size window = engine::Director::instance().visibleSize();
    EXPECT_GE(drawn->minY(), 0);
    EXPECT_LE(drawn->maxY(), window.height);
    EXPECT_LT(drawn->size.height, 2 * toast()->lineHeight()) << "one line high";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

// The rules link opens the rules for a tap on its word; a click on the empty left part of its
// 260-wide box, a press the engine takes away, or one lifted 300 points off, opens nothing.
TEST_F(GuildMemberDesktopTest, TheRulesLinkOpensOnlyForATapThatEndsOnIt) {
    ASSERT_NO_FATAL_FAILURE(openGuild());
    engine::Node* link = GuildManagePanel::instance()->getChild("descLabel");
    ASSERT_NE(link, nullptr);
    const engine::Size box = link->contentSize();
    const engine::Rect drawn = link->nodeToWorldTransform().applyToRect({0, 0, box.width, box.height});
    const std::optional<engine::Vec2> word = sdltest::drawnClickPoint(link);
    ASSERT_TRUE(word.has_value());
    ASSERT_GT(word->x, drawn.minX() + 60) << "the word is drawn at the box's left";
    const engine::Vec2 beside{drawn.minX() + 20, drawn.midY()};
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, beside);
    play(2);
    sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, beside);
    play(10);
    EXPECT_EQ(ChristmasTreeDesPanel::instance(), nullptr) << "a click beside the word";
    ASSERT_NO_FATAL_FAILURE(cancelledPress(link));
    play(10);
    EXPECT_EQ(ChristmasTreeDesPanel::instance(), nullptr) << "a cancelled press";
    ASSERT_NO_FATAL_FAILURE(pressLiftedAway(link, {-300, 0}));
    play(10);
    EXPECT_EQ(ChristmasTreeDesPanel::instance(), nullptr) << "a press lifted elsewhere";
    click(link);
    EXPECT_TRUE(playUntil([] { return ChristmasTreeDesPanel::instance() != nullptr; })) << "a tap";
}

// The guild's notice holds several lines: in the leader's input popup Return makes a new line
// (the window's keyboard, its Return key through SDL's events), the click on OK ends the editing,
// and the server gets the notice with its line break. (A blank is one of the refused characters.)
// The guild screen shows the new notice when it next has the guild's data, opened again: both
// lines as drawn, down from the top of the notice's box under its caption.
TEST_F(GuildDesktopTest, TheNoticeTakesALineBreakFromTheReturnKey) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    auto notices = testsupport::recordRequests<DceModifyNotify>(*m_game, ID_DceModifyNotify);
    ASSERT_NO_FATAL_FAILURE(openJoinScreen());
    GuildJoinPanel* join = GuildJoinPanel::instance();
    click(toolkit::findWidget<engine::Button>(join->getChild("btn_2"), "btn"));
    play(10);
    join->nameBox()->enterText("Seafoxes");
    click(toolkit::findWidget<engine::Button>(join->getChild("createBtCreate"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr; })) << "the guild screen";
    settle();
    GuildManagePanel* guild = GuildManagePanel::instance();
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(guild->getChild("guildWindow"), "manageBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuildCtrlPanel::instance() != nullptr; })) << "the leader menu";
    settle();
    click(toolkit::findWidget<engine::Button>(GuildCtrlPanel::instance()->getChild("noticeBt"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuildAlertInput::instance() != nullptr; })) << "the notice input";
    settle();
    play(30 * 4);  // the founding's toast fades

    engine::EditBox* box = GuildAlertInput::instance()->txt_comment();
    ASSERT_NE(box, nullptr);
    click(GuildAlertInput::instance()->getChild("desBg"));
    play(2);
    ASSERT_TRUE(box->isEditing());
    sdltest::postTextInput(m_window->id(), "Dawn-muster");
    sdltest::postKeyDown(m_window->id(), SDLK_RETURN);
    sdltest::postTextInput(m_window->id(), "Bring-oil");
    play(2);
    EXPECT_TRUE(box->isEditing()) << "Return ended the editing";
    EXPECT_EQ(box->text(), "Dawn-muster\nBring-oil");
    EXPECT_EQ(box->displayLabel().lines().size(), 2u);
    shot("12-guild-notice-two-lines.png");

    click(toolkit::findWidget<engine::Button>(GuildAlertInput::instance()->confirm(), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return !notices->empty(); })) << "the notice request";
    EXPECT_EQ(notices->front().notify(), "Dawn-muster\nBring-oil");
    EXPECT_EQ(GuildAlertInput::instance(), nullptr);

    click(guild->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() == nullptr; })) << "the guild screen closed";
    ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_STAFF));
    ASSERT_TRUE(playUntil([] { return GuildManagePanel::instance() != nullptr; })) << "the guild screen again";
    settle();
    play(30 * 4);  // the toasts of the way in fade
    engine::Node* main = GuildManagePanel::instance()->getChild("guildWindow");
    auto* notice = toolkit::findWidget<engine::Label>(main, "noticeContent");
    auto* caption = toolkit::findWidget<engine::Label>(main, "noticeTitle");
    ASSERT_TRUE(notice && caption);
    shot("13-guild-notice-shown.png");
    EXPECT_EQ(notice->string(), "Dawn-muster\nBring-oil");
    const auto drawn = engine::Director::instance().drawnRect(*notice);
    const auto above = engine::Director::instance().drawnRect(*caption);
    ASSERT_TRUE(drawn && above) << "the notice and its caption are drawn";
    EXPECT_NEAR(drawn->size.height, 2 * notice->lineHeight(), 1) << "both lines drawn";
    EXPECT_LE(drawn->maxY(), above->minY()) << "under the caption";
    EXPECT_EQ(testsupport::screenFaults(), "");
}

}  // namespace
