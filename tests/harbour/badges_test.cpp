/*
 * Builds the main HUD and checks which marks, icons and texts it shows as feature flags, player
 * data, event switches and the server clock change. The fixture puts the modules in a known state,
 * and a test sets m_open and m_left before build() or switchDraws() turns them into server
 * messages. The HUD is then changed through setters, events, taps or update(), and its state is
 * read back from widgets found by group and path. The HUD exists only after build(), and the
 * helpers that read widgets need it.
 */
#include "support/ScreenEnv.h"

#include "arena/BiwuSystem.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/ModelManager.h"
#include "harbour/BaseUI.h"
#include "harbour/CanUseSystem.h"
#include "luckydraws/LuckGirlSystem.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivitySystem.h"

#include "common.pb.h"
#include "frame.pb.h"
#include "player.pb.h"
#include "welfare.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>


namespace {

class BadgesTest : public testsupport::ScreenEnv {
protected:
    // Level and day count are set after loadModules(), so a test starts from these values whatever
    // the loading leaves behind.
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        PlayerOptData::setLevel(30);
        PlayerOptData::setRegDayCount(8);  // past the next-day gift and the limited war
    }
    // The HUD is destroyed before the modules are loaded again, so none of its widgets is there to
    // react to the reload. The reload then keeps one test's flags and data from reaching the next.
    void TearDown() override {
        m_ui.reset();
        loadModules();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        ModelManager::load();
        PlayerOptData::load();
        WarehouseOptData::load();
        CanUseSystem::load();
        BaseUI::load();
        ModelManager::load();
        CampBattleBaseDataLib::load();
        CampBattleSystem::load();
        GlobalCampBattleBaseDataLib::load();
        GlobalCampBattleSystem::load();
        ActivitySystem::load();
        // The lucky draws' icons follow their switches (switchDraws) through the registry.
        YYActivitySystem::load();
        YYActivitySystem::init();
        LuckGirlSystem::load();
    }
    // The icons of the registry's events read the feature switches, the recharge rewards' the
    // server's opening: the icons in m_open have their event switched on until m_left seconds from
    // now, the others off.
    static constexpr std::pair<int, int> kIconEvents[] = {
        {2, 30},  {3, 25},  {6, 7},   {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 13}, {12, 14}, {13, 15},
        {14, 16}, {15, 18}, {16, 19}, {17, 20}, {18, 27}, {19, 26}, {20, 31}, {21, 32}, {22, 21}, {23, 12}};
    // Sends one entry per pair of kIconEvents. With m_open = {7}, the pair {7, 8} sends index 8 as
    // enabled and the other 19 indices as disabled. It has to be called again after a change to
    // m_open, m_left or the server time, because the message holds values worked out at the call.
    void switchDraws() {
        DseFuncSwich m;
        for (const auto& [icon, index] : kIconEvents) {
            // The message keeps its columns as parallel repeated fields, so each pass must add
            // exactly one value to every one of them, or later entries would pair with the wrong
            // index.
            m.add_index(index);
            m.add_enable(m_open.count(icon) > 0);
            m.add_start_time(0);
            m.add_end_time(static_cast<int32_t>(PlayerOptData::getOldServerTime() + m_left));
            m.add_day("-1");
            m.add_channel("-1");
            m.add_nid("-1");
            m.add_plat("-1");
            m.add_para("");
        }
        ModelManager::updateOnline(&m);
        // Icon 4, the recharge rewards, runs for the seven days from the server's opening.
        DseStartServerActivity opened;
        // Zero days ago puts now at the start of the seven days; thirty days ago is well past
        // them, so icon 4 stays off.
        const long long daysAgo = m_open.count(4) > 0 ? 0 : 30;
        opened.add_startserveractivity()->set_starttime(
            static_cast<int32_t>(PlayerOptData::getOldServerTime() - daysAgo * 86400));
        ActivitySystem::setStartTime(opened);
    }
    // The switches are sent before the HUD is constructed, so its first drawing already sees the
    // events of m_open.
    void build() {
        switchDraws();
        m_ui = std::make_unique<BaseUI>();
        SceneSystem::uiLayer()->addChild(m_ui->container());
    }
    // A path that finds no widget counts as not shown, so false does not tell a hidden widget from
    // an absent one.
    bool on(std::string_view group, std::string_view path) {
        engine::Node* n = m_ui->widget(group, path);
        return n && n->isVisible();
    }
    // The menu dots shown, by number.
    std::set<int> menuDots() {
        std::set<int> out;
        // The dots hang under two parent nodes, one for the menu and one for the function group.
        // Their numbers do not overlap, so one set can hold both.
        for (int n : {1, 3, 6, 7, 8, 9, 10})
            if (on("bottomRight", "sys_btn/hav_flag_" + std::to_string(n))) out.insert(n);
        for (int n : {2, 4, 5})
            if (on("bottomRight", "gongneng_btn/hav_flag_" + std::to_string(n))) out.insert(n);
        return out;
    }
    std::vector<std::string> topRowNames() {
        std::vector<std::string> out;
        for (engine::Node* n : BaseUI::topRow()) out.push_back(n->name());
        return out;
    }
    // There is no null check here, unlike in on(): the path must name an existing widget.
    float x(std::string_view path) { return m_ui->widget("topLeft", path)->position().x; }
    // Collects the texts under an icon's time node, a node before its children, so the pieces come
    // out in tree order. Black labels are left out. The result is empty if the icon has no time
    // node.
    std::vector<std::string> timeTexts(int icon) {
        std::vector<std::string> out;
        engine::Node* holder = m_ui->widget("topLeft", std::string(BaseUI::activityIcons()[icon].widget) + "/time");
        // A std::function, because the lambda has to call itself by name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black) out.push_back(l->string());
            for (const auto& c : n->children()) walk(c.get());
        };
        if (holder) walk(holder);
        return out;
    }

    std::unique_ptr<BaseUI> m_ui;
    // Icon numbers, the first of each pair in kIconEvents, not the event indices sent to the
    // registry.
    std::set<int> m_open;
    // Seconds from the server time at the next switchDraws() call; five days unless a test changes
    // it.
    long long m_left = 5 * 86400;
    // The camp battle and the duel by their own rules: a server open for thirty days, four minutes before the start
    // of the settings row's window.
    static void campBattleAboutToStart() {
        CampBattleBaseDataLib::processData("normal/config/", "campBattleBaseData.txt");
        const CampBattleBaseRow& base = CampBattleBaseDataLib::getData();
        PlayerOptData::setTimeZone(8);
        // The constant is midnight UTC. A day in zone +8 begins eight hours earlier, hence the
        // subtraction.
        const long long midnight = 1767744000 - 8 * 3600;  // 7 January 2026 in the server's zone
        // Hour and minute of the row's start are added to midnight, less 240 seconds. A start of
        // 19:30, for instance, would set the clock to 19:26.
        PlayerOptData::setServerTime(midnight + std::stoi(base.startTime[0]) * 3600LL +
                                     std::stoi(base.startTime[1]) * 60LL - 240);
        DseStartServerActivity opened;
        opened.add_startserveractivity()->set_starttime(static_cast<std::int32_t>(midnight - 30 * 86400));
        ActivitySystem::setStartTime(opened);
        // The settings, clock and opening date are all in place before the systems are asked to
        // work out their state.
        CampBattleSystem::checkNeedUpdate();
        CampBattleSystem::update();
        // The cross-server battle of the shipped settings opens at the same time.
        GlobalCampBattleBaseDataLib::processData("normal/config/", "globalCampBattleBaseData.txt");
        GlobalCampBattleSystem::checkNeedUpdate();
        GlobalCampBattleSystem::update();
    }
};

