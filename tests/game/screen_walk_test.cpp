// The screen walk: the level-30 player logs in against the stand-in and opens every screen the
// client can reach, from the home HUD, the harbour's buildings, the buttons of each screen and the
// popups they open. On each, the log must show no missing layout, widget, locale key or row and
// no exception caught at a boundary, no label may show a locale key in place of its text, every
// glyph is drawn and every tap lands, and the node-tree check (support/NodeCheck.h) finds nothing
// as the screen opens and at each end of each list a finger reaches on it, dragged there and back
// through the touch path. The HUDs, a toast, the alerts, a fight's first round and the tutorial's
// talk are walked too.
//
// Each walk runs at the desktop window's default size (1136x640) and at 960x640, on the stock
// scenario and on one at a live server's size (live_scenario.h). Every fault is printed with its
// entry ("[#12 panel_guildMember] as it opens: ..."), and each walk's figures with "[walk]";
// walk_report.py turns a run's output into the list of faults by kind, screen and folder.
// Missing art is no fault while the client ships none.
//
// A feature adds its screens to kScreens: the layout (or scene) that shows, and the player's way
// there from the harbour. A screen that cannot pass says why beside its entry.

#include "client_env.h"
#include "hub_client.h"
#include "live_scenario.h"

#include "support/CampaignStages.h"
#include "support/ListEnds.h"
#include "support/NodeCheck.h"
#include "support/TalkCheck.h"
#include "support/TapCheck.h"

#include "campaign/AtlasMainPanel.h"
#include "frame/ScreenRule.h"
#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattleUI.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "channels/PayShipModelPanel.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "guild/GuildJoinPanel.h"
#include "guild/GuildManagePanel.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "harbour/ScienceCenterPanel.h"
#include "lineup/FormationPanel.h"
#include "lineup/MarinePanel.h"
#include "player/BagPanel.h"
#include "social/ChatMenuPanel.h"
#include "social/ChatPanel.h"
#include "social/FriendsPanel.h"
#include "social/FriendsShowBoxPanel.h"
#include "toolkit/LoadingFrame.h"
#include "player/PlayerOptData.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "frame/Toasts.h"
#include "campbattle/CampBattleSystem.h"
#include "social/ShieldSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/List.h"
#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "arena/BiwuSystem.h"
#include "arena/BiwuViews.h"
#include "arena/GuardBiwuDHPanel.h"
#include "arena/GuardBiwuPanel.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "arena/GuradBiwuOverPanel.h"
#include "arena/PlunderPanel.h"
#include "guard/BuyGuardPanel.h"
#include "guard/GuardOilRankShowPanel.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardSystem.h"
#include "guard/GuardQuestionPanel.h"
#include "guard/GuardQuestionShowPanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopTables.h"
#include "shop/ShopType3Panel.h"
#include "welfare/ActivityPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "ships/DockPanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShipOptData.h"
#include "profile/MilitaryPanel.h"
#include "timedevents/ActivityRedBagPanel.h"

#include "net/PacketIds.h"
#include "support/TextCheck.h"
#include "welfare.pb.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <fstream>
#include <cmath>
#include <string>
#include <vector>

namespace {

using clienttest::ClientTest;
using clienttest::HubClientTest;

class ScreenWalkTest;

struct Screen {
    std::string name;                         // the layout on top, or the scene, that shows
    std::function<void(ScreenWalkTest&)> go;  // the player's way there from the harbour
    std::function<bool()> shown = {};         // empty: the top panel's layout is `name`
    std::function<void(ScreenWalkTest&)> leave = {};  // what the player does before going home
};

// Log lines that tell of a fault. Art is not shipped: its lines are no fault.
const char* const kFaults[] = {
    "Error:Layout",         // a layout missing, malformed or with a record it cannot build
    ": no widget ",         // a screen's widget missing from its layout
    " has no widget ",      " has no button ",
    "##########Error:",     // rows missing from the tables, repeated keys, malformed data files
    "Handler Error",        // exceptions contained at the boundaries
    "MainSystem: ",         "callback failed",  "handler failed", "responder of", "Http: completion of",
};
const char* const kArt[] = {
    "Error:File is not Found", "Plist/Resource is not exist", "TextureCache: cannot load image",
    "skeleton file not readable", "has no movement", "has no armature", "bitmap font not found",
    "is not Found, name:",  // a frame of a picture helper
};

// The window's size in pixels: the desktop window's default, and the 3:2 screen headless tests
// run at.
struct WindowSize {
    const char* name;
    float width, height;
};

class ScreenWalkTest : public HubClientTest, public ::testing::WithParamInterface<WindowSize> {
public:
    // The activity host is the web service too: the invitation tabs are built from its answers.
    // The window's size is set before the scene exists: the launch applies the screen rule.
    void beforeLaunch() override {
        standin::VersionReply v;
        const std::string base = web().base();
        v.activeUrl = base.substr(0, base.size() - 1);
        web().setVersionReply(v);
        ClientTest::beforeLaunch();
        engine::Director::instance().setFrameSize({GetParam().width, GetParam().height});
    }
    void TearDown() override {
        HubClientTest::TearDown();
        Config::applyScreenRule();  // the director is back at its default frame
    }
    using ClientTest::battleHud;
    using ClientTest::closeLevelUp;
    using ClientTest::fightStage;
    using ClientTest::play;
    using ClientTest::stageButton;
    using ClientTest::topLayout;
    using ClientTest::panelWidget;
    using ClientTest::named;
    using ClientTest::game;
    using HubClientTest::tapHubCard;
    // The player waits for a request under way before the next tap: its busy overlay swallows
    // touches, and the web service answers on a thread of its own, on wall time, so the wait is
    // bounded by time, not by frames (a loaded machine or a release build outruns any count).
    void tap(engine::Node* node) {
        ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());
        ClientTest::tap(node);
    }
    void waitForNoOverlay() {
        ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the busy overlay goes";
    }
    void tapHud(std::string_view group, std::string_view path) { tap(hud(group, path)); }
    // The HUD's portrait, which the HUD adds to its holder.
    void tapPortrait() {
        engine::Node* holder = hud("topLeft", "headImg");
        tap(holder ? holder->getChildByName("portrait") : nullptr);
    }
    void tapIn(std::string_view group, std::string_view button) {
        tap(toolkit::findWidget<engine::Button>(panelWidget(group), button));
    }
    void tapBuilding(int building) {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(building);
        ASSERT_NE(it, views.end()) << "building " << building;
        // The home menu's column, slid out, stands over the buildings at the harbour's right: fold it.
        if (visible(hud("bottomRight", "sys_btn/bag_btn/btn_paper"))) {
            tapHud("bottomRight", "sys_btn/open_btn/btn");
            play(30);
        }
        tap(it->second->dio());
    }
    // Some screens wait on the web service's answers, on another thread: a bound in time, not frames.
    void waitFor(const std::function<bool()>& cond, const std::string& what) {
        ASSERT_TRUE(playUntil(cond)) << what;
        play(10);
    }
    void waitForTop(const std::string& layout) {
        waitFor([&] { return topLayout() == layout; }, layout);
    }
    // A lucky draw's icon is in the fold-out list of activities.
    void openActivity(const char* icon, const std::string& layout, const char* tapped = "btn") {
        const std::string button = std::string(icon) + "/" + tapped;
        if (!visible(hud("topLeft", button))) {
            tapHud("topLeft", "btn_limt_active/btn");
            play(5);
        }
        tapHud("topLeft", button);
        waitForTop(layout);
    }
    // The atlas is in the home menu, which slides out first.
    void openAtlas() {
        if (!visible(hud("bottomRight", "sys_btn/tj_btn/atlen"))) {
            tapHud("bottomRight", "sys_btn/open_btn/btn");
            play(30);
        }
        tapHud("bottomRight", "sys_btn/tj_btn/atlen");
        waitForTop("panel_atlas_main");
    }
    // A button of the home menu, which slides out first.
    void openMenuButton(std::string_view path) {
        if (!visible(hud("bottomRight", path))) {
            tapHud("bottomRight", "sys_btn/open_btn/btn");
            play(30);
        }
        tapHud("bottomRight", path);
    }
    // The friends from the home menu, and the first row they show, whichever index the list
    // gives it.
    ListItem* firstFriend() {
        openMenuButton("sys_btn/friends_btn/btn");
        waitForTop("panel_friends");
        auto firstRow = []() -> ListItem* {
            for (const auto& d : FriendsPanel::instance()->list(1)->getDisplayItems())
                if (d.item) return d.item;
            return nullptr;
        };
        waitFor([&] { return firstRow() != nullptr; }, "a friend");
        return ::testing::Test::HasFatalFailure() ? nullptr : firstRow();
    }
    // A friend's fleet from the line-up button of the first friend's card.
    void openFriendsFleet() {
        ListItem* first = firstFriend();
        if (!first) return;
        engine::Node* row = first->view().get();
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "refuseBt"), "btn"));
        waitFor([] { return FriendsShowBoxPanel::instance() != nullptr; }, "the friend's card");
        tapIn("btn_2", "btn_red");
        waitFor([] { return MarinePanel::instance() && MarinePanel::instance()->viewed(); }, "the friend's fleet");
    }
    // The blueprint exchange is in the home menu too.
    void openExchange() {
        if (!visible(hud("bottomRight", "sys_btn/bag_btn/btn_paper"))) {
            tapHud("bottomRight", "sys_btn/open_btn/btn");
            play(30);
        }
        tapHud("bottomRight", "sys_btn/bag_btn/btn_paper");
        waitForTop("panel_paper");
    }
    void openCampaignMap() {
        tapHud("bottomRight", "btn_campaign/btn_campaign");
        waitFor([] { return MainWorldCampaignUI::shown() != nullptr && MainWorldCampaignScene::getGuidestep() != nullptr; },
                "the campaign map");
    }
    void openStages() { ClientTest::openStageList(); }
    // Any widget inside a named group of the top panel (a text link).
    void tapLink(std::string_view group, std::string_view name) { tap(toolkit::findWidget(panelWidget(group), name)); }
    // The shop from the HUD's shop button, on its scouting tab.
    void openShop() {
        tapHud("bottomLeft", "btn_shop/btn_shop");
        waitForTop("panel_shop_for_type_3");
    }
    // The camp battle's map from the harbour's button, shown while the battle is about to start
    // or runs; a button of its HUD's bottom right.
    void openCampBattle() {
        waitFor([] { return visible(hud("topLeft", "btn_pacific")); }, "the harbour's camp battle button");
        tapHud("topLeft", "btn_pacific/btn");
        waitFor([] { return CampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, "the port map");
    }
    void tapCampHud(std::string_view path) { tap(CampBattleUI::getInstance()->widget("bottomRight", path)); }
    // The cross-server map from the harbour's button, shown with the camp battle's; a button of
    // its HUD's bottom right.
    void openGlobalCampBattle() {
        waitFor([] { return visible(hud("topLeft", "btn_global_pacific")); }, "the harbour's cross-server button");
        tapHud("topLeft", "btn_global_pacific/btn");
        waitFor([] { return GlobalCampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, "the cross-server map");
    }
    void tapGlobalHud(std::string_view path) { tap(GlobalCampBattleUI::getInstance()->widget("bottomRight", path)); }
    // The guild screen's leader menu, for the player who founded the guild.
    void openGuildMenu() {
        tapBuilding(BUILD_STAFF);
        waitForTop("panel_guildManage");
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(panelWidget("guildWindow"), "manageBt"), "btn_red"));
        waitForTop("panel_guild_ctrl");
    }
    void openGuildInfo() {
        tapBuilding(BUILD_STAFF);
        waitForTop("panel_guildManage");
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(panelWidget("guildWindow"), "infoBt"), "btn_blue"));
        waitForTop("panel_guild_info");
    }
    // The chat from the HUD's chat button; then a tab of its row ("btn_1" to "btn_5").
    void openChat() {
        tapHud("bottomLeft", "btn_chat/btn_chat");
        waitForTop("panel_chat");
    }
    void openChatTab(const char* tab, int code) {
        openChat();
        tapIn(tab, "btn");
        waitFor([code] { return ChatPanel::getOpenType() == code; }, tab);
    }
    // The player menu from the portrait of the first line of the world channel's history.
    void openChatMenu() {
        openChat();
        waitFor([] { return ChatPanel::list(ChatOptData::WORLD) && !ChatPanel::list(ChatOptData::WORLD)->getDisplayItems().empty(); },
                "the world channel's lines");
        ListItem* cell = ChatPanel::list(ChatOptData::WORLD)->getDisplayItems().front().item;
        ASSERT_NE(cell, nullptr);
        tap(toolkit::findWidget(cell->view().get(), "head"));
        waitForTop("panel_chat_menu");
    }
    // The welfare centre from the harbour's welfare button.
    void openWelfare() {
        tapHud("bottomRight", "btn_huodong/btn");
        waitFor([] { return topLayout() == "panel_activity" && !LoadingFrame::overlay(); }, "the welfare centre");
    }
    // A tab of the welfare centre from its column, scrolled a row at a time into view.
    void chooseWelfareTab(int tab) {
        const auto visible = ActivityPanel::instance()->visibleTabs();
        const auto at = std::find(visible.begin(), visible.end(), tab);
        ASSERT_NE(at, visible.end()) << "tab " << tab;
        const int index = static_cast<int>(at - visible.begin()) + 1;
        List* column = ActivityPanel::instance()->tabList();
        ListItem* row = nullptr;
        for (int tries = 0; tries < 12 && !(row = column->getItemAt(index)); ++tries) {
            column->rollListByindexForHead(1);
            play(20);
        }
        ASSERT_NE(row, nullptr) << "tab row " << tab;
        tap(row->view().get());
        waitFor([] { return !LoadingFrame::overlay(); }, "the tab");
    }
    // The welfare centre's content area: the one tab layout it holds.
    static engine::Node* welfareContent() {
        ActivityPanel* p = ActivityPanel::instance();
        if (!p || !p->contentArea() || p->contentArea()->children().empty()) return nullptr;
        return p->contentArea()->children().front().get();
    }
    // The walk runs more events than the harbour's grid of 21 icons holds, so the rebate's own icon
    // has no place; the welfare centre's tab column reaches the same tab.
    void openSpendingRebate() {
        openWelfare();
        chooseWelfareTab(11);
        waitFor([] { return ActivityPanel::instance()->live.spendingRebate != nullptr; }, "the spending rebate");
    }
    // The challenge hub from the HUD's challenge button; the arena screen from its card.
    void openHub() {
        tapHud("bottomRight", "btn_ship/btn");
        waitForTop("panel_stageselect_normal");
    }
    void openArena() {
        openHub();
        tap(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Arena), "liteBack"));
        waitForTop("panel_arena");
    }
    // The duel from its harbour button, shown from level 65.
    void openDuel() {
        waitFor([] { return visible(hud("topLeft", "btn_biwu")); }, "the harbour's duel button");
        tapHud("topLeft", "btn_biwu/btn");
        waitFor([] { return GuardBiwuPanel::instance() != nullptr && !BiwuSystem::getBiwuPanelFlag() && !LoadingFrame::overlay(); },
                "the duel");
    }
    void openDuelTab(const char* tab, int page) {
        openDuel();
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(panelWidget("top"), tab), "btn"));
        waitFor([page] { return GuardBiwuPanel::pageId() == page && !LoadingFrame::overlay(); }, tab);
    }
    // The plunder screen from the hub's card; a piece slot's popup (piece 4 of part 6 is missing).
    void openPlunder() {
        openHub();
        tap(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Plunder), "liteBack"));
        waitForTop("panel_plunder");
    }
    void tapPieceSlot(int pieceId) {
        const auto& pieces = PlunderPanel::instance()->slotPieces();
        const auto it = std::find(pieces.begin(), pieces.end(), pieceId);
        ASSERT_NE(it, pieces.end()) << "piece " << pieceId;
        engine::Node* area = PlunderPanel::instance()->getChild("piece_kongjian");
        engine::Node* slot = toolkit::findWidget(area, "piece_" + std::to_string(it - pieces.begin() + 1));
        tap(toolkit::findWidget(slot, "bg"));
        waitForTop("alert_plunder");
    }
    void openOilField() {
        openHub();
        tapHubCard(ActiveGamePanel::Card::Defence);
        waitForTop("panel_guard_oilfield");
    }
    // A fight's first round: the battle HUD counting its rounds, both fleets' titles in.
    void firstRound() {
        waitFor([] { return battleHud() && battleHud()->root()->getChild("txt_round") &&
                            battleHud()->root()->getChild("txt_round")->isVisible(); },
                "the first round");
    }
    // The fight played to its end screen, and its level-up closed.
    void finishBattle() {
        ASSERT_TRUE(playUntil([] { return !SceneSystem::currentSceneAs<BattleScene>() || topPanel() != nullptr; }, 30 * 300))
            << "the fight's end";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    }
    // The arena's first target of the fight list in view, challenged.
    void challengeInArena() {
        openArena();
        List* list = ArenaPanel::GetPanel()->list();
        engine::Button* fight = nullptr;
        engine::Director::instance().measureDrawn();
        for (const auto& d : list->getDisplayItems()) {
            auto* b = d.item ? toolkit::findWidget<engine::Button>(toolkit::findWidget(d.item->view().get(), "btn_fight"), "btn_red") : nullptr;
            const auto drawn = b ? testsupport::drawnBox(b) : std::nullopt;
            if (b && visible(b) && b->isEnabled() && drawn && drawn->size.height >= b->contentSize().height * 0.8f) {
                fight = b;
                break;
            }
        }
        ASSERT_NE(fight, nullptr) << "a target to challenge";
        tap(fight);
        waitFor([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }, "the battle");
    }
    void fightFirstStage() {
        ClientTest::fightStage(100101);
        waitFor([] { return BattleOverWinPanel::instance() != nullptr; }, "the won screen");
        closeLevelUp();
    }
