/*
 * Answers what the client runs on from one process-wide state, which starts with the built target
 * and no device name or id. Those two are worked out at the first question and then kept, unless a
 * setter put a value there before. The setters overwrite the state directly, and load drops
 * everything back to the start.
 */
#include "platform/Platform.h"

#include "platform/Log.h"
#include "platform/Md5.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>

namespace platform::Platform {

namespace {

// Names are compared exactly, so "Linux" is refused.
constexpr std::array<std::string_view, 5> kTargets{"linux", "windows", "mac", "android", "ios"};

constexpr std::string_view builtTarget() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "mac";
#else
    return "linux";
#endif
}

struct State {
    std::string target{builtTarget()};
    std::optional<std::string> deviceName;  // nullopt: ask the machine
    std::optional<std::string> deviceId;
    bool internet = true;
};

State& state() {
    static State s;
    return s;
}

std::string hostName() {
    std::array<char, 256> buf{};
    // The last byte is held back and stays zero, so a name cut to fit still ends in the buffer.
    if (gethostname(buf.data(), buf.size() - 1) != 0 || buf[0] == '\0') return "unknown";
    return std::string(buf.data());
}

// Takes the first line of the first file that has a non-empty one. On the host name fallback, the
// id changes when the machine is renamed.
std::string machineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return hostName();
}

}  // namespace

// Set names and ids are forgotten too; the next question asks the machine again.
void load() { state() = State{}; }

std::string target() { return state().target; }

bool setTarget(std::string_view name) {
    for (std::string_view t : kTargets) {
        if (t == name) {
            state().target = std::string(name);
            return true;
        }
    }
    Log::writef("Platform: unknown target \"{}\" refused", name);
    return false;
}

bool isAndroid() { return state().target == "android"; }
bool isIos() { return state().target == "ios"; }
bool isDesktop() { return !isAndroid() && !isIos(); }

std::string deviceName() {
    State& s = state();
    if (!s.deviceName) s.deviceName = hostName();
    return *s.deviceName;
}

void setDeviceName(const std::string& name) { state().deviceName = name; }

std::string deviceId() {
    State& s = state();
    // Salted so that the id sent to services cannot be matched with the machine id elsewhere.
    if (!s.deviceId) s.deviceId = Md5::ofString("velmora-device:" + machineId());
    return *s.deviceId;
}

void setDeviceId(const std::string& id) { state().deviceId = id; }

bool internetAvailable() { return state().internet; }
void setInternetAvailable(bool on) { state().internet = on; }

}  // namespace platform::Platform
