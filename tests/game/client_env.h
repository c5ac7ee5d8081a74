#pragma once
// The whole client as a player meets it: launched from its real module list, headless, against
// the in-process stand-in game server and web service over loopback sockets. A test logs in as
// the level-30 player of level30.json (optionally changed first), taps its way through the
// screens and checks what the player sees and what reached the server. Nothing of the client is
// filled in by hand: every value a screen shows comes through the client's own calls.

#include "ChannelReplies.h"
#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/NoticePanel.h"
#include "toolkit/Velmora.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "net/PacketIds.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "profile/PlayerLevelUpPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "battle.pb.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace clienttest {

// The scenario's server clock starts at 2025-12-15 12:00:00 UTC (and runs with the frames), more
// than two weeks before the device clock of the tests (2026-01-01), so a value read from the
// wrong clock shows.
inline constexpr long long kServerTime = 1765800000;
inline constexpr const char* kScenario = VELMORA_RES_DIR "/../tests/game/level30.json";

class ClientTest : public testsupport::AppEnv {
protected:
    void SetUp() override {
        std::ifstream in(kScenario);
        std::stringstream text;
        text << in.rdbuf();
        m_scenario = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(m_scenario.is_object()) << kScenario;
        m_web.login().useMemory();
        m_web.login().setRegions({{1, "Harbour 1", 1}}, 1);
        ASSERT_GT(m_web.start(0), 0);
        platform::Http::observeStarts([this](const std::string& method, const std::string& url) {
            m_started.emplace_back(method, url);
        });
        AppEnv::SetUp();
    }
    // The real start-up, against the stand-in web service: the build file in the writable
    // folder (searched first) names its address.
    void beforeLaunch() override {
        Velmora::setStartUpStandIn({});
        writeFile(writableDir() + "res/normal/platform.json", buildSettings().dump());
    }
    // The build file: the own channel, the stand-in's web service and CDN, no update.
    virtual nlohmann::json buildSettings() {
        return nlohmann::json{{"web", m_web.base()}, {"channel", 1}, {"downloadUrl", m_web.cdnBase(1)}, {"active", 0},
                              {"desktopUpdate", false}};
    }
    void TearDown() override {
        printLogTailOnFailure(200);
        AppEnv::TearDown();
        platform::Http::reset();
        platform::Http::observeStarts({});
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        m_web.stop();
        m_game.reset();
    }

    // The scenario before logIn() hands it to the server.
    nlohmann::json& scenario() { return m_scenario; }
    nlohmann::json& player() { return m_scenario["player"]; }
    // The stand-in web service, and the game server once startServer() has made it.
    standin::WebService& web() { return m_web; }
    standin::Server& game() { return *m_game; }

