// Unpacking of update archives. Every entry is checked before anything is written; the files
// are then unpacked into a staging folder inside the target and moved into place only once the
// whole archive has read back intact, so a rejected or corrupt archive leaves nothing behind.

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <sys/stat.h>
#include <zip.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace platform::FileSystem {

namespace fs = std::filesystem;

namespace {

constexpr zip_uint64_t kMaxLinkTarget = 4096;

enum class Kind { Dir, File, Link };

struct Entry {
    zip_uint64_t index;
    fs::path rel;
    Kind kind;
    std::string linkTarget;
};

struct Failure {
    std::string text;
};

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Splits an entry name into its folder components, or nullopt when it is absolute or climbs.
// Backslashes count as separators too, since archives made on Windows use them.
std::optional<std::vector<std::string>> components(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // drive letter
    std::vector<std::string> parts;
    std::string cur;
    auto flush = [&]() -> bool {
        if (cur == "..") return false;
        if (!cur.empty() && cur != ".") parts.push_back(cur);
        cur.clear();
        return true;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!flush()) return std::nullopt;
        } else {
            cur.push_back(c);
        }
    }
    if (!flush()) return std::nullopt;
    return parts;
}

bool startsWith(const fs::path& path, const fs::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

bool inside(const fs::path& path, const fs::path& root) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(path, ec);
    return !ec && startsWith(c.lexically_normal(), root);
}

std::string zipMessage(int code) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    std::string text = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return text;
}

// Reads one entry whole through `sink`; libzip checks the CRC when the end is reached.
template <class Sink>
std::optional<Failure> readEntry(zip_t* za, const Entry& e, Sink&& sink) {
    zip_file_t* zf = zip_fopen_index(za, e.index, 0);
    if (!zf) return Failure{"cannot open entry " + e.rel.string() + ": " + zip_strerror(za)};
    std::array<char, 64 * 1024> buf{};
    for (;;) {
        const zip_int64_t got = zip_fread(zf, buf.data(), buf.size());
        if (got < 0) {
            Failure f{"corrupt entry " + e.rel.string() + ": " + zip_file_strerror(zf)};
            zip_fclose(zf);
            return f;
        }
        if (got == 0) break;
        if (!sink(buf.data(), static_cast<size_t>(got))) {
            zip_fclose(zf);
            return Failure{"cannot write entry " + e.rel.string()};
        }
    }
    if (const int rc = zip_fclose(zf); rc != 0) return Failure{"corrupt entry " + e.rel.string() + ": " + zipMessage(rc)};
    return std::nullopt;
}

// Reads and checks every entry; nothing is written here.
std::optional<Failure> listEntries(zip_t* za, const fs::path& target, std::vector<Entry>& out) {
    const zip_int64_t n = zip_get_num_entries(za, 0);
    if (n < 0) return Failure{"unreadable entry list"};
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        const char* raw = zip_get_name(za, i, ZIP_FL_ENC_RAW);
        if (!raw) return Failure{"unreadable entry name"};
        const std::string name(raw);
        const auto parts = components(name);
        if (!parts) return Failure{"entry \"" + name + "\" leaves the target folder"};
        if (parts->empty()) continue;  // the archive's own root
        Entry e{i, {}, Kind::File, {}};
        for (const std::string& p : *parts) e.rel /= p;
        if (name.back() == '/' || name.back() == '\\') e.kind = Kind::Dir;

        zip_uint8_t opsys = 0;
        zip_uint32_t attr = 0;
        if (zip_file_get_external_attributes(za, i, 0, &opsys, &attr) == 0 && opsys == ZIP_OPSYS_UNIX) {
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
            if (fail) return fail;
            const fs::path lt(linkTarget);
            const fs::path resolved = (e.rel.parent_path() / lt).lexically_normal();
            if (linkTarget.empty() || lt.is_absolute() || (!resolved.empty() && *resolved.begin() == ".."))
                return Failure{"link \"" + name + "\" leads outside the target folder"};
            e.linkTarget = linkTarget;
        }

        // An existing link in the target must not carry the entry somewhere else.
        const fs::path dest = target / e.rel;
        if (!inside(e.kind == Kind::Dir ? dest : dest.parent_path(), target))
            return Failure{"entry \"" + name + "\" would be written outside the target folder"};
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(dest, ec);
        if (e.kind == Kind::Dir ? (fs::exists(st) && !fs::is_directory(st)) : fs::is_directory(st))
            return Failure{"entry \"" + name + "\" clashes with " + dest.string()};
        out.push_back(std::move(e));
    }
    // Links are made last; no other entry may lie beneath one.
    for (const Entry& link : out) {
        if (link.kind != Kind::Link) continue;
        for (const Entry& e : out) {
            if (&e != &link && startsWith(e.rel, link.rel))
                return Failure{"entry \"" + e.rel.string() + "\" lies beneath the link \"" + link.rel.string() + "\""};
        }
    }
    return std::nullopt;
}

