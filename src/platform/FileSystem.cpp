/*
 * Turns names into paths and reads, writes, copies and removes files for the program. Reads try an
 * ordered list of search roots and take the first match, while writes and folder operations
 * resolve relative names in the writable folder. Relative names that climb out of their root are
 * refused; absolute paths are used as given. The folders and the search list live in one shared
 * state, so changing a folder also replaces its entry in the list. Files are written to a
 * temporary neighbour and renamed into place.
 */
#include "platform/FileSystem.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace platform::FileSystem {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNativeVersion = "1.0.0";

// The closing slash is relied on elsewhere: roots are joined to names by plain string
// concatenation, and search entries are compared as whole strings.
std::string withSlash(const fs::path& p) {
    std::string s = p.lexically_normal().string();
    if (s.empty() || s.back() != '/') s.push_back('/');
    return s;
}

std::string absoluteDir(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    // When the current folder cannot be read, the name is kept as given.
    return withSlash(ec ? fs::path(dir) : p);
}

// Tries XDG_DATA_HOME, then HOME, then the home folder in the user database, and last the
// temporary folder. Values that do not start with a slash are passed over.
std::string defaultWritable() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdg && *xdg == '/') return withSlash(fs::path(xdg) / "velmora");
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && *home == '/') return withSlash(fs::path(home) / ".local/share/velmora");
    std::error_code ec;
    return withSlash(fs::temp_directory_path(ec) / "velmora");
}

// A folder fixed at build time wins, then a res folder beside the running program, then the one in
// the source tree, three steps up from this source file.
std::string defaultInstalledRes() {
#ifdef VELMORA_RES_DIR
    return withSlash(VELMORA_RES_DIR);
#else
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && fs::is_directory(exe.parent_path() / "res", ec)) return withSlash(exe.parent_path() / "res");
    // A program run from its build folder: the source tree's resources.
    return withSlash(fs::path(__FILE__).parent_path().parent_path().parent_path() / "res");
#endif
}

struct State {
    std::string writable = defaultWritable();
    std::string installedRes = defaultInstalledRes();
    // Built from the two members above, so it has to be declared after them. The writable res
    // folder comes first, and a file there hides the installed one of the same name.
    std::vector<std::string> paths{writable + "res/", installedRes};
};

State& state() {
    static State s;
    return s;
}

// A relative name made safe to append to a root: normalized, and nullopt when it climbs out.
std::optional<fs::path> insideName(const std::string& name) {
    // Normalizing first leaves any climbing at the front: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused.
    fs::path rel = fs::path(name).lexically_normal();
    if (rel.is_absolute()) return std::nullopt;
    if (!rel.empty() && *rel.begin() == "..") return std::nullopt;
    return rel;
}

// Relative search entries stand for that folder under both resource roots.
std::vector<std::string> expand(const std::string& entry) {
    // An empty entry gives no folders and an absolute one gives itself. A relative "hd" gives two,
    // hd/ under the writable res folder and hd/ under the installed one, in that order.
    if (entry.empty()) return {};
    if (fs::path(entry).is_absolute()) return {withSlash(entry)};
    const auto rel = insideName(entry);
    if (!rel) {
        Log::writef("FileSystem: search path {} leaves the resource folders, ignored", entry);
        return {};
    }
    const State& s = state();
    return {withSlash(fs::path(s.writable + "res/") / *rel), withSlash(fs::path(s.installedRes) / *rel)};
}

// Overwrites matching entries where they stand, so a changed root keeps its place in the search
// order.
void replaceEntry(const std::string& from, const std::string& to) {
    for (std::string& p : state().paths) {
        if (p == from) p = to;
    }
}

// Writes and folder operations: relative names inside the writable folder.
std::optional<fs::path> writableTarget(const std::string& path) {
    if (fs::path(path).is_absolute()) return fs::path(path).lexically_normal();
    const auto rel = insideName(path);
    if (!rel) {
        Log::writef("FileSystem: {} leaves the writable folder, refused", path);
        return std::nullopt;
    }
    return (fs::path(state().writable) / *rel).lexically_normal();
}

// True when `outer` is `inner` or one of its parent folders.
bool holds(const fs::path& outer, const fs::path& inner) {
    // Splits a path into components with links resolved. Comparing components and not characters
    // keeps /data/ab from counting as part of /data/a, and dropping empty ones makes a trailing
    // slash irrelevant.
    auto trim = [](const fs::path& p) {
        std::error_code ec;
        fs::path c = fs::weakly_canonical(p, ec);
        c = (ec ? p : c).lexically_normal();
        std::vector<fs::path> parts;
        for (const auto& part : c) {
            if (!part.empty()) parts.push_back(part);
        }
        return parts;
    };
    const auto o = trim(outer);
    const auto i = trim(inner);
    return o.size() <= i.size() && std::equal(o.begin(), o.end(), i.begin());
}

