#include "platform/KeyValueStore.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

namespace platform::KeyValueStore {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "keyvalue.sqlite";
constexpr const char* kMemory = ":memory:";
constexpr int kBusyTimeoutMs = 2000;

struct Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;

    void close() {
        for (sqlite3_stmt* s : {get, set, del}) sqlite3_finalize(s);
        get = set = del = nullptr;
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct State {
    std::mutex mutex;
    Db db;
    std::string file;  // empty: not open yet
    std::uint64_t commits = 0;  // made to a file, each synced
    ~State() { db.close(); }
};

State& state() {
    static State s;
    return s;
}

struct OpenError {
    int code;
    std::string text;
};

// Only a file that is itself damaged is ever moved aside. A full disk, an I/O, permission or
// read-only error, a lock or a link says nothing about the values in the file: it is kept.
bool damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int commitHook(void* counter) {
    ++*static_cast<std::uint64_t*>(counter);
    return 0;  // go on with the commit
}

// The table and the statements, on a connection that is open.
std::optional<OpenError> prepareStatements(Db& d) {
    int rc = sqlite3_exec(d.db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return OpenError{rc, sqlite3_errmsg(d.db)};
    const std::pair<const char*, sqlite3_stmt**> stmts[] = {
        {"SELECT value FROM kv WHERE key = ?1", &d.get},
        {"INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", &d.set},
        {"DELETE FROM kv WHERE key = ?1", &d.del},
    };
    for (const auto& [sql, stmt] : stmts) {
        rc = sqlite3_prepare_v2(d.db, sql, -1, stmt, nullptr);
        if (rc != SQLITE_OK) return OpenError{rc, sqlite3_errmsg(d.db)};
    }
    return std::nullopt;
}

// Opens the file for reading and writing; an error when it cannot be used so.
std::optional<OpenError> tryOpen(const std::string& file, Db& out, std::uint64_t* commits) {
    Db d;
    auto fail = [&](int code, std::string text = {}) {
        OpenError e{code, !text.empty() ? text : d.db ? sqlite3_errmsg(d.db) : sqlite3_errstr(code)};
        d.close();
        return e;
    };
    // Never through a link: the store stays in its folder.
    int rc = sqlite3_open_v2(file.c_str(), &d.db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) return fail(d.db ? sqlite3_extended_errcode(d.db) : rc);
    sqlite3_extended_result_codes(d.db, 1);
    // A file the process may not write is opened for reading only, which is no store to write.
    if (sqlite3_db_readonly(d.db, "main") == 1) return fail(SQLITE_READONLY, "the file cannot be written");
    sqlite3_busy_timeout(d.db, kBusyTimeoutMs);
    // FULL makes every commit sync the log, so a value survives a crash or power loss.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        rc = sqlite3_exec(d.db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    std::string check;
    rc = sqlite3_exec(
        d.db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(out) += values[0];
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check failed");
    if (auto err = prepareStatements(d)) {
        d.close();
        return err;
    }
    if (commits) sqlite3_commit_hook(d.db, commitHook, commits);
    out = d;
    return std::nullopt;
}

// The file name as an SQLite URI: the characters a URI gives a meaning to are escaped.
std::string fileUri(const std::string& file, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) uri += fmt::format("%{:02X}", c);
        else uri += static_cast<char>(c);
    }
    return uri + "?" + query;
}

// Copies what the file holds into `into`, reading only: the file as it stands with its log, else,
// where the log's index cannot be had (a full disk, a read-only folder), the file alone.
bool copyValues(const std::string& file, sqlite3* into) {
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* from = nullptr;
        bool ok = sqlite3_open_v2(fileUri(file, query).c_str(), &from,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
        if (ok) {
            sqlite3_backup* b = sqlite3_backup_init(into, "main", from, "main");
            ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
            ok = b && sqlite3_backup_finish(b) == SQLITE_OK && ok;
        }
        sqlite3_close_v2(from);
        if (ok) return true;
    }
    return false;
}

// This run's store in memory: the file's values when they can be read, else none.
void openMemory(State& s, const std::string& file) {
    const auto empty = [&s] {
        s.db.close();
        sqlite3_open_v2(kMemory, &s.db.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    };
    empty();
    const bool copied = !file.empty() && copyValues(file, s.db.db);
    if (auto err = prepareStatements(s.db)) {
        // A copy this connection cannot use: an empty store then.
        empty();
        prepareStatements(s.db);
    } else if (copied) {
        Log::write("KeyValueStore: the values stored so far are read from it");
    }
    s.file = kMemory;
}

void moveAside(const std::string& file) {
    std::error_code ec;
    std::string aside = file + ".corrupt-" + std::to_string(clock().wallSeconds());
    for (int i = 1; fs::exists(aside, ec); ++i) aside = file + ".corrupt-" + std::to_string(clock().wallSeconds()) + "-" + std::to_string(i);
    fs::rename(file, aside, ec);
    if (ec) {
        Log::writef("KeyValueStore: cannot move {} aside: {}", file, ec.message());
        return;
    }
    // The log and index of the bad file belong to it, not to the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::rename(file + suffix, aside + suffix, ec);
    }
    Log::writef("KeyValueStore: store {} is damaged and has been moved to {}; a fresh store is used", file, aside);
}

// A file of the store that is there made its owner's alone; never through a link.
void ownerOnly(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077)) ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

// The store's files readable by their owner only, the store made so from the start (its log and
// index take its mode). False when the store's name is a link, which is not followed.
bool ownFiles(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return false;
        ownerOnly(file);
    } else if (errno == ENOENT) {
        const int fd = FileSystem::openOwnerOnly(file, true);
        if (fd >= 0) ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm"}) ownerOnly(file + suffix);
    return true;
}

// Opens `file`; a damaged file is moved aside and replaced. A file that cannot be written for any
// other reason is kept as it is, and this run's values live in memory.
bool openFile(State& s, const std::string& file) {
    s.db.close();
    if (!ownFiles(file)) {
        Log::writef("KeyValueStore: {} is a link, which is not followed; settings are kept in memory only", file);
        openMemory(s, {});
        return false;
    }
    auto err = tryOpen(file, s.db, &s.commits);
    if (err && damaged(err->code)) {
        Log::writef("KeyValueStore: cannot use {}: {}", file, err->text);
        std::error_code ec;
        if (fs::exists(file, ec)) {
            moveAside(file);
            ownFiles(file);
            err = tryOpen(file, s.db, &s.commits);
        }
    }
    if (!err) {
        s.file = file;
        return true;
    }
    const bool kept = !damaged(err->code);
    Log::writef("KeyValueStore: cannot open {} ({}){}; settings are kept in memory only", file, err->text,
                kept ? "; it is kept as it is" : "");
    openMemory(s, kept ? file : std::string());
    return false;
}

bool openDir(State& s, const std::string& dir) {
    std::error_code ec;
    fs::path real = fs::absolute(dir, ec);
    if (ec) real = dir;
    FileSystem::makeDirs(real.string());
    // The folder as it really lies: only the store's own name is never followed.
    if (fs::path c = fs::canonical(real, ec); !ec) real = c;
    return openFile(s, (real / kFileName).string());
}

void ensureOpen(State& s) {
    if (s.file.empty()) openDir(s, FileSystem::writablePath());
}

// Runs one statement; a store found corrupt in use is replaced and the statement tried once more.
int run(State& s, sqlite3_stmt* Db::*which, const std::string& key, const std::function<void(sqlite3_stmt*)>& bind,
        const std::function<void(sqlite3_stmt*)>& row) {
    ensureOpen(s);
    for (int attempt = 0;; ++attempt) {
        sqlite3_stmt* st = s.db.*which;
        if (!st) return SQLITE_MISUSE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (bind) bind(st);
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (row) row(st);
            rc = sqlite3_step(st);
        }
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) return SQLITE_OK;
        const int primary = rc & 0xff;
        if (attempt == 0 && s.file != kMemory && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)) {
            Log::writef("KeyValueStore: store {} found corrupt", s.file);
            const std::string file = s.file;
            s.db.close();
            moveAside(file);
            openFile(s, file);
            continue;
        }
        Log::writef("KeyValueStore: access to key {} failed: {}", key, s.db.db ? sqlite3_errmsg(s.db.db) : sqlite3_errstr(rc));
        return rc;
    }
}