// The medal flag lights dot 6 and the mail flag dots 2 and 9, while 7 sums them up. Dot 2 belongs
// to the function group, so folding that group hides it and leaves 6 and 9. Closing the menu
// leaves 7 alone.
TEST_F(BadgesTest, MenuDotsFollowTheMenuAndFunctionGroup) {
    CanUseSystem::setMedalUseFlag(true);
    build();
    EXPECT_EQ(menuDots(), (std::set<int>{7})) << "menu closed: only the summary";

    m_ui->onOpenMenu();
    EXPECT_TRUE(m_ui->menuOpen());
    EXPECT_TRUE(m_ui->functionOpen()) << "the function group opens with the menu";
    EXPECT_EQ(menuDots(), (std::set<int>{6, 7}));

    CanUseSystem::setMailUseFlag(true);
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIN_UI_FALG);
    EXPECT_EQ(menuDots(), (std::set<int>{2, 6, 7, 9}));

    m_ui->onFunctionToggle();
    EXPECT_TRUE(m_ui->menuOpen());
    EXPECT_FALSE(m_ui->functionOpen());
    EXPECT_EQ(menuDots(), (std::set<int>{6, 7, 9}));

    m_ui->onOpenMenu();
    EXPECT_FALSE(m_ui->menuOpen());
    EXPECT_EQ(menuDots(), (std::set<int>{7}));
}

