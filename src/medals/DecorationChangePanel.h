#pragma once
// The decoration change screen: the owned decorations that may go into one slot of one line-up
// ship (every kind that can be worn, not already on that ship; those on other ships after the free
// ones, naming their ship), and a last row leading to the search screen. Sends the equip for the
// one picked; every slot rule is the server's.

#include "medals/MedalTables.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "common.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DecorationChangePanel : public SinglePanel<DecorationChangePanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_change";

    static void open(const std::vector<SoulData>& list, int soldierPos, int slot, BasePanel* caller,
                     const std::string& shipId) { openOne(list, soldierPos, slot, caller, shipId); }
    // The offered decorations in order; the more-decorations row is not among them.
    static std::vector<DecRecord> offered(const std::vector<SoulData>& list, const std::string& shipId);

    const std::vector<DecRecord>& records() const { return m_records; }
    List* list() const { return m_list.get(); }
    // A press on the button of row i (from 1), or on the last row.
    void onRow(int index);

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationChangePanel(const std::vector<SoulData>& list, int soldierPos, int slot, BasePanel* caller,
                          const std::string& shipId);

    std::vector<DecRecord> m_records;
    int m_soldierPos = 0, m_slot = 0;
    BasePanel* m_caller = nullptr;
    std::string m_shipId;
    std::shared_ptr<List> m_list;
};
