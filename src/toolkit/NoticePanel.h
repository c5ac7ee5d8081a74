#pragma once
// The notice: the web service's page of the build's channel, shown in the host's web view over
// the start-up screen (phones) or as the bare panel (desktops). Closing it after start-up starts
// the resource update; opened from the settings screen it only closes.

#include "toolkit/BasePanel.h"

#include <string>

class NoticePanel : public BasePanel {
public:
    // Opens the notice; does nothing while one is open.
    static void open(bool fromStartUp = false);
    static void close();
    static NoticePanel* instance() { return s_open; }

    // "http://" + SERVER_ADDRESS + "notice_" + LOGIN_CHANNEL + ".html".
    static std::string pageAddress();

    void closePanel() override;
    void onCloseBtnClicked();
    void onTap() {}

    static void load();

private:
    explicit NoticePanel(bool fromStartUp);
    void initPanel();

    static NoticePanel* s_open;
    bool m_fromStartUp = false;
};