    // Start-up with its notice, the login screen taken as a visitor and the harbour reached with
    // its HUD, the server playing the scenario. Fatal failures stop the test.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(passNotice());
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
        ASSERT_NO_FATAL_FAILURE(openLogin());
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "the harbour";
        play(10);
    }
    // The game server of the scenario, whose address and credentials the login hands out.
    void startServer() {
        std::string error;
        auto parsed = standin::parseScenario(m_scenario.dump(), &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        m_game = std::make_unique<standin::Server>(std::move(*parsed));
        standin::registerAllReplies(*m_game);
        ASSERT_TRUE(m_game->listen(0));
        m_web.login().setGameServer({"127.0.0.1", m_game->port(), m_game->uid(), m_game->secret()});
        standin::settlePurchases(*m_game, m_web.pay());
    }
    // Start-up's notice, closed by its button once shown.
    void passNotice() {
        ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; })) << "the start-up notice";
        play(5);
        engine::Node* button = toolkit::findWidget(NoticePanel::instance()->layout(), "btn");
        tap(toolkit::findWidget<engine::Button>(button, "btn_yellow"));
    }
    // The account screen open: play as a visitor, then the login screen's button.
    void openLogin() {
        engine::Node* visitor = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper");
        ASSERT_NE(visitor, nullptr);
        tap(toolkit::findWidget<engine::Button>(visitor, "btn"));
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; })) << "the visitor account";
        play(5);
        engine::Node* login = toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red");
        ASSERT_NE(login, nullptr);
        tap(login);
    }

    // --- places ---------------------------------------------------------------------------------
    // From the harbour: the campaign map's first campaign and its talk, then its stage list.
    void openStageList() {
        tap(hud("bottomRight", "btn_campaign/btn_campaign"));
        ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; })) << "the campaign map";
        play(10);
        tap(MainWorldCampaignScene::getGuidestep());
        // A campaign opened for the first time on this device starts with its talk: each tap on
        // the talk's backdrop shows the next line.
        for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
            playUntil([this] { return MainWorldStageSelectNormalPanel::shown() != nullptr || named("talkDim"); }, 30 * 10);
            if (engine::Node* dim = named("talkDim")) tap(dim);
        }
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
        play(10);
    }
    // A button of a stage's card on the open stage list: the fight ("btn_25_fight", "btn_fight")
    // or the sweep ("btn_sweep", "btn_sweep"); null when the card is not in view.
    static engine::Button* stageButton(int stageId, std::string_view group, std::string_view button) {
        auto* panel = MainWorldStageSelectNormalPanel::shown();
        if (!panel || !panel->list()) return nullptr;
        const auto& cards = BattleSweepSystem::stageList();
        for (size_t n = 1; n < cards.size(); ++n) {
            if (cards[n].id() != stageId) continue;
            ListItem* card = panel->list()->getItemAt(static_cast<int>(n) + 1);
            if (!card) return nullptr;
            engine::Node* front = toolkit::findWidget(card->view().get(), "liteFront");
            return toolkit::findWidget<engine::Button>(toolkit::findWidget(front, group), button);
        }
        return nullptr;
    }
    // From the stage list: the stage's fight, until the battle scene is up.
    void fightStage(int stageId) {
        tap(stageButton(stageId, "btn_25_fight", "btn_fight"));
        ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
    }
    static BattleUI* battleHud() { return SceneSystem::currentUIAs<BattleUI>(); }
    // A fight that raised the player's level shows the level-up over its result: the player
    // closes it with its button once that has come in.
    void closeLevelUp() {
        if (!PlayerLevelUpPanel::instance()) return;
        auto button = [] {
            return toolkit::findWidget<engine::Button>(PlayerLevelUpPanel::instance()->getChild("btn_close"), "btn_red");
        };
        ASSERT_TRUE(playUntil([&] { return button() && visible(button()) && PlayerLevelUpPanel::closesOnTouch(); }));
        tap(button());
        ASSERT_EQ(PlayerLevelUpPanel::instance(), nullptr);
    }
    // The speed toggle the battle HUD shows: 1, 2, 3, or 0 for none.
    static int shownSpeed() {
        BattleUI* ui = battleHud();
        for (int i = 1; ui && i <= 3; ++i)
            if (visible(ui->root()->getChild("speed" + std::to_string(i)))) return i;
        return 0;
    }

    // --- time ----------------------------------------------------------------------------------
    // Frames with both peers answering, until the condition holds or a minute passes; a frame
    // count bounds the client's clock too (testsupport::stepUntil).
    bool playUntil(const std::function<bool()>& cond, int maxFrames = -1) {
        return testsupport::stepUntil([this] { step(); }, cond, 60, maxFrames);
    }
    void play(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Whole seconds of the client's clock, the server answering all along.
    void playSeconds(double s) { play(static_cast<int>(s * 30)); }

    // --- moves ---------------------------------------------------------------------------------
    // A touch where the player sees the widget: the centre of what is drawn for it.
    void tap(engine::Node* node) {
        ASSERT_NO_FATAL_FAILURE(testsupport::tapDrawn(node));
        play(2);
    }
    // A widget of the home HUD by group and path.
    static engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }

    // --- what the player sees ------------------------------------------------------------------
    static BasePanel* topPanel() { return BasePanel::topPanel(); }
    static std::string topLayout() { return topPanel() ? topPanel()->layoutName() : std::string(); }
    // A widget of the top panel, or null.
    static engine::Node* panelWidget(std::string_view name) {
        return topPanel() ? toolkit::findWidget(topPanel()->layout(), name) : nullptr;
    }
    static std::string labelText(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
    // The first node of that name under the running scene (or under `from`), depth first.
    static engine::Node* named(std::string_view name, engine::Node* from = nullptr) {
        if (!from) from = engine::Director::instance().runningScene();
        if (!from) return nullptr;
        if (from->name() == name) return from;
        for (const auto& child : from->children())
            if (engine::Node* n = named(name, child.get())) return n;
        return nullptr;
    }
    static bool visible(engine::Node* n) {
        if (!n) return false;
        for (; n; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    }
    static std::string lastToast() { return testsupport::newestToast(); }
    static std::string lang(std::string_view key) { return Config_LocaleText::lang(key); }
    static bool busy() { return LoadingFrame::overlay() != nullptr; }
    // From now on the server refuses every fight as one of the type, with the code `code` holds
    // when the request comes.
    void refuseFights(const int& code, int type) {
        game().on(ID_DceBattleStart, [&code, type](standin::Connection& c, google::protobuf::Message& request) {
            DseBattleStart refused;
            refused.set_type(type);
            refused.set_targetid(dynamic_cast<const DceBattleStart&>(request).targetid());
            refused.set_result(code);
            c.send(refused);
        });
    }

    // --- the deployment's files ------------------------------------------------------------------
    // A one-frame atlas the deployment brings, under the writable resource folder.
    void writeAtlas(const std::string& base, const std::string& frame) {
        const std::string res = writableDir() + "res/";
        writeFile(res + base + ".plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
                  "<key>" + frame + "</key><dict><key>frame</key><string>{{0,0},{20,10}}</string><key>offset</key>"
                  "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{20,10}</string>"
                  "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, (res + base + std::string(Config::RES_FORMAT)).c_str()), 0);
        SDL_FreeSurface(s);
    }
    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::instance().getSpriteFrame(name) != nullptr;
    }

    // Waits, with the client's clock standing still, until every request the client started has
    // its answer (or the wall-clock limit passes), and hands the answers over as the next frame
    // would: a reply from the stand-in then never races the client's own time-outs.
    static bool awaitAnswers(std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            platform::Http::poll();
            if (platform::Http::pending() == 0) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // --- what the web service saw --------------------------------------------------------------
    // The requests the web service got on a path ("/event"), in the order the client started
    // them: over concurrent connections they may arrive in another. Waits (in wall time, the
    // client's clock standing still) until each one the client started there has arrived; any the
    // client did not send itself follow in the order they came.
    std::vector<standin::RecordedRequest> webRequestsAsSent(std::string_view path) {
        const std::string at = "http://" + m_web.base().substr(0, m_web.base().size() - 1) + std::string(path);
        auto toPath = [&](const std::string& url) {
            return url.compare(0, at.size(), at) == 0 && (url.size() == at.size() || url[at.size()] == '?');
        };
        const auto started = std::count_if(m_started.begin(), m_started.end(), [&](const auto& s) { return toPath(s.second); });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_web.requests(path).size() < static_cast<size_t>(started) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<standin::RecordedRequest> got = m_web.requests(path), out;
        for (const auto& [method, url] : m_started) {
            if (!toPath(url)) continue;
            auto it = std::find_if(got.begin(), got.end(), [&](const auto& r) { return r.method == method && r.url() == url; });
            if (it == got.end()) continue;
            out.push_back(std::move(*it));
            got.erase(it);
        }
        out.insert(out.end(), got.begin(), got.end());
        return out;
    }

    // --- what the server saw -------------------------------------------------------------------
    static int received(std::string_view message) {
        return platform::Log::count("standin: <- " + std::string(message));
    }

private:
    void step() {
        frames(1);
        if (m_game) m_game->poll(0);
        if (++m_steps % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
    }

    nlohmann::json m_scenario;
    standin::WebService m_web;
    // The method and address of each request the client started, in its order.
    std::vector<std::pair<std::string, std::string>> m_started;
    std::unique_ptr<standin::Server> m_game;
    long m_steps = 0;
};

}  // namespace clienttest
