#include "platform/HostBridge.h"

#include "platform/Log.h"
#include "platform/Platform.h"

#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

const std::string& BridgeValue::text() const {
    static const std::string empty;
    return kind() == Kind::Text ? std::get<std::string>(m_v) : empty;
}

int64_t BridgeValue::integer() const {
    switch (kind()) {
        case Kind::Int: return std::get<int64_t>(m_v);
        case Kind::Bool: return std::get<bool>(m_v) ? 1 : 0;
        case Kind::Double: {
            double d = std::get<double>(m_v);
            if (!(d == d) || d >= 9.2e18 || d <= -9.2e18) return 0;
            return static_cast<int64_t>(d);
        }
        default: return 0;
    }
}

double BridgeValue::number() const {
    if (kind() == Kind::Double) return std::get<double>(m_v);
    if (kind() == Kind::Int) return static_cast<double>(std::get<int64_t>(m_v));
    return 0;
}

BridgeCallback BridgeValue::callback() const {
    return kind() == Kind::Callback ? std::get<BridgeCallback>(m_v) : BridgeCallback{};
}

const std::string& BridgeArgs::text(std::size_t i) const {
    static const std::string empty;
    return i < values.size() ? values[i].text() : empty;
}

namespace HostBridge {

namespace {

struct Delivery {
    std::string name;     // a global function by name, or
    int64_t handle = 0;   // a handed-over function
    BridgeArgs args;
};

struct State {
    std::map<std::pair<std::string, std::string>, BridgeResponder> responders;
    std::vector<BridgeCall> calls;
    std::map<std::string, BridgeFunction> named;
    std::map<int64_t, BridgeFunction> handles;
    int64_t nextHandle = 1;

    std::mutex queueMutex;  // the only part touched from other threads
    std::vector<Delivery> queue;
};

State& state() {
    static State s;
    return s;
}

constexpr const char* kMainClass = "com/tolvane/games/velmora/Velmora";

// What a desktop answers to the shell services that return something: the device's own name
// and id, no store build, no MAC address or advertising id.
std::optional<BridgeValue> desktopDefault(const std::string& cls, const std::string& method) {
    if ((cls == kMainClass || cls == "OpenUDIDIOS") && method == "getDeviceName")
        return BridgeValue(Platform::deviceName());
    if ((cls == kMainClass && method == "getUUID") || (cls == "OpenUDIDIOS" && method == "_generateFreshOpenUDID"))
        return BridgeValue(Platform::deviceId());
    if (cls == "IOSPayUtil" && method == "getBuild") return BridgeValue(0);
    if (cls == "SystemUtil" && (method == "getMacAdd" || method == "getIDFA")) return BridgeValue("");
    return std::nullopt;
}

// One JNI type of a signature, consumed from sig at pos: 'I', 'Z', 'J', 'F', 'D', 'V' or
// "Ljava/lang/String;". Empty on a malformed or unsupported type.
std::string nextType(const std::string& sig, std::size_t& pos) {
    if (pos >= sig.size()) return {};
    char c = sig[pos];
    if (c == 'L') {
        auto end = sig.find(';', pos);
        if (end == std::string::npos) return {};
        std::string t = sig.substr(pos, end - pos + 1);
        pos = end + 1;
        return t == "Ljava/lang/String;" ? t : std::string();
    }
    if (c == 'I' || c == 'Z' || c == 'J' || c == 'F' || c == 'D' || c == 'V') {
        ++pos;
        return std::string(1, c);
    }
    return {};
}

bool fits(const std::string& type, const BridgeValue& v) {
    using K = BridgeValue::Kind;
    K k = v.kind();
    if (type == "I") return k == K::Int || k == K::Callback;  // a callback goes over as a handle
    if (type == "J") return k == K::Int;
    if (type == "Z") return k == K::Bool;
    if (type == "F" || type == "D") return k == K::Double || k == K::Int;
    return k == K::Text;  // java.lang.String
}

// Empty when the arguments fit; otherwise why not. ret receives the return type.
std::string checkSignature(const std::string& sig, const std::vector<BridgeValue>& args, std::string& ret) {
    if (sig.size() < 3 || sig[0] != '(') return "malformed signature";
    std::size_t pos = 1;
    std::size_t i = 0;
    while (pos < sig.size() && sig[pos] != ')') {
        std::string t = nextType(sig, pos);
        if (t.empty() || t == "V") return "unsupported type in signature";
        if (i >= args.size()) return "too few arguments";
        if (!fits(t, args[i])) return "argument " + std::to_string(i + 1) + " does not fit the signature";
        ++i;
    }
    if (pos >= sig.size()) return "malformed signature";
    ++pos;
    ret = nextType(sig, pos);
    if (ret.empty() || pos != sig.size()) return "malformed signature";
    if (i != args.size()) return "too many arguments";
    return {};
}

BridgeValue zeroOf(const std::string& ret) {
    if (ret == "Ljava/lang/String;") return BridgeValue("");
    if (ret == "I" || ret == "J") return BridgeValue(0);
    if (ret == "Z") return BridgeValue(false);
    if (ret == "F" || ret == "D") return BridgeValue(0.0);
    return {};
}

BridgeResult answer(const BridgeCall& call, const std::string& ret) {
    State& s = state();
    auto it = s.responders.find({call.className, call.method});
    if (it != s.responders.end()) {
        BridgeResponder fn = it->second;  // may replace itself
        try {
            return fn(call);
        } catch (const std::exception& e) {
            Log::writef("HostBridge: responder of {}.{} failed: {}", call.className, call.method, e.what());
        } catch (...) {
            Log::writef("HostBridge: responder of {}.{} failed", call.className, call.method);
        }
        return {};
    }
    Log::writef("HostBridge: unscripted call {}.{}", call.className, call.method);
    if (auto v = desktopDefault(call.className, call.method)) return {true, *v};
    return {true, zeroOf(ret)};
}

void queue(Delivery d) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.push_back(std::move(d));
}

}  // namespace

