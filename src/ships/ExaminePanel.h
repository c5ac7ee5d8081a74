#pragma once
// The ship check popup: what an owned ship carries, the names of its kind's three skills and of
// the parts in its four part slots. Read-only; one at a time.

#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

class ExaminePanel : public SinglePanel<ExaminePanel> {
public:
    static constexpr const char* LAYOUT = "panel_examine";

    // Nothing while one is open.
    static void open(ShipOptData::Ptr ship);

private:
    friend SinglePanel;
    explicit ExaminePanel(ShipOptData::Ptr ship);
    void initBtn();
    void initLabel();

    ShipOptData::Ptr m_ship;
};
