#pragma once
// The leader menu of the guild screen: edit the declaration, edit the notice, dismiss the guild,
// set how players join. Each entry closes the menu and then runs the guild screen's action, so
// what it opens stands over the guild screen. A deputy may edit the texts only. The menu reads
// the model when it opens and is not redrawn.

#include "toolkit/BasePanel.h"

class GuildCtrlPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guild_ctrl";

    static void open();
    static GuildCtrlPanel* instance() { return s_open; }
    static void onCloseBtnClicked();

    void closePanel() override;
    ~GuildCtrlPanel() override;
    static void load();

private:
    GuildCtrlPanel();
    static GuildCtrlPanel* s_open;
};

// The join setting: approval needed (0) or players join at once (1). Confirming sends the chosen
// option; the model keeps it once the server accepted it.
class GuildCheckSettingPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guildCheckSetting";

    static void open();
    static GuildCheckSettingPanel* instance() { return s_open; }
    // DseSetVerifyOptions with res 0: stores the option and closes.
    static void setSuccess();
    void needCheck();
    void notCheck();
    void onConfirmBtnClicked();
    int option() const { return m_option; }

    void closePanel() override;
    ~GuildCheckSettingPanel() override;
    static void load();

private:
    GuildCheckSettingPanel();
    void showMarks();
    static GuildCheckSettingPanel* s_open;
    int m_option = 0;
};
