#pragma once
// The whole client of one channel build against the in-process stand-in game server and web
// service, with the host shell played by the bridge's scripted responder: each SDK's login
// answers through the callback the adapter handed over, or through the global function the iOS
// shell calls by name.

#include "game/client_env.h"

#include "channels/VipPayPanel.h"
#include "platform/HostBridge.h"

#include <optional>
#include <string>
#include <vector>

namespace channeltest {

inline constexpr const char* kPkg = "com/tolvane/games/velmora/";

// What the SDK answers a login call with.
struct Answer {
    Answer() = default;
    Answer(std::string t, std::string g = {}) : text(std::move(t)), global(std::move(g)) {}
    Answer(const char* t) : text(t) {}
    Answer(platform::BridgeDict m, std::string g) : map(std::move(m)), global(std::move(g)) {}
    Answer(std::vector<std::string> ts, std::string g) : texts(std::move(ts)), global(std::move(g)) {}
    std::string text;                // the one text of an Android callback or iOS global
    platform::BridgeDict map;        // an iOS answer map (AS, iApple, XY)
    std::vector<std::string> texts;  // several positional texts (Tongbu)
    std::string global;              // empty: the callback handed over in the call
};

class ChannelTest : public clienttest::ClientTest {
protected:
    virtual int channel() const = 0;
    nlohmann::json buildSettings() override {
        nlohmann::json b = ClientTest::buildSettings();
        b["channel"] = channel();
        b["active"] = 7;
        return b;
    }
    // The SDK's answer to a login (or any) call of the class and method.
    static void scriptAnswer(const std::string& cls, const std::string& method, Answer a) {
        platform::HostBridge::setResponder(cls, method, [a](const platform::BridgeCall& call) {
            platform::BridgeArgs args;
            if (!a.map.empty()) {
                args = platform::BridgeArgs(a.map);
            } else if (!a.texts.empty()) {
                for (const auto& t : a.texts) args.values.emplace_back(t);
            } else {
                args.values.emplace_back(a.text);
            }
            if (!a.global.empty()) {
                platform::HostBridge::deliverCallback(a.global, args);
            } else {
                for (const auto& v : call.args)
                    if (v.kind() == platform::BridgeValue::Kind::Callback) {
                        platform::HostBridge::invokeCallback(v.callback(), args);
                        break;
                    }
            }
            return platform::BridgeResult{true, {}};
        });
    }
    // Start-up, the login button, and the harbour reached through the channel's login.
    void channelLogIn() {
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr || LoginUI::tree() != nullptr; }));
        if (NoticePanel::instance()) {
            ASSERT_NO_FATAL_FAILURE(passNotice());
        }
        ASSERT_NO_FATAL_FAILURE(pressLogin());
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "the harbour; host calls: " << describeCalls() << "; web: " << describeWeb() << "; toast: " << lastToast();
        play(10);
    }
    void pressLogin() {
        ASSERT_TRUE(playUntil([] {
            return LoginUI::tree() && toolkit::findWidget(LoginUI::tree(), "btn_red") && NoticePanel::instance() == nullptr;
        }));
        play(5);
        engine::Node* login = toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red");
        ASSERT_NE(login, nullptr);
        tap(login);
    }
    std::string describeWeb() {
        std::string out;
        for (const auto& r : web().requests()) out += r.path + " ";
        return out;
    }
    static std::string describeCalls() {
        std::string out;
        for (const auto& c : platform::HostBridge::calls()) out += c.className + "." + c.method + " ";
        return out;
    }
    // The recharge screen from the harbour's diamond button.
    void openRecharge() {
        tap(hud("topLeft", "gem_btn"));
        ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; })) << "the recharge screen";
        play(10);
    }
    static engine::Node* card(int packId) {
        if (!VipPayPanel::instance()) return nullptr;
        for (const auto& c : VipPayPanel::instance()->cards())
            if (c->tag() == packId) return c.get();
        return nullptr;
    }
    // The calls to one class and method, oldest first.
    static std::vector<platform::BridgeCall> callsTo(const std::string& cls, const std::string& method) {
        std::vector<platform::BridgeCall> out;
        for (const auto& c : platform::HostBridge::calls())
            if ((c.className == cls || c.className == kPkg + cls) && c.method == method) out.push_back(c);
        return out;
    }
    // The requests the web service saw on a path.
    std::vector<standin::RecordedRequest> webRequests(std::string_view path) { return web().requests(path); }
    // No captured log line holds any of the texts.
    static void expectLogFreeOf(const std::vector<std::string>& secrets) {
        for (const std::string& line : platform::Log::captured())
            for (const std::string& s : secrets) {
                if (!s.empty()) {
                    EXPECT_EQ(line.find(s), std::string::npos) << "logged: " << line;
                }
            }
    }
    // No stored value holds any of the texts.
    static void expectStoreFreeOf(const std::vector<std::string>& secrets) {
        for (const char* key : {"token_unique", "OpenIdKey", "UniqueCodeKey", "RegionKey", "RegionNameKey"})
            for (const std::string& s : secrets) {
                if (!s.empty()) {
                    EXPECT_EQ(platform::KeyValueStore::getString(key).find(s), std::string::npos) << key;
                }
            }
    }
};

}  // namespace channeltest
