#pragma once
// The QQ and WeChat sign-in of the Tencent build. The SDK's answer (open id "|" token) is kept
// for the run; the login button then reads it with getLoginData.

#include "toolkit/SinglePanel.h"

#include <optional>
#include <string>

class LoginForQQPanel : public SinglePanel<LoginForQQPanel> {
public:
    static void open();

    // The kept answer of the last successful sign-in, "" before the first.
    static std::string getLoginData();
    static void onCloseBtnClicked();
    static void Close();

    // The SDK's answers (the host calls them through the callbacks handed over).
    static void onQQAnswer(const std::string& answer);
    static void onWXAnswer(const std::string& answer);

    // Module state back to the start of a run.
    static void load();

    static constexpr double SDK_TIMEOUT = 7.0;

private:
    friend SinglePanel;
    LoginForQQPanel();
    void initBtn();
    static void press(bool weixin);

};
