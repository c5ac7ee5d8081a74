// The JSON replies of the web services: the input is the body of one reply, sent by the in-process
// stand-in web service over loopback to the client, which reads it as it reads the real one.
//
// Input: one selector byte (which reply: the version reply of start-up, the login reply, the
// server list, the account login, the start's region), then the body.

#include "support/FuzzEnv.h"

#include "WebService.h"

#include "frame/StartUp.h"
#include "toolkit/StartUpFlow.h"
#include "login/LoginSystem.h"
#include "login/LoginWeb.h"
#include "platform/Http.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

standin::WebService& web() {
    static standin::WebService* w = [] {
        auto* s = new standin::WebService();
        s->login().useMemory();
        if (s->start(0) <= 0) std::abort();
        // The build file start-up reads names this service.
        fuzz::writeFile(fuzz::writableDir() + "res/normal/platform.json",
                        R"({"web": ")" + s->base() + R"(", "channel": 1, "downloadUrl": ")" + s->cdnBase(1) +
                            R"(", "active": 0, "desktopUpdate": false})");
        return s;
    }();
    return *w;
}

// Frames until the client has no request under way, with a little wall time each so that the
// loopback transfer can end.
void settle() {
    for (int i = 0; i < 400; ++i) {
        fuzz::frames(1);
        if (platform::Http::pending() == 0 && i > 2) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const fuzz::Input in = fuzz::split(data, size);
    const std::string body(in.rest);
    fuzz::setWebAddress(web().base());
    fuzz::launchClient();
    switch (in.selector % 5) {
        case 0: {
            standin::VersionReply reply;
            reply.rawBody = body;
            web().setVersionReply(reply);
            StartUp::load();
            break;
        }
        case 1:
            web().login().forceBody("/login", body);
            LoginSystem::LoginRequest();
            break;
        case 2:
            web().login().forceBody("/region/find", body);
            LoginSystem::ServerChooseRequest();
            break;
        case 3:
            web().login().forceBody("/account", body);
            LoginSystem::AccountPasswordLoginRequest("seafarer", "harbour7");
            break;
        default:
            web().login().forceBody("/region/get", body);
            LoginSystem::StartRequest();
            break;
    }
    settle();
    fuzz::frames(30);
    for (const char* path : {"/login", "/region/find", "/account", "/region/get"}) web().login().forceBody(path, std::nullopt);
    fuzz::closeClient();
    return 0;
}