bool validKey(const std::string& key) {
    if (!key.empty()) return true;
    Log::write("KeyValueStore: empty key refused");
    return false;
}

enum class Kind { Missing, Text, Integer, Other };

struct Value {
    Kind kind = Kind::Missing;
    std::string text;
    sqlite3_int64 number = 0;
};

Value fetch(const std::string& key) {
    Value v;
    if (!validKey(key)) return v;
    State& s = state();
    std::lock_guard lock(s.mutex);
    run(s, &Db::get, key, nullptr, [&](sqlite3_stmt* st) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_TEXT:
            v.kind = Kind::Text;
            v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            break;
        case SQLITE_INTEGER:
            v.kind = Kind::Integer;
            v.number = sqlite3_column_int64(st, 0);
            break;
        default:
            v.kind = Kind::Other;
        }
    });
    return v;
}

bool store(const std::string& key, const std::function<void(sqlite3_stmt*)>& bind) {
    if (!validKey(key)) return false;
    State& s = state();
    std::lock_guard lock(s.mutex);
    return run(s, &Db::set, key, bind, nullptr) == SQLITE_OK;
}

std::optional<sqlite3_int64> wholeNumber(const std::string& text) {
    sqlite3_int64 n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return n;
}

}  // namespace

void load() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.db.close();
    s.file.clear();
}

