#pragma once
// The research filter: four grades, A to D, each with a check box. Confirm makes the ticked grades
// the shipyard's filter and selects by them (when any is ticked); cancel or a touch outside
// changes nothing.

#include "toolkit/BasePanel.h"

class QualityPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_quality_resolve";
    static void open();
    static QualityPanel* instance() { return s_open; }
    static void load();
    void closePanel() override;

private:
    QualityPanel();
    void onConfirm();
    static QualityPanel* s_open;
};
