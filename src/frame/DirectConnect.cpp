/*
 * Gathers the direct-connection settings into the shared IODefines values and reports whether they
 * suffice to connect. configure() first settles which settings file to use, then applies that
 * file, the environment and the arguments in turn, each writing over the same fields. A source
 * that leaves a setting out therefore keeps what an earlier one stored. Values come in as text,
 * and setPort() and truthy() read ports and switches alike for all sources.
 */
#include "frame/DirectConnect.h"

#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace DirectConnect {

namespace {

// An unset variable gives nothing, but one set to an empty text gives "", which still overrides
// the earlier value.
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

// Text that is no number becomes -1 and fails the range check, so one test covers both cases and
// the earlier port stays. "7001.9" and "0x1B59" both give 7001.
void setPort(IODefines::Values& io, const std::string& text, const char* source) {
    const int p = Convert::intOr(text, -1);
    if (p <= 0 || p > 65535) {
        platform::Log::writef("DirectConnect: bad port \"{}\" from {}, ignored", text, source);
        return;
    }
    io.server_port = p;
}

// Matching is exact and case-sensitive: "TRUE" counts as false.
bool truthy(const std::string& v) { return v == "1" || v == "true" || v == "yes" || v == "on"; }

// Lets the file write a value quoted or bare: 7001 and "7001" read the same. Integers are handled
// before other numbers because numberText() keeps only 14 significant digits, which would round a
// long uid. Null, booleans, arrays and objects give an empty text.
std::string text(const nlohmann::json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number_integer()) return std::to_string(j.get<long long>());
    if (j.is_number()) return Convert::numberText(j.get<double>());
    return {};
}

}  // namespace

std::string defaultSettingsPath() { return platform::FileSystem::writablePath() + "direct-connect.json"; }

bool readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, malformed JSON comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        platform::Log::writef("DirectConnect: {} is not a JSON object, ignored", path);
        return false;
    }
    IODefines::Values& io = IODefines::values();
    if (auto it = j.find("conectNet"); it != j.end()) io.conectNet = it->is_boolean() ? it->get<bool>() : truthy(text(*it));
    if (auto it = j.find("server"); it != j.end()) io.server_ip = text(*it);
    if (auto it = j.find("port"); it != j.end()) setPort(io, text(*it), path.c_str());
    if (auto it = j.find("uid"); it != j.end()) io.uid = text(*it);
    if (auto it = j.find("secret"); it != j.end()) io.secret = text(*it);
    if (auto it = j.find("testSecret"); it != j.end()) io.testSecret = text(*it);
    // An object here replaces all three fields together: a member it lacks becomes empty instead
    // of keeping its former value.
    if (auto it = j.find("rc4KeyData"); it != j.end() && it->is_object()) {
        io.rc4KeyData.sid = text(it->value("sid", nlohmann::json()));
        io.rc4KeyData.logintime = text(it->value("logintime", nlohmann::json()));
        io.rc4KeyData.level = text(it->value("level", nlohmann::json()));
    }
    return true;
}

bool configure(const std::vector<std::string>& args) {
    IODefines::Values& io = IODefines::values();

    std::string path = env("VELMORA_SETTINGS").value_or(defaultSettingsPath());
    // The file is applied before the other arguments, so its path has to be found in a pass of its
    // own; the last --settings wins.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--settings") path = args[i + 1];
    // The result is ignored because the environment and the arguments may supply everything
    // without a file.
    readFile(path);

    if (auto v = env("VELMORA_CONECT_NET")) io.conectNet = truthy(*v);
    if (auto v = env("VELMORA_SERVER")) io.server_ip = *v;
    if (auto v = env("VELMORA_PORT")) setPort(io, *v, "VELMORA_PORT");
    if (auto v = env("VELMORA_UID")) io.uid = *v;
    if (auto v = env("VELMORA_SECRET")) io.secret = *v;
    if (auto v = env("VELMORA_TEST_SECRET")) io.testSecret = *v;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Taking a value advances i past it, so the value is not read as an option itself. An
        // option at the very end without its value is ignored.
        if (a == "--conect-net") io.conectNet = true;
        else if (a == "--no-conect-net") io.conectNet = false;
        else if (a == "--server" && hasValue) io.server_ip = args[++i];
        else if (a == "--port" && hasValue) setPort(io, args[++i], "--port");
        else if (a == "--uid" && hasValue) io.uid = args[++i];
        else if (a == "--secret" && hasValue) io.secret = args[++i];
        else if (a == "--test-secret" && hasValue) io.testSecret = args[++i];
    }

    // setPort() never stores 0, so a 0 here means that no source gave a usable port.
    if (io.conectNet && (io.server_ip.empty() || io.server_port == 0)) {
        platform::Log::write("DirectConnect: direct connection asked for without a server and port");
        return false;
    }
    return io.conectNet;
}

}  // namespace DirectConnect
