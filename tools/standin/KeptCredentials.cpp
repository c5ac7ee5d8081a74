#include "KeptCredentials.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
    // A name of this process's own: two stand-ins sharing a folder never write into one file.
    const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
    // Made readable by its owner only from the start: the secret is never in a file others read.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace standin
