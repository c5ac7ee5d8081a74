#pragma once
// The small popups of the decorations: the ship decoration totals (fourteen property sums of what
// one ship wears) and the rules popup (a title and one scrolling text). Each a level-3 popup: the
// screen below stays visible. The upgrade screen's quality choice is toolkit/QualityDialogPanel.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DecorationShipInfoPanel : public SinglePanel<DecorationShipInfoPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_ship_info";
    static constexpr int ROWS = 14;
    // The row of a property kind (1 to 14), 0 for a kind without one.
    static int rowOfKind(int buff);

    static void open(const std::vector<std::string>& soulIds) { openOne(soulIds); }

private:
    friend SinglePanel;
    void closed() override;
    explicit DecorationShipInfoPanel(const std::vector<std::string>& soulIds);
};

class DecorationDescPanel : public SinglePanel<DecorationDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_desc";
    static constexpr const char* CELL = "panel_decoration_desc_item";

    static void open(const std::string& title, const std::string& text) { openOne(title, text); }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationDescPanel(const std::string& title, const std::string& text);
    std::string m_text;
    std::shared_ptr<List> m_list;
};
