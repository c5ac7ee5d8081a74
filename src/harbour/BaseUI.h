#pragma once
// The home HUD over the harbour: the player bar, the broadcast ticker strip, the top row of
// event buttons and the fold-out list of time-limited activity icons, the recharge, award-centre
// and month-card buttons, shop and chat, the main feature buttons and the fold-out menu, with
// their red dots. Built with the harbour scene on every entry to it; at most one at a time.
//
// Every button calls its feature directly.

#include "frame/LayoutLoader.h"
#include "frame/TimeText.h"
#include "toolkit/SceneSystem.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BroadcastEntry;

class BaseUI : public SceneSystem::ScreenObject {
public:
    static constexpr const char* LAYOUT = "ui_main";

    // Level gates of the buttons.
    static constexpr int SUPPLY_LEVEL = 9;
    static constexpr int ARENA_LEVEL = 12;
    static constexpr int FRIENDS_LEVEL = 20;
    // The medal chain (35) and the decorations (40) gate themselves: MedalDataLib, DecorationDataSystem.

    // Constants of the activity grid.
    static constexpr float CELL_WIDTH = 105;
    static constexpr float ROW_HEIGHT = 57;
    static constexpr int ROW_ICONS = 7;
    static constexpr int ROWS = 3;
    static constexpr float ICON_OFFSET = 53;
    static constexpr int ACTIVITY_COUNT = 24;

    using TimeLeft = GlobalSystem::TimeLeft;

    // An activity icon of the list, in list order.
    struct ActivityIcon {
        const char* widget;    // under topLeft
        const char* label;     // its label widget
        const char* labelKey;  // the label's locale key
        const char* tap;       // the tapped button
        // The feature opens, shows and times its icon itself; a row without them shows and times
        // its icon by the event registry, whose row opens it.
        void (*open)() = nullptr;
        bool (*online)() = nullptr;
        TimeLeft (*left)() = nullptr;
    };
    static const std::array<ActivityIcon, ACTIVITY_COUNT>& activityIcons();

    BaseUI();
    ~BaseUI() override;

    // The per-second redraw of the player bar, award button, event times and top row.
    void update() override;
    void clear() override;

    static BaseUI* current();
    LayoutLoader::Group* root() const { return m_root.get(); }
    // A widget by group and path ("topLeft", "btn_vip/txt_name"); null when the layout lacks it.
    engine::Node* widget(std::string_view group, std::string_view path) const;

    // --- one-time prompts ---------------------------------------------------------------------
    static void setOwnedPaperFirstFlag(bool on);
    static void setOwnedMedalFirstFlag(bool on);
    static void setOwnedFormationFirstFlag(bool on);
    static void setJianZhangFirstFlag(bool on);

    // --- award centre and month card ----------------------------------------------------------
    static void onAward(bool hasAwards);
    static void refreshAwardBtn();
    static void ShowMonthCard();

    // --- red dots (each does nothing while no HUD exists) -------------------------------------
    static void ShowActivityCanUse();
    static void ShowBagCanUse();
    static void ShowPartCanUse();
    static void ShowSoldierCanUse();
    static void ShowGuardCanUse();
    static void ShowActivityOilCanUse();
    static void ShowQuestionCanUse();
    static void ShowShopCanUse();
    static void ShowChatCanUse();
    static void ShowMonthSignCanUse();
    static void ShowMonthCanUse();
    static void ShowMilitaryCanUse();
    static void ShowPacificCanUse();
    static void ShowGlobalPacificCanUse();
    // The fold-out menu's dots by the current menu state.
    static void refreshMenuFlags();

    // --- top row and activity list ------------------------------------------------------------
    static void RefreshHuoDongPos();
    static void ShowYYActiveCanShow();
    static void resetActivityPos(bool open);
    // The shown top-row buttons and the open activity icons, in display order.
    static std::vector<engine::Node*> topRow();
    static std::vector<int> activityList();

    // The ticker strip the broadcast ticker scrolls its entries on; null while no HUD exists.
    static engine::Node* getHuadong();
    // Scrolls one entry across the strip, back at its place on the HUD; without a strip the
    // ticker is stopped and its queue emptied. No feature calls it: the ticker draws its own.
    static void showRadio(const BroadcastEntry& entry);

    bool menuOpen() const;
    bool functionOpen() const;
    void onOpenMenu();
    void onFunctionToggle();

    // No HUD; prompts not due, no awards, VIP level unknown. Keeps hooks and actions.
    static void load();

private:
    engine::Node* group(std::string_view name) const;
    void buildPlayerBar();
    void buildPrompts();
    void buildActivities();
    void buildTopRight();
    void buildBottomLeft();
    void buildMenu();
    void buildMainButtons();
    void refreshTimes();
    void wire(std::string_view group, std::string_view path, std::function<void()> fn);
    void setLabel(std::string_view group, std::string_view path, const std::string& text);
    void placeAwardBtn();
    void reportToChannel();
    static void refreshMenuFlags(bool atBuild);

    std::shared_ptr<LayoutLoader::Group> m_root;
    std::array<float, 5> m_slotX{};
    bool m_cleared = false;
};
