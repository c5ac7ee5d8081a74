// Every screen of the first features, as a player meets them headless against the in-process
// stand-in game server and web service: the whole client launched from its module list, each
// screen reached the player's way where a tap leads there, and the node-tree check run on it.

#include "support/AppEnv.h"
#include "support/NodeCheck.h"

#include "Server.h"
#include "WebService.h"

#include "battle/BattleScene.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/AtlasSystem.h"
#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverPvpLostPanel.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "campaign/BattleOverQiangduoLostPanel.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldScene.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Director.h"
#include "engine/Widgets.h"
#include "toolkit/Alerts.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplyPanel.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "login/ServerChoosePanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "player/BagPanel.h"
#include "player/BagSellPanel.h"
#include "player/BagSystem.h"
#include "player/ItemDescriptionPanel.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerRequests.h"
#include "social/ChatMenuPanel.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/ShieldSystem.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"
#include "support/StandinEnv.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr const char* kScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

// Owns both servers and brackets the client with them: they are up before AppEnv::SetUp() and go
// down only after AppEnv::TearDown(), so the client does not outlive what it talks to.
class FirstFeaturesTreeTest : public testsupport::AppEnv {
protected:
    void SetUp() override {
        std::string error;
        auto scenario = standin::loadScenario(kScenario, &error);
        ASSERT_TRUE(scenario.has_value()) << error;
        m_game = std::make_unique<standin::Server>(std::move(*scenario));
        // The replies are in place before the server listens, so no request can arrive ahead of
        // its handler.
        standin::registerAllReplies(*m_game);
        // Port 0 lets the system pick a free port. The login service is told the chosen one
        // through port(), so this has to come before setGameServer().
        ASSERT_TRUE(m_game->listen(0));
        m_web.login().useMemory();
        m_web.login().setGameServer({"127.0.0.1", m_game->port(), m_game->uid(), m_game->secret()});
        m_web.login().setRegions({{1, "Harbour 1", 1}, {2, "Harbour 2", 1}}, 1);
        ASSERT_GT(m_web.start(0), 0);
        AppEnv::SetUp();
        const StartUp::BuildSettings b = StartUp::platformSettings();
        // A reference, so the assignments below reach the client's shared settings and not a copy.
        StartUp::Globals& g = StartUp::globals();
        // The web service's address can be taken only now that start() has given it a port.
        g.SERVER_ADDRESS = m_web.base();
        g.LOGIN_CHANNEL = b.channel;
        g.LOGIN_PACKBAG_CHANNEL = b.channel;
        g.PAY_CHANNEL = b.channel_1;
        g.active = b.active;
    }
    void TearDown() override {
        // The client stops first, while both servers still stand; the HTTP layer is reset before
        // the web service behind it stops.
        AppEnv::TearDown();
        platform::Http::reset();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        m_web.stop();
        m_game.reset();
    }

    // Returns whether the condition came true, so callers assert on it; a wait that runs out fails
    // nothing by itself. With maxFrames left at -1, the time limit of 60 is what ends it.
    bool playUntil(const std::function<bool()>& cond, int maxFrames = -1) {
        return testsupport::playUntil(*m_game, cond, maxFrames, 60);
    }
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            // A frame first, then a poll that does not wait: what the client sent in this frame
            // can be answered before the next one.
            frames(1);
            m_game->poll(0);
        }
    }
    // The screen as it stands after its opening animation, checked.
    void check(const char* screen) {
        // Enough for an ordinary panel. Screens with a longer opening, such as the battle and the
        // results, are played further by the test before it calls this.
        play(15);
        // EXPECT and not ASSERT, so a fault on one screen is noted and the walk goes on to the
        // others.
        EXPECT_EQ(testsupport::screenFaults(), "") << "on " << screen;
    }
    // Depth first, a parent before its children, and the first match wins. Without a start node it
    // searches the running scene, and gives null when there is none. Visibility is not considered.
    // Being static, it can be called from lambdas that capture nothing.
    static engine::Node* named(std::string_view name, engine::Node* from = nullptr) {
        if (!from) from = engine::Director::instance().runningScene();
        if (!from) return nullptr;
        if (from->name() == name) return from;
        for (const auto& child : from->children())
            if (engine::Node* n = named(name, child.get())) return n;
        return nullptr;
    }
    // A null widget fails the test here and skips the tap, but the assertion returns from this
    // helper only; the calling test carries on.
    static void press(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tap(n);
    }
    // Does nothing when no panel is open.
    static void closeTop() {
        if (BasePanel* p = BasePanel::topPanel()) p->closePanel();
    }

    standin::WebService m_web;
    // A pointer because the server is built from the scenario loaded in SetUp(); it is null before
    // that and again after TearDown().
    std::unique_ptr<standin::Server> m_game;
};

