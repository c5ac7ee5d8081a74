#pragma once
// The ship check popup: what an owned ship carries, the names of its kind's three skills and of
// the parts in its four part slots. Read-only; one at a time.

#include "ships/ShipOptData.h"
#include "toolkit/BasePanel.h"

class ExaminePanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_examine";

    // Nothing while one is open.
    static void open(ShipOptData::Ptr ship);
    static ExaminePanel* instance() { return s_open; }
    static void load();

    void closePanel() override;

private:
    explicit ExaminePanel(ShipOptData::Ptr ship);
    void initBtn();
    void initLabel();

    static ExaminePanel* s_open;
    ShipOptData::Ptr m_ship;
};
