// Unpacking of update archives. Every entry is checked before anything is written, the links
// against the whole set of entries once all are known; the files and links are then unpacked into
// a staging folder inside the target, and moved into place only once the whole archive has read
// back intact. A move that fails part-way puts back what it replaced, so a rejected or failed
// archive leaves the target as it was.
// Anyone on the path of a plain-HTTP download can hand the client an archive, and its MD5 with
// it: the sizes the archive declares are held to a bound before the first write, and no entry
// unpacks past the size it declares.

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/RuntimeLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::FileSystem {

namespace fs = std::filesystem;

namespace {

// A link text the kernel takes whole (PATH_MAX counts the terminating NUL).
constexpr size_t kMaxLinkTarget = PATH_MAX - 1;
// Links followed one through another before a resolution is taken as a loop.
constexpr int kMaxLinkHops = 40;

// What an archive may declare it unpacks to. Resources (pictures, sounds, scripts and tables)
// deflate to a fifth of their size or less only in a table of repeated text; deflate itself
// reaches about 1030 to 1, which only a run of one byte (an archive made to fill a disk) gives.
constexpr std::uint64_t kMaxRatio = 100;
// Whatever its ratio, a small archive may hold this much: a few repetitive tables can pass 100
// to 1 and are no threat.
constexpr std::uint64_t kAlwaysAllowed = std::uint64_t{1} << 20;
// Left free on the target's disk once the archive is in: the settings store's log grows to about
// 4 MiB between its checkpoints, and the guest's open id must still be written after an update.
constexpr std::uint64_t kFreeSpaceMargin = std::uint64_t{8} << 20;

enum class Kind { Dir, File, Link };

struct Entry {
    zip_uint64_t index;
    std::vector<std::string> parts;  // normalised: no "", ".", ".."
    fs::path rel;
    Kind kind;
    std::string linkTarget;
    std::uint64_t size = 0;  // unpacked, as the archive declares it
};

struct Failure {
    std::string text;
};

// libzip is opened when the first archive is unpacked, not at the program's start: an update comes
// only after the first screen, and the library, with what it needs, would cost every start its
// loading and binding.
struct Zip {
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_error_init_with_code) error_init_with_code = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_get_num_entries) get_num_entries = nullptr;
    decltype(&::zip_get_name) get_name = nullptr;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_strerror) file_strerror = nullptr;
    std::string why;  // empty once every function was found

    Zip() {
        RuntimeLibrary lib(kSoname);
        auto get = [&](auto& f, const char* name) { lib.bind(f, name); };
        get(open, "zip_open");
        get(discard, "zip_discard");
        get(strerror, "zip_strerror");
        get(error_init_with_code, "zip_error_init_with_code");
        get(error_strerror, "zip_error_strerror");
        get(error_fini, "zip_error_fini");
        get(get_num_entries, "zip_get_num_entries");
        get(get_name, "zip_get_name");
        get(file_get_external_attributes, "zip_file_get_external_attributes");
        get(stat_index, "zip_stat_index");
        get(fopen_index, "zip_fopen_index");
        get(fread, "zip_fread");
        get(fclose, "zip_fclose");
        get(file_strerror, "zip_file_strerror");
        why = lib.why();
    }
    static constexpr const char* kSoname = "libzip.so.4";
};

// Opened once, on whichever thread unpacks first.
const Zip& zip() {
    static const Zip z;
    return z;
}

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip().discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Splits an entry name into its folder components, or nullopt when it is absolute, climbs or has
// a component the file system cannot hold. Backslashes count as separators too, since archives
// made on Windows use them.
std::optional<std::vector<std::string>> components(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // drive letter
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&]() -> bool {
        if (cur == ".." || cur.size() > NAME_MAX) return false;
        if (!cur.empty() && cur != ".") parts.push_back(cur);
        cur.clear();
        return true;
    };
    for (char c : name) {
        if (c == '\0') return std::nullopt;
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            cur.push_back(c);
        }
    }
    if (!flush()) return std::nullopt;
    return parts;
}

fs::path joined(const std::vector<std::string>& parts, size_t n) {
    fs::path p;
    for (size_t i = 0; i < n && i < parts.size(); ++i) p /= parts[i];
    return p;
}

