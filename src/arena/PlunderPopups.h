#pragma once
// The two small popups of the plunder screen: the piece popup (a piece's name, picture and
// description, with the count held or the button that asks for raid targets) and the rules page.

#include "toolkit/BasePanel.h"

#include <memory>
#include <vector>

class ColorLabel;
struct PartspiecesRow;

class PlunderMessagePanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_plunder";

    static void load();
    // Does nothing while one is open. With count 0 its raid button asks for targets.
    static void open(int pieceId, int partId, int count);
    // Closes the open popup; nothing when none is open.
    static void OnClose();
    static PlunderMessagePanel* instance() { return s_open; }

    int pieceId() const { return m_pieceId; }
    int count() const { return m_count; }
    void closePanel() override;

private:
    PlunderMessagePanel(int pieceId, int partId, int count);

    static PlunderMessagePanel* s_open;
    int m_pieceId = 0;
    int m_count = 0;
    const PartspiecesRow* m_row = nullptr;
};

class PlunderDescPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_plunder_desc";
    static constexpr int PARAGRAPHS = 7;

    static void load();
    // Does nothing while one is open.
    static void open();
    static PlunderDescPanel* instance() { return s_open; }
    void closePanel() override;

private:
    PlunderDescPanel();

    static PlunderDescPanel* s_open;
    std::vector<std::shared_ptr<ColorLabel>> m_blocks;
};
