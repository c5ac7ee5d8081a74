#pragma once
// The ship choice list: puts an owned ship into one fleet slot. It lists every owned ship that
// stands in no fleet slot, each with a button that sends it into the slot, and ends with a cell
// that leads to the shipyard. The server's reply to the choice closes it.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>
#include <vector>

class List;
class ListItem;

class ShipChangePanel : public SinglePanel<ShipChangePanel> {
public:
    static constexpr const char* LAYOUT = "panel_ship_changed";
    static constexpr int TUTORIAL_SHIP = 40700;

    // An entry: an idle owned ship, or the shipyard cell at the end.
    struct Entry {
        ShipOptData::Ptr ship;
        bool shipyard = false;
    };

    // The slot 1 to 8, and what the opener notes before the shipyard cell opens the shipyard (so
    // that it reopens this choice after it); nothing while open.
    static void open(int slot, std::function<void()> toShipyard);
    static void CloseWindow() { close(); }
    static void refresh();
    static void addItemToShipList();
    // The first cell's row as the list opened with it; null once that cell has gone.
    static engine::Node* getGuidestep();
    static engine::Node* getGuidestep_2();
    static void rollListByindex();
    static void load();

    List* list() const { return m_list.get(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    int slot() const { return m_slot; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    ShipChangePanel(int slot, std::function<void()> toShipyard);
    void buildEntries();
    void onTap(ListItem& item, int index, float x, float y);

    int m_slot;
    std::function<void()> m_toShipyard;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    std::vector<Entry> m_entries;
    std::weak_ptr<engine::Node> m_guide;
    std::weak_ptr<engine::Node> m_guide2;
};