bool startsWith(const fs::path& path, const fs::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

std::string zipMessage(int code) {
    zip_error_t ze;
    zip().error_init_with_code(&ze, code);
    std::string text = zip().error_strerror(&ze);
    zip().error_fini(&ze);
    return text;
}

// Reads one entry whole through `sink`; libzip checks the CRC when the end is reached, and the
// entry must give exactly the bytes it declares (libzip inflates past a size that lies).
template <class Sink>
std::optional<Failure> readEntry(zip_t* za, const Entry& e, Sink&& sink) {
    zip_file_t* zf = zip().fopen_index(za, e.index, 0);
    if (!zf) return Failure{"cannot open entry " + e.rel.string() + ": " + zip().strerror(za)};
    std::array<char, 64 * 1024> buf{};
    std::uint64_t read = 0;
    for (;;) {
        const zip_int64_t got = zip().fread(zf, buf.data(), buf.size());
        if (got < 0) {
            Failure f{"corrupt entry " + e.rel.string() + ": " + zip().file_strerror(zf)};
            zip().fclose(zf);
            return f;
        }
        if (got == 0) break;
        read += static_cast<std::uint64_t>(got);
        if (read > e.size) {
            zip().fclose(zf);
            return Failure{"entry " + e.rel.string() + " unpacks past its declared size of " + std::to_string(e.size) +
                           " bytes"};
        }
        if (!sink(buf.data(), static_cast<size_t>(got))) {
            zip().fclose(zf);
            return Failure{"cannot write entry " + e.rel.string()};
        }
    }
    if (const int rc = zip().fclose(zf); rc != 0) return Failure{"corrupt entry " + e.rel.string() + ": " + zipMessage(rc)};
    if (read != e.size)
        return Failure{"entry " + e.rel.string() + " holds " + std::to_string(read) + " bytes, not the " +
                       std::to_string(e.size) + " it declares"};
    return std::nullopt;
}

// Where a link leads, followed through the archive's own links and the links already in the
// target, as the kernel will follow them once everything is in place. Nothing when it leaves the
// target or loops.
class LinkResolver {
public:
    LinkResolver(const std::map<fs::path, const Entry*>& byPath, const fs::path& target)
        : m_byPath(byPath), m_target(target) {}

    // The link's folder is walked too: a link already in the target may stand on its way.
    bool staysInside(const Entry& link) {
        std::string text;
        for (size_t k = 0; k + 1 < link.parts.size(); ++k) text += link.parts[k] + "/";
        std::vector<std::string> at;
        int hops = 0;
        return walk(at, text + link.linkTarget, hops);
    }

private:
    // Appends the text's components to `at` (a path inside the target), following links.
    bool walk(std::vector<std::string>& at, const std::string& text, int& hops) {
        if (++hops > kMaxLinkHops) return false;
        std::string rest = text;
        if (!rest.empty() && rest[0] == '/') {
            // Only a link already in the target may hold an absolute text; it must lead inside.
            const fs::path abs = fs::path(rest).lexically_normal();
            if (!startsWith(abs, m_target)) return false;
            at.clear();
            rest = abs.lexically_relative(m_target).string();
            if (rest == ".") rest.clear();
        }
        size_t start = 0;
        while (start <= rest.size()) {
            const size_t slash = rest.find('/', start);
            const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            start = slash == std::string::npos ? rest.size() + 1 : slash + 1;
            if (part.empty() || part == ".") continue;
            if (part == "..") {
                if (at.empty()) return false;
                at.pop_back();
                continue;
            }
            at.push_back(part);
            const fs::path here = joined(at, at.size());
            if (auto it = m_byPath.find(here); it != m_byPath.end()) {
                if (it->second->kind != Kind::Link) continue;  // the archive's entry takes the place
                at.pop_back();
                if (!walk(at, it->second->linkTarget, hops)) return false;
                continue;
            }
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(m_target / here, ec))) {
                const fs::path onDisk = fs::read_symlink(m_target / here, ec);
                if (ec) return false;
                at.pop_back();
                if (!walk(at, onDisk.string(), hops)) return false;
            }
        }
        return true;
    }

    const std::map<fs::path, const Entry*>& m_byPath;
    const fs::path& m_target;
};

