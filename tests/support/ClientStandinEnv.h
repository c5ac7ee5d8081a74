#pragma once
// The whole client against the in-process stand-in game server: launched from its module list
// and run (AppEnv), connected as a finished login connects it (GameLogin), and entered into the
// harbour from the server's own player record. Only test programs linked to the stand-in use it.

#include "Scenario.h"
#include "Server.h"
#include "support/AppEnv.h"
#include "support/StandinEnv.h"

#include "engine/Director.h"
#include "frame/IODefines.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginSystem.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

class ClientStandinEnv : public AppEnv {
protected:
    static constexpr const char* kSampleScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

    // The stand-in's scenario as JSON text; empty: the sample scenario that the desktop run
    // serves.
    virtual std::string scenario() const { return {}; }

    void SetUp() override {
        AppEnv::SetUp();
        std::string error;
        const std::string text = scenario();
        auto parsed =
            text.empty() ? standin::loadScenario(kSampleScenario, &error) : standin::parseScenario(text, &error);
        ASSERT_TRUE(parsed.has_value()) << error;
        m_server = std::make_unique<standin::Server>(std::move(*parsed));
        standin::registerAllReplies(*m_server);
        ASSERT_TRUE(m_server->listen(0));
        // The login is skipped (no web service): a device that asks for no default server.
        LoginSystem::setFirstStart(false);
        enterGame();
        IODefines::Values& io = IODefines::values();
        io.server_ip = "127.0.0.1";
        io.server_port = m_server->port();
        io.uid = m_server->uid();
        io.secret = m_server->secret();
        GameLogin();
        ASSERT_TRUE(playUntil([] { return BaseUI::current() != nullptr && BaseScene::shown() != nullptr; }))
            << "the harbour never showed";
    }
    void TearDown() override {
        printLogTailOnFailure(200);
        AppEnv::TearDown();
        platform::Http::reset();
        m_server.reset();
    }

    // Frames with the stand-in answering between them, until the condition holds or 20 s pass; a
    // frame count bounds the client's clock too (testsupport::stepUntil).
    bool playUntil(const std::function<bool()>& cond, int maxFrames = -1) {
        return testsupport::playUntil(*m_server, cond, maxFrames, 20);
    }
    // Frames with the stand-in answering.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            m_server->poll(0);
        }
    }
    // Requests of that type the client has sent so far.
    static int sent(const std::string& type) { return platform::Log::count("message sent..." + type); }

    standin::Server& server() { return *m_server; }

private:
    std::unique_ptr<standin::Server> m_server;
};

}  // namespace testsupport
