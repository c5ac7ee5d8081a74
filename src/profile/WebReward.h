#pragma once
// The reply of an activity web service's reward request (share, review): the busy overlay goes,
// a failed transfer or a body that is no JSON toasts, and code 0 runs onGranted.

#include "platform/Http.h"

#include <functional>

namespace ProfileWeb {

void rewardReply(const platform::HttpResponse& r, const std::function<void()>& onGranted);

}  // namespace ProfileWeb
