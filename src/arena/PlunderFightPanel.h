#pragma once
// The target list of a plunder raid: the targets the server offers for the piece chosen (players
// first, then computer fleets), each with level, camp, its first three ships and the chance of
// taking the piece, and one raid or ten raids against a target. A change button asks for other
// targets after a short cooldown that PlunderSystem keeps.

#include "toolkit/SinglePanel.h"

#include <memory>

class List;
class ListItem;

class PlunderFightPanel : public SinglePanel<PlunderFightPanel> {
public:
    static constexpr const char* LAYOUT = "panel_plunder_fight";
    static constexpr const char* CELL = "plunder_fight_item";
    static constexpr float CELL_WIDTH = 860;
    static constexpr float CELL_HEIGHT = 140;
    static constexpr float GAP = 5;
    // The fight button steps down this far when the ten-raids button stands above it.
    static constexpr float FIGHT_DROP = 37;

    static void load();
    // Does nothing while one is open.
    static void open() { openOne(); }
    // The open screen, or null from the start of its close, as the list reply asks it. It hides
    // the panel's own isOpen(); the screen's code asks neither, since its close steps run once.
    static PlunderFightPanel* isOpen() { return instance(); }
    static void closePanelOnClick() { close(); }
    // Refills the open list from PlunderSystem's targets and scrolls it to the top.
    static void RefreshRobbertyList();
    // The per-second tick: the change button's countdown and the stamina on the open screen, and
    // the cooldown counted down whether the screen is open or not.
    static void refreshchangeBtn();
    static ListItem* getGuidestep();

    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    PlunderFightPanel();
    void makeList();
    void setChangeEnabled(bool on);
    void onChange();

    std::shared_ptr<List> m_list;
    engine::Node* m_huadong = nullptr;
    engine::Node* m_change = nullptr;
    bool m_changeEnabled = true;
    ListItem* m_first = nullptr;
};
