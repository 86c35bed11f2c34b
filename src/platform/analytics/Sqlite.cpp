#include "platform/analytics/Sqlite.h"

#include <sqlite3.h>

#include <cerrno>

namespace engine {

void SqliteCloser::operator()(sqlite3* db) const {
  // The v2 close puts off freeing the connection while statements on it remain, so either may be
  // destroyed first.
  sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteDb OpenSqlite(const std::filesystem::path& file, bool create, std::string& error) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Owned before the check, because SQLite usually returns a handle even when opening fails, and
  // that handle must still be closed. The message is copied out before the close.
  SqliteDb db(raw);
  if (rc != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  return db;
}

bool ExecSql(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

SqliteStatement PrepareSql(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  // Persistent: these statements are kept for the whole run and stepped every frame.
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return SqliteStatement(raw);
}

bool StepDone(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  // Resetting after a failed step keeps its error on the connection, so the message read below is
  // still the step's.
  sqlite3_reset(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  error = sqlite3_errmsg(db);
  return false;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // Static: every caller steps the statement before the text goes away.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindInt(sqlite3_stmt* statement, int index, std::int64_t value) {
  sqlite3_bind_int64(statement, index, value);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (text == nullptr) return {};
  // Asked after the text call, the byte count is that of the UTF-8 text.
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool IsDamageCode(sqlite3* db) {
  const int code = sqlite3_errcode(db);
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool IsNoRoomCode(sqlite3* db) {
  if (sqlite3_errcode(db) == SQLITE_FULL) return true;
  // Growing the shared-memory index or the log of a full disk is an I/O error to SQLite.
  const int err = sqlite3_system_errno(db);
  return err == ENOSPC || err == EDQUOT;
}

bool CheckpointWal(const std::filesystem::path& file, std::string& error) {
  SqliteDb db = OpenSqlite(file, false, error);
  if (db == nullptr) return false;
  // A connection finds the log only at its first read: a checkpoint before any statement sees no
  // log and returns OK having copied nothing.
  if (!ExecSql(db.get(), "SELECT count(*) FROM sqlite_master", error)) return false;
  const int rc =
      sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;
  error = sqlite3_errmsg(db.get());
  return false;
}

}  // namespace engine