protected:
    // Each screen from the harbour: no fault in the log, no key shown for a text, and the node-tree
    // check clean as it opens and at each end of each of its lists. Each fault is reported once
    // per entry, with the entry's number and name and where it was first seen.
    void walk(const std::vector<Screen>& screens) {
        for (size_t i = 0; i < screens.size(); ++i) {
            const Screen& s = screens[i];
            const std::string entry = "#" + std::to_string(i + 1) + " " + s.name;
            SCOPED_TRACE(entry);
            platform::Log::clear();
            s.go(*this);
            if (HasFatalFailure()) return;
            const bool shown = s.shown ? s.shown() : topLayout() == s.name;
            EXPECT_TRUE(shown) << "the screen shows";
            play(30);
            for (const std::string& line : faultsIn(platform::Log::captured())) otherFault(entry, "log: " + line);
            std::vector<std::string> keys;
            keysShown(engine::Director::instance().runningScene(), keys);
            for (const std::string& k : keys) otherFault(entry, "a label shows the key " + k);
            for (const std::string& f : testsupport::textFaults()) otherFault(entry, "text: " + f);
            for (const std::string& f : testsupport::tapAreaFaults()) otherFault(entry, "taps: " + f);
            if (shown) checkScreen(entry, [&] { return s.shown ? s.shown() : topLayout() == s.name; });
            if (s.leave) {
                ASSERT_NO_FATAL_FAILURE(s.leave(*this));
            }
            ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());  // the close button's click too
            EXPECT_EQ(testsupport::closeTopPanel([this] { play(10); }), "");
            ASSERT_NO_FATAL_FAILURE(backToHarbour());
        }
    }
    // The node-tree check on the screen as it opened, then at each end of each list a finger can
    // reach on it, dragged to its far end and back. A drag never leaves the screen.
    // `popups`: parts that open over the screen, whose cover is theirs to answer for.
    void checkScreen(const std::string& entry, const std::function<bool()>& stillShown,
                     const std::vector<engine::Node*>& popups = {}) {
        ++m_checked;
        const int before = m_faults;
        checkAtListEnds(entry, stillShown, popups);
        if (m_faults > before) ++m_faultyScreens;
    }
    void checkAtListEnds(const std::string& entry, const std::function<bool()>& stillShown,
                         const std::vector<engine::Node*>& popups) {
        std::set<std::string> seen;
        auto check = [&](const std::string& moment) {
            for (const std::string& f : testsupport::checkNodeTree(nullptr, popups))
                if (seen.insert(f).second) fault(entry, moment + ": " + f);
        };
        check("as it opens");
        for (const testsupport::Scroller& list : testsupport::reachableScrollers()) {
            ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());
            const testsupport::DragEnd end = testsupport::dragToEnd(list, true, [this] { play(1); });
            if (!end.fault.empty()) fault(entry, "the list " + list.name + " dragged to its end: " + end.fault);
            if (end.drags == 0) continue;  // all of it in view
            ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());
            check("the list " + list.name + " at its end");
            const testsupport::DragEnd back = testsupport::dragToEnd(list, false, [this] { play(1); });
            if (!back.fault.empty()) fault(entry, "the list " + list.name + " dragged back to its start: " + back.fault);
            ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());
            check("the list " + list.name + " back at its start");
            if (!stillShown()) {
                fault(entry, "a drag on the list " + list.name + " left the screen for " + topLayout());
                return;
            }
        }
    }
    void fault(const std::string& entry, const std::string& what) {
        ++m_faults;
        ADD_FAILURE() << "[" << entry << "] " << oneLine(what);
    }
    // What the walk's other checks find: the log, keys for texts, glyphs and word breaks, taps.
    void otherFault(const std::string& entry, const std::string& what) {
        ++m_otherFaults;
        ADD_FAILURE() << "[" << entry << "] " << oneLine(what);
    }
    // A fault on one line, as its list reads it: a text's line breaks shown as "\n", and the
    // numbered lines of a 60-line name by the first and the last.
    static std::string oneLine(const std::string& what) {
        const std::string out = std::regex_replace(what, std::regex("\n"), "\\n");
        return std::regex_replace(out, std::regex("(\\\\nline [0-9]+)*\\\\nline ([0-9]+)"), "\\nline 2 ... line $2");
    }
    // The walk's figures, for whoever reads the run.
    void printFigures(const std::string& walkName) const {
        std::printf("[walk] %s at %.0fx%.0f: %d screens checked, %d faults on %d screens, %d of the other checks\n",
                    walkName.c_str(), engine::Director::instance().frameSize().width,
                    engine::Director::instance().frameSize().height, m_checked, m_faults, m_faultyScreens, m_otherFaults);
    }
    // Every panel closed and the harbour shown again, as its home buttons do.
    void backToHarbour() {
        BasePanel::CloseAllPanel();
        play(5);
        // From the camp battle's map by its home button.
        if (CampBattleUI* camp = CampBattleUI::getInstance()) tap(camp->widget("bottomRight", "btn_return/btn_return"));
        if (GlobalCampBattleUI* global = GlobalCampBattleUI::getInstance())
            tap(global->widget("bottomRight", "btn_return/btn_return"));
        if (!BaseScene::shown() || !SceneSystem::currentUIAs<BaseUI>()) SceneSystem::initBaseScene();
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "back in the harbour";
        play(10);
    }

    int m_checked = 0, m_faults = 0, m_faultyScreens = 0, m_otherFaults = 0;

    void stockScenario();
    void walkTheHarbour();
    void walkTheDuel();
    void walkTheWorship();
    void walkTheQuestionRound();
    void newcomer();
    void walkThePrologue();
    void followTheTutorial();
    void fightTheNewestStage();
    void talkUntil(const std::function<bool()>& done);
    void homeByTheButtons();
    void leaveOneScreen();
    static bool inHarbour();
    static engine::Button* popupsOk();
    // The level of the last level branch (lvl_20).
    static constexpr int kTutorialsLastLevel = 20;
    void touchAt(engine::Vec2 at);
    // The scenario at a live server's size (live_scenario.h); screens that wait for what only it
    // brings ask isLive().
    void liveSize() {
        clienttest::live::toLiveSize(scenario());
        web().guardRank().setRows(clienttest::live::weekRows());
        m_live = true;
    }
