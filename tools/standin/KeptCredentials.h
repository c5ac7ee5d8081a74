#pragma once
// What the stand-in keeps in its data folder from one run to the next: the game server's uid and
// secret that its logins hand out, and the port it listened on. A restarted stand-in takes them
// again, so that a client still holding them reconnects and keeps its session. The file is the
// stand-in's own, in the data folder (mode 0600), never in the repository; none of it is logged.

#include <optional>
#include <string>

namespace standin {

struct KeptCredentials {
    std::string uid;
    std::string secret;
    int port = 0;
};

// The file's name in a data folder (ending in '/').
std::string keptCredentialsPath(const std::string& dataFolder);
// Nothing when the file is missing or holds no uid and secret.
std::optional<KeptCredentials> readKeptCredentials(const std::string& path);
// Written aside and renamed, readable by its owner only; false when it cannot be written.
bool writeKeptCredentials(const std::string& path, const KeptCredentials& kept);

// A file of the data folder written as those are (platform::FileSystem::writeText): under a name
// of this process's own, readable by its owner only from the start, then renamed over the old
// one; false when it cannot be.
bool writeOwnerOnly(const std::string& path, const std::string& text);
// The whole text of a file; nothing when it cannot be read.
std::optional<std::string> readWhole(const std::string& path);

}  // namespace standin
