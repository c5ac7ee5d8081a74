#pragma once
// A message to the game masters: a title and a text, sent to the game's web service. The form
// closes as soon as it sends; the reply is not read.

#include "toolkit/BasePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>

class ContactGMPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_contact_gm";
    static constexpr int kTitleChars = 20;
    static constexpr int kMessageChars = 100;

    static void create();
    static ContactGMPanel* instance() { return s_open; }
    static void close();
    static void SendToGM(const std::string& title, const std::string& message);

    engine::EditBox* titleBox() const { return m_title.get(); }
    engine::EditBox* messageBox() const { return m_message.get(); }
    void closePanel() override;
    ~ContactGMPanel() override;
    static void load();

private:
    ContactGMPanel();
    std::shared_ptr<engine::EditBox> makeBox(const char* holder, const char* label, int maxChars, const char* name);
    void onSend();

    static ContactGMPanel* s_open;
    std::shared_ptr<engine::EditBox> m_title, m_message;
};
