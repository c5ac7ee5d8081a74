#pragma once
// The captain choice for one fleet ship: every owned captain, best first for that ship, with the
// ships each serves on and which of its skills would work here; picking one sends the assignment.
// The end entry leads to the captain hall.

#include "captains/JianZhangOptData.h"
#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <memory>
#include <vector>

class JianZhangChangePanel : public SinglePanel<JianZhangChangePanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_change";
    static constexpr const char* CELL = "jianzhang_change_item";
    // The fleet entry of the ship and its slot from 1; the third argument is kept and not read.
    // The end entry closes the choice, then runs closeOpener (the line-up's close), then opens
    // the captain hall.
    static void open(const SoldierEntry& entry, int slot, int /*mode*/ = 1, std::function<void()> closeOpener = {}) {
        openOne(entry, slot, std::move(closeOpener));
    }
    static void wind(int res);
    static void CloseWindow();

    // The skills of a captain that take effect on the ship of the entry: 0, 1 or 2.
    static int activeSkills(const JianZhangOptData& captain, const SoldierEntry& entry);
    // The captains in the order of the choice for the entry.
    static std::vector<JianZhangOptData::Ptr> sorted(const SoldierEntry& entry);
    List* list() const { return m_list.get(); }
    int entryCount() const { return static_cast<int>(m_entries.size()) + 1; }

private:
    friend SinglePanel;
    void closing() override;
    JianZhangChangePanel(const SoldierEntry& entry, int slot, std::function<void()> closeOpener);
    void draw(engine::Node* cell, int index);

    SoldierEntry m_entry;
    int m_slot;
    std::function<void()> m_closeOpener;
    std::vector<JianZhangOptData::Ptr> m_entries;
    std::shared_ptr<List> m_list;
};
