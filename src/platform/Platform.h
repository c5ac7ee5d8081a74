#pragma once
// What the client runs on: the target ("linux", "windows", "mac", "android", "ios"), the device
// name and a stable device id. Tests set the target to drive the phone branches on the desktop.

#include <string>
#include <string_view>

namespace platform::Platform {

// Initial state: the target the program was built for, the machine's own name and id.
void load();
inline void reset() { load(); }

std::string target();
// One of the five target names; anything else is refused with a log line and changes nothing.
bool setTarget(std::string_view name);

bool isAndroid();
bool isIos();
// Linux, Windows and macOS: the client treats them alike.
bool isDesktop();

// The machine's host name on the desktop, "unknown" when it has none.
std::string deviceName();
void setDeviceName(const std::string& name);

// 32 lower-case hex digits, the same on every run of this machine (a digest of the machine id,
// never the raw id).
std::string deviceId();
void setDeviceId(const std::string& id);

// Whether an internet connection is available (always true on the desktop unless a test says no).
bool internetAvailable();
void setInternetAvailable(bool on);

}  // namespace platform::Platform
