#pragma once
// Modal alerts, shown with the toolkit's alert frame, and the two ways of leaving the running
// client.
//
// An alert shows a title, the message and the buttons whose labels are given (a lone button is
// centred). A button closes the alert first and then runs its action, if any. Touches outside do
// not close it. While an alert is open a further alert shows nothing.

#include "engine/Node.h"

#include <functional>
#include <string>

namespace GlobalSystem {

using AlertAction = std::function<void()>;

// Names of the alert frame's widgets, for the screens and tests that look for them: the layout,
// its title and text, the two button groups, the button inside each group and its label.
inline constexpr const char* ALERT_NODE = "alert_frame";
inline constexpr const char* ALERT_TITLE = "txt_title";
inline constexpr const char* ALERT_TEXT = "txt_desc";
inline constexpr const char* ALERT_OK = "btn_ok";
inline constexpr const char* ALERT_OK_BUTTON = "btn_red";
inline constexpr const char* ALERT_CANCEL = "btn_cancel";
inline constexpr const char* ALERT_CANCEL_BUTTON = "btn_blue";
inline constexpr const char* ALERT_BUTTON_TEXT = "txt_name";

// The alert frame: an empty label means no such button. False when nothing was shown (an alert
// is open, or there is no layer for panels yet).
bool openAlert(const std::string& text, const std::string& okLabel, const std::string& cancelLabel,
               AlertAction onOk = {}, AlertAction onCancel = {});
// The open alert's layout, or null.
engine::Node* openAlertNode();
bool alertOpen();

// "alert_ok" with the action, "alert_cancel" without.
void alertNormal(const std::string& text, AlertAction onOk = {});
// "alert_ok" alone.
void alertOK(const std::string& text, AlertAction onOk = {});
// "alert_cancel" alone.
void alertCancel(const std::string& text);
// Releases the touch lock and hides the busy overlay, then "alert_conectFail" with
// "alert_restart" (restart) and "alert_content" (one more connection attempt).
void alertRestart();
// "alert_newVersion": "alert_download" opens the download page on Android and iOS (only closes
// elsewhere), "alert_quit" exits.
void alertDownLoad();
// "alert_update" with the size: "alert_download" always makes the Android call, "alert_quit" exits.
void alertUpdate(const std::string& size);

// The download page of a new client; empty until start-up sets it.
const std::string& downInstallURL();
void setDownInstallURL(const std::string& url);

// Drops every scene and all module state at the next frame and runs the client from its entry.
void restart();
// Ends the frame loop; the process then ends.
void exit();

// No download page (load time, client restart, tests); the alert frame's own load closes the
// alert.
void loadAlerts();

}  // namespace GlobalSystem
