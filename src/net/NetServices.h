#pragma once
// What the game connection calls in modules built on top of it: the busy overlay of the screen
// toolkit and the restart and OK alerts of the app frame, which install their own entries when
// they load; and the player's server clock, which the game layer connects once per run, after
// the module list (connectCore). An entry not installed does nothing (a query answers its
// default), so the connection runs, and is tested, on its own.

#include <cstdint>
#include <functional>
#include <string>

namespace NetServices {

struct Services {
    // Busy overlay.
    std::function<void(int mode)> loadingSetMode;  // time-out mode: 1 (10 ticks, toast), 2 (3 ticks)
    std::function<void()> loadingShow;
    std::function<void()> loadingHide;
    std::function<void()> loadingNoImgHide;

    // The alert "alert_conectFail" with "alert_restart" (restart) and "alert_content" (one
    // more attempt: resetAskTryConnect).
    std::function<void()> alertRestart;
    // An alert with only an OK button showing the text; onOk runs when it is pressed.
    std::function<void(const std::string& text, std::function<void()> onOk)> alertOK;
    // Restarts the whole client.
    std::function<void()> restart;
};

// The player's server clock and record (PlayerOptData).
struct PlayerClock {
    std::function<void(int zoneHours)> setTimeZone;
    std::function<void(std::int64_t seconds)> setServerTime;
    std::function<std::int64_t()> getServerTime;  // the display clock
    std::function<int()> getTimeZone;
    std::function<int()> getDataDay;  // dataday of the last player record, 0 before the first
};

// Every service entry empty (load time, client restart, tests); the player clock stays.
void load();
Services& services();
PlayerClock& playerClock();

// Calls that do nothing while their entry is missing.
void LoadingFrame_SetCallback_falg(int mode);
void LoadingFrame_Show();
void LoadingFrame_Hide();
void LoadingFrame_NoImg_Hide();
void alertRestart();
void alertOK(const std::string& text, std::function<void()> onOk);
void restart();

}  // namespace NetServices