TEST_F(BadgesTest, SummaryAtTheBuildCountsUnreadMailAndTheSupplyDotNeedsLevelNine) {
    PlayerOptData::setUnreadmail(2);
    build();
    EXPECT_EQ(menuDots(), (std::set<int>{7}));
    // The first HUD goes before the second case, whose new HUD starts with the menu closed, so
    // onOpenMenu() opens it rather than closing it.
    m_ui.reset();

    PlayerOptData::setUnreadmail(0);
    PlayerOptData::setLevel(8);
    CanUseSystem::setSupplyUseFlag(true);
    build();
    m_ui->onOpenMenu();
    EXPECT_EQ(menuDots(), (std::set<int>{})) << "supply badge is off below level 9";
    PlayerOptData::setLevel(9);
    // The supply flag is still set from level 8. Redrawn at level 9, it lights its own dot 10 and,
    // through it, the summary 7.
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIN_UI_FALG);
    EXPECT_EQ(menuDots(), (std::set<int>{7, 10}));
}

// Setting a flag is all a feature does: its mark on the open HUD follows with no redraw asked.
TEST_F(BadgesTest, EachFlagsSetterRedrawsItsMarkOnTheOpenHud) {
    build();
    const auto menuMark = [this] { return menuDots().count(7) > 0; };
    // The returned function keeps the bare pointers, which is fine for string literals, as they
    // live as long as the program.
    const auto mark = [this](const char* group, const char* path) {
        return std::function<bool()>([this, group, path] { return on(group, path); });
    };
    // The setter is held as a std::function so that the quiz's, which takes a second argument, can
    // be wrapped in a lambda to fit the same table.
    struct Case {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> shown;
    } cases[] = {
        {"activity", CanUseSystem::setActivityUseFlag, mark("bottomRight", "hav_flag_1")},
        {"recharge reward", CanUseSystem::setActivityYYHDUseFlag, mark("bottomRight", "hav_flag_1")},
        {"bag", CanUseSystem::setBagUseFlag, mark("bottomRight", "hav_flag_2")},
        {"parts", CanUseSystem::setPartUseFlag, mark("bottomRight", "hav_flag_3")},
        {"soldier", CanUseSystem::setSoldierUseFlag, mark("bottomRight", "hav_flag_4")},
        {"guard", CanUseSystem::setGuardUseFlag, mark("bottomRight", "hav_flag_5")},
        {"free oil", CanUseSystem::setActivityOilUseFlag, mark("bottomRight", "btn_huodong/ain_note")},
        {"quiz", [](bool v) { CanUseSystem::setGuardQuestionUseFlag(v, 300); }, mark("bottomRight", "btn_ship/ain_note")},
        {"shop", CanUseSystem::setShopUseFlag, mark("bottomLeft", "shop_flag")},
        {"chat", CanUseSystem::setChatUseFlag, mark("bottomLeft", "chat_flag")},
        {"military", CanUseSystem::setMilitaryUseFlag, mark("topLeft", "btn_junxian/vip_img")},
        {"month sign-in", CanUseSystem::setMonthUseFlag, mark("topLeft", "btn_yueqian")},
        {"mail", CanUseSystem::setMailUseFlag, menuMark},
        {"charge", CanUseSystem::setChargeUseFlag, menuMark},
        {"medal", CanUseSystem::setMedalUseFlag, menuMark},
        {"friends", CanUseSystem::setFriendUseFlag, menuMark},
        {"supply", CanUseSystem::setSupplyUseFlag, menuMark},
    };
    // Each flag is cleared before the next case. Several cases share a mark, such as the five that
    // read the menu summary, and a flag left on would light it for the next one. The supply case
    // also relies on the fixture's level 30 being at least 9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        EXPECT_TRUE(c.shown());
        c.set(false);
        EXPECT_FALSE(c.shown());
    }
    EXPECT_FALSE(on("bottomRight", "hav_flag_6"));

    // The month card's mark is the player record's, redrawn by its own event.
    PlayerOptData::setMonthCardGet(false);
    // The mark is the inverse of the record: it shows while the card has not been collected.
    BaseUI::ShowMonthCanUse();
    EXPECT_TRUE(on("topRight", "btn_month/flag"));
    PlayerOptData::setMonthCardGet(true);
    BaseUI::ShowMonthCanUse();
    EXPECT_FALSE(on("topRight", "btn_month/flag"));
}

