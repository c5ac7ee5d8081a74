#pragma once
// The device's key-value settings: strings, booleans and integers under plain string keys, in one
// SQLite file ("keyvalue.sqlite") of the writable folder. Every set is its own committed, synced
// transaction, so a value is durable when the call returns. The file and its log are readable by
// their owner only, and a store whose name is a link is not followed.
// Only a damaged file (not a database, corrupt, a failed integrity check) is moved aside, with a
// log line, for a fresh store. A file that cannot be written for any other reason (a full disk,
// an I/O, permission or read-only error) is kept as it is: this run's values then live in memory,
// starting from what the file holds when it can be read, and the log says so.
// Values are never logged: the store holds account ids and tokens.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::KeyValueStore {

// Closes the store; the next call opens it in the writable folder.
void load();
inline void reset() { load(); }

// Opens (creating it when needed) the store in the folder dir. False when the file could not be
// used and the store fell back to memory.
bool open(const std::string& dir);
// The file in use (":memory:" for the fallback), opening the store if needed.
std::string filePath();
// Commits made to a file since the process started, each one synced: what a write costs.
std::uint64_t commitCount();

// Missing keys, and values of another kind that do not convert, give the default.
std::string getString(const std::string& key, const std::string& def = "");
bool getBool(const std::string& key, bool def = false);
int getInt(const std::string& key, int def = 0);

// False (and a log line) when the value could not be written.
bool setString(const std::string& key, std::string_view value);
bool setBool(const std::string& key, bool value);
bool setInt(const std::string& key, int value);
bool remove(const std::string& key);

// Writes are durable when they return; kept for callers that flush after a write.
inline void flush() {}

}  // namespace platform::KeyValueStore
