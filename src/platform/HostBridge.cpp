/*
 * Records each call the client makes to the host shell, finds an answer for it and carries the
 * shell's callbacks back. Both entry points append the call to a record first; valid calls then go
 * through answer(), which tries a responder, the script and the desktop's default in that order.
 * Callbacks travel the other way: producers on any thread only append to a queue, and
 * deliverQueued() looks up and runs the functions. Only that queue is locked, so the rest of the
 * shared state must stay on the client thread.
 */
#include "platform/HostBridge.h"

#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

namespace platform {

// The result is a reference, so the other kinds need an empty string that outlives the call.
// Testing the kind first keeps std::get from throwing on the wrong alternative.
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
            // NaN fails d == d, and casting a double outside the int64_t range is undefined. 2^63
            // is about 9.223e18, so this limit lies just inside it: 1e19 gives 0, while -2.7 gives
            // -2.
            if (!(d == d) || d >= 9.2e18 || d <= -9.2e18) return 0;
            return static_cast<int64_t>(d);
        }
        default: return 0;
    }
}

double BridgeValue::number() const {
    if (kind() == Kind::Double) return std::get<double>(m_v);
    if (kind() == Kind::Int) return static_cast<double>(std::get<int64_t>(m_v));
    // A flag ends up here too: BridgeValue(true).number() is 0 although its integer() is 1.
    return 0;
}

BridgeCallback BridgeValue::callback() const {
    // Other kinds give id 0, which makeCallback() never issues.
    return kind() == Kind::Callback ? std::get<BridgeCallback>(m_v) : BridgeCallback{};
}

const std::string& BridgeArgs::text(std::size_t i) const {
    static const std::string empty;
    return i < values.size() ? values[i].text() : empty;
}

namespace HostBridge {

namespace {

// One pending callback. A handle other than 0 selects the function by handle; with 0 the name is
// used.
struct Delivery {
    std::string name;     // a global function by name, or
    int64_t handle = 0;   // a handed-over function
    BridgeArgs args;
};

// One scripted host method: the shell's steps when it is called.
struct Rule {
    std::string notify;                  // the pay service's address; "" none
    // Being optional, it tells "no callback step" from an empty answer: "callback": null in the
    // script still calls the function, with no values.
    std::optional<BridgeArgs> callback;  // the answer to the handed-over function
    std::string global;                  // a global function to call by name; "" none
    BridgeArgs globalArgs;
    std::optional<BridgeValue> result;
};

// The shell's script: process-wide, kept through reset().
struct Script {
    std::map<std::pair<std::string, std::string>, Rule> rules;  // by class (name or path), method
    std::set<std::string> notifying;                             // the classes with a "notify" step
};

Script& script() {
    static Script s;
    return s;
}

struct State {
    // Keyed by the exact class string of the call; unlike the script there is no second lookup by
    // short name.
    std::map<std::pair<std::string, std::string>, BridgeResponder> responders;
    std::vector<BridgeCall> calls;
    // Keyed by the short class name, so calls made by class path and by bare name land in the same
    // notice.
    std::map<std::string, std::vector<BridgeCall>> sinceNotice;  // by class, for the pay notices
    std::map<std::string, BridgeFunction> named;
    std::map<int64_t, BridgeFunction> handles;
    // Starts at 1 because 0 in a Delivery means "by name". It only counts up, even through
    // reset(), so an old handle cannot reach a newer function.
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
    // These comparisons take the class string as the caller gave it: the Android class matches by
    // its full path only.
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
        // pos is already past the class name here even when the type is refused; the empty result
        // makes checkSignature() stop.
        return t == "Ljava/lang/String;" ? t : std::string();
    }
    if (c == 'I' || c == 'Z' || c == 'J' || c == 'F' || c == 'D' || c == 'V') {
        ++pos;
        return std::string(1, c);
    }
    return {};
}

// Whole numbers pass for "F" and "D", but a Double never passes for "I" or "J". Only "I" takes a
// callback.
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
    // The shortest valid signature is "()V", three characters.
    if (sig.size() < 3 || sig[0] != '(') return "malformed signature";
    std::size_t pos = 1;
    std::size_t i = 0;
    // For "(Ljava/lang/String;I)V" the text type moves pos from 1 to 19 and "I" moves it to 20,
    // the ')'. The return type is then read at 21 and pos ends at 22, the size, with i at 2.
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
    // Text after the return type is refused as well: "()VI" leaves pos at 3 of 4.
    if (ret.empty() || pos != sig.size()) return "malformed signature";
    if (i != args.size()) return "too many arguments";
    return {};
}

// "V" and the empty type that callClassMethod() passes both give a value of kind None.
BridgeValue zeroOf(const std::string& ret) {
    if (ret == "Ljava/lang/String;") return BridgeValue("");
    if (ret == "I" || ret == "J") return BridgeValue(0);
    if (ret == "Z") return BridgeValue(false);
    if (ret == "F" || ret == "D") return BridgeValue(0.0);
    return {};
}