// Every byte of the text to the file; false on a short write.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        // A signal that interrupts the call before anything was written is no failure, so the
        // write is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the text: if 4 of 10 bytes went out, the loop goes on with
        // the other 6.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the folder and those missing above it, each readable by its owner only; folders that are
// there keep their modes.
bool makePrivateDirs(const fs::path& dir, std::error_code& ec) {
    ec.clear();
    std::vector<fs::path> missing;
    // Climbs from the wanted folder to the first one that exists, or to the root, which is its own
    // parent. For /d/a/b with only /d present the list is b, a, and the reversed loop below makes
    // a before b.
    for (fs::path p = dir.lexically_normal(); !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (it->filename().empty()) continue;  // a trailing separator
        // EEXIST is accepted because another process may have made the folder since the check;
        // whether it really is a folder is tested below.
        if (::mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            ec.assign(errno, std::generic_category());
            return false;
        }
    }
    if (!fs::is_directory(dir, ec)) {
        // A file of that name is no system error, so one is set here: callers can rely on ec after
        // a failure.
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

// Writes the target whole through `fill` into a file of this process's own beside it, readable by
// its owner only from the start, then renamed over it: a failed write leaves the old content.
bool replaceWith(const fs::path& target, const std::function<bool(int fd)>& fill) {
    std::error_code ec;
    if (target.has_parent_path()) makePrivateDirs(target.parent_path(), ec);
    // Tests ec and not the returned flag; it stays clear when the target has no parent folder to
    // make.
    if (ec) {
        Log::writef("FileSystem: cannot make folder {}: {}", target.parent_path().string(), ec.message());
        return false;
    }
    fs::path tmp = target;
    // Being in the same folder keeps the file on the same file system, which rename needs, and the
    // process id keeps two processes from sharing one temporary file.
    tmp += ".tmp-" + std::to_string(getpid());
    const int fd = openOwnerOnly(tmp.string());
    bool ok = fd >= 0 && fill(fd);
    // The file is closed even after a failed fill, and a failing close counts too, as some write
    // errors appear only then.
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok) {
        Log::writef("FileSystem: cannot write {}", target.string());
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        Log::writef("FileSystem: cannot replace {}: {}", target.string(), ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

// Works out the default folders again and drops any folders and search paths set before.
void load() { state() = State{}; }

int openOwnerOnly(const std::string& path, bool fresh) {
    // A link as the last component is not followed. With fresh set an existing file makes the call
    // fail; otherwise its content is cut to nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (fresh ? O_EXCL : O_TRUNC),
                          S_IRUSR | S_IWUSR);
    // The mode given to open applies only to a file it creates, so one already there gets its mode
    // set here. A failed open returns its negative value with errno untouched.
    if (fd < 0 || ::fchmod(fd, S_IRUSR | S_IWUSR) == 0) return fd;
    // close may change errno, and the caller should see why fchmod failed.
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
}

void setWritablePath(const std::string& dir) {
    if (dir.empty()) {
        Log::write("FileSystem: empty writable folder ignored");
        return;
    }
    State& s = state();
    // Has to be taken before the folder changes, as it is the text to look for in the search list.
    const std::string oldRes = s.writable + "res/";
    s.writable = absoluteDir(dir);
    replaceEntry(oldRes, s.writable + "res/");
}

std::string writablePath() { return state().writable; }

void setInstalledResPath(const std::string& dir) {
    if (dir.empty()) {
        Log::write("FileSystem: empty resource folder ignored");
        return;
    }
    State& s = state();
    const std::string old = s.installedRes;
    s.installedRes = absoluteDir(dir);
    replaceEntry(old, s.installedRes);
}

std::string installedResPath() { return state().installedRes; }

void setSearchPaths(std::vector<std::string> paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths) {
        for (std::string& e : expand(p)) {
            // The first of equal entries stays, so a repeated path keeps its higher priority.
            if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(std::move(e));
        }
    }
    state().paths = std::move(out);
}

void addSearchPath(const std::string& path, bool front) {
    std::vector<std::string> add = expand(path);
    std::vector<std::string>& paths = state().paths;
    // Removing the entries first means adding a known path moves it to the front or the end and
    // does not list it twice.
    std::erase_if(paths, [&](const std::string& p) { return std::find(add.begin(), add.end(), p) != add.end(); });
    paths.insert(front ? paths.begin() : paths.end(), add.begin(), add.end());
}

std::vector<std::string> searchPaths() { return state().paths; }

// Gives the first root's file of that name, or an empty string when no root has it. An absolute
// path comes back without a look at the disk.
std::string fullPath(const std::string& relative) {
    if (relative.empty()) return {};
    if (fs::path(relative).is_absolute()) return relative;
    const auto rel = insideName(relative);
    if (!rel) return {};
    std::error_code ec;
    for (const std::string& root : state().paths) {
        const std::string candidate = root + rel->string();
        if (fs::exists(candidate, ec)) return candidate;
    }
    return {};
}

bool exists(const std::string& path) {
    const std::string full = fullPath(path);
    std::error_code ec;
    // The second test is for absolute paths, which fullPath returns unchecked.
    return !full.empty() && fs::exists(full, ec);
}

std::optional<std::string> readText(const std::string& path) {
    const std::string full = fullPath(path);
    std::error_code ec;
    // The regular file test also turns away folders, which exist but have no text.
    if (full.empty() || !fs::is_regular_file(full, ec)) {
        Log::writef("FileSystem: file not found: {}", path);
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream out;
    // Streaming zero characters sets the fail bit of out, so an empty file enters this branch as
    // well.
    if (!in || !(out << in.rdbuf()) || in.bad()) {
        // An empty file reads as "" and not as a failure.
        if (in && fs::file_size(full, ec) == 0 && !ec) return std::string();
        Log::writef("FileSystem: cannot read {}", full);
        return std::nullopt;
    }
    return std::move(out).str();
}

std::optional<std::string> readProtected(const std::string& path) { return readText(path); }

bool writeText(const std::string& path, std::string_view text) {
    const auto target = writableTarget(path);
    if (!target) return false;
    return replaceWith(*target, [&](int fd) { return writeAll(fd, text); });
}

bool copyFile(const std::string& from, const std::string& to) {
    // The source is looked up in the writable folder too, not along the search paths.
    const auto src = writableTarget(from);
    const auto dst = writableTarget(to);
    if (!src || !dst) return false;
    std::error_code ec;
    if (!fs::is_regular_file(*src, ec)) {
        Log::writef("FileSystem: copy source not found: {}", from);
        return false;
    }
    return replaceWith(*dst, [&](int fd) {
        std::ifstream in(*src, std::ios::binary);
        char buf[64 * 1024];
        while (in) {
            in.read(buf, sizeof buf);
            // The last read usually comes up short and fails the stream, yet gcount still tells
            // what arrived. A file of 102400 bytes goes out as 65536 and then 36864.
            if (!writeAll(fd, std::string_view(buf, static_cast<std::size_t>(in.gcount())))) return false;
        }
        if (in.bad() || !in.eof()) Log::writef("FileSystem: cannot copy {} to {}", src->string(), dst->string());
        // Only a stream that reached the end counts as copied; one that never opened skips the
        // loop and gives false, so the old target stays.
        return !in.bad() && in.eof();
    });
}

bool makeDirs(const std::string& dir) {
    const auto target = writableTarget(dir);
    if (!target) return false;
    std::error_code ec;
    if (!makePrivateDirs(*target, ec)) {
        Log::writef("FileSystem: cannot make folder {}{}", target->string(), ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

bool removeDir(const std::string& dir) {
    const auto target = writableTarget(dir);
    if (!target) return false;
    // Refuses the writable folder itself and every folder above it, since removing one of those
    // would take all stored data along.
    if (target->empty() || holds(*target, state().writable)) {
        Log::writef("FileSystem: refusing to remove {}", target->string());
        return false;
    }
    std::error_code ec;
    // Looks at the entry itself and not through a link, so a link to a folder is removed as a link
    // and its destination stays. A folder that is already gone counts as success.
    const fs::file_status st = fs::symlink_status(*target, ec);
    if (!fs::exists(st)) return true;
    if (!fs::is_directory(st) && !fs::is_symlink(st)) {
        Log::writef("FileSystem: {} is not a folder, not removed", target->string());
        return false;
    }
    // remove_all does not follow links, so a link inside never takes files outside with it.
    fs::remove_all(*target, ec);
    if (ec) {
        Log::writef("FileSystem: cannot remove {}: {}", target->string(), ec.message());
        return false;
    }
    return true;
}

// Answers whether a path, with links followed, lies in the root or is the root itself. If either
// cannot be resolved the answer is false.
bool staysInside(const std::string& path, const std::string& root) {
    // The components of the path as the kernel resolves it; nothing when it cannot be resolved.
    auto resolved = [](const std::string& p) -> std::optional<std::vector<fs::path>> {
        std::error_code ec;
        // Made absolute first, because weakly_canonical can leave a relative name relative when
        // nothing of it exists, and it would then not match the root.
        const fs::path abs = fs::absolute(p, ec);
        if (ec) return std::nullopt;
        const fs::path real = fs::weakly_canonical(abs, ec);
        if (ec) return std::nullopt;
        std::vector<fs::path> parts;
        for (const auto& part : real.lexically_normal())
            if (!part.empty()) parts.push_back(part);
        return parts;
    };
    const auto where = resolved(path);
    const auto within = resolved(root);
    // The size test comes first: std::equal reads as many components from the path as the root
    // has.
    return where && within && within->size() <= where->size() &&
           std::equal(within->begin(), within->end(), where->begin());
}

std::string nativeVersion() { return kNativeVersion; }

}  // namespace platform::FileSystem
