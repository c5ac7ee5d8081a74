// The login screen drawn in a real window under the private X server: the frame saved as PNG
// shows the server line, the login button and the comment lines where the node tree has them.

#include "SdlEnv.h"
#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/LoginScene.h"
#include "login/LoginSystem.h"
#include "login/LoginUI.h"
#include "platform/FileSystem.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Boots the login part of the client in a real window and checks the pixels of a saved frame
// against the node tree. SetUp loads the client's static modules in sequence and starts the main
// scene; the test stores a server, builds the login scene, runs a few frames and takes one
// picture. Node boxes then serve as coordinates into that picture. The modules and globals are
// shared by the whole process, so TearDown puts them back for the next test.
class LoginScreenshotTest : public sdltest::SdlEnv {
protected:
    void SetUp() override {
        SdlEnv::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked again here before anything is loaded.
        if (IsSkipped() || HasFatalFailure()) return;
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        EventManager::load();
        Config_LocaleText::load();
        LayoutLoader::load();
        FileManager::load();
        GlobalSystem::loadToasts();
        BasePanel::load();
        SceneSystem::load();
        LoadingFrame::load();
        Config_LocaleText::init();
        platform::KeyValueStore::open(dir());
        platform::HostBridge::reset();
        m_channel = StartUp::globals().LOGIN_CHANNEL;
        // This global outlives the test; the value saved above goes back in TearDown.
        StartUp::globals().LOGIN_CHANNEL = 0;
        LoginSystem::load();
        LoginSystem::setFirstStart(false);
        LoginScene::load();

        testsupport::runMainScene();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            BasePanel::CloseAllPanel();
            BasePanel::flushClosed();
            SceneSystem::clearScene();
            StartUp::globals().LOGIN_CHANNEL = m_channel;
            SceneSystem::load();
            LoadingFrame::load();
            BasePanel::load();
            platform::Http::reset();
            platform::HostBridge::reset();
            platform::KeyValueStore::load();
            platform::FileSystem::load();
        }
        // Runs after a skipped test too, and last, once panels and scene are gone.
        SdlEnv::TearDown();
    }

    // Pixels inside the world box of a node that differ from the window's clear colour.
    static int inked(const sdltest::Picture& p, engine::Node* node) {
        const engine::Rect box = node->cascadeBoundingBox();
        int n = 0;
        // Samples a 19 by 7 grid, leaving out the box's edges: a 200 by 40 box is read every 10
        // units across and 5 up, 133 points at most.
        for (int i = 1; i < 20; ++i)
            for (int j = 1; j < 8; ++j) {
                const sdltest::Rgb c = p.at({box.origin.x + box.size.width * static_cast<float>(i) / 20,
                                             box.origin.y + box.size.height * static_cast<float>(j) / 8});
                // One channel above 24 is enough, so coloured ink counts as well as white.
                if (c.r > 24 || c.g > 24 || c.b > 24) ++n;
            }
        return n;
    }

    int m_channel = 0;
};

TEST_F(LoginScreenshotTest, ScreenshotShowsTheLoginWidgets) {
    // Stored before the scene is built, so that the server line has a name to draw.
    LoginSystem::set(LoginSystem::REGION, "7");
    LoginSystem::set(LoginSystem::REGIONNAME, "Harbour");
    SceneSystem::initLoginScene();
    frames(3);
    engine::Node* hud = LoginUI::tree();
    ASSERT_NE(hud, nullptr);
    const sdltest::Picture p = shot();
    ASSERT_GT(p.width(), 0);
    if (const char* keep = std::getenv("VELMORA_LOGIN_SHOT")) {
        std::error_code ec;
        // The error code keeps a failed copy from throwing; the test goes on without the kept
        // picture.
        std::filesystem::copy_file(dir() + "/frame.png", keep, std::filesystem::copy_options::overwrite_existing, ec);
    }

    engine::Node* line = toolkit::findWidget(hud, "btn_choose_server");
    engine::Node* login = toolkit::findWidget(hud, "btn_red");
    for (engine::Node* n : {toolkit::findWidget(line, "txt_serve"), toolkit::findWidget(login, "btn_red"),
                            toolkit::findWidget(login, "txt_name"), toolkit::findWidget(hud, "txt_comment_1")}) {
        ASSERT_NE(n, nullptr);
        EXPECT_GT(inked(p, n), 0) << n->name();
    }
    // The hidden register button leaves its place empty.
    engine::Node* reg = toolkit::findWidget(hud, "btn_register");
    // Shown only to measure its box; the picture is already taken, so its pixels cannot change.
    reg->setVisible(true);
    const engine::Rect box = reg->cascadeBoundingBox();
    reg->setVisible(false);
    const sdltest::Rgb c = p.at({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    // The button's centre must match a point 40 units outside its box, at the same x.
    EXPECT_TRUE(sdltest::near(c, p.at({box.origin.x + box.size.width / 2, box.origin.y - 40}))) << c;
}

}  // namespace
