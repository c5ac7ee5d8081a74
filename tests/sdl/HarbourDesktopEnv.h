#pragma once
// The whole client in a real window (software renderer on a private X server) against the
// in-process stand-in game server and web service of the sample scenario, for the tests that
// take a player from the login to the harbour with mouse clicks and on to a feature's screens.
// Frames are saved under a temporary folder named after the test (kept with VELMORA_KEEP_SHOTS).

#include "SdlEnv.h"

#include "BattleScript.h"
#include "Scenario.h"
#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"
#include "support/StandinEnv.h"
#include "support/TapCheck.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/ArenaSystem.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "engine/ClippingNode.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/sdl/SdlBackend.h"

#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "net/PacketIds.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "profile/PlayerLevelUpPanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "ships/DockPanel.h"
#include "social/EmailPanel.h"
#include "social/FriendsPanel.h"
#include "welfare/ActivityPanel.h"
#include "toolkit/Alerts.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "battle.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdltest {

class HarbourDesktopEnv : public testsupport::AppEnv {
protected:
    // `shotFolder` prefixes the temporary folder of the saved frames.
    explicit HarbourDesktopEnv(std::string shotFolder) : m_shotFolder(std::move(shotFolder)) {}

    // The sample scenario before the stand-in serves it (a test may raise the player's level...).
    virtual void adjustScenario(standin::Scenario&) {}
    // Makes the scenario's player one of level 1 without a role yet (no camp, portrait or name):
    // the prologue's player.
    static void withoutARole(standin::Scenario& scenario) {
        scenario.player["level"] = 1;
        scenario.player["exp"] = 0;
        scenario.player["camp"] = 0;
        scenario.player["head"] = 0;
        scenario.player["name"] = "";
    }

    // Puts the shipped newcomer scenario (tools/standin/scenarios/newcomer.json) in place of the
    // sample one.
    static void asNewcomer(standin::Scenario& scenario) {
        std::string error;
        auto newcomer = standin::loadScenario(VELMORA_RES_DIR "/../tools/standin/scenarios/newcomer.json", &error);
        ASSERT_TRUE(newcomer.has_value()) << error;
        scenario = std::move(*newcomer);
    }

    void SetUp() override;
    void beforeLaunch() override;
    void TearDown() override;

    // From the start-up to the login screen: the account screen's visitor button.
    void enterAsVisitor();
    // From the start-up to the harbour: the visitor login, then the login screen's start button.
    void enterHarbour();
    // The same up to the start button's click: a new player goes on to the prologue.
    void logInAsVisitor();
    // The prologue guide's words of that key, shown over the fight, or null.
    static engine::Node* guideWords(std::string_view key);
    // The client starts again from its entry, with what the device stored (start-up skipped, the
    // build's settings taken again as start-up would).
    void restartClient();

