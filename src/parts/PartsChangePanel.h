#pragma once
// The equip picker: the owned parts that can go into one part slot of one line-up ship (those on
// other line-up ships first), each with a button that fits it; the last cell leads to where parts
// come from.

#include "parts/PartsOptData.h"
#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;

class PartsChangePanel : public SinglePanel<PartsChangePanel> {
public:
    static constexpr const char* LAYOUT = "panel_parts_change";
    static constexpr float CELL_WIDTH = 895;
    static constexpr float CELL_HEIGHT = 115;

    // Nothing while a picker is open. partType 1..4, lineupSlot 1..8.
    static void open(ShipOptData::Ptr ship, int partType, int lineupSlot);
    static void ChangeSuccess();
    static void ShowWord();
    static void Wind_Words(int res);
    // The first cell of the list (the tutorial highlights its button), or null.
    static engine::Node* getGuidestep();
    static void load();
    // The parts offered for a slot, in the picker's order (without the get-more cell).
    static std::vector<PartsOptData::Ptr> candidatesFor(const ShipOptData& ship, int partType);

    List* list() const { return m_list.get(); }
    // The candidates followed by a null entry for the get-more cell.
    const std::vector<PartsOptData::Ptr>& entries() const { return m_entries; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    PartsChangePanel(ShipOptData::Ptr ship, int partType, int lineupSlot);
    void buildList();
    void onTap(int index);

    ShipOptData::Ptr m_ship;
    int m_partType;
    int m_lineupSlot;
    std::vector<PartsOptData::Ptr> m_entries;
    std::shared_ptr<List> m_list;
};
