#pragma once
// Fixture of the account screens: the screen harness, the account screens loaded afresh, the
// real login controller with a device store of its own, and the stand-in web service on a free
// loopback port. A test scripts the service's answer to a path before the request goes out, lets
// the answers arrive, and reads what the service received.

#include "WebService.h"

#include "support/ScreenEnv.h"

#include "engine/Widgets.h"
#include "frame/EventManager.h"
#include "frame/StartUp.h"
#include "login/AccountForm.h"
#include "login/BindEmailPanel.h"
#include "login/LoginSystem.h"
#include "login/PasswordChangePanel.h"
#include "login/PasswordFindBackpanel.h"
#include "login/RegistBindEmailPanel.h"
#include "login/UserCenterPanel.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "toolkit/BasePanel.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace formstest {

class FormsTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        platform::KeyValueStore::open(writableDir());
        platform::Http::reset();
        m_globals = StartUp::globals();
        StartUp::globals().LOGIN_CHANNEL = StartUp::OLNA_SERVER;
        LoginSystem::load();
        UserCenterPanel::load();
        PasswordChangePanel::load();
        PasswordFindBackpanel::load();
        BindEmailPanel::load();
        BindEmailPanelInfo::load();
        RegistBindEmailPanel::load();
        web.login().useMemory();
        ASSERT_GT(web.start(0), 0);
        StartUp::globals().SERVER_ADDRESS = web.base();
    }

    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        web.stop();
        platform::Http::reset();
        StartUp::globals() = m_globals;
        platform::KeyValueStore::load();
        ScreenEnv::TearDown();
    }

    void namedAccount() {
        LoginSystem::set(LoginSystem::OPENID, "oid-42");
        LoginSystem::set(LoginSystem::ACCOUNT, "captain7");
    }
    void guestAccount() {
        LoginSystem::set(LoginSystem::OPENID, "guest-9");
        LoginSystem::set(LoginSystem::OPENID_VISITOR, "guest-9");
    }
    static std::string stored(std::string_view key) { return LoginSystem::get(key); }

    // The service's answer to every later request to the path ("/mail/bind"), until changed.
    void answers(const std::string& path, const std::string& body) { web.login().forceBody(path, body); }
    // Later requests find nothing listening: the transport fails with "could not connect" (7).
    static void unreachable() { StartUp::globals().SERVER_ADDRESS = "127.0.0.1:1/"; }
    void reachable() { StartUp::globals().SERVER_ADDRESS = web.base(); }
    // Frames pass, with the wall clock for the loopback transfer, until every request has its
    // answer; then one more frame.
    bool settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (platform::Http::pending() > 0 && std::chrono::steady_clock::now() < end) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frames(1);
        return platform::Http::pending() == 0;
    }

    // What the service received at a path, oldest first, and at every path.
    std::vector<standin::RecordedRequest> sent(std::string_view path) const { return web.requests(path); }
    std::size_t sentCount() const { return web.requests().size(); }
    // A member of the last request to a path; a password member as the player typed it.
    std::string lastParam(std::string_view path, std::string_view key) const {
        const auto list = web.requests(path);
        return list.empty() ? "<none>" : list.back().param(key).value_or("<none>");
    }
    std::string lastPassword(std::string_view path, std::string_view key) const {
        return LoginSystem::Decryption(lastParam(path, key));
    }

    // The edit box of a field group of the top panel.
    static engine::EditBox* field(std::string_view group) {
        engine::Node* g = widget(group);
        return g ? g->getChildByName<engine::EditBox>("editbox") : nullptr;
    }
    // The player types into a field and leaves it.
    void type(std::string_view group, const std::string& text) {
        auto* box = field(group);
        ASSERT_NE(box, nullptr) << group;
        box->enterText(text);
    }
    std::string fieldText(std::string_view group) {
        auto* box = field(group);
        return box ? box->text() : "<none>";
    }

    standin::WebService web;

private:
    StartUp::Globals m_globals;
};

}  // namespace formstest