    // Frames until `cond` holds or a minute passes, serving the stand-in; a frame count bounds the
    // client's clock too (testsupport::stepUntil).
    bool playUntil(const std::function<bool()>& cond, int maxFrames = -1);
    void play(int n);
    static engine::Vec2 centre(engine::Node* n);
    // A press and release at the centre of what the last frame drew for the widget, posted to
    // the window as mouse events.
    void click(engine::Node* widget);
    // A held left button moved from one design point to another in `steps` even moves, one frame
    // each, then released; `settle` frames follow for the glide and any spring back.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 20, int settle = 30);
    // A press where the last frame drew the widget, taken away by the engine before the button
    // comes up: the window loses the pointer, as when another screen or window takes it.
    void cancelledPress(engine::Node* widget);
    // A press where the widget is drawn, moved `by` in ten steps and lifted there.
    void pressLiftedAway(engine::Node* widget, engine::Vec2 by);
    // Drags the challenge hub's row of cards left until the card lies within the row's window,
    // where it is drawn.
    void bringHubCardIntoView(engine::Node* card);
    // From the harbour's challenge button to the hub, and from its arena card to the arena screen.
    void openArena();
    // From the harbour's menu, folded out, to the atlas.
    void openAtlas();
    // A click on the harbour's building of that id, where it is drawn.
    void clickBuilding(int id);
    // From the harbour's system menu to the mail screen on its system tab, and to the friends
    // screen on its friend list.
    void openMail();
    void openFriends();
    // From the harbour's shipyard building to the shipyard, and from its dock building to the dock.
    void openShipyard();
    void openDock();
    // From the harbour's campaign button to the stage list of the campaign the map points at, its
    // opening talk clicked through a line at a time.
    void openFirstCampaign();
    // From the harbour's campaign button to the campaign map, its elite tab and the card of the
    // elite stage the elite map points at.
    void openEliteStage();
    // The stand-in answers every challenge from now on with a lost fight.
    void loseEveryFight();
    // A fight's experience that raised the player's level shows the level-up popup over the
    // result screen: it is closed with its button once it takes the click.
    void closeLevelUp();
    // The built cell of the arena's fight list that shows the uid, or null.
    static engine::Node* arenaRow(const std::string& uid);
    // The level-30 player's scenario (tests/game/level30.json), its file changed by `tweak` first.
    static void level30Scenario(standin::Scenario& scenario, const std::function<void(nlohmann::json&)>& tweak = {});
    // The welfare centre from the harbour's button, unless it is open, on the tab's row of its
    // column.
    void openWelfareTab(int tab);
    // A click on an event's icon in the harbour's fold-out list of events ("btn_laohuji"), the list
    // folded out first.
    void clickEventIcon(const std::string& icon);
    Picture shot(const std::string& name);
    // What the last frame wrote on the widget's picture without art ("" for nothing).
    static std::string reads(engine::Node* n);
    // A widget of the home HUD by its group and path, or null.
    static engine::Node* hud(std::string_view group, std::string_view path);
    // The first visible node of that name under `from` (the running scene when null), depth
    // first; null when none.
    static engine::Node* named(std::string_view name, engine::Node* from = nullptr);
    // Calls `fn` on `n` and every visible node below it, parents first.
    static void visit(engine::Node* n, const std::function<void(engine::Node*)>& fn);
    // Samples of a box (a grid `across` wide) that differ between two frames.
    static int changed(const Picture& now, const Picture& before, const engine::Rect& box, int across = 10);
    // What the last frame drew, in drawing order: each node that drew something, with its box.
    static std::vector<std::pair<engine::Node*, engine::Rect>> drawnInOrder();
    // The top of what the last frame drew of the list's built rows; nothing when it drew none.
    static std::optional<float> drawnRowsTop(List& list);

    standin::WebService m_web;
    std::unique_ptr<standin::Server> m_game;
    std::shared_ptr<engine::SdlWindow> m_window;
    ShotDir m_shots;

private:
    // What start-up takes from the build and its version answer: the stand-in's web service.
    void takeBuildSettings();

    std::string m_shotFolder;
    bool m_set = false;
};

inline void HarbourDesktopEnv::SetUp() {
    if (const std::string& why = displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
    m_set = true;
    AppEnv::SetUp();
    ASSERT_TRUE(m_window);
    // After the test's clock is in place: a scenario clock that runs counts from the server's
    // start on it.
    std::string error;
    auto scenario = standin::loadScenario(VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json", &error);
    ASSERT_TRUE(scenario.has_value()) << error;
    adjustScenario(*scenario);
    m_game = std::make_unique<standin::Server>(std::move(*scenario));
    standin::registerAllReplies(*m_game);
    ASSERT_TRUE(m_game->listen(0));
    m_web.login().useMemory();
    m_web.login().setGameServer({"127.0.0.1", m_game->port(), m_game->uid(), m_game->secret()});
    m_web.login().setRegions({{1, "Harbour 1", 1}}, 1);
    ASSERT_GT(m_web.start(0), 0);
    takeBuildSettings();
    ASSERT_TRUE(m_shots.make(m_shotFolder.c_str()));
}

inline void HarbourDesktopEnv::takeBuildSettings() {
    const StartUp::BuildSettings b = StartUp::platformSettings();
    StartUp::Globals& g = StartUp::globals();
    g.SERVER_ADDRESS = m_web.base();
    g.LOGIN_CHANNEL = b.channel;
    g.LOGIN_PACKBAG_CHANNEL = b.channel;
    g.PAY_CHANNEL = b.channel_1;
    g.active = b.active;
}

inline void HarbourDesktopEnv::restartClient() {
    GlobalSystem::restart();
    play(1);  // the module list again; the game starts at the next frame
    takeBuildSettings();
}

inline void HarbourDesktopEnv::beforeLaunch() {
    engine::WindowOptions o;
    o.renderer = engine::RendererChoice::Software;  // 1136x640: one pixel per design point
    m_window = engine::installWindowBackend(o);
}

inline void HarbourDesktopEnv::TearDown() {
    if (!m_set) return;
    printLogTailOnFailure(300);
    AppEnv::TearDown();
    m_window.reset();
    platform::Http::reset();
    platform::HostBridge::reset();
    platform::KeyValueStore::load();
    m_web.stop();
    m_game.reset();
}

inline void HarbourDesktopEnv::enterHarbour() {
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    play(10);
}

inline void HarbourDesktopEnv::enterAsVisitor() {
    enterGame();
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
    play(5);
    engine::Node* visitor = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper");
    click(toolkit::findWidget<engine::Button>(visitor, "btn"));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; }));
    play(5);
}