// Reads and checks every entry; nothing is written here.
std::optional<Failure> listEntries(zip_t* za, const fs::path& target, std::vector<Entry>& out) {
    const zip_int64_t n = zip().get_num_entries(za, 0);
    if (n < 0) return Failure{"unreadable entry list"};
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        const char* raw = zip().get_name(za, i, ZIP_FL_ENC_RAW);
        if (!raw) return Failure{"unreadable entry name"};
        const std::string name(raw);
        auto parts = components(name);
        if (!parts) return Failure{"entry \"" + name + "\" leaves the target folder or cannot be made"};
        if (parts->empty()) continue;  // the archive's own root
        Entry e{i, std::move(*parts), {}, Kind::File, {}};
        e.rel = joined(e.parts, e.parts.size());
        if (name.back() == '/' || name.back() == '\\') e.kind = Kind::Dir;
        zip_stat_t sb;
        if (zip().stat_index(za, i, 0, &sb) != 0 || !(sb.valid & ZIP_STAT_SIZE))
            return Failure{"entry \"" + name + "\" declares no size"};
        e.size = sb.size;

        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        if (zip().file_get_external_attributes(za, i, 0, &opsys, &attr) == 0 && opsys == ZIP_OPSYS_UNIX) {
            const mode_t mode = static_cast<mode_t>(attr >> 16);
            if (S_ISLNK(mode)) e.kind = Kind::Link;
            else if (S_ISDIR(mode)) e.kind = Kind::Dir;
        }
        if (e.kind == Kind::Link) {
            std::string linkTarget;
            auto fail = readEntry(za, e, [&](const char* d, size_t len) {
                linkTarget.append(d, len);
                return linkTarget.size() <= kMaxLinkTarget;
            });
            if (fail) return Failure{"link \"" + name + "\" is unreadable or too long"};
            // The kernel takes the text up to its first NUL: a text with one is not the one checked.
            if (linkTarget.empty() || linkTarget.find('\0') != std::string::npos || linkTarget[0] == '/')
                return Failure{"link \"" + name + "\" leads outside the target folder or cannot be made"};
            e.linkTarget = std::move(linkTarget);
        }
        out.push_back(std::move(e));
    }

    // One entry per name, folders aside, and nothing beneath a file or a link of the archive.
    std::map<fs::path, const Entry*> byPath;
    for (const Entry& e : out) {
        auto [it, fresh] = byPath.emplace(e.rel, &e);
        if (!fresh && (e.kind != Kind::Dir || it->second->kind != Kind::Dir))
            return Failure{"entry \"" + e.rel.string() + "\" appears twice"};
    }
    for (const Entry& e : out) {
        for (size_t k = 1; k < e.parts.size(); ++k) {
            auto it = byPath.find(joined(e.parts, k));
            if (it != byPath.end() && it->second->kind != Kind::Dir)
                return Failure{"entry \"" + e.rel.string() + "\" lies beneath \"" + it->first.string() + "\""};
        }
    }

    // What is already in the target: no link carries an entry outside, and no entry clashes.
    for (const Entry& e : out) {
        const fs::path dest = target / e.rel;
        if (!staysInside((e.kind == Kind::Dir ? dest : dest.parent_path()).string(), target.string()))
            return Failure{"entry \"" + e.rel.string() + "\" would be written outside the target folder"};
        std::error_code ec;
        for (size_t k = 1; k < e.parts.size(); ++k) {
            const fs::file_status up = fs::status(target / joined(e.parts, k), ec);
            if (fs::exists(up) && !fs::is_directory(up))
                return Failure{"entry \"" + e.rel.string() + "\" clashes with " + (target / joined(e.parts, k)).string()};
        }
        const fs::file_status st = fs::symlink_status(dest, ec);
        if (e.kind == Kind::Dir ? (fs::exists(st) && !fs::is_directory(st)) : fs::is_directory(st))
            return Failure{"entry \"" + e.rel.string() + "\" clashes with " + dest.string()};
    }

    // Each link where it will lead once every entry is in place, through the others.
    LinkResolver resolver(byPath, target);
    for (const Entry& e : out) {
        if (e.kind == Kind::Link && !resolver.staysInside(e))
            return Failure{"link \"" + e.rel.string() + "\" leads outside the target folder"};
    }
    return std::nullopt;
}

