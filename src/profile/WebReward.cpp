/*
 * Handles the reply to a web reward request: hides the loading overlay first, whatever the
 * outcome, shows a toast for a failed request or unreadable body, and calls onGranted only when
 * the service answers with code 0.
 */
#include "profile/WebReward.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "frame/Utils.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

namespace ProfileWeb {

void rewardReply(const platform::HttpResponse& r, const std::function<void()>& onGranted) {
    using Config_LocaleText::lang;
    LoadingFrame_Hide();
    if (!r.ok()) {
        GlobalSystem::toastKey("login_txt_error", r.error);
        return;
    }
    // The last argument turns exceptions off, so a malformed body gives a discarded value to test.
    const nlohmann::json reply = nlohmann::json::parse(r.body, nullptr, false);
    if (reply.is_discarded()) {
        GlobalSystem::toastKey("login_txt_error_3");
        return;
    }
    if (!reply.is_object()) return;
    const auto code = reply.find("code");
    // The code must be a whole number: a text "0" does not count as granted.
    if (code != reply.end() && code->is_number_integer() && utils::jsonInt(*code) == 0 && onGranted) onGranted();
}

}  // namespace ProfileWeb