public:
    bool isLive() const { return m_live; }
protected:
    bool m_live = false;
    static std::vector<Screen> concat(std::initializer_list<std::reference_wrapper<const std::vector<Screen>>> parts) {
        std::vector<Screen> out;
        for (const auto& p : parts) out.insert(out.end(), p.get().begin(), p.get().end());
        return out;
    }

    std::vector<std::string> faultsIn(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            bool art = false;
            for (const char* a : kArt) art = art || l.find(a) != std::string::npos;
            if (art) continue;
            for (const char* f : kFaults)
                if (l.find(f) != std::string::npos) {
                    out.push_back(l);
                    break;
                }
        }
        return out;
    }

    // Labels on the screen whose text has the shape of a locale key and is none: the text of a
    // key the locale files lack.
    void keysShown(engine::Node* n, std::vector<std::string>& out) {
        if (!n || !n->isVisible()) return;
        if (auto* l = dynamic_cast<engine::Label*>(n)) {
            const std::string& t = l->string();
            // A key has letters; a rule of underscores (a link's underline) is no key.
            const bool keyShape = t.find('_') != std::string::npos && t.find(' ') == std::string::npos &&
                                  std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) &&
                                  std::all_of(t.begin(), t.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
            if (keyShape && !Config_LocaleText::hasKey(t)) out.push_back(t);
        }
        for (const auto& c : n->children()) keysShown(c.get(), out);
    }
};

