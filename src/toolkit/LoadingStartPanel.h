#pragma once
// A three-second text splash that leads to the notice.

#include "engine/Scheduler.h"
#include "toolkit/BasePanel.h"

class LoadingStartPanel : public BasePanel {
public:
    // Opens the splash; does nothing while one is open.
    static void open();
    static LoadingStartPanel* instance() { return s_open; }

    // Closes the splash and opens the notice.
    void Close();
    void closePanel() override;

    static void load();

    static constexpr double SHOW_SECONDS = 3.0;

private:
    LoadingStartPanel();

    static LoadingStartPanel* s_open;
    engine::Scheduler::Handle m_handle = 0;
};
