#pragma once
// A message to the game masters: a title and a text, sent to the game's web service. The form
// closes as soon as it sends; the reply is not read.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>

class ContactGMPanel : public SinglePanel<ContactGMPanel> {
public:
    static constexpr const char* LAYOUT = "panel_contact_gm";
    static constexpr int kTitleChars = 20;
    static constexpr int kMessageChars = 100;

    static void create();
    static void SendToGM(const std::string& title, const std::string& message);

    engine::EditBox* titleBox() const { return m_title.get(); }
    engine::EditBox* messageBox() const { return m_message.get(); }

private:
    friend SinglePanel;
    ContactGMPanel();
    std::shared_ptr<engine::EditBox> makeBox(const char* holder, const char* label, int maxChars, const char* name);
    void onSend();

    std::shared_ptr<engine::EditBox> m_title, m_message;
};