// What the entries declare they unpack to, held to what the archive's size makes plausible and
// to what the target's disk can take with room left over, before anything is written.
std::optional<Failure> withinBound(const std::vector<Entry>& entries, const fs::path& archive, const fs::path& target) {
    std::uint64_t total = 0;
    for (const Entry& e : entries) {
        if (e.kind == Kind::Dir) continue;
        if (e.size > UINT64_MAX - total) return Failure{"entries declare more bytes than can be counted"};
        total += e.size;
    }
    std::error_code ec;
    const std::uint64_t packed = fs::file_size(archive, ec);
    if (ec) return Failure{"cannot read the size of the archive: " + ec.message()};
    const std::uint64_t plausible = std::max(kAlwaysAllowed, packed > UINT64_MAX / kMaxRatio ? UINT64_MAX : packed * kMaxRatio);
    if (total > plausible)
        return Failure{"entries declare " + std::to_string(total) + " bytes, more than " + std::to_string(kMaxRatio) +
                       " times the archive's " + std::to_string(packed)};
    struct statvfs fsInfo {};
    if (::statvfs(target.c_str(), &fsInfo) != 0)
        return Failure{"cannot read the free space of " + target.string() + ": " + std::strerror(errno)};
    const std::uint64_t freeBytes = static_cast<std::uint64_t>(fsInfo.f_bavail) * fsInfo.f_frsize;
    if (total > freeBytes || freeBytes - total < kFreeSpaceMargin)
        return Failure{"entries declare " + std::to_string(total) + " bytes, and " + target.string() + " has " +
                       std::to_string(freeBytes) + " free, of which " + std::to_string(kFreeSpaceMargin) +
                       " are kept free"};
    return std::nullopt;
}

std::optional<Failure> unpackInto(zip_t* za, const std::vector<Entry>& entries, const fs::path& staging) {
    std::error_code ec;
    for (const Entry& e : entries) {
        const fs::path dest = staging / "new" / e.rel;
        if (!makeDirs((e.kind == Kind::Dir ? dest : dest.parent_path()).string()))
            return Failure{"cannot make folder for " + e.rel.string()};
        if (e.kind == Kind::Dir) continue;
        if (e.kind == Kind::Link) {
            fs::create_symlink(e.linkTarget, dest, ec);
            if (ec) return Failure{"cannot make link " + e.rel.string() + ": " + ec.message()};
            continue;
        }
        // Readable by its owner only, as every file of the writable folder.
        const int fd = openOwnerOnly(dest.string(), true);
        if (fd < 0) return Failure{"cannot write " + e.rel.string()};
        bool written = true;
        auto fail = readEntry(za, e, [&](const char* d, size_t len) {
            while (written && len > 0) {
                const ssize_t n = ::write(fd, d, len);
                if (n < 0 && errno == EINTR) continue;
                written = n > 0;
                if (written) {
                    d += n;
                    len -= static_cast<size_t>(n);
                }
            }
            return written;
        });
        written = ::close(fd) == 0 && written;
        if (fail) return fail;
        if (!written) return Failure{"cannot write " + e.rel.string()};
    }
    return std::nullopt;
}

// Moves the staged entries into the target; on a failure everything it did is undone.
class Placement {
public:
    Placement(const fs::path& staging, const fs::path& target) : m_staging(staging), m_target(target) {}

