#pragma once
// The oil-field screen's two popups: the sweep dialog, whose box takes the last stage to sweep
// to, and the rules page.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>

class GuardSkipPanel : public SinglePanel<GuardSkipPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guard_skip";
    static constexpr int MAX_LENGTH = 3;

    static void open() { openOne(); }  // nothing while one is open
    engine::EditBox* box() const { return m_box.get(); }

private:
    friend SinglePanel;
    void closing() override;
    GuardSkipPanel();
    void onConfirm();

    std::shared_ptr<engine::EditBox> m_box;
};

class GuardoilfieldshowPanel : public SinglePanel<GuardoilfieldshowPanel> {
public:
    static constexpr const char* LAYOUT = "guard_oilfield_show";

    static void open() { openOne(); }  // nothing while one is open

private:
    friend SinglePanel;
    GuardoilfieldshowPanel();
};
