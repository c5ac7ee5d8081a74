#include "platform/KeyValueStore.h"

#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace platform::KeyValueStore {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "keyvalue.sqlite";
constexpr const char* kMemory = ":memory:";
constexpr int kBusyTimeoutMs = 2000;
// The device's account ids: looked up first among a damaged file's rows and written first into
// the store that takes them over. Without them the player's progress cannot be reached again.
constexpr const char* kAccountKeys[] = {"OpenIdKey", "OpenIdKey_visitor"};

// A stored value as SQLite holds it; `type` 0 is no row.
struct Value {
    int type = 0;
    std::string text;  // text, or the bytes of a blob
    sqlite3_int64 number = 0;
    double real = 0;
};
using Rows = std::map<std::string, Value, std::less<>>;
// Writes made together: a value, or none to remove the key.
using Changes = std::vector<std::pair<std::string, std::optional<Value>>>;

struct Db {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;

    void finalize() {
        for (sqlite3_stmt* s : {get, set, del}) sqlite3_finalize(s);
        get = set = del = nullptr;
    }
    void close() {
        finalize();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct State {
    std::mutex mutex;
    Db db;             // the file's connection; none while the values live in memory
    std::string file;  // empty: not open yet
    std::uint64_t commits = 0;  // made to a file, each synced
    Rows known;        // every value of this run: the file's at the open, then each one read or set
    // Keys whose value in `known` is not in the file yet: held back for the next write, kept while
    // another program holds the file, or set while the values live in memory.
    std::set<std::string, std::less<>> held;
    std::string home;  // while the values live in memory: the file tried again at the next write
    ~State();
};

State& state() {
    static State s;
    return s;
}

struct OpenError {
    int code;
    std::string text;
};

// While a store in memory tries its file again, what the attempt would log waits here: it is
// logged when the file opens, and dropped when it still cannot be used, so that a full disk is
// said once and not at every write.
std::vector<std::string>* deferredLines = nullptr;

void say(std::string line) {
    if (deferredLines) deferredLines->push_back(std::move(line));
    else Log::write(line);
}
template <class... Args>
void sayf(fmt::format_string<Args...> f, Args&&... args) {
    say(fmt::format(f, std::forward<Args>(args)...));
}

int primary(int code) { return code & 0xff; }

// Only a file that is itself damaged is ever moved aside. A full disk, an I/O, permission or
// read-only error, a lock or a link says nothing about the values in the file: it is kept.
bool damaged(int code) { return primary(code) == SQLITE_NOTADB || primary(code) == SQLITE_CORRUPT; }

// A write that failed for a reason outside the file's content: the run goes on in memory.
bool cannotWrite(int code) {
    switch (primary(code)) {
    case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_PERM:
    case SQLITE_NOLFS: case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

int commitHook(void* counter) {
    ++*static_cast<std::uint64_t*>(counter);
    return 0;  // go on with the commit
}

std::string errorText(sqlite3* db, int code) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(code); }

// The table and the statements, on a connection that is open.
std::optional<OpenError> prepareStatements(Db& d) {
    d.finalize();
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

// Opens the file for reading and writing; an error when it cannot be used so. Its content is
// not checked here.
std::optional<OpenError> tryOpen(const std::string& file, Db& out, std::uint64_t* commits) {
    Db d;
    auto fail = [&](int code, std::string text = {}) {
        OpenError e{code, !text.empty() ? text : errorText(d.db, code)};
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
    if (commits) sqlite3_commit_hook(d.db, commitHook, commits);
    out = d;
    return std::nullopt;
}

struct Check {
    int code;          // of the check itself: a damaged file may stop it, a busy one too
    std::string found; // "ok", or the first thing it found wrong
};

Check quickCheck(sqlite3* db) {
    Check c{SQLITE_OK, {}};
    c.code = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            if (text.empty() && values[0]) text = values[0];
            return 0;
        },
        &c.found, nullptr);
    if (c.code != SQLITE_OK) c.found = errorText(db, c.code);
    return c;
}

Value columnValue(sqlite3_stmt* st, int col) {
    Value v;
    v.type = sqlite3_column_type(st, col);
    switch (v.type) {
    case SQLITE_INTEGER: v.number = sqlite3_column_int64(st, col); break;
    case SQLITE_FLOAT: v.real = sqlite3_column_double(st, col); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* bytes = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, col))
                                                  : sqlite3_column_blob(st, col);
        if (bytes) v.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(st, col)));
        break;
    }
    default: break;
    }
    return v;
}

