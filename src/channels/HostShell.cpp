/*
 * Wraps HostBridge for the channel adapters: the Android shorthands all end in android(), which
 * completes the class path and passes arguments with their JNI signature, while iOS calls and
 * global functions go to the bridge directly.
 */
#include "channels/HostShell.h"

namespace HostShell {

std::string classPath(std::string_view cls) {
    // kLenovo, which has slashes, passes unchanged, while "MIHelper" gets kPackage in front.
    if (cls.find('/') != std::string_view::npos) return std::string(cls);
    return std::string(kPackage) + std::string(cls);
}

// An empty fn is allowed: the test inside makes the call do nothing, where invoking an empty
// std::function would throw. ignore() relies on this.
platform::BridgeCallback callback(TextFn fn) {
    return platform::HostBridge::makeCallback([fn = std::move(fn)](const platform::BridgeArgs& a) {
        if (fn) fn(a.text(0));
    });
}

platform::BridgeCallback ignore() { return callback({}); }

platform::BridgeResult android(std::string_view cls, const std::string& method,
                               const std::vector<platform::BridgeValue>& args, const std::string& signature) {
    return platform::HostBridge::callStaticMethod(classPath(cls), method, args, signature);
}

void withCallback(std::string_view cls, const std::string& method, TextFn fn) {
    android(cls, method, {callback(std::move(fn))}, "(I)V");
}

void withText(std::string_view cls, const std::string& method, const std::string& text) {
    android(cls, method, {text}, "(Ljava/lang/String;)V");
}

void noArgs(std::string_view cls, const std::string& method) { android(cls, method, {}, "()V"); }

std::string textResult(std::string_view cls, const std::string& method) {
    return android(cls, method, {}, "()Ljava/lang/String;").value.text();
}

platform::BridgeResult ios(const std::string& cls, const std::string& method, const platform::BridgeDict& dict) {
    return platform::HostBridge::callClassMethod(cls, method, dict);
}

void onGlobal(const std::string& name, std::function<void(const platform::BridgeArgs&)> fn) {
    platform::HostBridge::registerCallback(name, std::move(fn));
}

}  // namespace HostShell