TEST_F(BadgesTest, ThePlayerRecordAndTheBagRedrawTheMarksOfTheOpenHud) {
    build();
    DseUserData m;
    // Level 2 first replaces the fixture's 30, so that the step to 10 is a rise. The same message
    // is reused throughout, so each later call also carries the fields set before.
    m.set_level(2);
    PlayerOptData::processData(m);
    m.set_level(10);
    PlayerOptData::processData(m);  // a level-up to 10: the soldier mark
    EXPECT_TRUE(on("bottomRight", "hav_flag_4"));
    EXPECT_FALSE(on("bottomRight", "hav_flag_5"));
    m.set_level(12);
    PlayerOptData::processData(m);  // to 12: the guard mark
    EXPECT_TRUE(on("bottomRight", "hav_flag_5"));

    // The sample ladder's rank 10 is promoted for 5,000 gold and 100 honour.
    MilitaryRankDataLib::processData("normal/config/", "MilitaryRank.txt");
    m.set_militaryranktype(10);
    m.set_gold("5000");
    m.set_militaryrankhon(100);
    PlayerOptData::processData(m);
    WarehouseOptData::processData(std::vector<const PropData*>{});
    EXPECT_TRUE(on("topLeft", "btn_junxian/vip_img"));
    // One gold short of the 5,000 needed, with honour unchanged, so gold alone takes the mark
    // away.
    m.set_gold("4999");
    PlayerOptData::processData(m);
    WarehouseOptData::MilitaryTips();
    EXPECT_FALSE(on("topLeft", "btn_junxian/vip_img"));
    // The rank library is not among those in loadModules(), so the test has to load it again
    // itself.
    MilitaryRankDataLib::load();
}

TEST_F(BadgesTest, TopRowPacksFromTheLeftInFillOrder) {
    build();
    // Positions are noted while all five are still where the build put them, before any packing
    // moves them.
    const float slot[] = {x("btn_limt_active"), x("btn_yueqian"), x("btn_pacific"), x("btn_global_pacific"), x("btn_biwu")};
    EXPECT_TRUE(topRowNames().empty());
    EXPECT_FALSE(on("topLeft", "btn_limt_active"));

    CanUseSystem::setMonthUseFlag(true);
    m_ui->update();
    EXPECT_EQ(topRowNames(), std::vector<std::string>{"btn_yueqian"});
    EXPECT_EQ(x("btn_yueqian"), slot[0]) << "no event open: the sign-in takes the first slot";

    m_open = {7};
    PlayerOptData::setLevel(BiwuSystem::OPEN_LEVEL);
    // This moves the server clock, so switchDraws() must follow it: event end times are counted
    // from that clock.
    campBattleAboutToStart();
    ASSERT_TRUE(CampBattleSystem::isStart());
    ASSERT_TRUE(GlobalCampBattleSystem::isStart());
    switchDraws();
    m_ui->update();
    EXPECT_EQ(topRowNames(), (std::vector<std::string>{"btn_limt_active", "btn_yueqian", "btn_biwu", "btn_pacific",
                                                       "btn_global_pacific"}));
    // The duel is filled in before the two camp battles, so it takes the third place, where
    // btn_pacific stood at the build, and each battle moves one place right.
    EXPECT_EQ(x("btn_biwu"), slot[2]);
    EXPECT_EQ(x("btn_pacific"), slot[3]);
    EXPECT_EQ(x("btn_global_pacific"), slot[4]);
}

