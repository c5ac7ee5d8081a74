#pragma once
// The dismissal confirmation: previews the gold and souls a dismissal of the captains would bring
// (the server decides the real refund) and on confirmation sends it; the answer closes it.

#include "captains/JianZhangOptData.h"
#include "toolkit/BasePanel.h"

#include <vector>

class JianZhangRetiredPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_retired";
    static void load() { s_open = nullptr; }
    static void open(const std::vector<JianZhangOptData::Ptr>& captains, int type);
    static void Close();
    static JianZhangRetiredPanel* instance() { return s_open; }
    void closePanel() override;
    const std::vector<JianZhangOptData::Ptr>& RetiredList() const { return m_list; }

private:
    JianZhangRetiredPanel(const std::vector<JianZhangOptData::Ptr>& captains, int type);
    static JianZhangRetiredPanel* s_open;
    std::vector<JianZhangOptData::Ptr> m_list;
    int m_type;
};
