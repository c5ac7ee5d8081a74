#pragma once
// The oil-field screen's two popups: the sweep dialog, whose box takes the last stage to sweep
// to, and the rules page.

#include "toolkit/BasePanel.h"

#include "engine/Widgets.h"

#include <memory>

class GuardSkipPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guard_skip";
    static constexpr int MAX_LENGTH = 3;

    static void load();
    static void open();  // nothing while one is open
    static GuardSkipPanel* instance() { return s_open; }
    engine::EditBox* box() const { return m_box.get(); }
    void closePanel() override;

private:
    GuardSkipPanel();
    void onConfirm();

    static GuardSkipPanel* s_open;
    std::shared_ptr<engine::EditBox> m_box;
};

class GuardoilfieldshowPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "guard_oilfield_show";

    static void load();
    static void open();  // nothing while one is open
    static GuardoilfieldshowPanel* instance() { return s_open; }
    void closePanel() override;

private:
    GuardoilfieldshowPanel();
    static GuardoilfieldshowPanel* s_open;
};
