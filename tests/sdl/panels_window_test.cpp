// The windows a player reads most, in a real window against the in-process stand-in: the whole
// client from its module list, every step a mouse click posted to the window. The texts of the
// bag, the oil purchase and an alert are seen in the saved frames (pixels of each label's colour
// inside its text), a chest is opened from the bag and its count goes down, an oil purchase
// shows on the HUD, and nothing on the harbour or in a battle flashes.

#include "SdlEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "toolkit/Alerts.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/OilPanel.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "player/BagPanel.h"
#include "player/ItemDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "support/StandinEnv.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The macro must expand to a string literal, since it is joined to the rest of the path at compile
// time.
constexpr const char* kScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";
constexpr int kChest = 1002;  // the sample bag's bronze chest, opened with its bronze key

// Fixture that runs the game server, the web service and the client in one process. The tests
// advance them together through play and playUntil, so a reply from the game server can arrive
// only while one of these is running.
class PanelsWindowTest : public testsupport::AppEnv {
protected:
    // The order matters: the game server listens first because its port goes into the login
    // settings, and the web service starts before its base address is copied into the client's
    // globals.
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
        // Set once the display check has passed, so TearDown cleans up even if a later assertion
        // leaves SetUp halfway, and does nothing if the check itself ended it.
        m_set = true;
        std::string error;
        auto scenario = standin::loadScenario(kScenario, &error);
        ASSERT_TRUE(scenario.has_value()) << error;
        m_game = std::make_unique<standin::Server>(std::move(*scenario));
        standin::registerAllReplies(*m_game);
        ASSERT_TRUE(m_game->listen(0));
        m_web.login().useMemory();
        m_web.login().setGameServer({"127.0.0.1", m_game->port(), m_game->uid(), m_game->secret()});
        m_web.login().setRegions({{1, "Harbour 1", 1}}, 1);
        ASSERT_GT(m_web.start(0), 0);
        AppEnv::SetUp();
        // m_window is filled by beforeLaunch, which has to have run by the end of the base SetUp.
        ASSERT_TRUE(m_window);
        const StartUp::BuildSettings b = StartUp::platformSettings();
        StartUp::Globals& g = StartUp::globals();
        // Points the client at the local web service; this must be in place before enterHarbour
        // starts the login.
        g.SERVER_ADDRESS = m_web.base();
        g.LOGIN_CHANNEL = b.channel;
        g.LOGIN_PACKBAG_CHANNEL = b.channel;
        g.PAY_CHANNEL = b.channel_1;
        g.active = b.active;
        ASSERT_TRUE(m_shots.make("velmora-panels"));
    }
    void beforeLaunch() override {
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;
        m_window = engine::installWindowBackend(o);
    }
    void TearDown() override {
        if (!m_set) return;
        if (HasFailure()) {
            const auto lines = platform::Log::captured();
            // Prints at most the last 200 lines: with 350 captured it starts at index 150. The
            // size test keeps the unsigned subtraction from wrapping round on a shorter log.
            for (size_t i = lines.size() > 200 ? lines.size() - 200 : 0; i < lines.size(); ++i)
                std::fprintf(stderr, "log: %s\n", lines[i].c_str());
        }
        // backend() needs the SDL backend to be installed, hence the test of m_window. The window
        // is released only after the base class has shut the client down.
        if (m_window) backend().watchFrames({});
        AppEnv::TearDown();
        m_window.reset();
        platform::Http::reset();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        m_web.stop();
        m_game.reset();
    }

    static engine::SdlBackend& backend() {
        // The cast is to a reference, so a backend of another kind throws std::bad_cast instead of
        // giving null.
        return dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend());
    }
    bool playUntil(const std::function<bool()>& cond, int maxFrames = -1) {
        return testsupport::playUntil(*m_game, cond, maxFrames, 60);
    }
    // Polls the game server after each frame, so a request sent in one frame can be answered
    // before the next. Plain frames(n) would leave the server unattended.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            m_game->poll(0);
        }
    }
    // A click at the centre of what the last frame drew for the widget.
    void click(engine::Node* widget) {
        // A failed assertion here leaves click only; the calling test goes on and fails at its
        // next wait.
        ASSERT_NE(widget, nullptr);
        // The point comes from the last drawn frame, so a panel that has just opened or is still
        // moving needs some frames of play before its widgets are clicked.
        const std::optional<engine::Vec2> at = sdltest::drawnClickPoint(widget);
        ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, *at);
        // Frames run between press and release so that the client handles them as separate steps,
        // and again afterwards so the click has taken effect on return. A click therefore costs
        // four frames.
        play(2);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, *at);
        play(2);
    }
    sdltest::Picture shot(const std::string& name) {
        // Capturing plays one more frame, so the client moves on slightly with every shot.
        return sdltest::captureFrame(m_shots.path() + "/" + name, [this] { play(1); });
    }

    void enterHarbour() {
        enterGame();
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
        // The named button is a container, and the clickable Button is a child inside it, which is
        // why the lookup is done twice. Other clicks in these tests follow the same pattern.
        engine::Node* visitor = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper");
        click(toolkit::findWidget<engine::Button>(visitor, "btn"));
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; }));
        play(5);
        click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
        // Waits for both the scene and its UI, because the tests take the HUD from the current UI
        // straight afterwards.
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
        play(10);
    }

    // The labels with text that show under root, with the world box of their text.
    static void shownLabels(engine::Node* n, std::vector<std::pair<engine::Label*, engine::Rect>>& out,
                            const engine::Rect* clip = nullptr) {
        // A hidden node hides its whole subtree, so the walk stops here.
        if (!n->isVisible()) return;
        engine::Rect inner;
        if (n->kind() == engine::NodeKind::ClippingNode) {
            inner = n->nodeToWorldTransform().applyToRect(static_cast<engine::ClippingNode*>(n)->clippingRegion());
            // The nearest clipping ancestor decides what counts as shown. The pointer refers to a
            // local of this call, which stays alive while the children are walked.
            clip = &inner;
        }
        auto* l = dynamic_cast<engine::Label*>(n);
        // Skips labels nested in another label, fully transparent ones and those with text 4 units
        // wide or less.
        if (l && !dynamic_cast<engine::Label*>(n->parent()) && l->displayedOpacity() > 0 && l->textWidth() > 4) {
            const float lh = engine::Font::lineHeight(l->fontFile(), l->fontSize());
            // The bounds start inside out, so a label without a line of positive width keeps x1
            // below x0 and is dropped further down. With a line height of 20, lines at (0, 20) of
            // width 50 and (10, 0) of width 30 give a box from (0, 0) to (50, 40).
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const auto& line : l->lines()) {
                if (line.width <= 0) continue;
                x0 = std::min(x0, line.offset.x);
                x1 = std::max(x1, line.offset.x + line.width);
                y0 = std::min(y0, line.offset.y);
                y1 = std::max(y1, line.offset.y + lh);
            }
            const engine::Rect box = l->nodeToWorldTransform().applyToRect({x0, y0, x1 - x0, y1 - y0});
            // A clipped label counts when the centre of its text is inside the region, so a row
            // scrolled mostly out of view is not expected in the picture.
            if (x1 > x0 && (!clip || clip->containsPoint({box.midX(), box.midY()}))) out.emplace_back(l, box);
        }
        for (const auto& c : n->children()) shownLabels(c.get(), out, clip);
    }
    // Every shown label's text is seen in the picture: pixels of its colour inside its text.
    static void expectTextsSeen(const sdltest::Picture& p, engine::Node* root, const char* what) {
        std::vector<std::pair<engine::Label*, engine::Rect>> labels;
        shownLabels(root, labels);
        // Without a minimum, a panel that shows no labels would pass, as the loop below would have
        // nothing to check.
        EXPECT_GE(labels.size(), 3u) << what;
        for (const auto& [label, box] : labels) {
            const engine::Color3B c = label->displayedColor();
            const sdltest::Rgb want{c.r, c.g, c.b};
            int seen = 0;
            // Samples one point per unit of the box: a 40 by 20 text gives 800 samples, of which
            // four must be within the tolerance of the label's displayed colour.
            for (float x = box.minX(); x < box.maxX(); x += 1)
                for (float y = box.minY(); y < box.maxY(); y += 1) seen += sdltest::near(p.at({x, y}), want, 48);
            EXPECT_GE(seen, 4) << what << ": \"" << label->string() << "\" is not seen at " << box.minX() << ","
                               << box.minY();
        }
    }

    // Colour changes of large areas (64-pixel cells) over `n` frames: the most changes any cell
    // has within one second.
    int flashesPerSecond(int n) {
        // Only whole cells are measured: a frame of 1136 by 640 gives 17 by 10 cells and leaves
        // out the last 48 columns of pixels.
        constexpr int kCell = 64;
        std::vector<std::vector<std::array<int, 3>>> means;
        backend().watchFrames([&](const std::vector<uint8_t>& rgba, int w, int h) {
            std::vector<std::array<int, 3>> cells;
            for (int cy = 0; cy + kCell <= h; cy += kCell)
                for (int cx = 0; cx + kCell <= w; cx += kCell) {
                    long sum[3] = {0, 0, 0};
                    // Every fourth pixel in both directions is enough for a mean, 256 samples a
                    // cell.
                    for (int y = cy; y < cy + kCell; y += 4)
                        for (int x = cx; x < cx + kCell; x += 4)
                            for (int k = 0; k < 3; ++k) sum[k] += rgba[(static_cast<size_t>(y) * w + x) * 4 + k];
                    const long count = (kCell / 4) * (kCell / 4);
                    cells.push_back({static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
                                     static_cast<int>(sum[2] / count)});
                }
            means.push_back(std::move(cells));
        });
        play(n);
        // The watcher writes to the local vector by reference, so it has to be removed before this
        // method returns.
        backend().watchFrames({});
        if (means.size() < 2) return -1;
        // Takes the cell count from the first frame, so the window must keep its size during the
        // measurement.
        const size_t cells = means.front().size();
        int worst = 0;
        for (size_t c = 0; c < cells; ++c) {
            std::vector<int> changes;  // frame indexes where the cell's colour jumps
            for (size_t f = 1; f < means.size(); ++f) {
                const auto &a = means[f - 1][c], &b = means[f][c];
                // Sums the differences of the three channels: a step of 25, 20 and 10 makes 55 and
                // is ignored, one of 25, 20 and 16 makes 61 and counts. A slow fade stays below
                // the limit in each frame.
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60)
                    changes.push_back(static_cast<int>(f));
            }
            for (size_t i = 0; i < changes.size(); ++i) {
                int within = 0;
                // A second is 30 frames here. Changes at frames 5, 12, 34 and 36 give three from
                // frame 5, since 34 is 29 later and 36 is 31 later, and three from frame 12, so
                // the worst is 3.
                for (size_t j = i; j < changes.size() && changes[j] - changes[i] < 30; ++j) ++within;
                worst = std::max(worst, within);
            }
        }
        return worst;
    }

    static int held(int id) {
        const WarehouseItem* w = WarehouseOptData::getBagitemById(id);
        // An item missing from the bag counts as zero.
        return w ? w->serverData.count : 0;
    }
    // The bag row showing the item's name.
    static engine::Node* bagRow(const std::string& name) {
        BagPanel* bag = BagPanel::instance();
        if (!bag) return nullptr;
        // A std::function, because the lambda has to call itself. The search is depth first and
        // returns the parent of the first matching name label, or null when the bag is closed or
        // lists no such item.
        std::function<engine::Node*(engine::Node*)> find = [&](engine::Node* n) -> engine::Node* {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && n->name() == "txt_name" && l->string() == name)
                return n->parent();
            for (const auto& c : n->children())
                if (engine::Node* hit = find(c.get())) return hit;
            return nullptr;
        };
        return find(bag->layout());
    }

    standin::WebService m_web;
    std::unique_ptr<standin::Server> m_game;
    std::shared_ptr<engine::SdlWindow> m_window;
    sdltest::ShotDir m_shots;
    bool m_set = false;
};