inline void HarbourDesktopEnv::logInAsVisitor() {
    ASSERT_NO_FATAL_FAILURE(enterAsVisitor());
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
}

inline engine::Node* HarbourDesktopEnv::guideWords(std::string_view key) {
    engine::Node* ui = SceneSystem::uiLayer();
    if (!ui) return nullptr;
    for (const auto& child : ui->children()) {
        auto* text = child->name() == "demo_girl_dialogue" ? child->findChild<engine::Label>("demo_girl_text") : nullptr;
        if (text && text->string() == Config_LocaleText::lang(key)) return child.get();
    }
    return nullptr;
}

inline bool HarbourDesktopEnv::playUntil(const std::function<bool()>& cond, int maxFrames) {
    return testsupport::playUntil(*m_game, cond, maxFrames, 60);
}

inline void HarbourDesktopEnv::play(int n) {
    for (int i = 0; i < n; ++i) {
        frames(1);
        m_game->poll(0);
    }
}

inline engine::Vec2 HarbourDesktopEnv::centre(engine::Node* n) {
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
}

inline void HarbourDesktopEnv::click(engine::Node* widget) {
    ASSERT_NE(widget, nullptr);
    const std::optional<engine::Vec2> at = drawnClickPoint(widget);
    ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
    postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, *at);
    play(2);
    postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, *at);
    play(2);
}

inline void HarbourDesktopEnv::drag(engine::Vec2 from, engine::Vec2 to, int steps, int settle) {
    postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, from);
    play(2);
    for (int i = 1; i <= steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        postMouseMotion(m_window->id(), {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        play(1);
    }
    postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, to);
    play(settle);
}

inline void HarbourDesktopEnv::cancelledPress(engine::Node* widget) {
    ASSERT_NE(widget, nullptr);
    const std::optional<engine::Vec2> at = drawnClickPoint(widget);
    ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
    postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, *at);
    play(2);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = m_window->id();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    play(2);
    postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, *at);
    play(2);
}

inline void HarbourDesktopEnv::pressLiftedAway(engine::Node* widget, engine::Vec2 by) {
    ASSERT_NE(widget, nullptr);
    const std::optional<engine::Vec2> at = drawnClickPoint(widget);
    ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
    drag(*at, {at->x + by.x, at->y + by.y}, 10, 2);
}

inline void HarbourDesktopEnv::bringHubCardIntoView(engine::Node* card) {
    auto* window = dynamic_cast<engine::ClippingNode*>(ActiveGamePanel::instance()->getChild("liteContainer")->parent());
    const float right = window ? window->worldClippingRegion().maxX() : 1136;
    for (int i = 0; i < 6; ++i) {
        const engine::Rect box = card->cascadeBoundingBox();
        if (box.origin.x + box.size.width <= right) return;
        // From the right of the window, on whatever card shows there.
        const float y = centre(card).y;
        drag({right - 60, y}, {right - 460, y});
    }
}

inline void HarbourDesktopEnv::openArena() {
    click(SceneSystem::currentUIAs<BaseUI>()->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    click(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Arena), "liteBack"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() != nullptr; })) << "the arena";
    play(30);
}

inline void HarbourDesktopEnv::openAtlas() {
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
    ASSERT_TRUE(playUntil([ui] { return ui->menuOpen(); }));
    play(30);
    click(ui->widget("bottomRight", "sys_btn/tj_btn/atlen"));
    ASSERT_TRUE(playUntil([] { return AtlasMainPanel::instance() != nullptr; })) << "the atlas";
}

