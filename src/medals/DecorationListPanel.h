#pragma once
// The decoration list: every owned decoration, worn ones first, with level, property and the ship
// that wears it; leads to the upgrade screen, the search screen, the fleet line-up and the
// decoration atlas. Stacked; a touch outside does not close it. DecorationInfoPanel: one
// decoration with upgrade and a second action the caller gives (or view-only, one close button).

#include "medals/MedalTables.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "common.pb.h"

#include <functional>
#include <memory>
#include <vector>

class DecorationListPanel : public SinglePanel<DecorationListPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_list";
    static constexpr const char* CELL = "panel_decoration_list_item";

    static void open(const std::vector<SoulData>& list) { openOne(list); }
    // Worn before free; then higher quality, higher level, lower property kind.
    static std::vector<DecRecord> sorted(const std::vector<SoulData>& list);
    // What a row of the list or the change screen shows of its record.
    static void drawRow(engine::Node* row, const DecRecord& record, bool withCap);

    void refresh(const std::vector<SoulData>& list);
    const std::vector<DecRecord>& records() const { return m_records; }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit DecorationListPanel(const std::vector<SoulData>& list);
    void showCount();

    std::vector<DecRecord> m_records;
    std::shared_ptr<List> m_list;
};