// clang-format off
const std::vector<Screen> kGuildJoinScreens = {
    // The guild building of a player without a guild: the join screen, its create tab, its rules.
    {"panel_guildJoin", [](ScreenWalkTest& t) { t.tapBuilding(BUILD_STAFF); t.waitForTop("panel_guildJoin"); }},
    {"panel_guildJoin create", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildJoin");
        t.tapIn("btn_2", "btn");
        t.play(10);
    }, [] { return ScreenWalkTest::topLayout() == "panel_guildJoin" && !ScreenWalkTest::panelWidget("listWindow")->isVisible(); }},
    {"the guild rules", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildJoin");
        t.tap(ScreenWalkTest::panelWidget("descLabel"));
        t.play(10);
    }, [] { return ScreenWalkTest::topLayout() != "panel_guildJoin" && ScreenWalkTest::topLayout() != ""; }},
};
// The guild screen: founded from the join screen in the stock walk; the live server's player
// leads a full guild from the start.
const std::vector<Screen> kGuildFounded = {
    // Founding a guild leads to the guild screen, which the guild building opens from then on.
    {"panel_guildManage", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildJoin");
        t.tapIn("btn_2", "btn");
        t.play(10);
        GuildJoinPanel::instance()->nameBox()->enterText("Walkers");
        t.tapIn("createBtCreate", "btn_red");
        t.waitForTop("panel_guildManage");
    }},
};
const std::vector<Screen> kGuildJoined = {
    {"panel_guildManage", [](ScreenWalkTest& t) { t.tapBuilding(BUILD_STAFF); t.waitForTop("panel_guildManage"); }},
};
const std::vector<Screen> kScreens = {
    // The home HUD.
    {"alert_buy_oil", [](ScreenWalkTest& t) { t.tapHud("topLeft", "oil_btn"); t.waitForTop("alert_buy_oil"); }},
    {"panel_supply", [](ScreenWalkTest& t) { t.tapHud("topLeft", "gold_btn"); t.waitForTop("panel_supply"); }},
    {"panel_bag", [](ScreenWalkTest& t) { t.tapHud("bottomRight", "btn_paper/btn_warehouse"); t.waitForTop("panel_bag"); }},
    {"panel_atlas_main", [](ScreenWalkTest& t) { t.openAtlas(); }},
    // The harbour's buildings.
    {"panel_science_center", [](ScreenWalkTest& t) { t.tapBuilding(BUILD_TECH); t.waitForTop("panel_science_center"); }},
    {"alert_buy_oil", [](ScreenWalkTest& t) { t.tapBuilding(BUILD_OILFACTORY); t.waitForTop("alert_buy_oil"); }},
    {"panel_guildManage members", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildManage");
        t.tapIn("btn_2", "btn");
        t.waitFor([] { return GuildManagePanel::instance()->tab() == GuildManagePanel::TAB_MEMBER; }, "the members");
    }, [] { return ScreenWalkTest::topLayout() == "panel_guildManage"; }},
    {"panel_guildManage applications", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildManage");
        t.tapIn("btn_3", "btn");
        t.waitFor([] { return GuildManagePanel::instance()->tab() == GuildManagePanel::TAB_CHECK; }, "the applications");
    }, [] { return ScreenWalkTest::topLayout() == "panel_guildManage"; }},
    {"panel_guildManage guild list", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildManage");
        t.tapIn("btn_4", "btn");
        t.waitFor([] { return GuildManagePanel::instance()->tab() == GuildManagePanel::TAB_LIST; }, "the guild list");
    }, [] { return ScreenWalkTest::topLayout() == "panel_guildManage"; }},
    {"panel_guildMember", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildManage");
        t.tapIn("btn_2", "btn");
        t.waitFor([] { return GuildManagePanel::instance()->memberList() != nullptr; }, "the members");
        List* list = GuildManagePanel::instance()->memberList();
        ASSERT_FALSE(list->getDisplayItems().empty());
        t.tap(toolkit::findWidget(list->getDisplayItems().front().item->view().get(), "name"));
        t.waitForTop("panel_guildMember");
    }},
    {"panel_guildContribute", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildManage");
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(ScreenWalkTest::panelWidget("guildWindow"), "contributeBt"), "btn_blue"));
        t.waitForTop("panel_guildContribute");
    }},
    {"panel_guildShop", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_STAFF);
        t.waitForTop("panel_guildManage");
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(ScreenWalkTest::panelWidget("guildWindow"), "shopBt"), "btn_blue"));
        t.waitForTop("panel_guildShop");
    }},
    {"panel_guild_info", [](ScreenWalkTest& t) { t.openGuildInfo(); }},
    {"panel_guild_Icon", [](ScreenWalkTest& t) {
        t.openGuildInfo();
        t.tapIn("changeIconBt", "btn_blue");
        t.waitForTop("panel_guild_Icon");
    }},
    {"panel_guild_ctrl", [](ScreenWalkTest& t) { t.openGuildMenu(); }},
    {"panel_guildCheckSetting", [](ScreenWalkTest& t) {
        t.openGuildMenu();
        t.tapIn("checkSettingBt", "btn_blue");
        t.waitForTop("panel_guildCheckSetting");
    }},
    {"panel_guildInput", [](ScreenWalkTest& t) {
        t.openGuildMenu();
        t.tapIn("noticeBt", "btn_red");
        t.waitForTop("panel_guildInput");
    }},
    {"panel_paper", [](ScreenWalkTest& t) { t.tapBuilding(BUILD_SHIPFACTORY); t.waitForTop("panel_paper"); }},
    {"panel_paper", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_SHIPFACTORY);
        t.waitForTop("panel_paper");
        t.tapIn("btn_2", "btn");
        t.play(5);
    }, [] { return ShipyardPanel::instance() && ShipyardPanel::instance()->currentTab() == ShipyardPanel::COMPOSE; }},
    {"alert_quality_resolve", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_SHIPFACTORY);
        t.waitForTop("panel_paper");
        t.tapIn("btn_3", "btn");
        t.play(5);
        t.tapIn("btn_shanxuan", "btn");
        t.waitForTop("alert_quality_resolve");
    }},
    // The home menu's blueprint exchange.
    {"panel_paper", [](ScreenWalkTest& t) { t.openExchange(); }},
    // Popups of those screens.
    {"panel_get_good_from", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_TECH);
        t.waitForTop("panel_science_center");
        t.tap(ScienceCenterPanel::instance()->layout()->getChildByName("link_get"));
        t.waitForTop("panel_get_good_from");
    }},
    {"panel_atlas_medal", [](ScreenWalkTest& t) {
        t.openAtlas();
        t.tapIn("btn_medal_alert", "btn");
        t.play(10);
    }, [] { return ScreenWalkTest::topLayout() == "panel_atlas_main"; }},
    // The campaign: the map, its stage list, the special stages, a sweep, a fight and its end.
    {"campaign map", [](ScreenWalkTest& t) { t.openCampaignMap(); }, [] { return MainWorldCampaignUI::shown() != nullptr; }},
    {"panel_stageselect_normal", [](ScreenWalkTest& t) { t.openStages(); }},
    {"panel_stageselect_special", [](ScreenWalkTest& t) {
        t.openCampaignMap();
        t.tap(toolkit::findWidget<engine::Button>(MainWorldCampaignUI::shown()->root()->getChild("btn_special"), "btn_redLab"));
        t.waitFor([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }, "the special campaigns");
        t.tap(MainWorldCampaignScene::getGuidestep());
        t.waitForTop("panel_stageselect_special");
    }},
    {"panel_battle_sweep", [](ScreenWalkTest& t) {
        t.openStages();
        t.tap(ScreenWalkTest::stageButton(100102, "btn_sweep", "btn_sweep"));
        t.waitForTop("panel_battle_sweep");
    }},
    {"panel_sweep_result", [](ScreenWalkTest& t) {
        t.openStages();
        t.tap(ScreenWalkTest::stageButton(100102, "btn_sweep", "btn_sweep"));
        t.waitForTop("panel_battle_sweep");
        t.tapIn("btn_red_2", "btn_red");
        t.waitForTop("panel_sweep_result");
    }},
    {"panel_game_over_win", [](ScreenWalkTest& t) { t.openStages(); t.fightFirstStage(); }},
    // The battle scene as a fight's first round plays: a stage's, and an arena challenge's, whose
    // foe is another player; each fight then played to its end.
    {"the battle of a stage", [](ScreenWalkTest& t) {
        t.openStages();
        t.fightStage(100101);
        t.firstRound();
    }, [] { return ScreenWalkTest::battleHud() != nullptr; }, [](ScreenWalkTest& t) { t.finishBattle(); }},
    {"the battle of an arena challenge", [](ScreenWalkTest& t) {
        t.challengeInArena();
        t.firstRound();
    }, [] { return ScreenWalkTest::battleHud() != nullptr; }, [](ScreenWalkTest& t) { t.finishBattle(); }},
    // The campaign star ranking from the map's rank button.
    {"main_world_rank", [](ScreenWalkTest& t) {
        t.openCampaignMap();
        t.tap(MainWorldCampaignUI::shown()->root()->getChild("btn_rank"));
        t.waitForTop("main_world_rank");
    }},
    // The military rank from the HUD's rank button, its privileges, its rules and a promotion.
    {"panel_military", [](ScreenWalkTest& t) {
        t.tapHud("topLeft", "btn_junxian/btn_vip");
        t.waitForTop("panel_military");
    }},
    {"panel_military_desc", [](ScreenWalkTest& t) {
        t.tapHud("topLeft", "btn_junxian/btn_vip");
        t.waitForTop("panel_military");
        t.tapIn("btn_blue", "btn_blue");
        t.waitForTop("panel_military_desc");
    }},
    {"panel_military_desc_2", [](ScreenWalkTest& t) {
        t.tapHud("topLeft", "btn_junxian/btn_vip");
        t.waitForTop("panel_military");
        t.tap(t.panelWidget("txt_shuoming"));
        t.waitForTop("panel_military_desc_2");
    }},
    {"panel_military_upgrade", [](ScreenWalkTest& t) {
        t.tapHud("topLeft", "btn_junxian/btn_vip");
        t.waitForTop("panel_military");
        ListItem* next = MilitaryPanel::instance()->list()->getItemAt(3);
        ASSERT_NE(next, nullptr);
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(next->view().get(), "btn_red"), "btn_red"));
        t.waitForTop("panel_military_upgrade");
    }},
    // The player card from the HUD's portrait, and the role's rename from it.
    {"panel_person_inf", [](ScreenWalkTest& t) {
        t.tapPortrait();
        t.waitForTop("panel_person_inf");
    }},
    {"panel_rename", [](ScreenWalkTest& t) {
        t.tapPortrait();
        t.waitForTop("panel_person_inf");
        t.tapIn("btn_rename", "btn_red");
        t.waitForTop("panel_rename");
    }},
    // A ship's rename from its card in the dock.
    {"panel_rename", [](ScreenWalkTest& t) {
        t.tapBuilding(BUILD_YARD);
        t.waitForTop("panel_dock");
        ListItem* row = DockPanel::instance()->list()->getItemAt(1);
        ASSERT_NE(row, nullptr);
        t.tap(toolkit::findWidget(row->view().get(), "ship_img_bg"));
        t.waitFor([] { return ShipsDetailpanelB::instance() != nullptr; }, "the ship card");
        t.tap(toolkit::findWidget<engine::Button>(ScreenWalkTest::named("btn_rename"), "btn_green"));
        t.waitForTop("panel_rename");
    }},
    // The fleet line-up: its screen, a slot's ship choice, the formation view and its star list.
    {"panel_marine", [](ScreenWalkTest& t) {
        t.tapHud("bottomRight", "btn_marine/btn_marine");
        t.waitForTop("panel_marine");
    }},
    {"the formation view", [](ScreenWalkTest& t) {
        t.tapHud("bottomRight", "btn_marine/btn_marine");
        t.waitForTop("panel_marine");
        t.tapIn("btn_formation", "btn_red");
        t.waitFor([] { return FormationPanel::isDrawn(); }, "the formation view");
    }, [] { return FormationPanel::isDrawn(); }},
    {"panel_formation_star", [](ScreenWalkTest& t) {
        t.tapHud("bottomRight", "btn_marine/btn_marine");
        t.waitForTop("panel_marine");
        t.tapIn("btn_formation", "btn_red");
        t.waitFor([] { return FormationPanel::isDrawn(); }, "the formation view");
        t.tapIn("previewBt", "btn_blue");
        t.waitForTop("panel_formation_star");
    }},
    {"panel_ship_changed", [](ScreenWalkTest& t) {
        t.tapHud("bottomRight", "btn_marine/btn_marine");
        t.waitForTop("panel_marine");
        // The open slot after the fleet's ships, in view at the strip's top.
        t.tap(MarinePanel::instance()->slotEntry(static_cast<int>(ShipOptData::getSoliderList().size()) + 1));
        t.waitForTop("panel_ship_changed");
    }},
    // The chat: its channels, the black list, a player's menu and the confirmation of its block.
    {"panel_chat", [](ScreenWalkTest& t) { t.openChat(); }},
    {"panel_chat guild", [](ScreenWalkTest& t) { t.openChatTab("btn_2", ChatPanel::TAB_GUILD); },
     [] { return ScreenWalkTest::topLayout() == "panel_chat"; }},
    {"panel_chat private", [](ScreenWalkTest& t) { t.openChatTab("btn_3", ChatPanel::TAB_PERSONAL); },
     [] { return ScreenWalkTest::topLayout() == "panel_chat"; }},
    {"panel_chat camp", [](ScreenWalkTest& t) { t.openChatTab("btn_4", ChatPanel::TAB_CAMP); },
     [] { return ScreenWalkTest::topLayout() == "panel_chat"; }},
    {"panel_chat black list", [](ScreenWalkTest& t) {
        t.openChatTab("btn_5", ChatPanel::TAB_SHIELD);
        t.waitFor([] { return !ShieldSystem::shieldList().empty(); }, "the black list");
    }, [] { return ScreenWalkTest::topLayout() == "panel_chat"; }},
    {"panel_chat_menu", [](ScreenWalkTest& t) { t.openChatMenu(); }},
    {"the block's confirmation", [](ScreenWalkTest& t) {
        t.openChatMenu();
        t.tapIn("shieldBt", "btn_blue");
        t.waitFor([] { return AlertFrame::instance() != nullptr; }, "the confirmation");
    }, [] { return AlertFrame::instance() != nullptr; }},
    // Mail and friends, from the home menu.
    {"panel_email", [](ScreenWalkTest& t) { t.openMenuButton("gongneng_btn/mail_btn/btn"); t.waitForTop("panel_email"); }},
    {"panel_friends", [](ScreenWalkTest& t) { t.openMenuButton("sys_btn/friends_btn/btn"); t.waitForTop("panel_friends"); }},
    // A toast that quotes another player's name: stamina given to the first friend of the list.
    {"a toast naming a friend", [](ScreenWalkTest& t) {
        ListItem* row = t.firstFriend();
        ASSERT_NE(row, nullptr);
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "agreeBt"), "btn_red"));
        t.waitFor([] { return !GlobalSystem::liveToasts().empty(); }, "the toast");
    }, [] { return ScreenWalkTest::topLayout() == "panel_friends"; }},
    // A friend's fleet from the line-up button of his card, shown by the line-up read-only; the
    // medals of one of its ships.
    {"another player's fleet", [](ScreenWalkTest& t) { t.openFriendsFleet(); },
     [] { return MarinePanel::instance() && MarinePanel::instance()->viewed(); }},
    {"panel_decoration_ship_info", [](ScreenWalkTest& t) {
        t.openFriendsFleet();
        t.tap(toolkit::findWidget(MarinePanel::instance()->cardOf(1), "btn_exclamation"));
        t.waitForTop("panel_decoration_ship_info");
    }},
    // The slot machine, the lucky goddess and the lucky cat, from the harbour's activity strip.
    {"panel_laohuji", [](ScreenWalkTest& t) { t.openActivity("btn_laohuji", "panel_laohuji"); }},
    {"panel_laohuji_duihuan", [](ScreenWalkTest& t) {
        t.openActivity("btn_laohuji", "panel_laohuji");
        t.tapIn("btn_duihuan", "btn_yellow");
        t.waitForTop("panel_laohuji_duihuan");
    }},
    {"panel_laohuji_desc", [](ScreenWalkTest& t) {
        t.openActivity("btn_laohuji", "panel_laohuji");
        t.tapLink("shuoming", "down");
        t.waitForTop("panel_laohuji_desc");
    }},
    {"panel_laohuji_get", [](ScreenWalkTest& t) {
        t.openActivity("btn_laohuji", "panel_laohuji");
        t.tapIn("btn_red", "btn");
        t.waitForTop("panel_laohuji_get");
        // The spin's overlay stays until the result's effects end.
        t.waitFor([] { return LoadingFrame::overlay() == nullptr; }, "the end of the spin");
    }},
    {"panel_luckgirl", [](ScreenWalkTest& t) { t.openActivity("btn_luck_girl", "panel_luckgirl"); }},
    {"panel_luckgirl_desc", [](ScreenWalkTest& t) {
        t.openActivity("btn_luck_girl", "panel_luckgirl");
        t.tapLink("up", "txt_shuoming_2");
        t.waitForTop("panel_luckgirl_desc");
    }},
    {"panel_luckgirl_reward", [](ScreenWalkTest& t) {
        t.openActivity("btn_luck_girl", "panel_luckgirl");
        t.tapLink("bottom", "txt_duihuan_1");
        t.waitForTop("panel_luckgirl_reward");
    }},
    {"panel_luckgirl_xiangqing", [](ScreenWalkTest& t) {
        t.openActivity("btn_luck_girl", "panel_luckgirl");
        t.tapLink("bottom", "txt_yulan_1");
        t.waitForTop("panel_luckgirl_xiangqing");
    }},
    // The Christmas wish tree and treasure, from the activity strip, with their rules and the tree's
    // reward preview.
    {"panel_wishTree", [](ScreenWalkTest& t) { t.openActivity("btn_christmasTree", "panel_wishTree"); }},
    {"panel_christmasTreeDes", [](ScreenWalkTest& t) {
        t.openActivity("btn_christmasTree", "panel_wishTree");
        t.tap(ScreenWalkTest::panelWidget("instruction"));
        t.waitForTop("panel_christmasTreeDes");
    }},
    {"panel_luckgirl_xiangqing", [](ScreenWalkTest& t) {
        t.openActivity("btn_christmasTree", "panel_wishTree");
        t.tap(ScreenWalkTest::panelWidget("reward"));
        t.waitForTop("panel_luckgirl_xiangqing");
    }},
    {"panel_wishTreasure", [](ScreenWalkTest& t) { t.openActivity("btn_christmasTreature", "panel_wishTreasure"); }},
    {"panel_christmasTreeDes", [](ScreenWalkTest& t) {
        t.openActivity("btn_christmasTreature", "panel_wishTreasure");
        t.tap(ScreenWalkTest::panelWidget("instruction"));
        t.waitForTop("panel_christmasTreeDes");
    }},
    {"panel_zhaocaimao", [](ScreenWalkTest& t) { t.openActivity("btn_zhaocaimao", "panel_zhaocaimao"); }},
    {"panel_zhaocaimao_desc", [](ScreenWalkTest& t) {
        t.openActivity("btn_zhaocaimao", "panel_zhaocaimao");
        t.tapLink("shuoming", "shuoming");
        t.waitForTop("panel_zhaocaimao_desc");
    }},
    {"panel_zhaocaimao_getgem", [](ScreenWalkTest& t) {
        t.openActivity("btn_zhaocaimao", "panel_zhaocaimao");
        t.tapIn("btn_red_2", "btn_red");
        t.waitFor([] { return ScreenWalkTest::topLayout() == "panel_zhaocaimao_getgem"; }, "the lucky cat's win");
    }},
    // The Valentine gifts with their reward preview, and the red envelopes with the popup of the
    // day's envelope.
    {"panel_activty_valentines_day", [](ScreenWalkTest& t) { t.openActivity("btn_qingrenjie", "panel_activty_valentines_day"); }},
    {"panel_activity_valentines_day_xiangqing", [](ScreenWalkTest& t) {
        t.openActivity("btn_qingrenjie", "panel_activty_valentines_day");
        t.tapIn("sevenday_btn", "btn_red");
        t.waitForTop("panel_activity_valentines_day_xiangqing");
    }},
    {"panel_activity_red_bag", [](ScreenWalkTest& t) { t.openActivity("btn_hong_bao", "panel_activity_red_bag"); }},
    {"panel_activity_red_bag_show", [](ScreenWalkTest& t) {
        t.openActivity("btn_hong_bao", "panel_activity_red_bag");
        const std::string day = "panel_" + std::to_string(ActivityRedBagPanel::currentDay() % 4 + 1);
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(toolkit::findWidget(t.panelWidget(day), "panel_2"), "btn"), "btn_red"));
        t.waitForTop("panel_activity_red_bag_show");
    }},
    // The shop from the home HUD: its tabs, the ticket chooser, the ticket purchase and the
    // quantity dialog.
    {"panel_shop_for_type_3", [](ScreenWalkTest& t) { t.openShop(); }},
    {"panel_shop_for_type_3 goods", [](ScreenWalkTest& t) {
        t.openShop();
        t.tapIn("btn_2", "btn");
        t.play(10);
    }, [] { return ShopType3Panel::instance() && ShopType3Panel::instance()->tab() == ShopType3Panel::NORMAL; }},
    {"panel_shop_for_type_3 VIP goods", [](ScreenWalkTest& t) {
        t.openShop();
        t.tapIn("btn_3", "btn");
        t.play(10);
    }, [] { return ShopType3Panel::instance() && ShopType3Panel::instance()->tab() == ShopType3Panel::VIP; }},
    {"alert_shop_spy_for_type_3", [](ScreenWalkTest& t) {
        t.openShop();
        t.tap(toolkit::findWidget(t.panelWidget("panel_spy_dj"), "bg"));
        t.waitForTop("alert_shop_spy_for_type_3");
    }},
    {"panel_shop_buy_spy", [](ScreenWalkTest& t) {
        t.openShop();
        t.tap(toolkit::findWidget(t.panelWidget("panel_spy_zj"), "bg"));
        t.waitForTop("panel_shop_buy_spy");
    }},
    {"alert_shop_buy", [](ScreenWalkTest& t) {
        t.openShop();
        t.tapIn("btn_2", "btn");
        t.play(10);
        const auto& goods = ShopType3Panel::instance()->shown();
        for (size_t i = 0; i < goods.size() && i < 4; ++i)
            if (goods[i].row->countLimit == -1) {
                engine::Node* cell = ShopType3Panel::instance()->list()->getItemAt(static_cast<int>(i) + 1)->view().get();
                t.tap(toolkit::findWidget(toolkit::findWidget(cell, "btn_vip_buy"), "btn"));
                break;
            }
        t.waitForTop("alert_shop_buy");
    }},
    // The lucky draws from the harbour's activity icons (the card flip's event began before this
    // server opened, so it is not offered).
    {"panel_tanbao", [](ScreenWalkTest& t) { t.openActivity("btn_tanbao", "panel_tanbao"); }},
    {"panel_tanbao_xiangqing", [](ScreenWalkTest& t) {
        t.openActivity("btn_tanbao", "panel_tanbao");
        t.tapIn("btn_desc", "btn_yello");
        t.waitForTop("panel_tanbao_xiangqing");
    }},
    {"panel_zhuanpan", [](ScreenWalkTest& t) { t.openActivity("btn_lucky", "panel_zhuanpan"); }},
    {"panel_baoxiang_dh", [](ScreenWalkTest& t) { t.openActivity("btn_baoxiangdh", "panel_baoxiang_dh"); }},
    {"panel_xianshizhanjian", [](ScreenWalkTest& t) { t.openActivity("btn_shenjiang", "panel_xianshizhanjian"); }},
    {"panel_xianshizhanjian_desc", [](ScreenWalkTest& t) {
        t.openActivity("btn_shenjiang", "panel_xianshizhanjian");
        t.tapIn("btn_desc", "btn_yello");
        t.waitForTop("panel_xianshizhanjian_desc");
    }},
    {"panel_limitCaptain", [](ScreenWalkTest& t) { t.openActivity("btn_limitCaptain", "panel_limitCaptain"); }},
    // The welfare centre from the harbour's welfare button, each shown tab's row, and the reward
    // popup of the daily sign-in (claimed as its tab's button claims it).
    {"panel_activity", [](ScreenWalkTest& t) { t.openWelfare(); }},
    {"panel_activity every tab", [](ScreenWalkTest& t) {
        t.openWelfare();
        const auto visible = ActivityPanel::instance()->visibleTabs();
        List* column = ActivityPanel::instance()->tabList();
        for (size_t i = 1; i <= visible.size(); ++i) {
            // The column scrolls a row at a time until the row is in view.
            ListItem* row = nullptr;
            for (int tries = 0; tries < 12 && !(row = column->getItemAt(static_cast<int>(i))); ++tries) {
                column->rollListByindexForHead(1);
                t.play(20);
            }
            ASSERT_NE(row, nullptr) << "tab row " << i;
            t.tap(row->view().get());
            t.waitFor([&] { return ActivityPanel::instance()->shownTab() == visible[i - 1]; }, "a tab");
        }
    }, [] { return ActivityPanel::instance() != nullptr; }},
    // The recharge rewards, the spending rebate with its rules and a gift box,
    // and the two invitation tabs built from the invitation service.
    {"panel_activity spending rebate", [](ScreenWalkTest& t) { t.openSpendingRebate(); },
     [] { return ActivityPanel::instance() && ActivityPanel::instance()->shownTab() == 11; }},
    {"panel_xffl_desc", [](ScreenWalkTest& t) {
        t.openSpendingRebate();
        t.tap(toolkit::findWidget(ActivityPanel::instance()->live.spendingRebate, "huodong_desc"));
        t.waitForTop("panel_xffl_desc");
    }},
    {"panel_xffl_item_int", [](ScreenWalkTest& t) {
        t.openSpendingRebate();
        List* tiers = ActivityPanel::instance()->tabLists[11].get();
        ASSERT_NE(tiers, nullptr);
        t.tap(toolkit::findWidget(tiers->getItemAt(tiers->getHeadIndex())->view().get(), "item"));
        t.waitForTop("panel_xffl_item_int");
    }},
    {"panel_activity invite friends", [](ScreenWalkTest& t) {
        t.openWelfare();
        t.chooseWelfareTab(12);
        t.waitFor([] { return ScreenWalkTest::welfareContent() && toolkit::findWidget(ScreenWalkTest::welfareContent(), "scroll"); },
                  "the invite-friends tab");
    }, [] { return ActivityPanel::instance() && ActivityPanel::instance()->tabLists.count(12) == 1; }},
    {"panel_activity invitation rebate", [](ScreenWalkTest& t) {
        t.openWelfare();
        t.chooseWelfareTab(13);
        t.waitFor([] { return ScreenWalkTest::welfareContent() && toolkit::findWidget(ScreenWalkTest::welfareContent(), "item_panel_3"); },
                  "the invitation-rebate tab");
    }, [] { return ScreenWalkTest::welfareContent() && toolkit::findWidget(ScreenWalkTest::welfareContent(), "item_panel_3"); }},
    {"activity_show", [](ScreenWalkTest& t) {  // the gift of today's sign-in, claimed on its row
        t.openWelfare();
        t.chooseWelfareTab(5);
        t.waitFor([] { return ActivityPanel::instance()->tabLists.count(5) == 1; }, "the sign-in tab");
        ListItem* today = ActivityPanel::instance()->tabLists[5]->getItemAt(3);  // two days are taken
        ASSERT_NE(today, nullptr);
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(today->view().get(), "btn"), "btn_red"));
        t.waitForTop("activity_show");
    }},
    // The seven-day exchange, the limited war and the next-day gift from their home icons; the
    // returning-player gift as the server pushes it.
    {"panel_seven_day_for_yd", [](ScreenWalkTest& t) { t.openActivity("btn_seven_day", "panel_seven_day_for_yd"); }},
    {"panel_limit_war", [](ScreenWalkTest& t) { t.openActivity("btn_limitwar", "panel_limit_war", "btn_war"); }},
    {"panel_next_day_activity", [](ScreenWalkTest& t) { t.openActivity("btn_next_day", "panel_next_day_activity"); }},
    {"panel_oldplayer_back", [](ScreenWalkTest& t) {
        t.game().eachConnection([](standin::Connection& c) {
            auto& gift = c.server().make<DseUserComeBack>(ID_DseUserComeBack);
            gift.set_giftid(395);
            c.send(gift);
        });
        t.waitForTop("panel_oldplayer_back");
    }},
    // The challenge hub, and the arena's three pages.
    {"panel_stageselect_normal hub", [](ScreenWalkTest& t) { t.openHub(); },
     [] { return ActiveGamePanel::instance() != nullptr; }},
    {"panel_arena", [](ScreenWalkTest& t) { t.openArena(); }},
    {"panel_arena exchange", [](ScreenWalkTest& t) {
        t.openArena();
        t.tapIn("btn_2", "btn");
        t.play(10);
    }, [] { return ArenaPanel::GetPanel() && ArenaPanel::GetPanel()->page() == ArenaPanel::Page::Exchange; }},
    {"panel_arena top ten", [](ScreenWalkTest& t) {
        t.openArena();
        t.tapIn("btn_3", "btn");
        t.play(10);
    }, [] { return ArenaPanel::GetPanel() && ArenaPanel::GetPanel()->page() == ArenaPanel::Page::TopTen; }},
    // Plunder: the screen, its tab without parts, the rules, the piece popups and the targets.
    {"panel_plunder", [](ScreenWalkTest& t) { t.openPlunder(); }},
    {"panel_plunder", [](ScreenWalkTest& t) {  // a tab without parts
        t.openPlunder();
        t.tap(toolkit::findWidget(t.panelWidget("fadongji"), "ckb"));
        t.play(10);
    }, [] { return PlunderPanel::instance() && PlunderPanel::instance()->type() == 4; }},
    {"panel_plunder_desc", [](ScreenWalkTest& t) {
        t.openPlunder();
        t.tap(toolkit::findWidget(t.panelWidget("desc"), "txt_name"));
        t.waitForTop("panel_plunder_desc");
    }},
    {"alert_plunder", [](ScreenWalkTest& t) {  // a piece held
        t.openPlunder();
        t.tapPieceSlot(100601);
    }},
    {"alert_plunder", [](ScreenWalkTest& t) {  // the missing piece
        t.openPlunder();
        t.tapPieceSlot(100604);
    }},
    {"panel_plunder_fight", [](ScreenWalkTest& t) {
        t.openPlunder();
        t.tapPieceSlot(100604);
        t.tapIn("btn_red", "btn_red");
        t.waitForTop("panel_plunder_fight");
    }},
    // The oil field from the hub's card, its rules, and the pirates and the transport line.
    {"panel_guard_oilfield", [](ScreenWalkTest& t) { t.openOilField(); }},
    {"guard_oilfield_show", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tap(t.panelWidget("infoLabel"));
        t.waitForTop("guard_oilfield_show");
    }},
    {"panel_guard_skip", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tapIn("skipBt", "btn_red");
        t.waitForTop("panel_guard_skip");
    }},
    {"alert_showItems", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tap(t.panelWidget("chest"));
        t.waitForTop("alert_showItems");
    }},
    {"panel_guard_chest", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tapIn("rewardBt", "btn");
        t.waitForTop("panel_guard_chest");
    }},
    {"alert_buy_oil oil-field battle", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tapIn("startBt", "btn");
        t.waitForTop("alert_buy_oil");
    }, [] { return BuyGuardPanel::instance() != nullptr; }},
    {"panel_guard_pirate", [](ScreenWalkTest& t) {
        t.openHub();
        t.tapHubCard(ActiveGamePanel::Card::Pirate);
        t.waitForTop("panel_guard_pirate");
    }},
    {"panel_guard_pirate transport line", [](ScreenWalkTest& t) {
        t.openHub();
        t.tapHubCard(ActiveGamePanel::Card::TransportLine);
        t.waitForTop("panel_guard_pirate");
    }, [] { return GuardPiratePanel::instance() && GuardPiratePanel::panelType() == GuardPiratePanel::TRAN_LINE_TYPE; }},
    // The oil-field ranking from the defence screen's button, on its day and week tabs.
    {"guard_oilfield_rank", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tapIn("rankBt", "btn");
        t.waitForTop("guard_oilfield_rank");
    }, [] { return GuardOilRankShowPanel::instance() && GuardOilRankShowPanel::instance()->rowCount() > 0; }},
    {"guard_oilfield_rank week", [](ScreenWalkTest& t) {
        t.openOilField();
        t.tapIn("rankBt", "btn");
        t.waitForTop("guard_oilfield_rank");
        t.tapIn("btn_week", "btn");
        t.waitFor([] { return !GuardSystem::getOilRankWeekList().empty(); }, "the week's ranking");
    }, [] { return GuardOilRankShowPanel::instance() && GuardOilRankShowPanel::instance()->tab() == GuardOilRankShowPanel::Tab::Week; }},
    // The camp battle, running at the scenario's 20:00: its map from the harbour's button, and the
    // screens of its HUD.
    {"ui_campBattle", [](ScreenWalkTest& t) { t.openCampBattle(); }, [] { return CampBattleUI::getInstance() != nullptr; }},
    {"panel_campBattleReportList", [](ScreenWalkTest& t) {
        t.openCampBattle();
        // At a live server's size the battle's broadcasts fill the reports as the player watches.
        if (t.isLive()) t.waitFor([] { return CampBattleSystem::battle().getBattleReportList(0).size() >= CampBattleCore::REPORT_LIMIT; }, "the reports");
        t.tapCampHud("btn_zhanbao/btn_zhanbao");
        t.waitForTop("panel_campBattleReportList");
    }},
    {"panel_decoration_desc", [](ScreenWalkTest& t) {
        t.openCampBattle();
        t.tapCampHud("btn_desc/btn_desc");
        t.waitForTop("panel_decoration_desc");
    }},
    {"panel_campBattleRankList", [](ScreenWalkTest& t) {
        t.openCampBattle();
        t.tapCampHud("btn_paihangbang/btn_paihangbang");
        t.waitForTop("panel_campBattleRankList");
    }},
    {"panel_campBattleRankList", [](ScreenWalkTest& t) {  // its merit ranking
        t.openCampBattle();
        t.tapCampHud("btn_paihangbang/btn_paihangbang");
        t.waitForTop("panel_campBattleRankList");
        t.tapIn("btn_zhangong", "btn");
        t.play(10);
    }},
    {"panel_campBattleRankList", [](ScreenWalkTest& t) {  // its camp shop
        t.openCampBattle();
        t.tapCampHud("btn_paihangbang/btn_paihangbang");
        t.waitForTop("panel_campBattleRankList");
        t.tapIn("btn_charge", "btn");
        t.waitFor([] { return CampBattleRankListPanel::getInstance() && !CampBattleRankListPanel::getInstance()->goods().empty(); },
                  "the camp shop's goods");
    }},
    // The cross-server battle, open with the camp battle: its map and the screens of its HUD.
    {"panel_campBattleDeadMsg", [](ScreenWalkTest& t) {  // the camp notice of the entry that assigns it
        t.openGlobalCampBattle();
        t.waitFor([] { return GlobalCampBattleRandomCampPanel::instance() != nullptr; }, "the camp notice");
    }, [] { return GlobalCampBattleRandomCampPanel::instance() != nullptr; }},
    {"ui_globalCampBattle", [](ScreenWalkTest& t) { t.openGlobalCampBattle(); },
     [] { return GlobalCampBattleUI::getInstance() != nullptr; }},
    {"panel_campBattleReportList", [](ScreenWalkTest& t) {  // the cross-server reports
        t.openGlobalCampBattle();
        if (t.isLive())
            t.waitFor([] { return GlobalCampBattleSystem::battle().getBattleReportList(0).size() >= CampBattleCore::REPORT_LIMIT; },
                      "the reports");
        t.tapGlobalHud("btn_zhanbao/btn_zhanbao");
        t.waitForTop("panel_campBattleReportList");
    }, [] { return GlobalCampBattleReportListPanel::instance() != nullptr; }},
    {"panel_decoration_desc", [](ScreenWalkTest& t) {  // the cross-server rules
        t.openGlobalCampBattle();
        t.tapGlobalHud("btn_desc/btn_desc");
        t.waitForTop("panel_decoration_desc");
    }, [] { return GlobalCampBattleDescPanel::instance() != nullptr; }},
    {"panel_globalCampBattleRankList", [](ScreenWalkTest& t) {
        t.openGlobalCampBattle();
        t.tapGlobalHud("btn_paihangbang/btn_paihangbang");
        t.waitForTop("panel_globalCampBattleRankList");
    }},
    // Over the cross-server map: the camp notice, the reward list from the HUD, and the full merit
    // list from the lobby's merit page.
    {"panel_globalCampBattleRewardList", [](ScreenWalkTest& t) {
        t.openGlobalCampBattle();
        t.tapGlobalHud("btn_jiangli/btn_jiangli");
        t.waitForTop("panel_globalCampBattleRewardList");
    }},
    {"panel_globalCampBattleScoreList", [](ScreenWalkTest& t) {
        t.openGlobalCampBattle();
        t.tapGlobalHud("btn_paihangbang/btn_paihangbang");
        t.waitForTop("panel_globalCampBattleRankList");
        t.tapIn("btn_zhangong", "btn");
        t.waitFor([] { return GlobalCampBattleRankListPanel::getInstance() && GlobalCampBattleRankListPanel::getInstance()->page() == 2 &&
                              !GlobalCampBattleRankListPanel::getInstance()->meritList().empty(); }, "the merit page");
        t.tapLink("panel_zhangongRank", "rankBtn");
        t.waitForTop("panel_globalCampBattleScoreList");
    }},
    // The settings screen from the home menu, and the screens its rows open; the help page.
    {"panel_system", [](ScreenWalkTest& t) { t.openMenuButton("gongneng_btn/sys_btn/btn"); t.waitForTop("panel_system"); }},
    {"exchange_gifts", [](ScreenWalkTest& t) {
        t.openMenuButton("gongneng_btn/sys_btn/btn");
        t.waitForTop("panel_system");
        t.tapIn("btn_7", "btn_blue");
        t.waitForTop("exchange_gifts");
    }},
    {"panel_invitation_code", [](ScreenWalkTest& t) {
        t.openMenuButton("gongneng_btn/sys_btn/btn");
        t.waitForTop("panel_system");
        t.tapIn("btn_4", "btn_red");
        t.waitForTop("panel_invitation_code");
    }},
    {"the game masters' alert", [](ScreenWalkTest& t) {
        t.openMenuButton("gongneng_btn/sys_btn/btn");
        t.waitForTop("panel_system");
        t.tapIn("btn_6", "btn_red");
        t.waitFor([] { return AlertFrame::instance() != nullptr; }, "the alert");
    }, [] { return AlertFrame::instance() != nullptr; }},
    {"panel_gonglue", [](ScreenWalkTest& t) { t.openMenuButton("gongneng_btn/gl_btn/btn_help"); t.waitForTop("panel_gonglue"); }},
    // The ship-model recharge event from its harbour icon: the event, a model's picture and the
    // delivery-address form.
    {"panel_payShipModel", [](ScreenWalkTest& t) { t.openActivity("btn_cjzj", "panel_payShipModel"); }},
    {"panel_money_rank", [](ScreenWalkTest& t) { t.openActivity("btn_money_rank", "panel_money_rank"); }},
    {"panel_activity_like_recharge",
     [](ScreenWalkTest& t) { t.openActivity("btn_recharge_every", "panel_activity_like_recharge"); }},
    {"panel_yy_daduihuan", [](ScreenWalkTest& t) { t.openActivity("btn_duihuan", "panel_yy_daduihuan"); }},
    {"panel_payBigModel", [](ScreenWalkTest& t) {
        t.openActivity("btn_cjzj", "panel_payShipModel");
        t.tap(ScreenWalkTest::named("ship", t.panelWidget("item3")));
        t.waitForTop("panel_payBigModel");
    }},
    {"panel_payInfoModel", [](ScreenWalkTest& t) {
        t.openActivity("btn_cjzj", "panel_payShipModel");
        t.tap(t.panelWidget("infoBt"));
        t.waitForTop("panel_payInfoModel");
    }},
    // The gem recharge bonus and the 11.11 promotion from their event icons.
    {"panel_activty_gem", [](ScreenWalkTest& t) { t.openActivity("btn_gem_activity", "panel_activty_gem", "btn_war"); }},
    {"panel_activity1111", [](ScreenWalkTest& t) { t.openActivity("btn_1111", "panel_activity1111"); }},
};
// The cross-server duel, from its harbour button (shown from level 65), in its fighting phase.
const std::vector<Screen> kDuelScreens = {
    // The duel's main screen, its foes, ranking and hall of honour, its exchange and reward preview,
    // and a fight's result.
    {"panel_guard_biwu", [](ScreenWalkTest& t) { t.openDuel(); }},
    {"panel_guard_biwu foes", [](ScreenWalkTest& t) { t.openDuelTab("btn_2", CD_PANEL); },
     [] { return GuardBiwuPanel::instance() && GuardBiwuPanel::instance()->foeList(); }},
    {"panel_guard_biwu ranking", [](ScreenWalkTest& t) { t.openDuelTab("btn_3", PH_PANEL); },
     [] { return GuardBiwuPanel::instance() && GuardBiwuPanel::instance()->rankList(); }},
    {"panel_guard_biwu hall of honour", [](ScreenWalkTest& t) {
        t.openDuelTab("btn_3", PH_PANEL);
        t.tap(GuardBiwuPanel::instance()->getChild("panel_rank")->getChildByName("hall"));
        t.waitFor([] { return GuardBiwuPanel::instance()->hallList() != nullptr && !LoadingFrame::overlay(); }, "the hall");
    }, [] { return GuardBiwuPanel::instance() && GuardBiwuPanel::instance()->getChild("panel_top")->isVisible(); }},
    {"guard_biwu_duihuan", [](ScreenWalkTest& t) {
        t.openDuel();
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(t.panelWidget("panel_main"), "btn_1"), "btn"));
        t.waitForTop("guard_biwu_duihuan");
    }},
    {"guard_biwu_yulan", [](ScreenWalkTest& t) {
        t.openDuel();
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(t.panelWidget("panel_main"), "btn_2"), "btn"));
        t.waitForTop("guard_biwu_yulan");
    }},
    {"guard_biwu_over", [](ScreenWalkTest& t) {
        t.openDuel();
        t.tap(toolkit::findWidget<engine::Button>(t.panelWidget("btn_fight_1"), "btn"));
        t.waitForTop("guard_biwu_over");
    }},
    // The reward preview from the exchange's link.
    {"guard_biwu_yulan", [](ScreenWalkTest& t) {  // from the exchange's link
        t.openDuel();
        t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(t.panelWidget("panel_main"), "btn_1"), "btn"));
        t.waitForTop("guard_biwu_duihuan");
        t.tap(GuardBiwuDHPanel::instance()->layout()->getChildByTag(BiwuViews::LINK_TAG));
        t.waitForTop("guard_biwu_yulan");
    }},
};
// clang-format on

