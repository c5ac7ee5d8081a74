/*
 * Stores uid, secret and port as one JSON object, on top of two helpers that read a whole file and
 * write one for its owner only. A missing file, broken JSON and an absent uid or secret all read
 * as nothing, so a caller cannot tell them apart.
 */
#include "KeptCredentials.h"

#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace standin {

std::string keptCredentialsPath(const std::string& dataFolder) { return dataFolder + "standin-credentials.json"; }

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<KeptCredentials> readKeptCredentials(const std::string& path) {
    const std::optional<std::string> whole = readWhole(path);
    if (!whole) return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which the object test then
    // turns away.
    const nlohmann::json j = nlohmann::json::parse(*whole, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    KeptCredentials k;
    const auto text = [&j](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    k.uid = text("uid");
    k.secret = text("secret");
    if (auto it = j.find("port"); it != j.end() && it->is_number_integer()) {
        const long long port = it->get<long long>();
        // A port out of range, say 70000, leaves the field at 0 but does not cost the uid and
        // secret.
        if (port > 0 && port <= 65535) k.port = static_cast<int>(port);
    }
    if (k.uid.empty() || k.secret.empty()) return std::nullopt;
    return k;
}

bool writeKeptCredentials(const std::string& path, const KeptCredentials& kept) {
    return writeOwnerOnly(path,
                          nlohmann::json{{"uid", kept.uid}, {"secret", kept.secret}, {"port", kept.port}}.dump(2) + "\n");
}

bool writeOwnerOnly(const std::string& path, const std::string& text) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return !ec && platform::FileSystem::writeText(full.string(), text);
}

}  // namespace standin
