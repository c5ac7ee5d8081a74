#pragma once
// A three-second text splash that leads to the notice.

#include "engine/Scheduler.h"
#include "toolkit/SinglePanel.h"

class LoadingStartPanel : public SinglePanel<LoadingStartPanel> {
public:
    // Opens the splash; does nothing while one is open.
    static void open() { openOne(); }

    // Closes the splash and opens the notice.
    void Close();

    static constexpr double SHOW_SECONDS = 3.0;

private:
    friend SinglePanel;
    LoadingStartPanel();
    void closing() override;

    engine::Scheduler::Handle m_handle = 0;
};