    std::optional<Failure> run(const std::vector<Entry>& entries, int& files) {
        for (const Entry& e : entries) {
            const fs::path dest = m_target / e.rel;
            if (auto f = makeFolders(e.kind == Kind::Dir ? dest : dest.parent_path())) return undo(*f);
            if (e.kind == Kind::Dir) continue;
            std::error_code ec;
            if (fs::exists(fs::symlink_status(dest, ec))) {
                const fs::path kept = m_staging / "replaced" / std::to_string(m_replaced.size());
                fs::create_directories(kept.parent_path(), ec);
                fs::rename(dest, kept, ec);
                if (ec) return undo({"cannot replace " + dest.string() + ": " + ec.message()});
                m_replaced.push_back({dest, kept});
            }
            const fs::path staged = m_staging / "new" / e.rel;
            fs::rename(staged, dest, ec);
            if (ec) {
                // Another file system under the target: copy instead.
                ec.clear();
                if (e.kind == Kind::Link) fs::copy_symlink(staged, dest, ec);
                else fs::copy_file(staged, dest, fs::copy_options::overwrite_existing, ec);
                if (ec) return undo({"cannot place " + dest.string() + ": " + ec.message()});
            }
            m_placed.push_back(dest);
            if (e.kind == Kind::File) ++files;
        }
        return std::nullopt;
    }

private:
    std::optional<Failure> makeFolders(const fs::path& dir) {
        std::vector<fs::path> missing;
        std::error_code ec;
        for (fs::path p = dir; p != m_target && !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path())
            missing.push_back(p);
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (::mkdir(it->c_str(), S_IRWXU) != 0 && errno != EEXIST)
                return Failure{"cannot make folder " + it->string() + ": " + std::strerror(errno)};
            m_made.push_back(*it);
        }
        return std::nullopt;
    }

    Failure undo(Failure f) {
        std::error_code ec;
        for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it) fs::remove(*it, ec);
        for (auto it = m_replaced.rbegin(); it != m_replaced.rend(); ++it) fs::rename(it->second, it->first, ec);
        for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) fs::remove(*it, ec);  // only when empty
        return f;
    }

    const fs::path& m_staging;
    const fs::path& m_target;
    std::vector<fs::path> m_placed, m_made;
    std::vector<std::pair<fs::path, fs::path>> m_replaced;  // where, and where the old one waits
};

bool climbs(const std::string& relative) {
    const fs::path p = fs::path(relative).lexically_normal();
    return !p.empty() && *p.begin() == "..";
}

UnzipResult failed(const std::string& archive, const std::string& text) {
    Log::writef("Unzip: {}: {}", archive, text);
    return {false, text, 0};
}

}  // namespace

UnzipResult unzip(const std::string& archive, const std::string& targetDir) {
    std::error_code ec;
    std::string archivePath = archive;
    if (!archive.empty() && !fs::path(archive).is_absolute()) {
        const fs::path inWritable = fs::path(writablePath()) / archive;
        archivePath = !climbs(archive) && fs::is_regular_file(inWritable, ec) ? inWritable.string() : fullPath(archive);
    }
    if (archivePath.empty() || !fs::is_regular_file(archivePath, ec)) return failed(archive, "archive not found");

    fs::path target;
    if (fs::path(targetDir).is_absolute()) {
        target = fs::path(targetDir).lexically_normal();
    } else {
        if (climbs(targetDir)) return failed(archive, "target folder " + targetDir + " leaves the writable folder");
        target = (fs::path(writablePath()) / targetDir).lexically_normal();
    }
    // A target in the writable folder is unpacked into only where it really lies there: through a
    // link leading out, the archive would land, and be read from, wherever the link points.
    const fs::path writable = fs::path(writablePath()).lexically_normal();
    if (startsWith(target, writable.filename().empty() ? writable.parent_path() : writable) &&
        !staysInside(target.string(), writablePath()))
        return failed(archive, "target folder " + target.string() + " leads out of the writable folder through a link");
    if (!makeDirs(target.string())) return failed(archive, "cannot make target folder " + target.string());
    target = fs::canonical(target, ec);
    if (ec) return failed(archive, "cannot resolve target folder " + targetDir);

    int zerr = 0;
    if (!zip().why.empty()) return failed(archive, std::string("cannot use ") + Zip::kSoname + ": " + zip().why);
    Archive za(zip().open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    if (!za) return failed(archive, "corrupt archive: " + zipMessage(zerr));

    std::vector<Entry> entries;
    if (auto f = listEntries(za.get(), target, entries)) return failed(archive, f->text);
    if (auto f = withinBound(entries, archivePath, target)) return failed(archive, f->text);

    std::string pattern = (target / ".unzip-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return failed(archive, "cannot make staging folder in " + target.string());
    const fs::path staging(pattern);

    int files = 0;
    std::optional<Failure> f = unpackInto(za.get(), entries, staging);
    if (!f) f = Placement(staging, target).run(entries, files);
    fs::remove_all(staging, ec);
    if (f) return failed(archive, f->text);
    return {true, {}, files};
}

}  // namespace platform::FileSystem
