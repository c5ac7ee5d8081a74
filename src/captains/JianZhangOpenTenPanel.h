#pragma once
// The result of recruiting ten captains: ten cards, each with its pieces note, and buttons to close
// and to recruit one or ten senior captains again.

#include "toolkit/BasePanel.h"

#include <vector>

class JianZhangOpenTenPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_Open_ten";
    static void load() { s_open = nullptr; }
    // Cells past the ids, and those of ids the tables do not know, stay hidden.
    static void open(const std::vector<int>& captainIds, const std::vector<bool>& owned);
    static JianZhangOpenTenPanel* instance() { return s_open; }
    void closePanel() override;

private:
    JianZhangOpenTenPanel(const std::vector<int>& captainIds, const std::vector<bool>& owned);
    static JianZhangOpenTenPanel* s_open;
};