std::optional<Failure> unpackInto(zip_t* za, const std::vector<Entry>& entries, const fs::path& staging) {
    std::error_code ec;
    for (const Entry& e : entries) {
        if (e.kind == Kind::Link) continue;
        const fs::path dest = staging / e.rel;
        fs::create_directories(e.kind == Kind::Dir ? dest : dest.parent_path(), ec);
        if (ec) return Failure{"cannot make folder for " + e.rel.string() + ": " + ec.message()};
        if (e.kind == Kind::Dir) continue;
        std::ofstream out(dest, std::ios::binary | std::ios::trunc);
        if (!out) return Failure{"cannot write " + dest.string()};
        auto fail = readEntry(za, e, [&](const char* d, size_t len) {
            out.write(d, static_cast<std::streamsize>(len));
            return static_cast<bool>(out);
        });
        if (fail) return fail;
        out.close();
        if (!out) return Failure{"cannot write " + dest.string()};
    }
    return std::nullopt;
}

std::optional<Failure> moveIntoPlace(const std::vector<Entry>& entries, const fs::path& staging, const fs::path& target, int& files) {
    std::error_code ec;
    for (const Entry& e : entries) {
        const fs::path dest = target / e.rel;
        fs::create_directories(e.kind == Kind::Dir ? dest : dest.parent_path(), ec);
        if (ec) return Failure{"cannot make folder for " + e.rel.string() + ": " + ec.message()};
        if (e.kind == Kind::Dir) continue;
        if (e.kind == Kind::Link) {
            fs::remove(dest, ec);
            fs::create_symlink(e.linkTarget, dest, ec);
            if (ec) return Failure{"cannot make link " + dest.string() + ": " + ec.message()};
            continue;
        }
        fs::rename(staging / e.rel, dest, ec);
        if (ec) {
            // Another file system under the target: copy instead.
            ec.clear();
            fs::copy_file(staging / e.rel, dest, fs::copy_options::overwrite_existing, ec);
            if (ec) return Failure{"cannot place " + dest.string() + ": " + ec.message()};
        }
        ++files;
    }
    return std::nullopt;
}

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
        target = fs::path(targetDir);
    } else {
        if (climbs(targetDir)) return failed(archive, "target folder " + targetDir + " leaves the writable folder");
        target = (fs::path(writablePath()) / targetDir).lexically_normal();
    }
    fs::create_directories(target, ec);
    if (ec || !fs::is_directory(target)) return failed(archive, "cannot make target folder " + target.string());
    target = fs::canonical(target, ec);
    if (ec) return failed(archive, "cannot resolve target folder " + targetDir);

    int zerr = 0;
    Archive za(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr), &zip_discard);
    if (!za) return failed(archive, "corrupt archive: " + zipMessage(zerr));

    std::vector<Entry> entries;
    if (auto f = listEntries(za.get(), target, entries)) return failed(archive, f->text);

    std::string pattern = (target / ".unzip-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return failed(archive, "cannot make staging folder in " + target.string());
    const fs::path staging(pattern);

    int files = 0;
    std::optional<Failure> f = unpackInto(za.get(), entries, staging);
    if (!f) f = moveIntoPlace(entries, staging, target, files);
    fs::remove_all(staging, ec);
    if (f) return failed(archive, f->text);
    return {true, {}, files};
}

}  // namespace platform::FileSystem
