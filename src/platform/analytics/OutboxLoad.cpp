// Opening the outbox: what a file holds is read with bounds, whatever its size or state.
#include <sqlite3.h>

#include <memory>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/internal/OutboxBody.h"

namespace engine {
namespace {

constexpr std::size_t kMaxLoadedNameBytes = 128;

struct BlobCloser {
  void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};
using SqliteBlob = std::unique_ptr<sqlite3_blob, BlobCloser>;

// The body of row `seq` when it is within the limits. Read through the incremental blob
// interface, which knows a value's size from the row's header: a body over the limit is never
// read, however large it is. `failed` is set when the file itself failed (not the row).
std::optional<std::string> ReadBoundedBody(sqlite3* db, SqliteBlob& blob, std::int64_t seq,
                                           bool& failed) {
  int rc;
  if (blob) {
    rc = sqlite3_blob_reopen(blob.get(), seq);
  } else {
    sqlite3_blob* raw = nullptr;
    rc = sqlite3_blob_open(db, "main", "events", "body", seq, 0, &raw);
    blob.reset(raw);
  }
  if (rc != SQLITE_OK) {
    // A body that is not text (a tampered row) is refused; an aborted handle is not reused.
    // The handle is closed by the caller, after it has read the connection's error.
    failed = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || (rc & 0xff) == SQLITE_IOERR;
    if (!failed) blob.reset();
    return std::nullopt;
  }
  const int bytes = sqlite3_blob_bytes(blob.get());
  if (bytes < 0 || static_cast<std::size_t>(bytes) > AnalyticsOutbox::MaxBodyBytes)
    return std::nullopt;
  std::string text(static_cast<std::size_t>(bytes), '\0');
  if (sqlite3_blob_read(blob.get(), text.data(), bytes, 0) != SQLITE_OK) {
    failed = true;
    return std::nullopt;
  }
  if (!ParseBody(text)) return std::nullopt;
  return text;
}

}  // namespace

bool AnalyticsOutbox::LoadEvents(std::string& error) {
  if (!TrimOldest(error)) return false;
  std::vector<std::int64_t> refused;
  std::int64_t after = 0;
  for (bool more = true; more;)
    if (!LoadPage(after, refused, more, error)) return false;
  if (!DeleteRows(refused, error)) return false;
  std::lock_guard lock(mutex_);
  dropped_ += refused.size();
  if (dropped_ == droppedOnFile_) return true;
  // The count goes on file with the deletions, so a run that ends at once still reports it.
  const std::string count = std::to_string(dropped_);
  BindText(sql_.setMeta.get(), 1, "dropped");
  BindText(sql_.setMeta.get(), 2, count);
  if (!StepDone(db_.get(), sql_.setMeta.get(), error)) return false;
  droppedOnFile_ = dropped_;
  return true;
}

// Only the newest rows the cap allows are read; the older ones are deleted unread.
bool AnalyticsOutbox::TrimOldest(std::string& error) {
  SqliteStatement count = PrepareSql(db_.get(), "SELECT count(*) FROM events", error);
  if (!count) return false;
  if (sqlite3_step(count.get()) != SQLITE_ROW) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  if (static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0)) <= maxEvents_) return true;
  count.reset();
  SqliteStatement trim = PrepareSql(db_.get(),
                                    "DELETE FROM events WHERE seq < (SELECT seq FROM events"
                                    " ORDER BY seq DESC LIMIT 1 OFFSET ?1)",
                                    error);
  if (!trim) return false;
  BindInt(trim.get(), 1, static_cast<std::int64_t>(maxEvents_) - 1);
  if (!StepDone(db_.get(), trim.get(), error)) return false;
  std::lock_guard lock(mutex_);
  dropped_ += static_cast<std::uint64_t>(sqlite3_changes64(db_.get()));
  return true;
}

// One page of rows after seq `after`, so the statement and its blob handle never hold more than
// a page's worth; rows that cannot be events are listed in `refused`.
bool AnalyticsOutbox::LoadPage(std::int64_t& after, std::vector<std::int64_t>& refused, bool& more,
                               std::string& error) {
  constexpr int kPageRows = 512;
  SqliteStatement page = PrepareSql(
      db_.get(), "SELECT seq, service, name FROM events WHERE seq > ?1 ORDER BY seq LIMIT ?2",
      error);
  if (!page) return false;
  BindInt(page.get(), 1, after);
  BindInt(page.get(), 2, kPageRows);
  SqliteBlob blob;
  int rows = 0;
  int rc;
  while ((rc = sqlite3_step(page.get())) == SQLITE_ROW) {
    ++rows;
    auto event = std::make_shared<OutboxEvent>();
    event->seq = after = sqlite3_column_int64(page.get(), 0);
    event->service = ColumnText(page.get(), 1);
    event->name = ColumnText(page.get(), 2);
    bool failed = false;
    std::optional<std::string> body = ReadBoundedBody(db_.get(), blob, event->seq, failed);
    if (failed) {
      error = sqlite3_errmsg(db_.get());
      // Closing the handle and the page's statement resets the connection's error code.
      damageFound_ = damageFound_ || IsDamageCode(db_.get());
      return false;
    }
    if (!body || !IsOutboxService(event->service) || event->name.empty() ||
        event->name.size() > kMaxLoadedNameBytes) {
      refused.push_back(event->seq);
      continue;
    }
    event->body = std::move(*body);
    event->id = NewId(event->seq);
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(event));
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  more = rows == kPageRows;
  return true;
}

bool AnalyticsOutbox::DeleteRows(const std::vector<std::int64_t>& seqs, std::string& error) {
  if (seqs.empty()) return true;
  SqliteStatement remove = PrepareSql(db_.get(), "DELETE FROM events WHERE seq = ?1", error);
  if (!remove || !ExecSql(db_.get(), "BEGIN", error)) return false;
  // A failure leaves the transaction open; the connection is closed after it, which ends it.
  for (const std::int64_t seq : seqs) {
    BindInt(remove.get(), 1, seq);
    if (!StepDone(db_.get(), remove.get(), error)) return false;
  }
  return ExecSql(db_.get(), "COMMIT", error);
}

}  // namespace engine
