#pragma once
// The client's one generic alert: a small stacked panel ("alert_frame") with a title, a text and
// one or two buttons; a button closes the alert and then runs its own callback. A tap outside
// does nothing. One alert at a time: a further open while one is open is dropped.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <functional>
#include <optional>
#include <string>

class AlertFrame : public SinglePanel<AlertFrame> {
public:
    using Action = std::function<void()>;

    struct Options {
        std::string text;
        std::string okText;      // empty: no OK button
        std::string cancelText;  // empty: no cancel button
        Action onOk, onCancel;
        std::string title;       // empty: the text of "alert_title"
        int panelType = 0;       // PANELTYPE_LVL_3 keeps the panel below visible
        std::optional<std::string> editPlaceholder;  // given: an edit box over the text
        int editMaxLength = 0;
    };

    // The opened alert, or null when one is already open.
    static AlertFrame* open(Options options);
    static AlertFrame* open(const std::string& text, const std::string& okText = "", const std::string& cancelText = "",
                            Action onOk = {}, Action onCancel = {}, const std::string& title = "", int panelType = 0);
    // The content last entered in the edit box; none before any edit.
    static const std::optional<std::string>& getEditContent();

    engine::EditBox* editBox() const { return m_edit.get(); }

    // No alert open, no edited content (load time, restart, tests).
    static void load();

private:
    friend SinglePanel;
    explicit AlertFrame(Options options);
    void press(bool ok);
    void buildEditBox();

    Options m_opt;
    std::shared_ptr<engine::EditBox> m_edit;
};