// The class of a call by its name: the last part of an Android class path.
std::string shortName(const std::string& cls) {
    const std::size_t slash = cls.rfind('/');
    return slash == std::string::npos ? cls : cls.substr(slash + 1);
}

BridgeValue valueOf(const nlohmann::json& j) {
    if (j.is_string()) return BridgeValue(j.get<std::string>());
    if (j.is_boolean()) return BridgeValue(j.get<bool>());
    // Must come before is_number(), which is true for integers too: 3 becomes an Int and 3.0 a
    // Double. Nested lists and objects fall through to None.
    if (j.is_number_integer()) return BridgeValue(j.get<long long>());
    if (j.is_number()) return BridgeValue(j.get<double>());
    return {};
}

// An answer of the script: a text, a list of texts or an object of named values.
BridgeArgs argsOf(const nlohmann::json& j) {
    // {"status": 1} fills named, ["ok", 7] gives two positional values, and a bare "ok" gives one.
    BridgeArgs a;
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) a.named[k] = valueOf(v);
    } else if (j.is_array()) {
        for (const auto& v : j) a.values.push_back(valueOf(v));
    } else if (!j.is_null()) {
        a.values.push_back(valueOf(j));
    }
    return a;
}

nlohmann::json jsonOf(const BridgeValue& v) {
    using K = BridgeValue::Kind;
    switch (v.kind()) {
        case K::Text: return v.text();
        case K::Int: return v.integer();
        case K::Bool: return v.boolean();
        case K::Double: return v.number();
        default: return nullptr;  // nothing, or a client function
    }
}

// What the SDK was handed since its last notice, as the pay service receives it.
std::string noticeBody(const std::string& cls, const std::vector<BridgeCall>& calls) {
    // A call pay("a", 1) of class C becomes
    // {"class":"C","calls":[{"method":"pay","args":["a",1],"dict":{}}]}. Both "args" and "dict"
    // are present for either kind of call, empty where unused.
    nlohmann::json list = nlohmann::json::array();
    for (const BridgeCall& c : calls) {
        nlohmann::json one{{"method", c.method}};
        nlohmann::json args = nlohmann::json::array();
        for (const BridgeValue& v : c.args) args.push_back(jsonOf(v));
        one["args"] = args;
        nlohmann::json dict = nlohmann::json::object();
        for (const auto& [k, v] : c.dict) dict[k] = jsonOf(v);
        one["dict"] = dict;
        list.push_back(one);
    }
    return nlohmann::json{{"class", cls}, {"calls", list}}.dump();
}

// Positional arguments are searched before the dictionary, which runs in key order. Only the first
// function found gets the script's answer.
std::optional<BridgeCallback> handedOver(const BridgeCall& call) {
    for (const BridgeValue& v : call.args)
        if (v.kind() == BridgeValue::Kind::Callback) return v.callback();
    for (const auto& [k, v] : call.dict)
        if (v.kind() == BridgeValue::Kind::Callback) return v.callback();
    return std::nullopt;
}

void queue(Delivery d);

// The script's answer to a call, or nothing when the script has no rule for it.
std::optional<BridgeResult> runScript(const BridgeCall& call) {
    const Script& sc = script();
    const std::string cls = shortName(call.className);
    // Calls are collected even when their method has no rule, since a later notice must list them.
    // Other classes are left out, as no notice would ever empty their lists.
    if (sc.notifying.count(cls)) state().sinceNotice[cls].push_back(call);
    // A rule written for the full class path wins over one for the bare class name.
    auto it = sc.rules.find({call.className, call.method});
    if (it == sc.rules.end()) it = sc.rules.find({cls, call.method});
    if (it == sc.rules.end()) return std::nullopt;
    const Rule& rule = it->second;
    if (!rule.notify.empty()) {
        // The list already holds this call, added above. Taking it and erasing the entry makes the
        // next notice start from nothing.
        std::vector<BridgeCall> handed = std::move(state().sinceNotice[cls]);
        state().sinceNotice.erase(cls);
        const std::string what = cls + "." + call.method;
        // The lambda keeps its own copy of the name because the reply arrives after this function
        // has returned. The outcome is only logged and does not change the result of the call.
        Http::post(rule.notify, {{"Content-Type", "application/json"}}, noticeBody(cls, handed),
                   [what](const HttpResponse& r) {
                       if (!r.ok() || r.status != 200)
                           Log::writef("HostBridge: the pay service did not take the payment of {} ({} {})", what,
                                       r.error, r.status);
                   });
    }
    if (rule.callback) {
        // The answer is queued, not run here, so the client function cannot run before the call
        // that handed it over has returned.
        if (std::optional<BridgeCallback> cb = handedOver(call)) queue({{}, cb->id, *rule.callback});
        else Log::writef("HostBridge: {}.{} was handed no function to answer", cls, call.method);
    }
    if (!rule.global.empty()) queue({rule.global, 0, rule.globalArgs});
    // A matched rule reports ok even without a "result" step, with a value of kind None; the
    // signature's return type is not consulted.
    return BridgeResult{true, rule.result.value_or(BridgeValue())};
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
        // A responder that throws ends the call with ok false; neither the script nor the default
        // is tried after it.
        return {};
    }
    if (std::optional<BridgeResult> r = runScript(call)) return *r;
    Log::writef("HostBridge: unscripted call {}.{}", call.className, call.method);
    // The default is tried before the zero value, so known device queries get real content. Either
    // way the call counts as ok.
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
    // Recorded before the checks, so calls() also shows calls that are refused below.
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
    // An empty std::function is never stored, so answer() can call whatever it finds.
    if (fn)
        state().responders[key] = std::move(fn);
    else
        state().responders.erase(key);
}

