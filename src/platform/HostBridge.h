#pragma once
// Calls into the native host shell: static methods of the Android shell's classes (class path,
// method, arguments, JNI type signature) and class methods of the iOS shell's classes (class,
// method, one dictionary), and the callbacks the shell makes into the client.
//
// On the desktop the shell is a stand-in: every call is recorded and answered by the responder
// set for its class and method (tests), else by the shell's script (the running client, see
// setScriptFile), or else by the desktop's default with a log line.
// Callbacks from the shell - to a function handed over in a call, or to a global function by
// name - are queued from any thread and delivered on the client thread at the next frame.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A client function handed to the shell in an argument list or a dictionary (type "I" in an
// Android signature); the shell calls it later with one text.
struct BridgeCallback {
    int64_t id = 0;
    bool operator==(const BridgeCallback&) const = default;
};

// One value crossing the bridge: nothing, a text, a whole number, a flag, a number or a callback.
class BridgeValue {
public:
    enum class Kind { None, Text, Int, Bool, Double, Callback };

    BridgeValue() = default;
    BridgeValue(const char* s) : m_v(std::string(s ? s : "")) {}
    BridgeValue(std::string s) : m_v(std::move(s)) {}
    BridgeValue(std::string_view s) : m_v(std::string(s)) {}
    BridgeValue(int v) : m_v(int64_t{v}) {}
    BridgeValue(long v) : m_v(static_cast<int64_t>(v)) {}
    BridgeValue(long long v) : m_v(static_cast<int64_t>(v)) {}
    BridgeValue(bool v) : m_v(v) {}
    BridgeValue(double v) : m_v(v) {}
    BridgeValue(BridgeCallback c) : m_v(c) {}

    Kind kind() const { return static_cast<Kind>(m_v.index()); }
    bool isNone() const { return kind() == Kind::None; }
    // The text, or "" for any other kind.
    const std::string& text() const;
    // A whole number, a number truncated or a flag as 0/1; 0 for anything else.
    int64_t integer() const;
    // A number or a whole number; 0 for anything else.
    double number() const;
    bool boolean() const { return kind() == Kind::Bool ? std::get<bool>(m_v) : integer() != 0; }
    BridgeCallback callback() const;

    bool operator==(const BridgeValue&) const = default;

private:
    std::variant<std::monostate, std::string, int64_t, bool, double, BridgeCallback> m_v;
};

using BridgeDict = std::map<std::string, BridgeValue>;

// What the shell passes to a callback: positional values (an Android handle gets one text) and
// named values (an iOS answer map such as status, uid and token).
struct BridgeArgs {
    std::vector<BridgeValue> values;
    BridgeDict named;

    BridgeArgs() = default;
    BridgeArgs(std::vector<BridgeValue> v) : values(std::move(v)) {}
    BridgeArgs(BridgeDict d) : named(std::move(d)) {}
    // The positional text at i, or "".
    const std::string& text(std::size_t i = 0) const;
};

struct BridgeCall {
    enum class Kind { AndroidStatic, IosClass };
    Kind kind = Kind::AndroidStatic;
    std::string className;  // the class path on Android
    std::string method;
    std::vector<BridgeValue> args;  // Android
    std::string signature;          // Android
    BridgeDict dict;                // iOS
};

struct BridgeResult {
    bool ok = false;
    BridgeValue value;  // the method's result; none for a void method
};

using BridgeResponder = std::function<BridgeResult(const BridgeCall&)>;
using BridgeFunction = std::function<void(const BridgeArgs&)>;

namespace HostBridge {

// Android: a static method. The arguments must fit the signature ("(Ljava/lang/String;I)V":
// a text, then a whole number or a callback); a mismatch is refused with a log line.
BridgeResult callStaticMethod(const std::string& classPath, const std::string& method,
                              const std::vector<BridgeValue>& args, const std::string& signature);
// iOS: a class method with no argument or one dictionary.
BridgeResult callClassMethod(const std::string& className, const std::string& method,
                             const BridgeDict& dict = {});

// Scripts the answer to one class (or class path) and method; an empty function removes it.
void setResponder(const std::string& classOrClassPath, const std::string& method, BridgeResponder fn);

// The shell's script: what the host shell and its SDKs do when the client calls them, so that
// the running client on the desktop is answered as on a phone. A JSON file whose member "host"
// maps "Class.method" (an iOS class or an Android class, by name or by class path) to an object
// of the steps the shell takes, in this order:
//   "notify": address   posts the payment, as the SDK was handed it, to the pay service: a JSON
//                       body {"class", "calls": [{"method", "args", "dict"}]} of the class's calls
//                       since its last notice, this one included (no answer is read);
//   "callback": answer  calls the client function handed over in the call (an argument, or a
//                       value of the dictionary) with the answer;
//   "global": name, "args": answer   calls the client's global function of that name;
//   "result": value     the method's result (a text, a number or a flag).
// An answer is a text, a list of texts or an object of named values. An object without steps
// only acknowledges the call. The script stays through reset() (a client restart) until
// replaced; an empty path removes it. A JSON object without "host" (a scenario that scripts no
// shell) leaves no script: the desktop's defaults answer. False, with a log line, when the file
// cannot be read, is no JSON object or its "host" is no object; the previous script is removed
// then too.
bool setScriptFile(const std::string& path);

// Every call made since the last clear, oldest first.
const std::vector<BridgeCall>& calls();
void clearCalls();

// Hands a client function to the shell as a callback value; it stays callable until released.
BridgeCallback makeCallback(BridgeFunction fn);
void releaseCallback(BridgeCallback cb);
// The shell calls a handed-over function. Any thread; runs at the next frame.
void invokeCallback(BridgeCallback cb, BridgeArgs args);

// The global functions the shell calls by name.
void registerCallback(const std::string& name, BridgeFunction fn);
void unregisterCallback(const std::string& name);
// The shell calls a function by name. Any thread; runs at the next frame.
void deliverCallback(const std::string& name, BridgeArgs args);

// Runs the callbacks queued before this call, in order, on the calling (client) thread; those
// queued meanwhile wait for the next frame. pollFrame() calls it.
void deliverQueued();
std::size_t queued();

// Back to the initial state: no responders, calls, callbacks or queued deliveries.
void reset();
inline void load() { reset(); }

}  // namespace HostBridge

}  // namespace platform
