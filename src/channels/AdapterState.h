#pragma once
// What the adapters keep between calls in one run; a client restart drops it (Channels::load).

#include <optional>
#include <string>

namespace Channels {

struct AdapterState {
    std::string htcToken;                      // the HTC SDK token of this run's login
    std::optional<std::string> ppwSdkVersion;  // the PPW SDK's version, when its login gave one
    std::optional<std::string> youkuVersion;   // Youku's `version` of the last login answer
    std::optional<std::string> youkuKit;       // Youku's `sdkversion`
    // Youku's pending purchase; the last pay request overwrites it.
    struct YoukuProduct {
        int id = 0;
        long long price = 0;  // hundredths
        std::string name;
    } youkuProduct;
};
AdapterState& adapterState();

// The build's default pay host, without a scheme and without a closing "/".
std::string payHost();

// Seconds the login button's overlay waits for the channel SDK's login answer.
inline constexpr double kSdkLoginWait = 10;
// The channel SDK's login has been started: its answer is awaited (see kSdkLoginWait).
void awaitSdkLogin();
// The SDK has answered: the wait is over, whatever the answer.
void endSdkWait();

}  // namespace Channels