// The stock walk's player: the level-30 player with every event, list and popup of the walk on.
void ScreenWalkTest::stockScenario() {
    // A friend whose fleet the server shows.
    scenario()["mail"]["friends"] = {"20002"};
    // The cross-server battle's first entry assigns the player's camp and says so.
    scenario()["globalcampbattle"]["assigned"] = true;
    // A line of the world channel in Chinese: "【公告】港口、船坞今晚开放".
    scenario()["chat"]["history"]["world"].push_back(
        {{"from", "20001"},
         {"content", "\xE3\x80\x90\xE5\x85\xAC\xE5\x91\x8A\xE3\x80\x91\xE6\xB8\xAF\xE5\x8F\xA3\xE3\x80\x81"
                     "\xE8\x88\xB9\xE5\x9D\x9E\xE4\xBB\x8A\xE6\x99\x9A\xE5\xBC\x80\xE6\x94\xBE"}});
    // A rank of the ladder with the honour for the next one.
    player()["militaryranktype"] = 11;
    player()["militaryrankhon"] = 500;
    // An oil-field run with stages to sweep, a chest on the next stage and no battle left today.
    scenario()["guard"] = {{"curstage", 4}, {"maxstage", 6}, {"changecnt", 2}};
    // The ship-model event running, with enough recharge for its address form.
    for (auto& sw : scenario()["switches"])
        if (sw["index"] == PayShipModelPanel::kSwitch) sw["end"] = clienttest::kServerTime + 86400;
    scenario()["welfare"]["record"]["rechargecount_func"] = 40000;
    // The big-spender ranking running, with two players ranked.
    scenario()["switches"].push_back({{"index", 8}, {"enable", true}, {"start", clienttest::kServerTime - 3600},
                                      {"end", clienttest::kServerTime + 3 * 86400}, {"para", "1"}});
    scenario()["moneyRank"]["list"] = {{{"name", "Mira Vance"}, {"head", 1203}, {"guild", "Tide"}},
                                       {{"name", "Juno Reyes"}, {"head", 1102}}};
    // The spending rebate running, with a tier reached.
    scenario()["switches"].push_back({{"index", 12}, {"enable", true}, {"start", clienttest::kServerTime - 3600},
                                      {"end", clienttest::kServerTime + 86400}});
    scenario()["welfare"]["record"]["costcount"] = 600;
    // The two Christmas events running.
    scenario()["switches"].push_back(
        {{"index", 18}, {"enable", true}, {"start", 1765000000}, {"end", 2000000000}, {"para", "20|180|850|0|0|70006"}});
    scenario()["switches"].push_back({{"index", 19}, {"enable", true}, {"start", 1765000000}, {"end", 2000000000}});
    // The gem recharge bonus and the 11.11 promotion running.
    for (int index : {7, 15})
        scenario()["switches"].push_back({{"index", index}, {"enable", true}, {"start", clienttest::kServerTime - 3600},
                                          {"end", clienttest::kServerTime + 86400}});
    // A new player on the day of registration, during the seven-day exchange.
    player()["regdaycount"] = 1;
    scenario()["switches"].push_back({{"index", YYActivitySystem::SEVENDAY}, {"enable", true},
                                      {"start", clienttest::kServerTime - 86400}, {"end", clienttest::kServerTime + 5 * 86400}});
    // Recharge every day and the super exchange running, with days and rows in every state.
    scenario()["switches"].push_back({{"index", 28}, {"enable", true}, {"start", clienttest::kServerTime - 3600},
                                      {"end", clienttest::kServerTime + 3 * 86400}});
    scenario()["switches"].push_back({{"index", 9}, {"enable", true}, {"start", clienttest::kServerTime - 3600},
                                      {"end", clienttest::kServerTime + 3 * 86400}, {"para", "0|10|100"}});
    scenario()["rechargeEvery"] = {{"states", {2, 3, 1, 0}}, {"continueday", 3}};
    scenario()["superExchange"] = {{"spyscore", 800}, {"used", {{1, 2}}}};
    // An owned ship outside the fleet, for the dock's card.
    scenario()["ships"]["list"].push_back(nlohmann::json::parse(R"({"id": "601", "shipid": 40700, "level": 12, "name": "Gull"})"));
    scenario()["lineup"]["others"]["20002"] = nlohmann::json::parse(R"({"level": 16, "captain": "t1",
        "ships": [{"id": "t1", "shipid": 20505, "level": 16, "name": "Bastion",
                   "parts": [{"id": "q1", "partsid": 103, "upgradelevel": 4, "remouldlevel": 1}]},
                  {"id": "t2", "shipid": 40700, "level": 14, "name": "Gull"}]})");
}

