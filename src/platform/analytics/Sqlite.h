#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Thin owners of an SQLite connection and its prepared statements. Failures come back as false
// (or a null handle) with the connection's message in `error`; nothing is thrown.
struct SqliteCloser {
  void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Opens (creating when allowed) the database file; a handle that failed to open is closed here.
SqliteDb OpenSqlite(const std::filesystem::path& file, bool create, std::string& error);
bool ExecSql(sqlite3* db, const char* sql, std::string& error);
SqliteStatement PrepareSql(sqlite3* db, const char* sql, std::string& error);

// One step of a statement that returns no rows, reset afterwards so it can run again.
bool StepDone(sqlite3* db, sqlite3_stmt* statement, std::string& error);
void BindText(sqlite3_stmt* statement, int index, std::string_view text);
void BindInt(sqlite3_stmt* statement, int index, std::int64_t value);
std::string ColumnText(sqlite3_stmt* statement, int column);

// True when the last failure means the file is not a sound database (as opposed to, say, a
// folder that cannot be written).
bool IsDamageCode(sqlite3* db);
// The last failure was the disk's lack of room (SQLITE_FULL, or an I/O error with ENOSPC).
bool IsNoRoomCode(sqlite3* db);

// Copies the write-ahead log of `file` back into the database without waiting for, or blocking,
// the connection that writes (a passive checkpoint), on a connection of its own opened for it.
// This is where the log is fsynced. False with `error` set when the file cannot be read.
bool CheckpointWal(const std::filesystem::path& file, std::string& error);

}  // namespace engine
