#pragma once
// The client's side of the phone shells, as every channel adapter speaks to them: Android static
// methods under the shell's class paths, with client functions handed over as callbacks, and iOS
// class methods with one dictionary, whose answers come back through global functions called by
// name. Everything goes over platform::HostBridge; on the desktop its scripted responder plays
// the shell and the channel SDKs behind it.

#include "platform/HostBridge.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace HostShell {

// Class paths of the Android shell.
inline constexpr std::string_view kPackage = "com/tolvane/games/velmora/";
inline constexpr std::string_view kLenovo = "com/tolvane/games/lenovo/LenovoHelper";
inline constexpr std::string_view kQihoo = "com/tolvane/games/qihoo/QihooHelper";
// The class path of a shell class under the game's package ("HTCHelper").
std::string classPath(std::string_view cls);

using TextFn = std::function<void(const std::string&)>;

// A client function the shell calls once or more with one text.
platform::BridgeCallback callback(TextFn fn);
// A callback that does nothing (pay results the client does not act on).
platform::BridgeCallback ignore();

// A static method of a class of the game's package, or of a full class path (one with a '/').
platform::BridgeResult android(std::string_view cls, const std::string& method,
                               const std::vector<platform::BridgeValue>& args, const std::string& signature);
// Shorthands: "(I)V" with a callback, "(Ljava/lang/String;)V" with a text, "()V", and
// "()Ljava/lang/String;" giving the text.
void withCallback(std::string_view cls, const std::string& method, TextFn fn);
void withText(std::string_view cls, const std::string& method, const std::string& text);
void noArgs(std::string_view cls, const std::string& method);
std::string textResult(std::string_view cls, const std::string& method);

// An iOS class method.
platform::BridgeResult ios(const std::string& cls, const std::string& method, const platform::BridgeDict& dict = {});
// A global function the iOS shell calls by name.
void onGlobal(const std::string& name, std::function<void(const platform::BridgeArgs&)> fn);

}  // namespace HostShell
