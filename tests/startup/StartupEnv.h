#pragma once
// Fixture of the start-up tests: every module loaded, a fresh writable folder, a fake installed
// client (build file, "update.zip") in front of the repository's resources, and the stand-in
// web service and CDN on a free port of 127.0.0.1.

#include "support/TestEnv.h"

#include "../../tools/standin/web/WebService.h"

#include "engine/Director.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "game/Includes.h"
#include "toolkit/LoadingSystem.h"
#include "toolkit/LoadingUI.h"
#include "toolkit/LoadingStartPanel.h"
#include "frame/MainSystem.h"
#include "frame/ModelManager.h"
#include "toolkit/NoticePanel.h"
#include "toolkit/ResourceUpdate.h"
#include "frame/StartUp.h"
#include "toolkit/StartUpFlow.h"
#include "toolkit/Velmora.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace startuptest {

namespace fs = std::filesystem;

inline std::string makeTemp(const char* name) {
    std::string tmpl = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::string(buf.data()) + "/";
}

inline void writeFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The version file of the installed client, inside its "update.zip".
inline constexpr const char* kInstalledVersion = "verscript:1.0.0\nvernative:1.0.0\n";

class StartupEnv : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        platform::Platform::load();
        Velmora::shutdown();
        m_writable = makeTemp("velmora-startup-w");
        m_installed = makeTemp("velmora-startup-i");
        platform::FileSystem::setWritablePath(m_writable);
        includes();
        loadOwnModules();
        platform::FileSystem::setInstalledResPath(m_installed);
        platform::FileSystem::setSearchPaths({m_writable + "res/", m_installed, std::string(VELMORA_RES_DIR) + "/"});
        Config_LocaleText::init();
        ASSERT_GT(web.start(0), 0);
        writeFile(m_installed + "update.zip", standin::makeZip({{"version.txt", kInstalledVersion}}));
        writeBuild(true);
        EventManager::addEventListener(EventDefines::GAME_START, this, [this] { ++gameStarts; });
    }

    void TearDown() override {
        web.stop();
        Velmora::shutdown();
        engine::Director::instance().reset();
        includes();
        loadOwnModules();
        Velmora::shutdown();
        platform::Platform::load();
        platform::FileSystem::load();
        std::error_code ec;
        fs::remove_all(m_writable, ec);
        fs::remove_all(m_installed, ec);
        TestEnv::TearDown();
    }

    static void loadOwnModules() {
        StartUp::reset();
        ResourceUpdate::load();
        ModelManager::load();
        NoticePanel::load();
        LoadingUI::load();
        LoadingSystem::load();
        LoadingStartPanel::load();
    }

    void writeBuild(bool desktopUpdate, int channel = 1, const std::string& web_ = "") {
        writeFile(m_installed + "normal/platform.json",
                  "{\"web\": \"" + (web_.empty() ? web.base() : web_) + "\", \"channel\": " + std::to_string(channel) +
                      ", \"downloadUrl\": \"" + web.cdnBase(1) + "\", \"active\": 3, \"desktopUpdate\": " +
                      (desktopUpdate ? "true" : "false") + "}");
    }

    // Frames with a little wall time each, so that transfers can end, until done or the bound.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }

    bool noticeOpen() const { return NoticePanel::instance() != nullptr; }
    // Start-up up to the open notice.
    bool startToNotice() {
        StartUp::load();
        return runUntil([&] { return noticeOpen() || !StartUp::status().empty(); }) && noticeOpen();
    }
    // Closes the notice as the player does and runs the update until it has ended.
    bool closeNoticeAndUpdate() {
        NoticePanel::instance()->onCloseBtnClicked();
        return runUntil([] { return !ResourceUpdate::ticking() || Velmora::restartPending(); }, 6000);
    }

    std::string wres(const std::string& rel) const { return m_writable + "res/" + rel; }

    // Each report goes out on its own, so the service may see two of one frame in either order:
    // the order they were made in is that of the addresses the client logs as it sends them.
    static std::vector<std::string> sentSteps() {
        std::vector<std::string> out;
        for (const std::string& line : platform::Log::captured()) {
            const auto at = line.find("/loss?");
            const auto step = line.find("&step=", at == std::string::npos ? line.size() : at);
            if (step != std::string::npos) out.push_back(line.substr(step + 6));
        }
        return out;
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    standin::WebService web;
    std::string m_writable, m_installed;
    int gameStarts = 0;
};

}  // namespace startuptest
