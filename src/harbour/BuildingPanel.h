#pragma once
// The building upgrade screen: five building tabs (command centre, oil refinery, research
// centre, dock, shipyard), each with its level, price, requirement, description and picture, an
// upgrade button and a button that leads to the building's feature.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

class BuildingPanel : public SinglePanel<BuildingPanel> {
public:
    // Opens on the building's tab; nothing while open or for a building without a tab.
    static void open(int buildingId);
    // Selects the building's tab; nothing for other ids or while closed.
    static void openTargetPanel(int buildingId);
    // Selects again the tab the screen was opened on.
    static void updatePanel();
    static bool hasTab(int buildingId);

    int selected() const { return m_selected; }
    engine::Node* selectionBar() const { return m_bar.get(); }

private:
    friend SinglePanel;
    explicit BuildingPanel(int buildingId);
    void closing() override;
    void select(int buildingId);
    void onGo();

    int m_openedOn = 0;
    int m_selected = 0;
    engine::Node::Ptr m_bar;
};
