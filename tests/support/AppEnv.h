#pragma once
// Fixture for the app as a whole: the base fixture, a fresh temporary writable folder, and the
// client launched from its entry (module list, run) with the installed resources. Start-up is
// replaced by startWithoutStartUp (a fixture that wants the real one clears the stand-in in
// beforeLaunch), so the game is entered with enterGame(): GAME_START comes at the first frame.

#include "support/TestEnv.h"

#include "engine/Node.h"

#include <string>
#include <vector>

namespace testsupport {

class AppEnv : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs before the launch (platform target, installed resources, direct-connection options).
    virtual void beforeLaunch() {}
    // Runs at the launch right after the module list, before the app runs: the host's scripted
    // answers, which the module list resets, for what the app asks the host while it starts.
    virtual void afterModules() {}
    // The start-up stand-in: logs "startup: skipped; GAME_START at the next frame" and does so.
    static void startWithoutStartUp();
    // One frame: GAME_START, start, MainScene.
    void enterGame() { frames(1); }

    const std::string& writableDir() const { return m_writable; }
    // A fresh temporary folder, removed at the end of the test; ends with '/'.
    std::string makeTempDir();
    static void writeFile(const std::string& path, const std::string& text);
    // The installed table texts with the text of one key replaced, written to the writable
    // folder, whose copy the client reads first (from beforeLaunch).
    void replaceConfigText(const std::string& key, const std::string& text) const;

    // A tap where the player sees the widget: the centre of what is drawn for it (TapCheck.h).
    static void tap(engine::Node* node);
    static engine::Node* alertLayer();
    static engine::Node* alert();
    // After a failed test, the newest lines of the client's log, for whoever reads the failure.
    void printLogTailOnFailure(size_t lines = 200) const;

private:
    static void launchModules();

    std::string m_writable;
    std::vector<std::string> m_temp;
};

}  // namespace testsupport
