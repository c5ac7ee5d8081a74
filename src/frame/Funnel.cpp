#include "frame/Funnel.h"

#include "frame/StartUp.h"
#include "net/BasicWatcher.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <deque>
#include <string>

namespace GlobalSystem {

namespace {

// Reports go out one after the other, so the service sees the steps in the order they were met;
// a failed one is simply dropped and the next goes out.
struct Queue {
    std::deque<std::string> urls;
    bool sending = false;
};

Queue& queue() {
    static Queue q;
    return q;
}

void sendNext() {
    Queue& q = queue();
    if (q.urls.empty()) {
        q.sending = false;
        return;
    }
    q.sending = true;
    const std::string url = std::move(q.urls.front());
    q.urls.pop_front();
    platform::Http::post(url, {}, "", [](const platform::HttpResponse&) { sendNext(); });
}

}  // namespace

void checkNewUserStep(std::string_view step) {
    const auto& g = StartUp::globals();
    const std::string query = platform::Http::buildQuery({
        {"channel", std::to_string(g.LOGIN_CHANNEL)},
        {"deviceType", StartUp::deviceName()},
        {"uniqueCode", StartUp::uniqueCode()},
        {"openid", platform::KeyValueStore::getString(std::string(StartUp::OPENID))},
        {"step", std::string(step)},
    });
    const std::string url = StartUp::webUrl("loss?" + query);
    platform::Log::write(url);
    Queue& q = queue();
    // The HTTP client was reset under a report in flight: its completion will never come.
    if (q.sending && platform::Http::pending() == 0) q.sending = false;
    q.urls.push_back(url);
    if (!q.sending) sendNext();
}

void checkLookNotice() { checkNewUserStep("lookNotice"); }
void checkNewVersion() { checkNewUserStep("checkVersionFile"); }
void checkLoadVersionFail() { checkNewUserStep("loadVersionFileFail"); }
void checkNewVersionSucc() { checkNewUserStep("checkVersionFileSucc"); }
void checkLoadVersionSucc() { checkNewUserStep("loadVersionFileSucc"); }
void checkUpdateSucc() { checkNewUserStep("updateSucc"); }
void checkUpdateFail() { checkNewUserStep("updateFail"); }
void clickLogin() { checkNewUserStep("clickLogin"); }
void checkEnterGame() { checkNewUserStep("enterGame"); }

void registerFunnelSteps() {
    BasicWatcher::setUserDataStep("GlobalSystem.checkEnterGame", [](google::protobuf::Message&) { checkEnterGame(); });
}

}  // namespace GlobalSystem
