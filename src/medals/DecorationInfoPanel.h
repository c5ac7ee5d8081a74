#pragma once
// The decoration info card: one decoration (owned, worn, or only previewed as a reward) with
// upgrade and a second action given by the caller. View-only (reward previews): one centred
// button that closes it. A popup over the current screen; a touch outside closes it.

#include "medals/MedalTables.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <string>

class DecorationInfoPanel : public SinglePanel<DecorationInfoPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_info";

    static void open(const DecRecord& record, BasePanel* parent = nullptr, std::function<void()> cancel = {},
                     const std::string& cancelText = "", bool viewOnly = false);
    const DecRecord& record() const { return m_record; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationInfoPanel(const DecRecord& record, std::function<void()> cancel, const std::string& cancelText, bool viewOnly);

    DecRecord m_record;
    std::function<void()> m_cancel;
};
