#pragma once
// The two small popups of the plunder screen: the piece popup (a piece's name, picture and
// description, with the count held or the button that asks for raid targets) and the rules page.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class ColorLabel;
struct PartspiecesRow;

class PlunderMessagePanel : public SinglePanel<PlunderMessagePanel> {
public:
    static constexpr const char* LAYOUT = "alert_plunder";

    // Does nothing while one is open. With count 0 its raid button asks for targets.
    static void open(int pieceId, int partId, int count) { openOne(pieceId, partId, count); }
    // Closes the open popup; nothing when none is open.
    static void OnClose() { close(); }

    int pieceId() const { return m_pieceId; }
    int count() const { return m_count; }

private:
    friend SinglePanel;
    PlunderMessagePanel(int pieceId, int partId, int count);

    int m_pieceId = 0;
    int m_count = 0;
    const PartspiecesRow* m_row = nullptr;
};

class PlunderDescPanel : public SinglePanel<PlunderDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_plunder_desc";
    static constexpr int PARAGRAPHS = 7;

    // Does nothing while one is open.
    static void open() { openOne(); }

private:
    friend SinglePanel;
    void closing() override;
    PlunderDescPanel();

    std::vector<std::shared_ptr<ColorLabel>> m_blocks;
};
