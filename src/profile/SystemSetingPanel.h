#pragma once
// The settings screen: the two sound switches, which the audio manager reads before every play,
// and the service buttons (account, invitation code, notice page, game masters, gift codes and,
// on four iOS channels, sharing). What each row offers is decided from the channel and the
// stored keys when the screen is built.

#include "toolkit/SinglePanel.h"

#include <string>

class SystemSetingPanel : public SinglePanel<SystemSetingPanel> {
public:
    static constexpr const char* LAYOUT = "panel_system";

    // Does nothing while it is open.
    static void create() { openOne(); }

    // The stored switches, on when never written; they hold whether or not the screen is open.
    static bool getEffectVolume();
    static bool getbgVolume();
    // Show the switch of that state and store it; only while the screen is open.
    static void setEffectVolume(bool on);
    static void setBgVolume(bool on);

    static void openNotice();
    static void openCDK();
    static void contactGM();

    // The account button's action on the current login channel, then the restart where the
    // channel's SDK does not restart the client itself.
    static void accountAction();

    static void load();

private:
    friend SinglePanel;
    SystemSetingPanel();
    void wireSwitch(const char* on, const char* off, bool music);
    void showSwitch(const char* on, const char* off, bool value);
    void initAccountButton();
    void initInvitationButton();
    void initChannelRows();
};
