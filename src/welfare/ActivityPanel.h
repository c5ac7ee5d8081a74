#pragma once
// The welfare centre: a column of tabs on the left and one tab's content in "panel_1". It is opened
// only by the welfare controller's armed open on a welfare-data reply, with the record and a mode.
// Every tab is rebuilt from a freshly loaded layout whenever it is chosen or a reply's refresh id
// names it; the tabs' build operations live in ActivityTabs.h and read the state kept here.
//
// Also the maker of the reward display records every reward list of the client draws with
// (ItemDisplay.h), and the welfare centre's result toasts, shown only while the screen is open.

#include "toolkit/List.h"
#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ItemDisplay.h"

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DseActivityData;
class DseActivity;
struct ItemRow;

// A row of any list of the welfare centre: a loaded cell layout that `fill` fills again from
// each entry the list binds it to.
class ActivityRow : public ListItem {
public:
    using Fill = std::function<void(ActivityRow& row, const std::any& entry, int index)>;
    ActivityRow(const std::string& layoutName, Fill fill);
    engine::Node::Ptr view() override { return layout_; }
    void setData(const std::any& entry, int index) override;
    int getIndex() const override { return m_index; }

    engine::Node::Ptr layout_;

private:
    Fill m_fill;
    int m_index = 0;
};

class ActivityPanel : public SinglePanel<ActivityPanel> {
public:
    static constexpr const char* LAYOUT = "panel_activity";
    static constexpr const char* TAB_CELL = "activity_item_title";
    static constexpr int TAB_COUNT = 13;

    using Mode = ActivitySystem::Mode;

    // --- the reward display descriptor ------------------------------------------------------
    // Nothing for an unknown type or a table kind whose row is missing.
    static std::optional<ItemDisplay> getItemByData(int type, int item, int count);
    // An item row of item kind 2 as a single item; nothing for any other row.
    static std::optional<ItemDisplay> getItemByid(const ItemRow& row);

    // --- the tab table ----------------------------------------------------------------------
    struct TabEntry {
        int id = 0;             // tab number, 1 to 13
        std::string name;       // locale key of the title
        std::string icon;       // icon frame name
        std::function<void(ActivityPanel&)> fun;  // the tab's build operation
        bool canUse = false;    // red dot
        bool isActive = false;  // highlighted
    };

    // The live views: the layouts of four tabs, each set only while its tab is the one shown.
    struct LiveViews {
        engine::Node* rechargeRewards = nullptr;  // tab 9
        engine::Node* spendingRebate = nullptr;   // tab 11
        engine::Node* misteryShop = nullptr;      // tab 8
        engine::Node* monthSignIn = nullptr;      // tab 6
    };

    // Seconds to the mystery shop's next free refresh; ticked by update while running.
    struct Countdown {
        int seconds = 0;
        bool running = false;
    };

    // --- the screen's interface -------------------------------------------------------------
    static void load();
    // Opens the screen on the record; nothing while one is open.
    static void open(const DseActivityData& record, Mode mode) { openOne(record, mode); }
    static bool isopen() { return instance() != nullptr; }
    // Rebuilds the tab the refresh id names and lights its row, then the red dots; only while open.
    static void refreshPanel(int id);
    static void CanGetGood();
    static void updateListPanel();
    // A claim of the shown tab went out (its button disabled): locked until the result, whose
    // refresh redraws the tab; a connection made after the one it went out on, on which the result
    // can no longer come, redraws the shown tab from the record.
    static void claimSent();
    static void claimAnswered();
    // The close sequence: teardown, then the welfare flag to the home badge.
    static void closeActivityPanel();
    static void ChangeSuccess();
    // Tutorial: 5 builds the daily sign-in tab, 6 the level rewards; the column lights the tab built.
    static void showPanelByIndex(int n);
    static ListItem* getGuidestep();
    static void setSRPieceNum();
    // The per-second tick of the mystery-shop countdown.
    static void update();
    static void frushYYHD();

    // Result toasts; a code without a text, or a closed screen, shows nothing.
    // Claims: 0, 2, 3, 4 ("panel_reward_txt_window_0" to "_3").
    static void Wind_Words(int res);
    // Growth-fund purchase, 0 to 3.
    static void ShowGrowupBuyWord(int res);
    // Growth-fund step: 0 with the diamonds of the step last claimed (setGrowupStepDiamonds), 1 to 3.
    static void ShowGrowupHavWord(int res);
    static void setGrowupStepDiamonds(int diamonds);
    // Spending rebate, 0 to 4.
    static void ShowXFFLWord(int res);
    // Mystery-shop purchase: 0, 4, 6.
    static void ShowSRWord(int res);

    // The invitation tab the player opened last (1 invite friends, 2 invitation rebate), which the
    // invitation record's fetch builds once it arrives; none when no fetch is pending.
    static std::optional<int> getDataTypeForYQ();
    static void setDataTypeForYQ(std::optional<int> kind);

    // --- what the tabs read and keep (ActivityTabs.h) -----------------------------------------
    // The welfare record the screen was opened with; the connection refills it in place.
    const DseActivityData& record() const;
    // "panel_1": holds exactly one tab layout.
    engine::Node* contentArea() const { return m_content; }
    // 30 when the record's new_user is set, else 0: the open-server rows of the second series.
    int openServerDayOffset() const { return m_dayOffset; }
    // Forgets the live views, loads the layout and makes it the content area's one child.
    engine::Node* loadTab(const std::string& layoutName);

    // The tab the content area was last built with (0 before the first).
    int shownTab() const { return m_shown; }
    const std::vector<TabEntry>& tabs() const { return m_tabs; }
    const std::vector<int>& visibleTabs() const { return m_visible; }
    List* tabList() const { return m_tabList.get(); }

    // Copies of the record's monthsigntake and monthsign_cantake, taken at opening and again by
    // every build of the monthly sign-in tab.
    int monthSignTake = 0;
    bool monthSignCanTake = false;
    // The row lists of the list-bearing tabs, by tab number.
    std::map<int, std::shared_ptr<List>> tabLists;
    LiveViews live;
    // The first row of the level-rewards or invite-friends list, whichever was built last.
    ListItem* guideRow = nullptr;
    Countdown misteryShopCountdown;

private:
    friend SinglePanel;
    void closing() override;
    ActivityPanel(const DseActivityData& record, Mode mode);
    void initPanel(Mode mode);
    void initBtn();
    void initLabel();
    void addItemToPartList();
    void buildTab(int tab);
    void highlight(int tab);
    void redrawTabRows();
    void fillTabRow(ActivityRow& row, int tab);

    std::unique_ptr<DseActivityData> m_record;  // the opening's copy, while no newer one was kept
    engine::Node* m_content = nullptr;
    int m_dayOffset = 0;
    int m_shown = 0;
    std::vector<TabEntry> m_tabs;
    std::vector<int> m_visible;
    std::shared_ptr<List> m_tabList;
    toolkit::ReplyLock m_claiming;
};