BridgeResult callStaticMethod(const std::string& classPath, const std::string& method,
                              const std::vector<BridgeValue>& args, const std::string& signature) {
    BridgeCall call;
    call.kind = BridgeCall::Kind::AndroidStatic;
    call.className = classPath;
    call.method = method;
    call.args = args;
    call.signature = signature;
    state().calls.push_back(call);

    if (classPath.empty() || method.empty()) {
        Log::write("HostBridge: static call without class or method");
        return {};
    }
    std::string ret;
    std::string bad = checkSignature(signature, args, ret);
    if (!bad.empty()) {
        // Argument values are not logged: they may carry tokens or pay data.
        Log::writef("HostBridge: {}.{} {}: {}", classPath, method, signature, bad);
        return {};
    }
    return answer(call, ret);
}

BridgeResult callClassMethod(const std::string& className, const std::string& method, const BridgeDict& dict) {
    BridgeCall call;
    call.kind = BridgeCall::Kind::IosClass;
    call.className = className;
    call.method = method;
    call.dict = dict;
    state().calls.push_back(call);

    if (className.empty() || method.empty()) {
        Log::write("HostBridge: class call without class or method");
        return {};
    }
    return answer(call, {});
}

void setResponder(const std::string& classOrClassPath, const std::string& method, BridgeResponder fn) {
    auto key = std::make_pair(classOrClassPath, method);
    if (fn)
        state().responders[key] = std::move(fn);
    else
        state().responders.erase(key);
}

const std::vector<BridgeCall>& calls() { return state().calls; }

void clearCalls() { state().calls.clear(); }

BridgeCallback makeCallback(BridgeFunction fn) {
    State& s = state();
    BridgeCallback cb{s.nextHandle++};
    s.handles[cb.id] = std::move(fn);
    return cb;
}

void releaseCallback(BridgeCallback cb) { state().handles.erase(cb.id); }

void invokeCallback(BridgeCallback cb, BridgeArgs args) { queue({{}, cb.id, std::move(args)}); }

void registerCallback(const std::string& name, BridgeFunction fn) {
    if (fn)
        state().named[name] = std::move(fn);
    else
        state().named.erase(name);
}

void unregisterCallback(const std::string& name) { state().named.erase(name); }

void deliverCallback(const std::string& name, BridgeArgs args) { queue({name, 0, std::move(args)}); }

void deliverQueued() {
    State& s = state();
    std::vector<Delivery> batch;
    {
        std::lock_guard<std::mutex> lock(s.queueMutex);
        batch.swap(s.queue);
    }
    for (const Delivery& d : batch) {
        BridgeFunction fn;  // a copy: the callback may unregister or release itself
        std::string what;
        if (d.handle != 0) {
            auto it = s.handles.find(d.handle);
            if (it != s.handles.end()) fn = it->second;
            what = "callback handle " + std::to_string(d.handle);
        } else {
            auto it = s.named.find(d.name);
            if (it != s.named.end()) fn = it->second;
            what = "callback " + d.name;
        }
        if (!fn) {
            Log::writef("HostBridge: no {} to deliver to", what);
            continue;
        }
        try {
            fn(d.args);
        } catch (const std::exception& e) {
            Log::writef("HostBridge: {} failed: {}", what, e.what());
        } catch (...) {
            Log::writef("HostBridge: {} failed", what);
        }
    }
}

std::size_t queued() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    return s.queue.size();
}

void reset() {
    State& s = state();
    s.responders.clear();
    s.calls.clear();
    s.named.clear();
    s.handles.clear();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.clear();
}

}  // namespace HostBridge

}  // namespace platform
