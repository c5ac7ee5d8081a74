#pragma once
// The oil field's two reward previews, display only: the chest of the next stage
// (ItemsShowPanel, up to three rewards) and every stage chest of the field, one row each
// (GuradOilShowPanel). Both draw a gift row with the same reward cell.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;
struct GiftRow;
struct DefenceStageRewardLib;

namespace GuardRewardCell {
// One gift row into a cell's name label, image node and count badge (with its count label);
// a reward kind the display lookup does not know shows an empty name, no icon and no badge.
void fill(const GiftRow& row, engine::Node* name, engine::Node* image, engine::Node* badge, engine::Node* count);
// The three cells of a screen from the first three rows; a cell without a row is hidden.
void fillThree(const std::vector<const GiftRow*>& rows, engine::Node* const cells[3], const char* nameWidget,
               const char* imageWidget, const char* badgeWidget, const char* countWidget);
}  // namespace GuardRewardCell

class ItemsShowPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_showItems";
    static constexpr int MODE_NEXT_CHEST = 1;

    static void load();
    // No single-instance guard: its backdrop keeps the chest button from a second press.
    static void open(const std::vector<const GiftRow*>& rows, int mode);
    static ItemsShowPanel* instance() { return s_open; }
    int mode() const { return m_mode; }
    void closePanel() override;

private:
    ItemsShowPanel(const std::vector<const GiftRow*>& rows, int mode);
    static ItemsShowPanel* s_open;  // the latest opened
    std::vector<const GiftRow*> m_rows;
    int m_mode = 0;
};

class GuradOilShowPanel : public SinglePanel<GuradOilShowPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guard_chest";
    static constexpr const char* ITEM_LAYOUT = "panel_guard_item";
    static constexpr float ROW_WIDTH = 546;
    static constexpr float ROW_HEIGHT = 150;
    static constexpr float ROW_GAP = 3;

    static void open() { openOne(); }  // nothing while one is open
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    GuradOilShowPanel();
    std::shared_ptr<List> m_list;
};

// The defence screen's chest button: the chest of the next stage, from the chest list entry
// the stage number picks; nothing opens without one.
namespace GuardRewardPreviews {
void openNextChest(int nextStage);
}
