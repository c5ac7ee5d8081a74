#pragma once
// The captain exchange: two kinds side by side, each with the price of the next exchange and the
// souls held of its kind; each button asks the server for one captain.

#include "toolkit/SinglePanel.h"

#include <optional>

class JianXhangDuiHuanPanel : public SinglePanel<JianXhangDuiHuanPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_duihuan";
    static void open() { openOne(); }
    static void Wind_Words(int res);
    // The price of the next exchange of a kind; nothing past the price table's last row.
    static std::optional<int> nextPrice(int kind);

private:
    friend SinglePanel;
    JianXhangDuiHuanPanel();
};
