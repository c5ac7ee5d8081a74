#pragma once
// The dock: every owned ship, in four tabs over one scrolling list. My ships (upgrade, remould or
// advance each ship; a last row that leads to the shipyard), skills (each ship's three skills),
// training (each ship's trained bonuses) and retirement (the ships outside the fleet, each with a
// normal and a diamond retirement). A link above the list opens the collection atlas.
//
// Opened only by ShipSystem::openPanel, on the first ship-list or fleet-list reply after an opener
// made it pending. Redraws on EVENT_REFRESH_ITEM (registered at the first opening, for the run)
// and, while open, its rows on EVENT_TRAIN_REFRESH.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <vector>

class List;
class ListItem;

class DockPanel : public SinglePanel<DockPanel> {
public:
    static constexpr const char* LAYOUT = "panel_dock";
    static constexpr const char* ROW_LAYOUT = "dock_myships";
    static constexpr const char* SKILL_ROW_LAYOUT = "dock_myships_jn";
    static constexpr float ROW_WIDTH = 895;
    static constexpr float ROW_HEIGHT = 115;
    static constexpr int TRAIN_LEVEL = 15;
    static constexpr int ADVANCE_LEVEL = 50;
    static constexpr const char* RETIRE_PRICE = "50";

    enum class Tab { MyShips, Skills, Train, Retired };

    // A list entry: an owned ship and its row on My ships or skills, or the bottom row.
    struct Entry {
        ShipOptData::Ptr ship;
        int index = 0;
        bool isbottom = false;
    };

    // On the training tab when the flag is true; nothing while the dock is open.
    static void open(bool train);
    static void refresh();
    // The retire result toast for the retire type and the result (nothing for an absent one).
    static void Wind_Words(int type, std::optional<int> res);
    static void onCloseBtnClicked();
    static void load();

    // The four list operations: each points the list at its tab's entries from the top.
    static void addItemToListForMyShip();
    static void addItemToListForMyShipJN();
    static void addItemToListForTrainList();
    static void addItemToListForRetiredList();

    void refreshTrain();
    void selectTab(Tab tab);
    Tab currentTab() const { return m_tab; }
    List* list() const { return m_list.get(); }
    // The entries the current tab shows.
    const std::vector<Entry>& entries() const;
    // The row the player last acted on (upgrade, remould, skill); kept for the run.
    static int rememberedRow();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit DockPanel(bool train);
    void fill();
    void setHint(bool empty);
    void setList(bool skills, int live);
    void onRowTap(ListItem& item, int index, float x, float y);

    friend struct DockRows;
    Tab m_tab = Tab::MyShips;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    std::shared_ptr<engine::Node> m_hint;
    int m_filledCount = 0;
};