// The harbour as it opens, and with its events and menu folded out.
void ScreenWalkTest::walkTheHarbour() {
    for (const std::string& f : testsupport::textFaults()) otherFault("the harbour", "text: " + f);
    for (const std::string& f : testsupport::tapAreaFaults()) otherFault("the harbour", "taps: " + f);
    checkScreen("the harbour", [] { return BaseScene::shown() != nullptr; });
    for (const char* fold : {"topLeft/btn_limt_active/btn", "bottomRight/sys_btn/open_btn/btn"}) {
        const std::string path(fold);
        tapHud(path.substr(0, path.find('/')), path.substr(path.find('/') + 1));
    }
    play(30);
    for (const std::string& f : testsupport::tapAreaFaults()) otherFault("the harbour with its events and menu folded out", "taps: " + f);
    // The events' grid is a drop-down the player opens over the harbour and closes: what it covers
    // is its own to answer for. The menu's cover of the buildings is not.
    std::vector<engine::Node*> grid;
    for (const char* bg : {"list_bg", "list_bg2", "list_bg3"}) grid.push_back(hud("topLeft", bg));
    for (const BaseUI::ActivityIcon& icon : BaseUI::activityIcons()) grid.push_back(hud("topLeft", icon.widget));
    checkScreen("the harbour with its events and menu folded out", [] { return BaseScene::shown() != nullptr; }, grid);
    tapHud("topLeft", "btn_limt_active/btn");
    tapHud("bottomRight", "sys_btn/open_btn/btn");
    play(30);
}

