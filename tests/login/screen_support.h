#pragma once
// Fixture of the login and new-role screens: the screen harness, a device store of its own in a
// fresh folder, the host bridge and HTTP client reset, the build's channel chosen by the test,
// and the login controller and screens loaded afresh.

#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/StartUp.h"
#include "game/CoreLinks.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/ChooseSystem.h"
#include "login/LoginScene.h"
#include "login/LoginSystem.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace logintest {

class LoginScreenTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        platform::KeyValueStore::open(writableDir());
        platform::HostBridge::reset();
        platform::Http::reset();
        m_channel = StartUp::globals().LOGIN_CHANNEL;
        StartUp::globals().LOGIN_CHANNEL = 0;
        LoginSystem::load();
        LoginScene::load();
        connectCore();  // the scene manager's login start, as the game layer connects it
        ChooseCampPanel::load();
        ChoosePersonPanel::load();
    }
    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        SceneSystem::clearScene();
        LoginScene::load();
        ChooseCampPanel::load();
        ChoosePersonPanel::load();
        StartUp::globals().LOGIN_CHANNEL = m_channel;
        platform::Http::reset();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        ScreenEnv::TearDown();
    }

    static void store(std::string_view key, std::string_view value) { LoginSystem::set(key, value); }
    static std::string stored(std::string_view key) { return LoginSystem::get(key); }

    static std::string labelText(engine::Node* parent, std::string_view name) {
        auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(parent, name));
        return l ? l->string() : std::string("<none>");
    }
    static bool busy() { return LoadingFrame::overlay() != nullptr; }
    // Calls the host made to a method, of any class.
    static int hostCalls(std::string_view method) {
        int n = 0;
        for (const auto& c : platform::HostBridge::calls())
            if (c.method == method) ++n;
        return n;
    }
    // Types into a box and ends editing, as the player does.
    static void type(engine::EditBox* box, const std::string& text) {
        ASSERT_NE(box, nullptr);
        box->enterText(text);
    }

    int m_channel = 0;
};

}  // namespace logintest
