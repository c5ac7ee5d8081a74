#pragma once
// The general text input popup: a title, a text area the player edits through an edit box, and
// OK and cancel. An entry is accepted only when it passes the character filter (unless the
// opener turns it off) and the forbidden-word filter; the text area shows the accepted text, or
// the initial text until one is accepted. One popup at a time.
//
// The guild screen's declaration and notice will open it too; the letter dialog relabels its OK
// button and replaces its action.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class GuildAlertInput : public SinglePanel<GuildAlertInput> {
public:
    static constexpr const char* LAYOUT = "panel_guildInput";
    using Action = std::function<void()>;

    // The opened popup, or null while one is open. The initial text given (empty included), the
    // popup has an edit box of at most maxLength characters.
    static GuildAlertInput* open(Action onConfirm, const std::string& title, std::optional<std::string> initialText,
                                 int maxLength, bool characterFilter = true);
    // The accepted text of the open popup; none when nothing was accepted since it opened.
    static std::optional<std::string> getEditContent();

    // The filter verdict on an entry: Accepted, a forbidden word, or a refused character.
    enum class Verdict { Accepted, ForbiddenWord, RefusedCharacter };
    static Verdict EditBoxPersonNameCheck(const std::string& text, bool characterFilter);

    // The OK and cancel groups ("txt_name" with "btn_red" / "btn_blue") and the edit box.
    engine::Node* confirm() const { return m_confirm; }
    engine::Node* cancel() const { return m_cancel; }
    engine::EditBox* txt_comment() const { return m_edit.get(); }

private:
    friend SinglePanel;
    void closing() override;
    GuildAlertInput(Action onConfirm, const std::string& title, std::optional<std::string> initialText, int maxLength,
                    bool characterFilter);
    void onEdit(engine::EditBox::Event e);
    void showText();

    Action m_onConfirm;
    std::optional<std::string> m_initial;
    std::optional<std::string> m_accepted;
    bool m_filter = true;
    engine::Node* m_confirm = nullptr;
    engine::Node* m_cancel = nullptr;
    std::shared_ptr<engine::EditBox> m_edit;
};