inline void HarbourDesktopEnv::openMail() {
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "sys_btn/open_btn"), "btn"));
    play(10);
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "gongneng_btn/mail_btn"), "btn"));
    ASSERT_TRUE(playUntil([] { return EmailPanel::instance() != nullptr; })) << "the mail screen";
    play(30);
}

inline void HarbourDesktopEnv::openFriends() {
    if (!hud("bottomRight", "sys_btn/friends_btn")->isVisible()) {
        click(toolkit::findWidget<engine::Button>(hud("bottomRight", "sys_btn/open_btn"), "btn"));
        play(10);
    }
    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "sys_btn/friends_btn"), "btn"));
    ASSERT_TRUE(playUntil([] { return FriendsPanel::instance() != nullptr; })) << "the friends screen";
    playUntil([] { return LoadingFrame::overlay() == nullptr; });
    play(10);
}

inline void HarbourDesktopEnv::clickBuilding(int id) {
    const auto& views = BaseScene::getBuildingList();
    auto view = views.find(id);
    ASSERT_NE(view, views.end()) << "building " << id;
    click(view->second->dio());
}

inline void HarbourDesktopEnv::openShipyard() {
    ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_SHIPFACTORY));
    ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the shipyard";
    play(15);
}

inline void HarbourDesktopEnv::openDock() {
    ASSERT_NO_FATAL_FAILURE(clickBuilding(BUILD_YARD));
    ASSERT_TRUE(playUntil([] { return DockPanel::instance() != nullptr; })) << "the dock";
    play(15);
}

inline void HarbourDesktopEnv::openEliteStage() {
    click(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignUI::shown() != nullptr && MainWorldCampaignScene::getGuidestep(); }))
        << "the campaign map";
    play(10);
    click(toolkit::findWidget<engine::Button>(MainWorldCampaignUI::shown()->root()->getChild("btn_special"), "btn_redLab"));
    ASSERT_TRUE(playUntil([] {
        return MainWorldSystem::getCurrentBattleType() == MainWorldSystem::BATTLE_TYPE_SPECIAL &&
               MainWorldCampaignScene::getGuidestep() != nullptr;
    })) << "the elite map";
    play(10);
    click(MainWorldCampaignScene::getGuidestep());
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr; })) << "the elite stage";
}

inline void HarbourDesktopEnv::openFirstCampaign() {
    click(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the campaign map";
    play(10);
    click(MainWorldCampaignScene::getGuidestep());
    for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
        playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr || named("talkDim") != nullptr; });
        play(5);
        if (engine::Node* dim = named("talkDim")) click(dim);
    }
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
    play(10);
}

inline void HarbourDesktopEnv::loseEveryFight() {
    m_game->on(ID_DceBattleStart, [](standin::Connection& c, google::protobuf::Message& request) {
        const auto& req = dynamic_cast<const DceBattleStart&>(request);
        DseBattleStart lost = standin::wonRecord(c, req, {});
        // An arena challenge meets the fleet of the row challenged, as the arena's own answer does.
        for (const auto& row : ArenaSystem::getItemList()) {
            const RankPlayer& r = row.serverData;
            if (req.type() != 3 || r.uid() != req.targetid()) continue;
            TacticInfo foe = standin::arenaFleet(c.server().scenario(), r.uid(), r.name(), {r.modelid().begin(), r.modelid().end()});
            if (foe.shiplist_size() > 0) *lost.mutable_deftac() = std::move(foe);
            lost.mutable_deftac()->set_power(r.power());
        }
        lost.set_star(0);
        standin::sendWonFight(c, lost);
    });
}

inline void HarbourDesktopEnv::closeLevelUp() {
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() && PlayerLevelUpPanel::closesOnTouch(); }))
        << "the level-up";
    play(10);
    click(toolkit::findWidget<engine::Button>(PlayerLevelUpPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() == nullptr; }));
}