TEST_F(PanelsWindowTest, TheBagOilAndAnAlertAreReadAndAChestOpensFromTheBag) {
    enterHarbour();
    BaseUI* hud = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(hud, nullptr);

    // The bag with its items.
    click(hud->widget("bottomRight", "btn_paper/btn_warehouse"));
    // The panel's existence is not enough; the row has to be there before its texts and button can
    // be used.
    ASSERT_TRUE(playUntil([] { return BagPanel::instance() != nullptr && bagRow("Bronze chest") != nullptr; }));
    play(15);
    expectTextsSeen(shot("bag.png"), BagPanel::instance()->layout(), "the bag");

    // The chest opened with its key from its row; the popup of the drops, then one chest fewer.
    const int chests = held(kChest);
    ASSERT_GT(chests, 0);
    engine::Node* row = bagRow(ItemDataLib::getItemById(kChest)->name);
    ASSERT_NE(row, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_red"), "btn_red"));
    // Waits for the popup and the new count together, so neither the order in which they arrive
    // nor the server's delay matters.
    ASSERT_TRUE(playUntil([&] { return BagChestOpenPanel::instance() != nullptr && held(kChest) == chests - 1; }));
    play(15);
    expectTextsSeen(shot("chest.png"), BagChestOpenPanel::instance()->layout(), "the chest's drops");
    click(toolkit::findWidget<engine::Button>(BagChestOpenPanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() == nullptr; }));
    // Looks the row up again instead of reusing the earlier pointer, since the list may have
    // rebuilt its rows after the count changed.
    row = bagRow(ItemDataLib::getItemById(kChest)->name);
    ASSERT_NE(row, nullptr);
    auto* count = toolkit::findWidget<engine::Label>(row, "number");
    ASSERT_NE(count, nullptr);
    // Compares the text on the row, whereas the wait above looked at the stored count.
    EXPECT_EQ(count->string(), std::to_string(chests - 1));
    click(BagPanel::instance()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return BagPanel::instance() == nullptr; }));
    play(20);
    shot("harbour.png");

    // The oil purchase: its texts, then a purchase that the HUD shows.
    click(hud->widget("topLeft", "oil_btn"));
    ASSERT_TRUE(playUntil([] { return OilPanel::instance() != nullptr; }));
    play(15);
    expectTextsSeen(shot("oil.png"), OilPanel::instance()->layout(), "the oil purchase");
    // Read before the click, as the purchase is recognised by the stored oil rising above this
    // value.
    const int oil = PlayerOptData::getOil();
    click(toolkit::findWidget<engine::Button>(OilPanel::instance()->getChild("btn_buy"), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return PlayerOptData::getOil() > oil; }));
    auto* oilShown = dynamic_cast<engine::Label*>(hud->widget("topLeft", "txt_oil"));
    ASSERT_NE(oilShown, nullptr);
    // The label may follow the stored value some frames later, so it gets up to 60. The slash
    // stops a longer number from matching: for 150 oil, "1500/" must not pass. The amount is read
    // afresh on each try in case it changes again.
    EXPECT_TRUE(playUntil([&] { return oilShown->string().starts_with(std::to_string(PlayerOptData::getOil()) + "/"); },
                          60))
        << oilShown->string() << " after buying up to " << PlayerOptData::getOil();
    OilPanel::close();
    play(10);

    ASSERT_TRUE(GlobalSystem::openAlert("Leave the harbour for the open sea?", "Sail", "Stay"));
    play(15);
    expectTextsSeen(shot("alert.png"), GlobalSystem::openAlertNode(), "an alert");
}

TEST_F(PanelsWindowTest, NeitherTheHarbourNorABattleFlashes) {
    enterHarbour();
    play(30);
    // Ninety frames cover three of the 30-frame seconds, and no cell may jump more than twice in
    // any of them.
    EXPECT_LE(flashesPerSecond(90), 2) << "on the harbour";

    // The first stage's fight, as the stage card asks for it (the card itself has its own walk).
    BattleSystem::sendMainBattleStart(100101);
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }));
    // Lets the change of scene settle first, so that it is not measured as a flash of the battle.
    play(30);
    EXPECT_LE(flashesPerSecond(120), 2) << "in the battle";
}

}  // namespace
