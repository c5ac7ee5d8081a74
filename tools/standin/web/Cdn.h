#pragma once
// The stand-in CDN's content: per version code a version file and real zip archives, built from
// entries given in code or from a scenario folder, with faults that a test can put on one CDN.
//
// Scenario folder: one folder per version code, holding "version.txt" (the version file with
// "-" for the MD5 and size of each archive line, which are filled in) and, for each archive
// "name.zip", a folder "name" whose files become the archive's entries.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // entry name, content

// A zip archive of the entries, names as given (even unsafe ones), or "" when libzip fails.
std::string makeZip(const ZipEntries& entries);

class Cdn {
public:
    enum class Fault {
        None,
        NotFound,     // every file of the CDN answers 404
        BadMd5,       // archives served with one byte changed (same size)
        Truncated,    // archives served cut to half their size
        NoVerscript,  // the version file is served without its verscript line
    };

    void setVersion(const std::string& code, const std::string& verscript, const std::string& vernative);
    // Adds (or replaces) an archive of the version: `path` is the folder under the writable
    // "res/" that it fills.
    void addArchive(const std::string& code, const std::string& file, const std::string& path, const ZipEntries& entries);
    // Reads a scenario folder; false (with the reason) when it cannot be used.
    bool loadFolder(const std::string& dir, std::string* error = nullptr);

    void setFault(int cdn, Fault fault);

    // The version file as served by a CDN without faults.
    std::optional<std::string> versionFile(const std::string& code) const;
    std::optional<std::string> archive(const std::string& code, const std::string& file) const;

    // What one CDN serves for a path under its base; nothing for 404.
    std::optional<std::string> serve(int cdn, const std::string& path) const;

private:
    struct Item {
        std::string path;
        std::string bytes;
    };
    struct Version {
        std::string verscript = "1.0.0";
        std::string vernative = "1.0.0";
        std::map<std::string, Item> archives;
    };
    std::optional<std::string> versionFileLocked(const std::string& code) const;

    mutable std::mutex m_mutex;
    std::map<std::string, Version> m_versions;
    std::map<int, Fault> m_faults;
};

}  // namespace standin
