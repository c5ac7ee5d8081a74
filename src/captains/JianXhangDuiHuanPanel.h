#pragma once
// The captain exchange: two kinds side by side, each with the price of the next exchange and the
// souls held of its kind; each button asks the server for one captain.

#include "toolkit/BasePanel.h"

#include <optional>

class JianXhangDuiHuanPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_duihuan";
    static void load() { s_open = nullptr; }
    static void open();
    static void Wind_Words(int res);
    static JianXhangDuiHuanPanel* instance() { return s_open; }
    void closePanel() override;
    // The price of the next exchange of a kind; nothing past the price table's last row.
    static std::optional<int> nextPrice(int kind);

private:
    JianXhangDuiHuanPanel();
    static JianXhangDuiHuanPanel* s_open;
};
