#pragma once
// The captain promotion: the captain's rank now and next, the bonus the next rank brings, its
// values now and what the next rank adds, the gold and the pieces it costs. Checked here first: a
// next rank, the pieces, the gold. A captain the list does not hold yet shows its row at rank 1
// and level 1 with the button off.

#include "captains/JianZhangOptData.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>

namespace engine {
class ProgressBar;
}

class JianZhangJinShengPanel : public SinglePanel<JianZhangJinShengPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_jinsheng";
    static void open(int captainId);
    static void Wind_Words(int res);
    void ResetData();
    void update();
    void texiao();

private:
    friend SinglePanel;
    explicit JianZhangJinShengPanel(int captainId);
    void press();

    int m_id;
    JianZhangOptData::Ptr m_record;
    const CaptainRow* m_row = nullptr;
    std::shared_ptr<engine::ProgressBar> m_bar;
};