void bindValue(sqlite3_stmt* st, int at, const Value& v) {
    switch (v.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, at, v.number); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, at, v.real); break;
    // An empty text may have no data pointer, which would bind NULL instead of "".
    case SQLITE_TEXT:
        sqlite3_bind_text(st, at, v.text.empty() ? "" : v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT);
        break;
    case SQLITE_BLOB: sqlite3_bind_blob(st, at, v.text.data(), static_cast<int>(v.text.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(st, at); break;
    }
}

void bindKey(sqlite3_stmt* st, std::string_view key) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The rows a query of (key, value) gives, as far as it reads; a row already there is kept.
// SQLITE_OK when it read to the end.
int readRows(sqlite3* db, const char* sql, Rows& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!key) continue;
            out.try_emplace(std::string(key, static_cast<size_t>(sqlite3_column_bytes(st, 0))), columnValue(st, 1));
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One key's row, looked up through the key's index; nothing when it does not read.
void readKey(sqlite3* db, std::string_view key, Rows& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        bindKey(st, key);
        if (sqlite3_step(st) == SQLITE_ROW) out.try_emplace(std::string(key), columnValue(st, 0));
    }
    sqlite3_finalize(st);
}

// Every row of the table that still reads; SQLITE_OK when the table read whole, else what stopped
// the walk through it. A damaged page stops a walk, so the table is walked from both ends, and
// every key its index still names is looked up by itself; the account ids are looked up first.
int salvage(sqlite3* db, Rows& out) {
    for (const char* key : kAccountKeys) readKey(db, key, out);
    const int rc = readRows(db, "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid", out);
    if (rc == SQLITE_OK) return rc;
    readRows(db, "SELECT key, value FROM kv NOT INDEXED ORDER BY rowid DESC", out);
    for (const char* order : {"ASC", "DESC"}) {
        Rows keys;
        readRows(db, fmt::format("SELECT key, NULL FROM kv INDEXED BY sqlite_autoindex_kv_1 ORDER BY key {}", order).c_str(),
                 keys);
        for (const auto& entry : keys)
            if (!out.count(entry.first)) readKey(db, entry.first, out);
    }
    return rc;
}

// The store's rows as changes, the account ids first.
Changes asChanges(const Rows& rows) {
    Changes out;
    for (const char* key : kAccountKeys)
        if (auto it = rows.find(key); it != rows.end()) out.emplace_back(it->first, it->second);
    for (const auto& [key, value] : rows)
        if (std::find(std::begin(kAccountKeys), std::end(kAccountKeys), key) == std::end(kAccountKeys))
            out.emplace_back(key, value);
    return out;
}