bool setScriptFile(const std::string& path) {
    Script& sc = script();
    // Cleared before the file is read, so each failure below leaves no script instead of the
    // previous one.
    sc = Script{};
    if (path.empty()) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a parse error comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    // The order matters: contains("host") guards the lookup, because operator[] on a const object
    // requires the key to exist.
    if (!in || j.is_discarded() || !j.is_object() || (j.contains("host") && !j["host"].is_object())) {
        Log::writef("HostBridge: no host script in {}", path);
        return false;
    }
    if (!j.contains("host")) {
        Log::writef("HostBridge: {} scripts no host shell; the desktop's answers serve", path);
        return true;
    }
    for (const auto& [key, steps] : j["host"].items()) {
        // The last dot separates class from method, so "com/x/Pay.start" gives "com/x/Pay" and
        // "start". A bad entry such as ".start" or "Pay." is skipped and the others still load.
        const std::size_t dot = key.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == key.size() || !steps.is_object()) {
            Log::writef("HostBridge: host script {}: \"{}\" is no Class.method with its steps", path, key);
            continue;
        }
        Rule rule;
        if (auto n = steps.find("notify"); n != steps.end() && n->is_string()) rule.notify = n->get<std::string>();
        if (auto c = steps.find("callback"); c != steps.end()) rule.callback = argsOf(*c);
        if (auto g = steps.find("global"); g != steps.end() && g->is_string()) {
            rule.global = g->get<std::string>();
            if (auto a = steps.find("args"); a != steps.end()) rule.globalArgs = argsOf(*a);
        }
        if (auto r = steps.find("result"); r != steps.end()) rule.result = valueOf(*r);
        const std::string cls = key.substr(0, dot);
        // Done before the rule is moved into the map, as its notify text is read here. The short
        // name matches what runScript() looks up.
        if (!rule.notify.empty()) sc.notifying.insert(shortName(cls));
        sc.rules[{cls, key.substr(dot + 1)}] = std::move(rule);
    }
    Log::writef("HostBridge: host script {} with {} methods", path, sc.rules.size());
    return true;
}

// This is the live list, not a copy: a further bridge call can reallocate it, so keep no reference
// to an element across calls.
const std::vector<BridgeCall>& calls() { return state().calls; }

void clearCalls() { state().calls.clear(); }

BridgeCallback makeCallback(BridgeFunction fn) {
    State& s = state();
    BridgeCallback cb{s.nextHandle++};
    s.handles[cb.id] = std::move(fn);
    return cb;
}

// Deliveries already queued for this handle stay queued; deliverQueued() then finds no function
// and logs them.
void releaseCallback(BridgeCallback cb) { state().handles.erase(cb.id); }

void invokeCallback(BridgeCallback cb, BridgeArgs args) { queue({{}, cb.id, std::move(args)}); }

void registerCallback(const std::string& name, BridgeFunction fn) {
    if (fn)
        state().named[name] = std::move(fn);
    else
        state().named.erase(name);
}

void unregisterCallback(const std::string& name) { state().named.erase(name); }

// The name is looked up at delivery, not here, so a function registered before the next frame
// still receives it.
void deliverCallback(const std::string& name, BridgeArgs args) { queue({name, 0, std::move(args)}); }

void deliverQueued() {
    State& s = state();
    std::vector<Delivery> batch;
    {
        // The lock covers only the swap. Callbacks run without it, so they may queue more
        // deliveries without deadlock, and those go into the now empty queue for a later round.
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
        // The function was released, unregistered or never set. The same happens to the rest of a
        // batch when one of its callbacks calls reset() and nothing is registered again.
        if (!fn) {
            Log::writef("HostBridge: no {} to deliver to", what);
            continue;
        }
        // Each delivery has its own try block, so one failing callback does not stop those behind
        // it.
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

// Client thread only: everything but the queue is cleared without a lock. The script and
// nextHandle are left as they are.
void reset() {
    State& s = state();
    s.responders.clear();
    s.calls.clear();
    s.sinceNotice.clear();
    s.named.clear();
    s.handles.clear();
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.clear();
}

}  // namespace HostBridge

}  // namespace platform
