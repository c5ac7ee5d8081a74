#pragma once
// The plunder screen: the parts of which the player holds pieces, by part type, the pieces of the
// chosen part with the count held of each, the way to raid for a missing piece, and the compose
// button that turns a full set into the part. It reads the part-piece model and never asks for
// it; it opens when PlunderSystem's piece list arrives, and after a plunder battle returns to the
// part raided for.

#include "parts/PartsOptData.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <vector>

class List;

class PlunderPanel : public SinglePanel<PlunderPanel> {
public:
    static constexpr const char* LAYOUT = "panel_plunder";
    static constexpr const char* CELL = "plunder_item";
    static constexpr float CELL_WIDTH = 130;
    static constexpr float CELL_HEIGHT = 104;
    static constexpr float GAP = 10;
    static constexpr int SLOTS = 7;
    // The part a tutorial branch opens on.
    static constexpr int TUTORIAL_PART = 6;

    static void load();
    // Does nothing while one is open.
    static void open() { openOne(); }
    static void closePanelOnClick() { close(); }
    // The per-second refresh of the stamina line; nothing while closed.
    static void update();
    // The compose reply; nothing while closed.
    static void ComposeFinish(int res);
    // Before the ten-raid results open: the selection follows the framed part.
    static void OpenTenValueSet();
    // Rebuilds the list and the part area from the model; nothing while closed.
    static void RefreshLeft();
    // Checks the tab of the type and clears the others; forgets the kept part.
    static void CheckBox_Refresh(int type);

    int type() const;
    int selected() const;
    int framedPart() const;
    const std::vector<PartPieceGroup>& entries() const;
    // The piece ids of the shown part, by slot 1 to 7 (0 for a hidden slot).
    const std::vector<int>& slotPieces() const { return m_slotPieces; }
    List* list() const { return m_list.get(); }
    bool composing() const { return m_composing; }

private:
    friend SinglePanel;
    void closing() override;
    PlunderPanel();
    void makeList();
    void resetList();
    void scrollTo(int position);
    void showEntry(const PartPieceGroup* entry);
    void showGoto();
    void fillSlot(engine::Node* slot, int pieceId, int partId);
    void onCompose(const PartPieceGroup& entry);
    void onSlot(int pieceId, int partId, int shown);
    void onCell(int index);
    void playCompose();
    const PartPieceGroup* entryAt(int position) const;
    int positionOf(int partId) const;

    std::shared_ptr<List> m_list;
    engine::Node* m_huadong = nullptr;
    std::vector<int> m_slotPieces;
    bool m_composing = false;
};