TEST_F(BadgesTest, ActivityGridRowsAndColumns) {
    // Icons of events the registry switches, in list order.
    static constexpr int kGrid[] = {2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    build();
    const float x0 = x("btn_limt_active");
    // A row holds seven icons of 105 each, so the width is 105 times the count up to 735, and the
    // rows are the count divided by seven, rounded up: 8 gives 2 and 15 gives 3.
    struct Case {
        int count;
        float width;
        int rows;
    } cases[] = {{1, 105, 1}, {7, 735, 1}, {8, 735, 2}, {15, 735, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        m_open.clear();
        for (int i = 0; i < c.count; ++i) m_open.insert(kGrid[i]);
        switchDraws();
        BaseUI::ShowYYActiveCanShow();
        BaseUI::resetActivityPos(true);
        const char* bgs[] = {"list_bg", "list_bg2", "list_bg3"};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(on("topLeft", bgs[r]), r < c.rows) << bgs[r];
            if (r < c.rows) {
                // Every visible row has the full list width, so with 8 icons the second background
                // is 735 wide for a single icon.
                EXPECT_EQ(m_ui->widget("topLeft", bgs[r])->contentSize().width, c.width);
                EXPECT_EQ(x(bgs[r]), x0);
            }
        }
        const auto icon = [&](int k) { return m_ui->widget("topLeft", BaseUI::activityIcons()[kGrid[k]].widget); };
        // The first icon sits 52 right of the list's left edge. One icon gives -52.5 + 52 = -0.5
        // from the centre; a full row gives -367.5 + 52 = -315.5, and its seventh icon is 6 * 105
        // further, at +314.5.
        EXPECT_FLOAT_EQ(icon(0)->position().x, x0 - c.width / 2 + 105 - 53);
        if (c.count == 1) {
            EXPECT_FLOAT_EQ(icon(0)->position().x, x0 - 0.5f);
        }
        if (c.count == 7) {
            EXPECT_FLOAT_EQ(icon(6)->position().x, x0 + 314.5f);
        }
        if (c.count >= 8) {
            EXPECT_FLOAT_EQ(icon(7)->position().x, x0 - 315.5f);
            EXPECT_EQ(icon(7)->position().y, m_ui->widget("topLeft", "list_bg2")->position().y);
        }
        EXPECT_TRUE(icon(c.count - 1)->isVisible());
        // The next icon in the list must stay hidden. kGrid has 16 entries, one more than the
        // largest count, so this index is valid for 15 too.
        EXPECT_FALSE(icon(c.count)->isVisible());
    }
}

TEST_F(BadgesTest, ToggleFoldsTheListAndItsStateSurvivesTheSecond) {
    m_open = {2, 3};
    build();
    EXPECT_FALSE(on("topLeft", "list_bg")) << "closed at the build";
    tap(m_ui->widget("topLeft", "btn_limt_active/btn"));
    EXPECT_TRUE(on("topLeft", "list_bg"));
    EXPECT_TRUE(on("topLeft", "btn_limt_active/img"));
    EXPECT_TRUE(on("topLeft", "btn_qingrenjie"));
    m_ui->update();
    EXPECT_TRUE(on("topLeft", "btn_hong_bao")) << "open state survives the rebuild";

    // Passing false folds the list, hiding the background, the button's open image and the icons
    // together.
    BaseUI::resetActivityPos(false);
    EXPECT_FALSE(on("topLeft", "list_bg"));
    EXPECT_FALSE(on("topLeft", "btn_limt_active/img"));
    EXPECT_FALSE(on("topLeft", "btn_qingrenjie"));
}

TEST_F(BadgesTest, RemainingTimesShowDaysOrACountdown) {
    m_open = {7};
    build();
    // One day and five hours: from a full day up only whole days are shown, so the text says 1 and
    // drops the hours.
    m_left = 86400 + 5 * 3600;
    switchDraws();
    m_ui->update();
    const auto pieces = timeTexts(7);  // the 100-wide block may wrap a piece
    std::string joined;
    for (const auto& p : pieces) joined += p;
    EXPECT_EQ(joined, lang("panel_reward_txt_yyhd_5") + "1" + lang("panel_reward_txt_yyhd_6"));
    // Stops the test here if there are fewer than two pieces, since the next line reads the
    // second.
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[1], "1");
    // One second short of a day, which switches the text from days to the countdown 23:59:59.
    m_left = 86399;
    switchDraws();
    m_ui->update();
    EXPECT_EQ(timeTexts(7), std::vector<std::string>{"23:59:59"});
    m_left = 0;  // the second of the end: still on, nothing left
    switchDraws();
    m_ui->update();
    EXPECT_EQ(timeTexts(7), std::vector<std::string>{"00:00:00"});
}

}  // namespace