// Writes the changes in one commit (a lone one as it is); SQLITE_OK, or the error that undid them.
int commitChanges(Db& d, const Changes& changes) {
    if (!d.set || !d.del) return SQLITE_MISUSE;
    const bool together = changes.size() > 1;
    int rc = together ? sqlite3_exec(d.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
        const auto& [key, value] = changes[i];
        sqlite3_stmt* st = value ? d.set : d.del;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        bindKey(st, key);
        if (value) bindValue(st, 2, *value);
        rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (together && rc == SQLITE_OK) rc = sqlite3_exec(d.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(d.db)) sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Writes `rows` over the store as a rebuilt image, in one commit through the store's own log: the
// file holds its old pages or the new ones, and none of the old pages is read as a table. The
// statements are prepared again on the rebuilt file.
int rebuild(Db& d, const Rows& rows) {
    d.finalize();
    int pageSize = 4096;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(d.db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);

    Db image;
    int rc = sqlite3_open_v2(kMemory, &image.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(image.db, fmt::format("PRAGMA page_size={}", pageSize).c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = prepareStatements(image) ? SQLITE_ERROR : SQLITE_OK;
    if (rc == SQLITE_OK) rc = commitChanges(image, asChanges(rows));
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(d.db, "main", image.db, "main");
        if (!b) {
            rc = sqlite3_extended_errcode(d.db);
        } else {
            rc = sqlite3_backup_step(b, -1);
            const int finished = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    image.close();
    if (rc != SQLITE_OK) return rc;
    if (auto err = prepareStatements(d)) return err->code;
    const Check check = quickCheck(d.db);
    return check.code != SQLITE_OK ? check.code : check.found == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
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

// What the file holds, reading only: the file as it stands with its log, else, where the log
// cannot be had (a full disk, a read-only folder, a log that is not a file), the file alone.
bool copyValues(const std::string& file, Rows& into) {
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* from = nullptr;
        bool ok = sqlite3_open_v2(fileUri(file, query).c_str(), &from,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
        Rows rows;
        if (ok) {
            sqlite3_busy_timeout(from, kBusyTimeoutMs);
            ok = salvage(from, rows) == SQLITE_OK || !rows.empty();
        }
        sqlite3_close_v2(from);
        if (!ok) continue;
        if (std::string_view(query).find("immutable") != std::string_view::npos)
            sayf("KeyValueStore: the log of {} cannot be read: the values are read from the file alone, "
                 "without the latest changes that only its log may hold", file);
        into = std::move(rows);
        return true;
    }
    return false;
}

// This run's values in memory from now on: `rows` as they stand, the values not written yet
// still waiting for `home` (none: the file is never tried again).
void useMemory(State& s, Rows rows, std::string home = {}) {
    s.db.close();
    s.known = std::move(rows);
    s.file = kMemory;
    s.home = std::move(home);
}

// The store moved aside with its log and index, which belong to it; the new name, or "" when it
// could not be moved.
std::string moveAside(const std::string& file) {
    std::error_code ec;
    std::string aside = file + ".corrupt-" + std::to_string(clock().wallSeconds());
    for (int i = 1; fs::exists(aside, ec); ++i) aside = file + ".corrupt-" + std::to_string(clock().wallSeconds()) + "-" + std::to_string(i);
    fs::rename(file, aside, ec);
    if (ec) {
        sayf("KeyValueStore: cannot move {} aside: {}", file, ec.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(file + suffix, aside + suffix, ec);
    sayf("KeyValueStore: store {} is damaged and has been moved to {}; a fresh store is used", file, aside);
    return aside;
}

// Undoes moveAside: a fresh store that could not take the rows gives way to the file it replaced.
void moveBack(const std::string& aside, const std::string& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix, ec);
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(aside + suffix, file + suffix, ec);
    fs::rename(aside, file, ec);
    if (!ec) sayf("KeyValueStore: {} is back in its place", file);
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

// A file that holds something: what "kept as it is" can be said of.
bool hasContent(const std::string& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The rows of a damaged file taken over by a fresh store in its place, the damaged one kept aside.
// Where the fresh store cannot take them, the file goes back and the run goes on in memory.
bool carryOver(State& s, const std::string& file, Rows rows) {
    s.db.close();
    const std::string aside = moveAside(file);
    if (aside.empty()) {
        useMemory(s, std::move(rows), file);
        return false;
    }
    ownFiles(file);
    auto err = tryOpen(file, s.db, &s.commits);
    if (!err) err = prepareStatements(s.db);
    if (!err) {
        if (const int rc = commitChanges(s.db, asChanges(rows)); rc != SQLITE_OK)
            err = OpenError{rc, errorText(s.db.db, rc)};
    }
    if (!err) {
        if (!rows.empty())
            sayf("KeyValueStore: {} values that still read were carried into the fresh store", rows.size());
        s.known = std::move(rows);
        s.file = file;
        return true;
    }
    sayf("KeyValueStore: the fresh store cannot be written ({}); settings are kept in memory only", err->text);
    s.db.close();
    moveBack(aside, file);
    useMemory(s, std::move(rows), file);
    return false;
}

// A file open on `s.db` whose check failed or that was found corrupt in use. When every row still
// reads it is rebuilt in place; when some do not, the rows that read go to a fresh store.
bool mend(State& s, const std::string& file, const std::string& why) {
    sayf("KeyValueStore: {} is damaged ({})", file, why);
    Rows rows;
    const int walked = salvage(s.db.db, rows);
    int rc = walked;
    if (walked == SQLITE_OK) {
        rc = rebuild(s.db, rows);
        if (rc == SQLITE_OK) {
            sayf("KeyValueStore: {} has been repaired; every value is kept", file);
            s.known = std::move(rows);
            s.file = file;
            return true;
        }
    }
    if (damaged(rc)) return carryOver(s, file, std::move(rows));
    // Busy, full or failing: nothing says more of the file's rows than what was read.
    sayf("KeyValueStore: cannot {} {} ({}); it is kept as it is, and settings are kept in memory only",
         walked == SQLITE_OK ? "repair" : "read", file, errorText(s.db.db, rc));
    useMemory(s, std::move(rows), file);
    return false;
}

// Opens `file` on a closed store. A damaged file is repaired or replaced; a file that cannot be
// written for any other reason is kept as it is, and this run's values live in memory.
bool openPath(State& s, const std::string& file) {
    if (!ownFiles(file)) {
        sayf("KeyValueStore: {} is a link, which is not followed; settings are kept in memory only", file);
        useMemory(s, {});
        return false;
    }
    auto err = tryOpen(file, s.db, &s.commits);
    if (!err) {
        const Check check = quickCheck(s.db.db);
        if (check.code == SQLITE_OK && check.found != "ok") return mend(s, file, check.found);
        Rows rows;
        int rc = check.code;
        if (rc == SQLITE_OK) {
            if (auto prep = prepareStatements(s.db)) rc = prep->code;
            else rc = readRows(s.db.db, "SELECT key, value FROM kv", rows);
        }
        if (rc == SQLITE_OK) {
            s.known = std::move(rows);
            s.file = file;
            return true;
        }
        if (damaged(rc)) return mend(s, file, errorText(s.db.db, rc));
        err = OpenError{rc, errorText(s.db.db, rc)};
        s.db.close();
    }
    if (damaged(err->code)) {
        // Nothing of it opens: not a database, or its first page is gone.
        sayf("KeyValueStore: cannot use {}: {}", file, err->text);
        std::error_code ec;
        if (fs::exists(file, ec)) return carryOver(s, file, {});
    }
    const bool kept = !damaged(err->code) && hasContent(file);
    sayf("KeyValueStore: cannot open {} ({}); settings are kept in memory only{}", file, err->text,
         kept ? "; it is kept as it is" : "; nothing can be saved there in this run");
    Rows rows;
    if (kept && copyValues(file, rows)) say("KeyValueStore: the values stored so far are read from it");
    useMemory(s, std::move(rows), file);
    return false;
}

void closeFile(State& s);

bool openFile(State& s, const std::string& file) {
    closeFile(s);
    return openPath(s, file);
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

std::optional<Value> lastKnownValue(const State& s, std::string_view key) {
    auto it = s.known.find(key);
    return it == s.known.end() ? std::nullopt : std::optional<Value>(it->second);
}

void setKnown(State& s, const std::string& key, const std::optional<Value>& value) {
    if (value) s.known[key] = *value;
    else s.known.erase(key);
}

// The file cannot be written now: its values and this run's go on in memory, the changes that
// failed waiting with the others for the next write, which tries the file again. Said once: a
// store that failed again as it tried its file says nothing new.
void fileFailed(State& s, int rc, const Changes& changes, bool sayIt) {
    if (sayIt)
        Log::writef("KeyValueStore: cannot write {} ({}); it is kept as it is, and this run's settings are kept in "
                    "memory until a write finds it writable again", s.file, errorText(s.db.db, rc));
    for (const auto& entry : changes) s.held.insert(entry.first);
    const std::string file = s.file;
    useMemory(s, std::move(s.known), file);
}

// Mends the file found corrupt in use. This run's values that are not written yet (those held
// back and `unwritten`) stay this run's values, whatever the file gives back, and wait for the
// next write as before, whether the mended file or memory takes the run on.
void reopenDamaged(State& s, const Changes& unwritten) {
    Changes keep;
    for (const std::string& key : s.held) keep.emplace_back(key, lastKnownValue(s, key));
    keep.insert(keep.end(), unwritten.begin(), unwritten.end());
    const std::string file = s.file;
    mend(s, file, "found corrupt in use");
    for (const auto& [key, value] : keep) {
        setKnown(s, key, value);
        s.held.insert(key);
    }
}

// A store in memory tries its file again, opened as at the start (a damaged one mended). This
// run's values stay the run's: those not written yet are the caller's to commit. A file that
// still cannot be used leaves the store in memory as it was, and the attempt logs nothing.
bool retryFile(State& s) {
    if (s.file != kMemory || s.home.empty()) return false;
    Rows mine = std::move(s.known);
    const auto unwritten = s.held;
    const std::string home = s.home;
    std::vector<std::string> lines;
    deferredLines = &lines;
    const bool opened = openPath(s, home);
    deferredLines = nullptr;
    s.held = unwritten;
    if (!opened) {
        useMemory(s, std::move(mine), home);
        return false;
    }
    for (const std::string& line : lines) Log::write(line);
    for (const std::string& key : unwritten) {
        auto it = mine.find(key);
        setKnown(s, key, it == mine.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    s.home.clear();
    return true;
}

// Writes the held values and then `change` (if any) in one commit. False only when the store
// refused it; a file that cannot be written leaves them in memory, and a store in memory tries
// its file again first.
bool write(State& s, std::optional<std::pair<std::string, std::optional<Value>>> change) {
    ensureOpen(s);
    bool retried = false;
    if (s.file == kMemory) {
        if (change) {
            setKnown(s, change->first, change->second);
            s.held.insert(change->first);
            change.reset();
        }
        if (s.held.empty() || !(retried = retryFile(s))) return true;
    }
    Changes changes;
    for (const std::string& key : s.held)
        if (!change || change->first != key) changes.emplace_back(key, lastKnownValue(s, key));
    if (change) changes.push_back(*change);
    if (changes.empty()) return true;
    const std::optional<Value> before = change ? lastKnownValue(s, change->first) : std::nullopt;
    for (const auto& [key, value] : changes) {
        if (value) s.known[key] = *value;
        else s.known.erase(key);
    }
    for (int attempt = 0; s.file != kMemory; ++attempt) {
        const int rc = commitChanges(s.db, changes);
        if (rc == SQLITE_OK) {
            s.held.clear();
            if (retried)
                Log::writef("KeyValueStore: {} can be written again; the {} values this run kept in memory are in it",
                            s.file, changes.size());
            return true;
        }
        if (attempt == 0 && damaged(rc)) {
            reopenDamaged(s, changes);
            continue;
        }
        if (primary(rc) == SQLITE_BUSY || primary(rc) == SQLITE_LOCKED) {
            // Another program holds the file past the wait: the values stay this run's and go with
            // the next write.
            Log::writef("KeyValueStore: {} is held by another program ({}); {} values wait for the next write", s.file,
                        errorText(s.db.db, rc), changes.size());
            for (const auto& entry : changes) s.held.insert(entry.first);
            break;
        }
        if (cannotWrite(rc)) {
            fileFailed(s, rc, changes, !retried);
            break;
        }
        Log::writef("KeyValueStore: access to key {} failed: {}", change ? change->first : *s.held.begin(),
                    errorText(s.db.db, rc));
        if (change) {
            if (before) s.known[change->first] = *before;
            else s.known.erase(change->first);
        }
        return false;
    }
    return true;
}

Value fetch(State& s, const std::string& key) {
    ensureOpen(s);
    for (int attempt = 0; s.file != kMemory && !s.held.count(key); ++attempt) {
        sqlite3_stmt* st = s.db.get;
        if (!st) break;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        bindKey(st, key);
        Value v;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            v = columnValue(st, 0);
            rc = sqlite3_step(st);
        }
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) {
            if (v.type) s.known[key] = v;
            else s.known.erase(key);
            return v;
        }
        if (attempt == 0 && damaged(rc)) {
            reopenDamaged(s, {});
            continue;
        }
        // Busy past the wait, or an I/O error: the value is not the default because the file
        // could not be read now.
        Log::writef("KeyValueStore: key {} could not be read ({}); the value last known in this run is used", key,
                    errorText(s.db.db, rc));
        break;
    }
    return lastKnownValue(s, key).value_or(Value{});
}

bool validKey(const std::string& key) {
    if (!key.empty()) return true;
    Log::write("KeyValueStore: empty key refused");
    return false;
}

Value read(const std::string& key) {
    if (!validKey(key)) return {};
    State& s = state();
    std::lock_guard lock(s.mutex);
    return fetch(s, key);
}

bool store(const std::string& key, std::optional<Value> value) {
    if (!validKey(key)) return false;
    State& s = state();
    std::lock_guard lock(s.mutex);
    return write(s, std::make_pair(key, std::move(value)));
}

Value text(std::string_view value) {
    Value v;
    v.type = SQLITE_TEXT;
    v.text = value;
    return v;
}

Value integer(sqlite3_int64 n) {
    Value v;
    v.type = SQLITE_INTEGER;
    v.number = n;
    return v;
}

std::optional<sqlite3_int64> wholeNumber(const std::string& text) {
    sqlite3_int64 n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return n;
}

void closeFile(State& s) {
    // A store in memory tries its file once more.
    if (!s.held.empty() && !s.file.empty()) write(s, std::nullopt);
    if (!s.held.empty())
        Log::writef("KeyValueStore: {} values of this run could not be written before the store closed", s.held.size());
    s.db.close();
    s.known.clear();
    s.held.clear();
    s.file.clear();
    s.home.clear();
}

State::~State() { closeFile(*this); }

}  // namespace

void load() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    closeFile(s);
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

bool savesToFile() { return filePath() != kMemory; }

bool isSaved(const std::string& key) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ensureOpen(s);
    return s.file != kMemory && !s.held.count(key);
}

std::string getString(const std::string& key, const std::string& def) {
    const Value v = read(key);
    if (v.type == SQLITE_TEXT) return v.text;
    if (v.type == SQLITE_INTEGER) return std::to_string(v.number);
    return def;
}

bool getBool(const std::string& key, bool def) {
    const Value v = read(key);
    if (v.type == SQLITE_INTEGER) return v.number != 0;
    if (v.type == SQLITE_TEXT) {
        if (v.text == "true") return true;
        if (v.text == "false") return false;
        if (auto n = wholeNumber(v.text)) return *n != 0;
    }
    return def;
}

int getInt(const std::string& key, int def) {
    const Value v = read(key);
    std::optional<sqlite3_int64> n;
    if (v.type == SQLITE_INTEGER) n = v.number;
    else if (v.type == SQLITE_TEXT) n = wholeNumber(v.text);
    if (!n || *n < INT_MIN || *n > INT_MAX) return def;
    return static_cast<int>(*n);
}

bool setString(const std::string& key, std::string_view value) { return store(key, text(value)); }

bool setBool(const std::string& key, bool value) { return store(key, integer(value ? 1 : 0)); }

bool setInt(const std::string& key, int value) { return store(key, integer(value)); }

bool remove(const std::string& key) { return store(key, std::nullopt); }

bool setStringLater(const std::string& key, std::string_view value) {
    if (!validKey(key)) return false;
    State& s = state();
    std::lock_guard lock(s.mutex);
    ensureOpen(s);
    s.known[key] = text(value);
    s.held.insert(key);
    return true;
}

}  // namespace platform::KeyValueStore
