#pragma once
// The small popups of the decorations: the quality dialog of the upgrade screen (four check-box
// rows), the ship decoration totals (fourteen property sums of what one ship wears) and the rules
// popup (a title and one scrolling text). Each a level-3 popup: the screen below stays visible.

#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QualityDialogPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_quality_resolve";
    using Confirm = std::function<void(const std::vector<int>& qualities)>;
    using CanSelect = std::function<bool(int quality)>;

    static void open(Confirm onConfirm, CanSelect canSelect = {});
    static QualityDialogPanel* instance() { return s_open; }
    static void load() { s_open = nullptr; }
    void closePanel() override;
    // A touch on the row of the quality (4, 3, 2, 1).
    void toggleRow(int quality);
    bool checked(int quality) const;
    void confirm();

private:
    QualityDialogPanel(Confirm onConfirm, CanSelect canSelect);
    engine::CheckBox* box(int quality) const;

    static QualityDialogPanel* s_open;
    Confirm m_confirm;
    CanSelect m_canSelect;
};

class DecorationShipInfoPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_decoration_ship_info";
    static constexpr int ROWS = 14;
    // The row of a property kind (1 to 14), 0 for a kind without one.
    static int rowOfKind(int buff);

    static void open(const std::vector<std::string>& soulIds);
    static DecorationShipInfoPanel* instance() { return s_open; }
    static void load() { s_open = nullptr; }
    void closePanel() override;

private:
    explicit DecorationShipInfoPanel(const std::vector<std::string>& soulIds);
    static DecorationShipInfoPanel* s_open;
};

class DecorationDescPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_decoration_desc";
    static constexpr const char* CELL = "panel_decoration_desc_item";

    static void open(const std::string& title, const std::string& text);
    static DecorationDescPanel* instance() { return s_open; }
    static void load() { s_open = nullptr; }
    void closePanel() override;

private:
    DecorationDescPanel(const std::string& title, const std::string& text);
    static DecorationDescPanel* s_open;
    std::string m_text;
    std::shared_ptr<List> m_list;
};
