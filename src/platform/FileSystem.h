#pragma once
// Files of the client: the writable folder, the ordered resource search paths and the
// archive unpacking used by resource updates.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::FileSystem {

// Initial state: writable folder from XDG_DATA_HOME/velmora (or ~/.local/share/velmora),
// installed res = the build's resource folder, search paths = writable "res/", installed "res/".
void load();
inline void reset() { load(); }

// --data DIR, and tests. The search paths are rebuilt from the new folder.
void setWritablePath(const std::string& dir);
// Ends with '/'.
std::string writablePath();

// The installed "res/" folder.
void setInstalledResPath(const std::string& dir);
std::string installedResPath();

// Ordered, first wins. Entries end with '/'. A relative entry stands for that folder under the
// writable "res/" and under the installed "res/", in that order.
void setSearchPaths(std::vector<std::string> paths);
void addSearchPath(const std::string& path, bool front = false);
std::vector<std::string> searchPaths();

// First existing match through the search paths; absolute paths as they are; "" when none.
// A relative name that climbs out with ".." matches nothing.
std::string fullPath(const std::string& relative);
// Relative names through the search paths.
bool exists(const std::string& path);

// Relative names through the search paths; nullopt (and a log line) when missing or unreadable.
std::optional<std::string> readText(const std::string& path);
// Plain text here.
std::optional<std::string> readProtected(const std::string& path);

// Writes and folder operations: relative names are inside the writable folder and may not leave
// it; absolute paths are taken as they are. Parent folders are made as needed, each its owner's
// alone (0700). A write replaces the file whole (a new file of this process's own, readable by its
// owner only from the start, renamed over the old one), so a failed write leaves the old content.
bool writeText(const std::string& path, std::string_view text);
// Opens `path` (taken as it is) for writing, never through a link, readable by its owner only
// whatever the umask or an existing file's mode; `fresh` refuses a file already there, otherwise
// one there is emptied. The descriptor, or -1 with errno set.
int openOwnerOnly(const std::string& path, bool fresh = false);
bool copyFile(const std::string& from, const std::string& to);
bool makeDirs(const std::string& dir);
// Removes the folder with its content. Refuses the file-system root and the writable folder or
// any folder that holds it. A missing folder counts as removed.
bool removeDir(const std::string& dir);

// True when `path`, every link on its way followed as the kernel follows it, lies in `root` (taken
// as it really lies). A link in the writable folder that leads out of it is never written or
// removed through: the archive unpacking, the resource update and its clean-up all ask this.
bool staysInside(const std::string& path, const std::string& root);

struct UnzipResult {
    bool ok;
    std::string error;  // empty when ok
    int files;          // regular files written
};
// Unpacks the whole archive into targetDir, or nothing: entries with absolute names, ".."
// or links leading outside the target reject the archive before anything is written, and a
// corrupt archive is an error with nothing written. So is an archive whose entries declare more
// than a hundred times its own size (above 1 MiB) or more than its target's disk holds with 8 MiB
// left free, checked before the first write, and one whose entry unpacks to another size than it
// declares. A relative archive name is looked up in the writable folder, then through the search
// paths; a relative target is inside the writable folder, and a target there that a link leads
// out of it is refused.
UnzipResult unzip(const std::string& archive, const std::string& targetDir);

// The native client version ("major.minor.patch").
std::string nativeVersion();

}  // namespace platform::FileSystem
