#pragma once
// The whole client against the in-process stand-in for tests of what one act sets off: a case
// changes the sample scenario, arranges, and acts as the server or the player does; the moves the
// cases share are here. EventSpy counts the events a feature sends meanwhile, so that each
// feature's tests see its own senders of the marks and redraws other features listen for.

#include "support/ClientStandinEnv.h"

#include "ReplyKit.h"

#include "frame/EventManager.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"

#include "player.pb.h"
#include "social.pb.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace testsupport {

// An event of any payload, as a spy listens to it: its name and how to count its dispatches.
struct SpiedEvent {
    template <class T>
    SpiedEvent(const Event<T>& e)  // NOLINT: every event converts, as a table lists them
        : name(e.name),
          listen([&e](const void* owner, std::function<void()> each) {
              if constexpr (std::is_void_v<T>) EventManager::addEventListener(e, owner, std::move(each));
              else EventManager::addEventListener(e, owner, [each = std::move(each)](const T&) { each(); });
          }),
          unlisten([&e](const void* owner) { EventManager::removeEventListener(e, owner); }) {}
    std::string_view name;
    std::function<void(const void* owner, std::function<void()> each)> listen;
    std::function<void(const void* owner)> unlisten;
};

// Counts, by name, the events dispatched while it lives.
class EventSpy {
public:
    explicit EventSpy(std::vector<SpiedEvent> events) : m_events(std::move(events)) {
        for (const SpiedEvent& e : m_events) e.listen(this, [this, key = std::string(e.name)] { ++m_counts[key]; });
    }
    ~EventSpy() {
        for (const SpiedEvent& e : m_events) e.unlisten(this);
    }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;
    int count(std::string_view name) const {
        const auto it = m_counts.find(std::string(name));
        return it == m_counts.end() ? 0 : it->second;
    }

private:
    std::vector<SpiedEvent> m_events;
    std::map<std::string, int> m_counts;
};

class RouteEnv : public ClientStandinEnv {
public:
    using ClientStandinEnv::play;
    using ClientStandinEnv::playUntil;

    // The sample scenario as the case changes it.
    virtual void changeScenario(nlohmann::json&) const {}
    std::string scenario() const override {
        std::ifstream in(kSampleScenario, std::ios::binary);
        auto s = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        changeScenario(s);
        return s.dump();
    }

    // --- what the server and the player do -----------------------------------------------------
    void serverSends(const google::protobuf::Message& m) {
        server().sendToAll(m);
        play(6);
    }
    // The server's own player record again, as it stands after the change.
    void recordSent(const std::function<void(DseUserData&)>& change) {
        DseUserData* r = standin::recordOf(server());
        ASSERT_NE(r, nullptr);
        change(*r);
        serverSends(*r);
    }
    // A chat line of the type from the sample's first friend.
    static DseChatMsg line(int type, const std::string& content) {
        DseChatMsg m;
        m.set_type(type);
        m.set_uid("20001");
        m.set_name("Isolde Marr of the Northern Reach Convoy Escort Squadron");
        m.set_head(3);
        m.set_level(20);
        m.set_content(content);
        return m;
    }
    // The welfare centre opened on the tab of the mode, as its home buttons open it.
    void openCentre(ActivitySystem::Mode mode) {
        ActivitySystem::setActivityPanelFlag(true, mode);
        SocketSender::ActivityData();
        ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; }));
    }
};

// The server time of a scenario.
inline void at(nlohmann::json& s, long long serverTime) { s["auth"]["time"] = serverTime; }

class SenderTest;

// One sender of an event other features listen for: the scenario it logs in with, what is set up
// after the login, and the act after which the feature has sent the event.
struct Sender {
    const char* name;
    SpiedEvent event;
    std::function<void(nlohmann::json&)> scenario;
    std::function<void(SenderTest&)> arrange;
    std::function<void(SenderTest&)> act;
};
inline void PrintTo(const Sender& s, std::ostream* os) { *os << s.name; }
inline std::string senderName(const ::testing::TestParamInfo<Sender>& info) { return info.param.name; }

// Each feature's tests instantiate it over the table of their own senders:
//   TEST_P(CampaignSendersTest, TheActSendsTheEvent) { actAndSee(); }
class SenderTest : public RouteEnv, public ::testing::WithParamInterface<Sender> {
public:
    void changeScenario(nlohmann::json& s) const override {
        if (GetParam().scenario) GetParam().scenario(s);
    }
    // A tap where the widget is drawn, and the frames of its touch.
    void tapOn(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tap(n);
        play(2);
    }
    static engine::Node* hud(std::string_view group, std::string_view path) {
        return BaseUI::current() ? BaseUI::current()->widget(group, path) : nullptr;
    }
    void actAndSee() {
        const Sender& c = GetParam();
        if (c.arrange) c.arrange(*this);
        ASSERT_FALSE(HasFatalFailure());
        EventSpy spy({c.event});
        c.act(*this);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(spy.count(c.event.name), 0) << c.event.name << " is sent";
    }
};

}  // namespace testsupport
