#include "platform/KeyValueStore.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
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

// True for failures that mean the file itself is bad, as opposed to busy or out of space.
bool fileIsBad(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
        return true;
    default:
        return false;
    }
}

std::optional<OpenError> tryOpen(const std::string& file, Db& out) {
    Db d;
    auto fail = [&](int code) {
        OpenError e{code, d.db ? sqlite3_errmsg(d.db) : sqlite3_errstr(code)};
        d.close();
        return e;
    };
    int rc = sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(d.db, 1);
    sqlite3_busy_timeout(d.db, kBusyTimeoutMs);
    // FULL makes every commit sync the log, so a value survives a crash or power loss.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)"}) {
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
    if (check != "ok") {
        d.close();
        return OpenError{SQLITE_CORRUPT, "integrity check failed"};
    }
    const std::pair<const char*, sqlite3_stmt**> stmts[] = {
        {"SELECT value FROM kv WHERE key = ?1", &d.get},
        {"INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", &d.set},
        {"DELETE FROM kv WHERE key = ?1", &d.del},
    };
    for (const auto& [sql, stmt] : stmts) {
        rc = sqlite3_prepare_v2(d.db, sql, -1, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    out = d;
    return std::nullopt;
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
    Log::writef("KeyValueStore: store {} was unreadable and has been moved to {}; a fresh store is used", file, aside);
}

// Opens `file`; a bad file is moved aside and replaced, and the memory store is the last resort.
bool openFile(State& s, const std::string& file) {
    s.db.close();
    auto err = tryOpen(file, s.db);
    if (err && fileIsBad(err->code)) {
        std::error_code ec;
        Log::writef("KeyValueStore: cannot use {}: {}", file, err->text);
        if (fs::exists(file, ec)) {
            moveAside(file);
            err = tryOpen(file, s.db);
        }
    }
    if (!err) {
        s.file = file;
        return true;
    }
    Log::writef("KeyValueStore: cannot open {} ({}); settings are kept in memory only", file, err->text);
    tryOpen(kMemory, s.db);
    s.file = kMemory;
    return false;
}

bool openDir(State& s, const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    return openFile(s, (fs::path(dir) / kFileName).string());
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
