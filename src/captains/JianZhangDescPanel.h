#pragma once
// The short captain help, opened from the captain card and the promotion screen.

#include "toolkit/SinglePanel.h"

#include <string>
#include <utility>
#include <vector>

class JianZhangDescPanel : public SinglePanel<JianZhangDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_desc";
    static void open() { openOne(); }

    // Fills a help page: its title, and one white block per text key at its fixed offset.
    static void fill(BasePanel& page, const std::string& title, float startY,
                     const std::vector<std::pair<std::string, float>>& texts);

private:
    friend SinglePanel;
    JianZhangDescPanel();
};
