/*
 * Gives each test freshly loaded frame modules and a temporary resource folder searched ahead of
 * the fixture files. SetUp sets the search paths before loading the modules, and TearDown reloads
 * the modules before it resets the file system and deletes the folder.
 */
#include "support/FrameEnv.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/GameTimer.h"
#include "frame/LibraryManager.h"
#include "platform/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

void loadFrameModules() {
    GameTimer::load();
    Config_LocaleText::load();
    LibraryManager::load();
    EventManager::load();
}

void FrameEnv::SetUp() {
    TestEnv::SetUp();
    std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-frame-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    m_resDir = std::string(buf.data()) + "/";
    platform::FileSystem::setSearchPaths({m_resDir, std::string(VELMORA_FIXTURES_DIR) + "/frame/"});
    loadFrameModules();
}

void FrameEnv::TearDown() {
    loadFrameModules();
    platform::FileSystem::load();
    std::error_code ec;
    // The name is still empty if SetUp stopped at the failed mkdtemp, and then there is nothing to
    // remove.
    if (!m_resDir.empty()) std::filesystem::remove_all(m_resDir, ec);
    TestEnv::TearDown();
}

// Creates missing parent folders and replaces an earlier file of the same name.
void FrameEnv::writeRes(const std::string& relative, const std::string& text) {
    const std::filesystem::path p = std::filesystem::path(m_resDir) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace testsupport
