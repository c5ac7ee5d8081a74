#include "frame/Funnel.h"

#include "frame/StartUp.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <string>

namespace GlobalSystem {

void checkNewUserStep(std::string_view step) {
    const auto& g = StartUp::globals();
    // The values go in as they stand: the login module has already stripped the device name of
    // what would break the query.
    const std::string openid = platform::KeyValueStore::getString(std::string(StartUp::OPENID));
    auto address = [&](const std::string& shownOpenid) {
        return StartUp::webUrl("loss?" + platform::Http::buildQueryAsIs({
                                             {"channel", std::to_string(g.LOGIN_CHANNEL)},
                                             {"deviceType", StartUp::deviceName()},
                                             {"uniqueCode", StartUp::uniqueCode()},
                                             {"openid", shownOpenid},
                                             {"step", std::string(step)},
                                         }));
    };
    const std::string url = address(openid);
    // The open id is a guest account's only key: the log shows the address without it.
    platform::Log::write(openid.empty() ? url : address("***"));
    // No queue: a report the service is slow to answer must not hold back the ones after it.
    platform::Http::post(url, {}, "", [](const platform::HttpResponse&) {});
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

}  // namespace GlobalSystem
