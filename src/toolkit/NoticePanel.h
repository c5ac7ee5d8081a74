#pragma once
// The notice: the web service's page of the build's channel, shown in the host's web view over
// the start-up screen (phones) or as the bare panel (desktops). Closing it after start-up starts
// the resource update; opened from the settings screen it only closes.

#include "toolkit/SinglePanel.h"

#include <string>

class NoticePanel : public SinglePanel<NoticePanel> {
public:
    // Opens the notice; does nothing while one is open.
    static void open(bool fromStartUp = false) { openOne(fromStartUp); }

    // "http://" + SERVER_ADDRESS + "notice_" + LOGIN_CHANNEL + ".html".
    static std::string pageAddress();

    void onCloseBtnClicked();
    void onTap() {}

private:
    friend SinglePanel;
    explicit NoticePanel(bool fromStartUp);
    void initPanel();

    bool m_fromStartUp = false;
};
