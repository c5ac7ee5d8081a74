#pragma once
// The chest-points exchange screen: the period, the own points, the rule line, the exchange list
// of "ChestExchange.txt" and the button that leads to the shop for more points.

#include "toolkit/List.h"
#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ChestExchangeRow;

class BaoxiangDHPanel : public SinglePanel<BaoxiangDHPanel> {
public:
    static constexpr const char* LAYOUT = "panel_baoxiang_dh";
    static constexpr const char* ROW = "baoxiang_dh_item";
    static constexpr float ROW_WIDTH = 600;
    static constexpr float ROW_HEIGHT = 110;

    static void open() { openOne(); }
    // Redraws the points line and every row on show; nothing while closed.
    static void refreshDaDUiHuan();
    // An exchange went out from a row, whose button it disabled: the rows are drawn again (their
    // buttons enabled) by its reply, or by a connection made after the one it went out on, on
    // which the reply can no longer come.
    static void exchangeSent();
    // The toast of an exchange's result code (0 to 3; other codes none).
    static void Wind_Words(int code);
    // A row's exchanges left: its limit less the exchanges the server counted.
    static int getDHCountById(int rowId);

    List* list() const { return m_list.get(); }
    // The rows listed: table rows from id 1 up to the first gap whose reward can be described.
    const std::vector<const ChestExchangeRow*>& rows() const { return m_rows; }

private:
    friend SinglePanel;
    void closing() override;
    BaoxiangDHPanel();
    void drawTotal();

    std::vector<const ChestExchangeRow*> m_rows;
    std::shared_ptr<List> m_list;
    // Lifted, it draws the rows again, which enables their buttons.
    toolkit::ReplyLock m_exchange;
};