TEST_F(FirstFeaturesTreeTest, TheScreensOfTheFirstFeaturesPassTheNodeTreeCheck) {
    enterGame();
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
    check("the account screen");
    // The name finds the button's outer node; the search by type inside it then gets the button
    // that takes the tap.
    engine::Node* visitor = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper");
    press(toolkit::findWidget<engine::Button>(visitor, "btn"));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; }));
    check("the login screen");
    press(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_choose_server"), "btn"));
    ASSERT_TRUE(playUntil([] { return ServerChoosePanel::instance() != nullptr; }));
    check("the server list");
    closeTop();
    ASSERT_TRUE(playUntil([] { return ServerChoosePanel::instance() == nullptr; }));
    play(10);

    engine::Node* login = toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red");
    press(login);
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    check("the harbour");
    // Kept for all steps that start from the harbour. Its last use is the campaign button, before
    // the campaign and the fights take over.
    BaseUI* hud = SceneSystem::currentUIAs<BaseUI>();
    press(hud->widget("bottomRight", "sys_btn/open_btn/btn"));
    ASSERT_TRUE(playUntil([hud] { return hud->menuOpen(); }));
    check("the harbour with its fold-out menu");
    // The same button folds the menu in again, so that it does not stay open over the following
    // screens.
    press(hud->widget("bottomRight", "sys_btn/open_btn/btn"));
    ASSERT_TRUE(playUntil([hud] { return !hud->menuOpen(); }));

    // The bag and its popups.
    WarehouseSystem::SetWarehouseSystem_Open(true);
    // The bag is awaited after this request, unlike the sale further down, which is expected to
    // stand as soon as open() returns.
    SocketSender::getBagItemData();
    ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr; }));
    check("the bag");
    ItemDescriptionPanel::open(1301);
    check("the item description");
    closeTop();
    BagSellPanel::open(1301);
    ASSERT_NE(BagSellPanel::instance(), nullptr);
    check("the sale");
    closeTop();
    WarehouseSystem::bagitemUseById(1002);
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }));
    check("the chest opening");
    // The chest opening is closed through its own close(); the closeTop() a few frames later is
    // for the bag left beneath.
    BagChestOpenPanel::close();
    play(5);
    closeTop();
    play(5);

    SupplyPanel::open();
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; }));
    check("the supply");
    closeTop();
    OilPanel::open();
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; }));
    check("the oil purchase");
    closeTop();
    play(5);
    ASSERT_TRUE(GlobalSystem::openAlert("A question for the player?", "OK", "Cancel"));
    check("an alert");
    // The alert is dismissed with its cancel button and followed through alertOpen(), not with
    // closeTop() as the panels are.
    press(toolkit::findWidget<engine::Button>(toolkit::findWidget(GlobalSystem::openAlertNode(), "btn_cancel"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return !GlobalSystem::alertOpen(); }));

    AtlasSystem::open(1);
    ASSERT_TRUE(playUntil([] { return AtlasMainPanel::instance() != nullptr; }));
    check("the atlas");
    closeTop();
    play(5);

    // The chat from the HUD's button: each channel and the black list, then a player's menu from
    // the portrait of another player's line.
    press(hud->widget("bottomLeft", "btn_chat/btn_chat"));
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance() != nullptr; }));
    check("the chat's world channel");
    // The first press leaves the tab the chat opened on, and btn_1 comes last, before the search
    // through the world channel's lines.
    for (const char* tab : {"btn_4", "btn_2", "btn_3", "btn_5", "btn_1"}) {
        press(toolkit::findWidget<engine::Button>(ChatPanel::instance()->getChild(tab), "btn"));
        if (std::string_view(tab) == "btn_5") {
            // The black list has to be filled before the check, or the tab would be judged without
            // its rows.
            ASSERT_TRUE(playUntil([] { return !ShieldSystem::shieldList().empty(); }));
        }
        // The joined string lives until the call has returned, so the pointer stays valid
        // throughout check().
        check((std::string("the chat's tab ") + tab).c_str());
    }
    ListItem* line = nullptr;
    // Picks the first built row that is not a radio line. Row indexes start at 1 and the buffer at
    // 0, so row 1 reads world[0]; the range test keeps an index beyond the buffer from being read.
    ChatPanel::list(ChatOptData::WORLD)->runFuncDisplayItems([&line](ListItem* item, int index) {
        const ChatOptData::Buffer& world = ChatOptData::getWorldChat();
        if (!line && item && index >= 1 && index <= static_cast<int>(world.size()) && !world[index - 1].isRadio)
            line = item;
    });
    ASSERT_NE(line, nullptr);
    press(toolkit::findWidget(line->view().get(), "head"));
    ASSERT_TRUE(playUntil([] { return ChatMenuPanel::instance() != nullptr; }));
    check("the chat's player menu");
    // Two panels are open, the player's menu and the chat, so closing just the top one would not
    // do.
    BasePanel::CloseAllPanel();
    play(10);

    // The campaign map, its opening talk, the stage cards, the sweep, a fight and its result.
    press(hud->widget("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }));
    check("the campaign map");
    press(MainWorldCampaignScene::getGuidestep());
    // Each round waits for either the stage cards or a talk line and taps the line away. The bound
    // of 20 keeps a talk that never ends from hanging the test; the assertion after the loop
    // decides.
    for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
        playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr || named("talkDim") != nullptr; });
        // The talk is checked at its first line only, as the later rounds show the same screen
        // with other words.
        if (line == 0 && named("talkDim")) check("the story talk");
        if (engine::Node* dim = named("talkDim")) press(dim);
        play(3);
    }
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }));
    check("the stage cards");
    auto* panel = MainWorldStageSelectNormalPanel::shown();
    // Item 2 is the first stage's card and item 3 the second's, so the list index runs one ahead
    // of the stage's number.
    ListItem* card = panel->list()->getItemAt(2);
    ASSERT_NE(card, nullptr);
    auto* front = toolkit::findWidget(card->view().get(), "liteFront");
    auto* fight = toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
    press(fight);
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }));
    play(160);  // past the opening zoom and the speed titles
    check("the battle");
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
    play(60);  // the stars land
    check("the victory");
    engine::Node* close = toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red");
    press(close);
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }));
    check("the stage cards after the fight");

    // The second stage won too, then its sweep as its card opens it, and the server's results.
    ListItem* second = MainWorldStageSelectNormalPanel::shown()->list()->getItemAt(3);
    ASSERT_NE(second, nullptr);
    press(toolkit::findWidget<engine::Button>(
        toolkit::findWidget(toolkit::findWidget(second->view().get(), "liteFront"), "btn_25_fight"), "btn_fight"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
    press(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }));
    play(10);
    const auto& cards = BattleSweepSystem::stageList();
    const auto won = std::find_if(cards.begin(), cards.end(), [](const MainStageOptData& c) { return c.id() == 100102; });
    ASSERT_NE(won, cards.end());
    // A copy, so the stage data stays valid even if the list it came from is rebuilt while the
    // sweep opens.
    const MainStageOptData stage = *won;
    // isOpen() hands out a reference to the flag, which is set here before the panel is opened
    // directly.
    BattleSweepSystem::isOpen() = true;
    BattleSweepSystem::openPanel(stage, CampaignDataLib::getDataById(1), false);
    ASSERT_NE(BattleSweepPanel::instance(), nullptr);
    check("the sweep");
    press(toolkit::findWidget<engine::Button>(BattleSweepPanel::instance()->need("btn_red_1"), "btn_red"));
    // The results come with the server's answer to the sweep, hence the wait after the tap.
    ASSERT_TRUE(playUntil([] { return BattleSweepResultPanel::instance() != nullptr; }));
    check("the sweep results");
    BasePanel::CloseAllPanel();
    play(10);

    // The other result screens, as a fight's end opens them with the server's record.
    BattleSystem::BattleResult record;
    record.exp = 120;
    record.gold = 300;
    // 1301 is the same id that the item description and the sale were opened with; the second
    // entry has 0 in that place and an amount of 500.
    record.dropList = {{1, 1301, 2}, {3, 0, 500}};
    // The five open() functions share one signature, so plain function pointers let a single loop
    // go through the screens.
    const std::pair<const char*, void (*)(const BattleSystem::BattleResult&)> results[] = {
        {"the defeat", BattleOverLostPanel::open},           {"the arena victory", BattleOverPvpWinPanel::open},
        {"the arena defeat", BattleOverPvpLostPanel::open},  {"the plunder victory", BattleOverQiangduoWinPanel::open},
        {"the plunder defeat", BattleOverQiangduoLostPanel::open}};
    for (const auto& [screen, open] : results) {
        open(record);
        // With the 15 frames in check(), each result screen has had 75 frames when it is judged.
        play(60);
        check(screen);
        BasePanel::CloseAllPanel();
        play(10);
    }

    // The world map, from the campaign map's map button.
    MainWorldSystem::initWorld();
    ASSERT_TRUE(playUntil([] { return MainWorldScene::shown() != nullptr; }));
    check("the world map");

    // Missing art and movements are told once each, however often they are drawn; every text the
    // screens asked for is in the locale files.
    std::map<std::string, int> told;
    for (const std::string& line : platform::Log::captured()) {
        // Lines are counted by their full text, so two different missing pictures are two entries
        // with a count of 1 each, while the same one told twice gives 2.
        if (line.find("is not Found") != std::string::npos || line.find("has no movement") != std::string::npos ||
            line.find("cannot load image") != std::string::npos)
            ++told[line];
        // Applies to each captured line, whether or not it was counted above.
        EXPECT_EQ(line.find("no text for the key"), std::string::npos) << line;
    }
    // The run is expected to report some missing art. An empty map would let the loop below pass
    // without having compared anything.
    EXPECT_FALSE(told.empty());
    for (const auto& [line, n] : told) EXPECT_EQ(n, 1) << line;
}

}  // namespace