TEST_P(ScreenWalkTest, EveryReachableScreenReadsWell) {
    stockScenario();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(walkTheHarbour());
    walk(concat({kGuildJoinScreens, kGuildFounded, kScreens}));
    printFigures("stock");
}

TEST_P(ScreenWalkTest, EveryReachableScreenReadsWellAtALiveServersSize) {
    stockScenario();
    liveSize();
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(walkTheHarbour());
    walk(concat({kGuildJoined, kScreens}));
    printFigures("live");
}

// A player of no guild looks for one in a server's full list of them.
TEST_P(ScreenWalkTest, TheGuildJoinScreensReadWellAtALiveServersSize) {
    stockScenario();
    liveSize();
    scenario()["guild"].erase("mine");
    ASSERT_NO_FATAL_FAILURE(logIn());
    walk(kGuildJoinScreens);
    printFigures("live guild join");
}

void ScreenWalkTest::walkTheDuel() {
    player()["level"] = 65;
    ASSERT_NO_FATAL_FAILURE(logIn());
    walk(kDuelScreens);
}

TEST_P(ScreenWalkTest, TheDuelsScreensReadWell) {
    ASSERT_NO_FATAL_FAILURE(walkTheDuel());
    printFigures("stock duel");
}

TEST_P(ScreenWalkTest, TheDuelsScreensReadWellAtALiveServersSize) {
    liveSize();
    ASSERT_NO_FATAL_FAILURE(walkTheDuel());
    printFigures("live duel");
}

// While the duel signs up its main screen offers worship of the last champions.
void ScreenWalkTest::walkTheWorship() {
    player()["level"] = 65;
    scenario()["duel"]["state"] = 0;
    scenario()["duel"]["sign"] = false;
    ASSERT_NO_FATAL_FAILURE(logIn());
    walk({
        {"guard_biwu_mobai", [](ScreenWalkTest& t) {
            t.openDuel();
            t.tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(t.panelWidget("panel_main"), "btn_4"), "btn"));
            t.waitForTop("guard_biwu_mobai");
        }},
    });
}

TEST_P(ScreenWalkTest, TheDuelsWorshipReadsWellWhileItSignsUp) {
    ASSERT_NO_FATAL_FAILURE(walkTheWorship());
    printFigures("stock worship");
}

TEST_P(ScreenWalkTest, TheDuelsWorshipReadsWellWhileItSignsUpAtALiveServersSize) {
    liveSize();
    ASSERT_NO_FATAL_FAILURE(walkTheWorship());
    printFigures("live worship");
}

// The question round lives from 12:30 to 12:40 of the server's day: its screen from the hub's card
// at 12:39, and its result when the last question ends.
void ScreenWalkTest::walkTheQuestionRound() {
    scenario()["auth"]["time"] = 1765756800LL - 8 * 3600 + 12 * 3600 + 39 * 60 + 40;
    if (!scenario().contains("question")) scenario()["question"] = nlohmann::json::object();
    ASSERT_NO_FATAL_FAILURE(logIn());
    walk({
        {"panel_guard_answer", [](ScreenWalkTest& t) {
            t.openHub();
            t.tapHubCard(ActiveGamePanel::Card::Question);
            t.waitFor([] { return GuardQuestionPanel::instance() && GuardQuestionPanel::instance()->running(); }, "the round");
            t.tap(toolkit::findWidget<engine::Button>(t.panelWidget("btn_a"), "btn"));
        }},
        {"guard_answer_show", [](ScreenWalkTest& t) {
            t.openHub();
            t.tapHubCard(ActiveGamePanel::Card::Question);
            t.waitFor([] { return GuardQuestionShowPanel::instance() != nullptr; }, "the result");
        }},
    });
}

TEST_P(ScreenWalkTest, TheQuestionRoundsScreensReadWell) {
    ASSERT_NO_FATAL_FAILURE(walkTheQuestionRound());
    printFigures("stock question round");
}