bool open(const std::string& dir) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (dir.empty()) {
        Log::write("KeyValueStore: empty folder given, using the writable folder");
        return openDir(s, FileSystem::writablePath());
    }
    return openDir(s, dir);
}

std::uint64_t commitCount() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.commits;
}

std::string filePath() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ensureOpen(s);
    return s.file;
}

std::string getString(const std::string& key, const std::string& def) {
    const Value v = fetch(key);
    if (v.kind == Kind::Text) return v.text;
    if (v.kind == Kind::Integer) return std::to_string(v.number);
    return def;
}

bool getBool(const std::string& key, bool def) {
    const Value v = fetch(key);
    if (v.kind == Kind::Integer) return v.number != 0;
    if (v.kind == Kind::Text) {
        if (v.text == "true") return true;
        if (v.text == "false") return false;
        if (auto n = wholeNumber(v.text)) return *n != 0;
    }
    return def;
}

int getInt(const std::string& key, int def) {
    const Value v = fetch(key);
    std::optional<sqlite3_int64> n;
    if (v.kind == Kind::Integer) n = v.number;
    else if (v.kind == Kind::Text) n = wholeNumber(v.text);
    if (!n || *n < INT_MIN || *n > INT_MAX) return def;
    return static_cast<int>(*n);
}

bool setString(const std::string& key, std::string_view value) {
    return store(key, [&](sqlite3_stmt* st) {
        // An empty view may have no data pointer, which would bind NULL instead of "".
        sqlite3_bind_text(st, 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool setBool(const std::string& key, bool value) {
    return store(key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value ? 1 : 0); });
}

bool setInt(const std::string& key, int value) {
    return store(key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); });
}

bool remove(const std::string& key) {
    if (!validKey(key)) return false;
    State& s = state();
    std::lock_guard lock(s.mutex);
    return run(s, &Db::del, key, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace platform::KeyValueStore
