#pragma once
// The dismissal confirmation: previews the gold and souls a dismissal of the captains would bring
// (the server decides the real refund) and on confirmation sends it; the answer closes it.

#include "captains/JianZhangOptData.h"
#include "toolkit/SinglePanel.h"

#include <vector>

class JianZhangRetiredPanel : public SinglePanel<JianZhangRetiredPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_retired";
    static void open(const std::vector<JianZhangOptData::Ptr>& captains, int type);
    static void Close();
    const std::vector<JianZhangOptData::Ptr>& RetiredList() const { return m_list; }

private:
    friend SinglePanel;
    JianZhangRetiredPanel(const std::vector<JianZhangOptData::Ptr>& captains, int type);
    std::vector<JianZhangOptData::Ptr> m_list;
    int m_type;
};
