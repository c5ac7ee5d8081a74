#pragma once
// The result of recruiting ten captains: ten cards, each with its pieces note, and buttons to close
// and to recruit one or ten senior captains again.

#include "toolkit/SinglePanel.h"

#include <vector>

class JianZhangOpenTenPanel : public SinglePanel<JianZhangOpenTenPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_Open_ten";
    // Cells past the ids, and those of ids the tables do not know, stay hidden.
    static void open(const std::vector<int>& captainIds, const std::vector<bool>& owned) { openOne(captainIds, owned); }

private:
    friend SinglePanel;
    JianZhangOpenTenPanel(const std::vector<int>& captainIds, const std::vector<bool>& owned);
};