TEST_P(ScreenWalkTest, TheQuestionRoundsScreensReadWellAtALiveServersSize) {
    liveSize();
    clienttest::live::liveQuestionRound(scenario());
    ASSERT_NO_FATAL_FAILURE(walkTheQuestionRound());
    printFigures("live question round");
}

// The tutorial as a newcomer meets it (the stand-in's newcomer scenario): the prologue's words,
// then the main line and the level branches it starts, followed as the player follows them: each
// page of talk read (the screen checked under it) and touched through, the highlighted widget
// tapped where its hole shows it, the popups that need the player's own tap (a level-up, the new
// ship's name, a fight's end) answered. The walk ends where the tutorial shows nothing more.
void ScreenWalkTest::newcomer() {
    std::ifstream in(VELMORA_RES_DIR "/../tools/standin/scenarios/newcomer.json");
    std::stringstream text;
    text << in.rdbuf();
    scenario() = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(scenario().is_object()) << "newcomer.json";
}

// The prologue's guide words among the HUD layer's nodes, or null.
static engine::Node* prologueWords(std::string_view key) {
    engine::Node* ui = SceneSystem::uiLayer();
    for (const auto& child : ui ? ui->children() : std::vector<engine::Node::Ptr>{}) {
        auto* text = child->name() == "demo_girl_dialogue" ? child->findChild<engine::Label>("demo_girl_text") : nullptr;
        if (text && text->string() == Config_LocaleText::lang(key)) return child.get();
    }
    return nullptr;
}

void ScreenWalkTest::walkThePrologue() {
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    for (const char* words : {"demo_girl_words_1", "demo_girl_words_2"}) {
        waitFor([words] { return prologueWords(words) != nullptr; }, words);
        checkScreen(std::string("the prologue's ") + words, [words] { return prologueWords(words) != nullptr; });
        tap(prologueWords(words));
    }
    const auto skip = [] {
        engine::Node* ui = SceneSystem::uiLayer();
        engine::Node* captions = ui ? ui->getChildByName("demo_words") : nullptr;
        return captions ? captions->getChildByName("skip_demo_btn") : nullptr;
    };
    waitFor([&] { return skip() != nullptr; }, "the captions");
    checkScreen("the prologue's captions", [&] { return skip() != nullptr; });
    tap(skip());
    waitFor([] { return ChooseCampPanel::instance() != nullptr && !busy(); }, "the camp");
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
    waitFor([] { return ChoosePersonPanel::instance() != nullptr; }, "the portrait and name");
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_red"), "btn_red"));
    waitFor([] { return prologueWords("demo_girl_words_3") != nullptr; }, "the first fight");
    checkScreen("the prologue's demo_girl_words_3", [] { return prologueWords("demo_girl_words_3") != nullptr; });
    tap(prologueWords("demo_girl_words_3"));
}

namespace {
namespace tm = TutorialManager;

// The lines of a check's text, one per fault.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0, nl; at < text.size(); at = nl + 1) {
        nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        if (nl > at) out.push_back(text.substr(at, nl - at));
    }
    return out;
}

engine::Node* overlayPart(std::string_view name, engine::Node* from) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    for (const auto& c : from->children())
        if (engine::Node* n = overlayPart(name, c.get())) return n;
    return nullptr;
}

// Where the tutorial stands, for the walk's entries: the main line's state, or a branch's index.
std::string tutorialPlace() {
    const auto& st = tm::state();
    return st.branch_type != tm::BRANCH_NONE ? "branch " + std::to_string(st.branch_type) + " index " + std::to_string(st.branch_index)
                                             : "step " + std::to_string(st.step);
}
}  // namespace

void ScreenWalkTest::touchAt(engine::Vec2 at) {
    auto& d = engine::Director::instance();
    const engine::Vec2 pixel = d.designToScreen(at);
    const engine::Vec2 p = d.screenToDesign({std::floor(pixel.x), std::floor(pixel.y)});
    d.touchDispatcher().began(p);
    d.touchDispatcher().ended(p);
    play(2);
}

// From the harbour, a stage of the campaign in progress (the map's last icon) with attempts left
// today, fought to its end; the newest stage allows but a few a day, so a player levelling a fight
// at a time moves on to the campaign's earlier ones. Each line of a campaign's talk on the way is
// checked and touched through.
void ScreenWalkTest::fightTheNewestStage() {
    ASSERT_NO_FATAL_FAILURE(homeByTheButtons());
    tapHud("bottomRight", "btn_campaign/btn_campaign");
    ASSERT_NO_FATAL_FAILURE(talkUntil([] { return testsupport::campaignInProgress() != nullptr && !LoadingFrame::overlay(); }));
    play(10);
    tap(testsupport::campaignInProgress());
    ASSERT_NO_FATAL_FAILURE(talkUntil([] { return testsupport::stageWithAttempts() != nullptr; }));
    play(20);
    tap(testsupport::stageWithAttempts());
    waitFor([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }, "the battle");
    ASSERT_NO_FATAL_FAILURE(finishBattle());
}

// Back to the harbour by the buttons a player takes (their handlers tell the tutorial): the won
// screen's close, a panel's close or its one button, the map's close.
void ScreenWalkTest::homeByTheButtons() {
    for (int i = 0; i < 10 && !inHarbour(); ++i) ASSERT_NO_FATAL_FAILURE(leaveOneScreen());
    ASSERT_TRUE(playUntil(inHarbour)) << "the harbour, by the buttons: on " << topLayout() << (BaseScene::shown() ? " in the harbour" : "")
                                      << (MainWorldCampaignUI::shown() ? " on the map" : "") << ", the tutorial at " << tutorialPlace();
    play(10);
}

bool ScreenWalkTest::inHarbour() { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>() && !topPanel(); }

// One screen left by its button.
void ScreenWalkTest::leaveOneScreen() {
    ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());
    if (topLayout() == BattleOverWinPanel::LAYOUT)
        tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    else if (testsupport::closeButtonOfTopPanel())
        EXPECT_EQ(testsupport::closeTopPanel([this] { play(10); }), "");
    else if (engine::Button* ok = popupsOk())  // a popup's own button that leaves it
        tap(ok);
    else if (MainWorldCampaignUI::shown())
        tap(MainWorldCampaignUI::shown()->root()->getChild("btn_close"));
    play(20);
}

// The button a popup without a close picture leaves by: its close (a fight's end) or its OK.
engine::Button* ScreenWalkTest::popupsOk() {
    for (const char* group : {"btn_close", "btn_red"})
        if (engine::Node* g = topPanel() ? panelWidget(group) : nullptr)
            if (auto* b = toolkit::findWidget<engine::Button>(g, "btn_red"); b && visible(b)) return b;
    return nullptr;
}

// Frames until `done`, each line of a campaign's talk shown meanwhile checked and touched.
void ScreenWalkTest::talkUntil(const std::function<bool()>& done) {
    for (int line = 0; line < 30 && !done(); ++line) {
        playUntil([&] { return done() || named("talkDim"); }, 30 * 10);
        if (engine::Node* dim = named("talkDim")) {
            play(5);
            checkScreen("a campaign's talk at level " + std::to_string(PlayerOptData::getLevel()) + ", line " + std::to_string(line + 1),
                        [] { return ScreenWalkTest::named("talkDim") != nullptr; });
            tap(dim);
        }
    }
    ASSERT_TRUE(done()) << "after the campaign's talk";
}

void ScreenWalkTest::followTheTutorial() {
    const engine::Size size = engine::Director::instance().visibleSize();
    std::string last;
    int same = 0, fights = 0;
    for (int moves = 0; moves < 1500; ++moves) {
        ASSERT_NO_FATAL_FAILURE(waitForNoOverlay());
        // Something to answer: a step's overlay, or a popup that waits for the player himself.
        const bool any = playUntil([] {
            return (tm::state().currentOverlay && tm::state().currentOverlay->isVisibleInTree()) || PlayerLevelUpPanel::instance() ||
                   ShipyardShipGet::instance() || ScreenWalkTest::named("talkDim");
        }, 30 * 20);
        if (!any) {
            // The main line waits for a level, or its branches wait for theirs: the player fights on.
            // A screen left open waits for him to leave it first.
            if (!inHarbour()) {
                ASSERT_NO_FATAL_FAILURE(leaveOneScreen());
                continue;
            }
            if (PlayerOptData::getLevel() >= kTutorialsLastLevel || ++fights > 40) return;
            ASSERT_NO_FATAL_FAILURE(fightTheNewestStage());
            continue;
        }
        play(10);  // the screen's arrival
        const std::string place = tutorialPlace() + (tm::dialogueShown() ? " page " + std::to_string(tm::state().dialoguePage) : "");
        same = place == last ? same + 1 : 0;
        last = place;
        if (same > 5) {
            ADD_FAILURE() << "the walk cannot follow the tutorial at " << place << " on " << topLayout();
            return;
        }
        engine::Node* overlay = tm::state().currentOverlay.get();
        if (overlay && overlay->isVisibleInTree() && tm::dialogueShown()) {
            // The talk opens over the screen: it may cover what its step does not talk of, never a
            // row it talks of, and its words stand in its box.
            if (same == 0) {
                const std::string entry = "the tutorial's talk, " + place;
                checkScreen(entry, [] { return tm::dialogueShown(); }, {overlayPart("guide_dim", overlay)});
                for (const std::string& f : lines(talkcheck::talkFaults())) fault(entry, "the talk: " + f);
            }
            touchAt({size.width / 2, size.height / 2});
        } else if (engine::Node* dim = named("talkDim")) {
            if (same == 0) checkScreen("a campaign's talk at " + place, [] { return ScreenWalkTest::named("talkDim") != nullptr; });
            tap(dim);
        } else if (PlayerLevelUpPanel::instance()) {
            ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        } else if (ShipyardShipGet::instance()) {
            tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(ShipyardShipGet::instance()->layout(), "panel_btn"), "btn_blue"));
            waitFor([] { return ShipyardShipGet::instance() == nullptr; }, "the new ship");
        } else if (engine::Node* hole = overlay && overlay->isVisibleInTree() ? overlayPart("guide_hole", overlay) : nullptr) {
            const engine::Rect r = hole->nodeToWorldTransform().applyToRect({{0, 0}, hole->contentSize()});
            touchAt({r.midX(), r.midY()});
            // A fight it starts plays to its end.
            if (playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }, 30)) {
                ASSERT_NO_FATAL_FAILURE(finishBattle());
            }
        }
    }
    ADD_FAILURE() << "the tutorial still runs at " << tutorialPlace();
}

TEST_P(ScreenWalkTest, TheTutorialsTalkReadsWell) {
    ASSERT_NO_FATAL_FAILURE(newcomer());
    ASSERT_NO_FATAL_FAILURE(walkThePrologue());
    ASSERT_NO_FATAL_FAILURE(followTheTutorial());
    std::printf("[walk] the tutorial ends at %s\n", tutorialPlace().c_str());
    printFigures("stock tutorial");
}

void PrintTo(const WindowSize& w, std::ostream* os) { *os << w.name; }

INSTANTIATE_TEST_SUITE_P(Windows, ScreenWalkTest,
                         ::testing::Values(WindowSize{"Desktop1136x640", 1136, 640}, WindowSize{"Headless960x640", 960, 640}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) { return std::string(info.param.name); });

}  // namespace
