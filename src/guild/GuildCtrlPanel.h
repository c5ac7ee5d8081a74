#pragma once
// The leader menu of the guild screen: edit the declaration, edit the notice, dismiss the guild,
// set how players join. Each entry closes the menu and then runs the guild screen's action, so
// what it opens stands over the guild screen. A deputy may edit the texts only. The menu reads
// the model when it opens and is not redrawn.

#include "toolkit/SinglePanel.h"

class GuildCtrlPanel : public SinglePanel<GuildCtrlPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guild_ctrl";

    static void open();
    static void onCloseBtnClicked();

private:
    friend SinglePanel;
    GuildCtrlPanel();
};

// The join setting: approval needed (0) or players join at once (1). Confirming sends the chosen
// option; the model keeps it once the server accepted it.
class GuildCheckSettingPanel : public SinglePanel<GuildCheckSettingPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildCheckSetting";

    static void open();
    // DseSetVerifyOptions with res 0: stores the option and closes.
    static void setSuccess();
    void needCheck();
    void notCheck();
    void onConfirmBtnClicked();
    int option() const { return m_option; }

private:
    friend SinglePanel;
    GuildCheckSettingPanel();
    void showMarks();
    int m_option = 0;
};
