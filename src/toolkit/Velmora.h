#pragma once
// The app: the host's entry (launch), the app class with run and the GAME_START handler start,
// the global callbacks the host shell and the channel SDKs call, the restart of the whole
// client and the main loop of the process.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

// The app's calls up into the features, each made at its fixed place in run and the back key.
// The app frame cannot see the features: the game layer fills these once per run, after the
// module list (connectCore). An empty one is skipped.
struct AppHooks {
    // run, steps 5 and 7 (step 6 is the start-up module).
    std::function<void()> registerActivities;  // YYActivitySystem.init: the time-limited events
    std::function<void()> scheduleReminders;   // AlarmSystem.Send_12_1230_18
    // The back key.
    std::function<int()> playerLevel;  // PlayerOptData.getLevel; 0 without a player
    // The exit request of a channel adapter (KS, Sogou, Youku, PPS; the 360 one after its alert).
    std::function<void(int channel)> channelExit;
    std::function<void()> openExitPanel;  // ExitGamePanel.new
};

class Velmora {
public:
    // Sets the module-level reference that start uses to enter a scene.
    Velmora();
    ~Velmora();
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    static Velmora* instance();

    // Package root under which scenes are found by name.
    static constexpr std::string_view packageRoot = "app";

    // Frame interval, search paths, locale texts, the GAME_START listener, the time-limited
    // events, the start-up module, the daily reminders.
    void run();
    // Enters the scene of that name in place of the running one; only "MainScene" exists.
    bool enterScene(std::string_view name);

    // --- the process around the app -------------------------------------------------------------
    // The host's entry script: the display set-up (screen rule), the module list, a new app
    // object and its run. The program hands the module list in (it lives above the features,
    // which the app frame does not see); a restart runs the same list again.
    using ModuleList = void (*)();
    static void launch(ModuleList modules);
    // Options of the process that outlive a restart: the direct-connection arguments of the
    // command line (read again, with the settings file and the environment, at every launch).
    static void setDirectArgs(std::vector<std::string> args);
    // What run calls at step 6 in place of the start-up module (StartUp::load), for runs that
    // must not reach the web service (tests of the app entry); empty (the default): the start-up
    // module. Outlives restarts.
    static void setStartUpStandIn(std::function<void()> standIn);
    // Runs frames until exit (frames < 0) or for that many frames; a restart asked for within a
    // frame happens at the start of the next one. Returns the frames run.
    static long loop(long frames);

    // The app module's own state: host callbacks registered, direct-connection presets filled
    // in. The module list loads it ahead of every module.
    static void loadAppModule();

    // A restart is made at the start of the next frame, so that no module's code is on the
    // stack when its state is dropped. Asking again before it happens changes nothing.
    static void requestRestart();
    static bool restartPending();
    // Ends the frame loop; main then ends the process with 0.
    static void requestExit();
    static bool exitRequested();
    // Before the process exits, after the last frame: the current scene and HUD are cleared in
    // order (they give back what they loaded while all they use still exists), then the panels,
    // everything the engine holds and the app object go. Static destruction then finds no screen.
    static void endProcess();
    // Drops the app object and the exit request (tests).
    static void shutdown();
};

AppHooks& appHooks();

// The GAME_START listener: static data tables, MainScene, then the direct connection or the
// login scene. The event's argument is ignored.
void start();
// The device's back key: onGameExit once the main scene takes keys; true when it ran.
bool backKey();
// The back key (Android).
void onGameExit();
// Completion callbacks of two channel SDKs' exit dialogs: both quit the app.
void UCExitGame(const std::string& result);
void ANDGAMEExitGame(const std::string& result);
// The host shell: the app is back in the foreground.
void gameOnResume();