inline void HarbourDesktopEnv::level30Scenario(standin::Scenario& scenario,
                                               const std::function<void(nlohmann::json&)>& tweak) {
    std::ifstream in(VELMORA_RES_DIR "/../tests/game/level30.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str());
    if (tweak) tweak(j);
    std::string error;
    auto parsed = standin::parseScenario(j.dump(), &error);
    ASSERT_TRUE(parsed.has_value()) << error;
    scenario = std::move(*parsed);
}

inline void HarbourDesktopEnv::openWelfareTab(int tab) {
    if (!ActivityPanel::isopen()) {
        click(SceneSystem::currentUIAs<BaseUI>()->widget("bottomRight", "btn_huodong/btn"));
        ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && !LoadingFrame::overlay(); })) << "the welfare centre";
        play(20);
    }
    ActivityPanel* p = ActivityPanel::instance();
    const auto& v = p->visibleTabs();
    const auto it = std::find(v.begin(), v.end(), tab);
    ASSERT_NE(it, v.end()) << "tab " << tab;
    ListItem* row = p->tabList()->getItemAt(static_cast<int>(it - v.begin()) + 1);
    ASSERT_NE(row, nullptr) << "tab " << tab << " is not in view";
    click(row->view().get());
    play(20);
}

inline void HarbourDesktopEnv::clickEventIcon(const std::string& icon) {
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    engine::Node* button = ui->widget("topLeft", icon + "/btn");
    ASSERT_NE(button, nullptr) << icon;
    if (!button->isVisibleInTree()) {
        click(ui->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    ASSERT_TRUE(button->isVisibleInTree()) << icon;
    click(button);
}

inline engine::Node* HarbourDesktopEnv::arenaRow(const std::string& uid) {
    const auto& rows = ArenaSystem::getItemList();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].serverData.uid() == uid) {
            ListItem* item = ArenaPanel::GetPanel() ? ArenaPanel::GetPanel()->list()->getItemAt(static_cast<int>(i) + 1) : nullptr;
            return item ? item->view().get() : nullptr;
        }
    return nullptr;
}

inline Picture HarbourDesktopEnv::shot(const std::string& name) {
    return captureFrame(m_shots.path() + "/" + name, [this] { play(1); });
}

inline std::string HarbourDesktopEnv::reads(engine::Node* n) {
    return n ? dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend()).placeholderText(*n)
             : "<missing>";
}

inline engine::Node* HarbourDesktopEnv::hud(std::string_view group, std::string_view path) {
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    return ui ? ui->widget(group, path) : nullptr;
}

inline engine::Node* HarbourDesktopEnv::named(std::string_view name, engine::Node* from) {
    if (!from) from = engine::Director::instance().runningScene();
    if (!from || !from->isVisible()) return nullptr;
    if (from->name() == name) return from;
    for (const auto& child : from->children())
        if (engine::Node* n = named(name, child.get())) return n;
    return nullptr;
}

inline void HarbourDesktopEnv::visit(engine::Node* n, const std::function<void(engine::Node*)>& fn) {
    if (!n || !n->isVisible()) return;
    fn(n);
    for (const auto& c : n->children()) visit(c.get(), fn);
}

inline std::vector<std::pair<engine::Node*, engine::Rect>> HarbourDesktopEnv::drawnInOrder() {
    std::vector<std::pair<engine::Node*, engine::Rect>> out;
    const auto& d = engine::Director::instance();
    std::function<void(engine::Node&)> visit = [&](engine::Node& n) {
        if (!n.isVisible()) return;
        const auto& kids = n.sortedChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visit(*kids[i]);
        if (auto r = d.drawnRect(n)) out.emplace_back(&n, *r);
        for (; i < kids.size(); ++i) visit(*kids[i]);
    };
    visit(*d.runningScene());
    return out;
}

inline std::optional<float> HarbourDesktopEnv::drawnRowsTop(List& list) {
    std::optional<float> top;
    for (const auto& d : list.getDisplayItems())
        if (auto r = d.item ? testsupport::drawnBox(d.item->view().get()) : std::nullopt)
            top = std::max(top.value_or(r->maxY()), r->maxY());
    return top;
}

inline int HarbourDesktopEnv::changed(const Picture& now, const Picture& before, const engine::Rect& box, int across) {
    const int down = std::max(6, across * 6 / 10);
    int n = 0;
    for (int i = 1; i < across; ++i)
        for (int j = 1; j < down; ++j) {
            const engine::Vec2 at{box.origin.x + box.size.width * static_cast<float>(i) / static_cast<float>(across),
                                  box.origin.y + box.size.height * static_cast<float>(j) / static_cast<float>(down)};
            n += !near(now.at(at), before.at(at), 2);
        }
    return n;
}

}  // namespace sdltest
