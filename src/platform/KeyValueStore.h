#pragma once
// The device's key-value settings: strings, booleans and integers under plain string keys, in one
// SQLite file ("keyvalue.sqlite") of the writable folder. Every set is its own committed, synced
// transaction, so a value is durable when the call returns. The file and its log are readable by
// their owner only, and a store whose name is a link is not followed.
// A file that fails its check is repaired when every row still reads; one whose rows cannot all be
// read is moved aside, with a log line, and the rows that do read are carried into a fresh store.
// A file that cannot be written for any other reason (a full disk, an I/O, permission or
// read-only error, at the start or later) is kept as it is: this run's values then live in
// memory, starting from every value the store had, and the log says so once. Each later write
// (and the close) tries the file again; once it can be written, it takes every value of this run
// that memory alone held, and the run goes on in the file.
// Values are never logged: the store holds account ids and tokens.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::KeyValueStore {

// Closes the store (writing what it holds back first); the next call opens it in the writable
// folder.
void load();
inline void reset() { load(); }

// Opens (creating it when needed) the store in the folder dir. False when the file could not be
// used and the store fell back to memory.
bool open(const std::string& dir);
// The file in use (":memory:" for the fallback), opening the store if needed.
std::string filePath();
// False while this run's values live in memory only: nothing set now outlasts the run unless a
// later write finds the file writable again.
bool savesToFile();
// True when the file holds the key's value of this run; false while the values live in memory,
// or while the key's value waits for the next write (held back, or the file held by another
// program). What a player cannot lose is asked for by its own key after it was set.
bool isSaved(const std::string& key);
// Commits made to a file since the process started, each one synced: what a write costs.
std::uint64_t commitCount();

// Missing keys, and values of another kind that do not convert, give the default. A file that
// another program holds past the wait answers the value this run last knew for the key (read at
// the open or since, or set), never the default in its place.
std::string getString(const std::string& key, const std::string& def = "");
bool getBool(const std::string& key, bool def = false);
int getInt(const std::string& key, int def = 0);

// True when the value is kept: in the file, or, while the file cannot be written, in memory until
// a later write finds it writable (isSaved() tells which); a file that another program holds past
// the wait takes it with the next write. False (and a log line) when it was refused.
bool setString(const std::string& key, std::string_view value);
bool setBool(const std::string& key, bool value);
bool setInt(const std::string& key, int value);
bool remove(const std::string& key);

// For a value nothing needs on the disk while the client starts: it is the key's at once, for
// every read, and is written (synced) with the store's next write, or when the store closes.
bool setStringLater(const std::string& key, std::string_view value);

// Writes are durable when they return; kept for callers that flush after a write.
inline void flush() {}

}  // namespace platform::KeyValueStore
