#pragma once
// The decoration info card: one decoration (owned, worn, or only previewed as a reward) with
// upgrade and a second action given by the caller. View-only (reward previews): one centred
// button that closes it. A popup over the current screen; a touch outside closes it.

#include "medals/MedalTables.h"
#include "toolkit/BasePanel.h"

#include <functional>
#include <string>

class DecorationInfoPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_decoration_info";

    static void open(const DecRecord& record, BasePanel* parent = nullptr, std::function<void()> cancel = {},
                     const std::string& cancelText = "", bool viewOnly = false);
    static DecorationInfoPanel* instance() { return s_open; }
    static void load() { s_open = nullptr; }
    void closePanel() override;
    const DecRecord& record() const { return m_record; }

private:
    DecorationInfoPanel(const DecRecord& record, std::function<void()> cancel, const std::string& cancelText, bool viewOnly);

    static DecorationInfoPanel* s_open;
    DecRecord m_record;
    std::function<void()> m_cancel;
};
