#include "platform/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <system_error>

#include "platform/analytics/internal/OutboxBody.h"
#include "platform/analytics/internal/OutboxFiles.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNameBytes = 128;
constexpr std::array<std::string_view, 4> kServices = {"progression", "app", "revenue",
                                                       "attribution"};

// AUTOINCREMENT: a seq is never handed out twice in one file, not even after its row is deleted,
// so the ids made from it stay unique. The outbox is written at its end and read from its start,
// so a large page cache buys nothing: SQLite's default (2 MB) would grow the game's memory as
// the outbox fills.
constexpr const char* kSchema =
    "PRAGMA cache_size=-256;"
    "PRAGMA secure_delete=FAST;"
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA wal_autocheckpoint=0;"
    // The uploader's checkpoints copy the log back; the next commit then starts the log afresh
    // and cuts the file back to this, so it never keeps the size of its busiest minute.
    "PRAGMA journal_size_limit=65536;"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " service TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL);";

// What the schema above leaves in sqlite_master, by name. Anything else (a column that is no
// longer the rowid, a trigger, an index) is a file the outbox did not write, and is treated as
// damaged: its rows could not be trusted to keep their ids.
constexpr const char* kExpectedTables =
    "events|events|table|CREATE TABLE events(seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " service TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL)\n"
    "meta|meta|table|CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)\n"
    "sqlite_autoindex_meta_1|meta|index|\n"
    "sqlite_sequence|sqlite_sequence|table|CREATE TABLE sqlite_sequence(name,seq)\n";

// A fresh install id: 128 bits from the system's entropy, so two installs (or a file made again
// after damage) never share one. The runtime's seeded generator would repeat across installs.
std::string RandomInstallId() {
  std::random_device device;
  char text[33];
  std::uint32_t words[4];
  for (std::uint32_t& word : words) word = device();
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", words[0], words[1], words[2], words[3]);
  return text;
}

}  // namespace

bool IsOutboxService(std::string_view service) {
  return std::find(kServices.begin(), kServices.end(), service) != kServices.end();
}

AnalyticsOutbox::AnalyticsOutbox(std::optional<std::filesystem::path> directory,
                                 std::size_t maxEvents)
    : maxEvents_(std::max<std::size_t>(maxEvents, 1)) {
  // A new outbox reports its own file's failures, whatever an earlier one in this process met.
  Log::Recovered(OutboxDamagedKind);
  Log::Recovered(OutboxWriteKind);
  if (directory) {
    std::string error;
    std::error_code ec;
    const bool existed = std::filesystem::exists(*directory / FileName, ec);
    if (!Open(*directory, error)) {
      // A new file the disk has no room for is removed, so that the store has what room there is.
      if (!existed && db_ && IsNoRoomCode(db_.get())) {
        const std::string given = GiveUpFiles();
        Log::Failure(OutboxRoomKind, "analytics: no room for " + file_.string() + " (" + error +
                                         ")" + given +
                                         "; events wait in memory until the store has written");
      } else {
        FallBackToMemory("cannot open", error);
      }
    }
  }
  if (installId_.empty()) installId_ = RandomInstallId();
}

AnalyticsOutbox::~AnalyticsOutbox() {
  Commit();
}

bool AnalyticsOutbox::Open(const std::filesystem::path& directory, std::string& error) {
  file_ = directory / FileName;
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  const std::uintmax_t bytes = OutboxFileBytes(file_);
  if (bytes > MaxFileBytes)
    return StartAfresh(file_.string() + " is " + std::to_string(bytes) + " bytes, over " +
                           std::to_string(MaxFileBytes),
                       error);
  if (OpenFile(error)) return true;
  if (db_ == nullptr) return false;
  // The message as well as the code: finalizing a statement after the failure resets the code.
  const bool damaged = IsDamageCode(db_.get()) || damageFound_ ||
                       error == sqlite3_errstr(SQLITE_CORRUPT) ||
                       error == sqlite3_errstr(SQLITE_NOTADB);
  if (!damaged) return false;
  return StartAfresh(file_.string() + " is damaged (" + error + ")", error);
}

bool AnalyticsOutbox::OpenFile(std::string& error) {
  db_ = OpenSqlite(file_, true, error);
  if (db_ == nullptr) return false;
  // A second copy of the game on the same folder is the only other writer; never wait long.
  sqlite3_busy_timeout(db_.get(), 10);
  return PrepareSchema(error) && LoadMeta(error) && LoadEvents(error);
}

// Nothing of the old file is kept: its install id and counter may be unreadable, so its events
// could not be carried over under ids that stay unique.
bool AnalyticsOutbox::StartAfresh(const std::string& why, std::string& error) {
  ForgetFile();
  {
    std::lock_guard lock(mutex_);
    waiting_.clear();
    dropped_ = 0;
    deleteThrough_ = 0;
  }
  droppedOnFile_ = 0;
  deletedThrough_ = 0;
  highestSeq_ = 0;
  installId_.clear();
  damageFound_ = false;
  std::string moveError;
  std::optional<std::filesystem::path> aside;
  {
    std::lock_guard files(filesMutex_);
    aside = MoveOutboxAside(file_, moveError);
  }
  if (!aside) {
    error = why + "; " + moveError;
    return false;
  }
  Log::Failure(OutboxDamagedKind, "analytics: " + why + "; moved it to " + aside->string() +
                                      ", a new outbox is started");
  if (!OpenFile(error)) return false;
  // Damage found later in this run is a new file's, and gets its own line.
  Log::Recovered(OutboxDamagedKind);
  return true;
}

void AnalyticsOutbox::ForgetFile() {
  sql_ = {};
  db_.reset();
  inTransaction_ = false;
}

bool AnalyticsOutbox::PrepareSchema(std::string& error) {
  if (!ExecSql(db_.get(), kSchema, error) || !CheckTables(error)) return false;
  sqlite3* db = db_.get();
  // After the schema: its wal_autocheckpoint pragma sets a hook of its own (none, for 0).
  logPages_ = 0;
  sqlite3_wal_hook(
      db,
      [](void* outbox, sqlite3*, const char*, int pages) {
        static_cast<AnalyticsOutbox*>(outbox)->logPages_ = pages;
        return SQLITE_OK;
      },
      this);
  sql_.begin = PrepareSql(db, "BEGIN", error);
  sql_.commit = PrepareSql(db, "COMMIT", error);
  sql_.insert = PrepareSql(db, "INSERT INTO events(service, name, body) VALUES(?1, ?2, ?3)", error);
  sql_.deleteThrough = PrepareSql(db, "DELETE FROM events WHERE seq <= ?1", error);
  sql_.setMeta = PrepareSql(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)", error);
  return sql_.begin && sql_.commit && sql_.insert && sql_.deleteThrough && sql_.setMeta;
}

bool AnalyticsOutbox::CheckTables(std::string& error) {
  SqliteStatement read = PrepareSql(db_.get(),
                                    "SELECT name || '|' || tbl_name || '|' || type || '|' ||"
                                    " coalesce(sql, '') FROM sqlite_master ORDER BY name",
                                    error);
  if (!read) return false;
  std::string tables;
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW && tables.size() < 4096)
    tables += ColumnText(read.get(), 0) + "\n";
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  if (tables == kExpectedTables) return true;
  damageFound_ = true;
  error = "its tables are not the outbox's";
  return false;
}

bool AnalyticsOutbox::LoadMeta(std::string& error) {
  SqliteStatement read = PrepareSql(db_.get(), "SELECT key, value FROM meta", error);
  if (!read) return false;
  int rc;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    const std::string key = ColumnText(read.get(), 0);
    const std::string value = ColumnText(read.get(), 1);
    if (key == "install") installId_ = value;
    if (key == "dropped") dropped_ = droppedOnFile_ = std::strtoull(value.c_str(), nullptr, 10);
  }
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  // Rows delivered and deleted took their seqs with them; the counter remembers them.
  SqliteStatement counter =
      PrepareSql(db_.get(), "SELECT seq FROM sqlite_sequence WHERE name = 'events'", error);
  if (!counter) return false;
  while ((rc = sqlite3_step(counter.get())) == SQLITE_ROW)
    highestSeq_ = std::max<std::int64_t>(highestSeq_, sqlite3_column_int64(counter.get(), 0));
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_.get());
    return false;
  }
  if (!installId_.empty()) return true;
  installId_ = RandomInstallId();
  BindText(sql_.setMeta.get(), 1, "install");
  BindText(sql_.setMeta.get(), 2, installId_);
  return StepDone(db_.get(), sql_.setMeta.get(), error);
}

void AnalyticsOutbox::FallBackToMemory(std::string_view what, const std::string& error) {
  const bool damaged = db_ != nullptr && IsDamageCode(db_.get());
  Log::Failure(OutboxWriteKind, "analytics: " + std::string(what) + " " + file_.string() +
                                    (damaged ? " (damaged)" : "") + ": " + error +
                                    "; events are kept in memory for this run");
  ForgetFile();
  // Seqs go on from the last one, so the queue stays in order; the ids get an install id of
  // their own, because the file's counter may hand out these seqs again on a later run.
  std::lock_guard lock(mutex_);
  for (const auto& event : waiting_) nextSeq_ = std::max(nextSeq_, event->seq + 1);
  for (const auto& event : pending_) nextSeq_ = std::max(nextSeq_, event->seq + 1);
  installId_ = RandomInstallId();
  // This frame's rows were never committed, so the file may hand their seqs out again.
  for (auto& event : pending_) {
    auto renamed = std::make_shared<OutboxEvent>(*event);
    renamed->id = NewId(renamed->seq);
    event = std::move(renamed);
  }
}

std::string AnalyticsOutbox::NewId(std::int64_t seq) const {
  return installId_ + "-" + std::to_string(seq);
}

std::optional<std::int64_t> AnalyticsOutbox::Insert(std::string_view service, std::string_view name,
                                                    std::string_view body) {
  std::string error;
  if (std::optional<std::int64_t> seq = TryInsert(service, name, body, error)) return seq;
  if (IsDamageCode(db_.get()) && Heal(error))
    if (std::optional<std::int64_t> seq = TryInsert(service, name, body, error)) return seq;
  if (!GaveWayForRoom()) FallBackToMemory("cannot write", error);
  return std::nullopt;
}

// On failure the connection's error code is left as the failing statement set it.
std::optional<std::int64_t> AnalyticsOutbox::TryInsert(std::string_view service,
                                                       std::string_view name, std::string_view body,
                                                       std::string& error) {
  if (!inTransaction_) {
    if (!StepDone(db_.get(), sql_.begin.get(), error)) return std::nullopt;
    inTransaction_ = true;
  }
  BindText(sql_.insert.get(), 1, service);
  BindText(sql_.insert.get(), 2, name);
  BindText(sql_.insert.get(), 3, body);
  if (!StepDone(db_.get(), sql_.insert.get(), error)) return std::nullopt;
  const std::int64_t seq = sqlite3_last_insert_rowid(db_.get());
  highestSeq_ = std::max(highestSeq_, seq);
  return seq;
}

bool AnalyticsOutbox::Record(std::string_view service, std::string_view name,
                             const nlohmann::json& body) {
  if (!IsOutboxService(service) || name.empty() || name.size() > kMaxNameBytes) {
    Log::Error("analytics: event '" + std::string(name.substr(0, kMaxNameBytes)) + "' for '" +
               std::string(service.substr(0, kMaxNameBytes)) +
               "' is not recordable (unknown service or bad name)");
    return false;
  }
  if (!BodyDepthWithinLimit(body)) {
    Log::Error("analytics: event '" + std::string(name) + "' has a body nested deeper than " +
               std::to_string(MaxJsonDepth) + " levels");
    return false;
  }
  // Replacing bad UTF-8 rather than throwing: a body is never worth a lost frame.
  std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > MaxBodyBytes) {
    Log::Error("analytics: event '" + std::string(name) + "' has a body of " +
               std::to_string(text.size()) + " bytes, over " + std::to_string(MaxBodyBytes));
    return false;
  }
  std::optional<std::int64_t> seq;
  if (db_) seq = Insert(service, name, text);
  if (!seq) {
    seq = nextSeq_++;
    // A file made again after giving way takes its counter on from here.
    highestSeq_ = std::max(highestSeq_, *seq);
  }
  auto event = std::make_shared<OutboxEvent>();
  event->seq = *seq;
  event->id = NewId(*seq);
  event->service = service;
  event->name = name;
  event->body = std::move(text);
  pending_.push_back(std::move(event));
  return true;
}

void AnalyticsOutbox::Commit() {
  std::int64_t deleteThrough;
  std::optional<std::uint64_t> dropped;
  {
    std::lock_guard lock(mutex_);
    // The cap counts this frame's events too; their rows go in the same commit as the drops.
    std::size_t drop =
        waiting_.size() + pending_.size() - std::min(waiting_.size() + pending_.size(), maxEvents_);
    for (; drop > 0 && !waiting_.empty(); --drop) {
      deleteThrough_ = std::max(deleteThrough_, waiting_.front()->seq);
      waiting_.pop_front();
      ++dropped_;
    }
    if (drop > 0) {
      deleteThrough_ = std::max(deleteThrough_, pending_[drop - 1]->seq);
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(drop));
      dropped_ += drop;
    }
    deleteThrough = deleteThrough_;
    if (dropped_ != droppedOnFile_ && db_) dropped = dropped_;
  }
  if (db_ && (inTransaction_ || deleteThrough > deletedThrough_ || dropped) &&
      WriteCommit(deleteThrough, dropped)) {
    Log::Recovered(OutboxWriteKind);
    deletedThrough_ = deleteThrough;
    if (dropped) droppedOnFile_ = *dropped;
  }
  // Only now does the uploader see them: nothing is sent before it is on file (or the file has
  // been given up, and the events carry ids the file can never hand out).
  {
    std::lock_guard lock(mutex_);
    for (auto& event : pending_) waiting_.push_back(std::move(event));
    pending_.clear();
  }
  if (awaitingRoom_) TakeRoomAgain();
}

bool AnalyticsOutbox::WriteCommit(std::int64_t deleteThrough,
                                  std::optional<std::uint64_t> dropped) {
  std::string error;
  if (TryWriteCommit(deleteThrough, dropped, error)) return true;
  // Heal writes the drops and every waiting event, this frame's too, in one commit of its own.
  if (IsDamageCode(db_.get()) && Heal(error) && TryWriteCommit(deleteThrough, dropped, error))
    return true;
  // The frame's events are still in memory and will be sent from there.
  if (!GaveWayForRoom()) FallBackToMemory("cannot write", error);
  return false;
}

bool AnalyticsOutbox::TryWriteCommit(std::int64_t deleteThrough,
                                     std::optional<std::uint64_t> dropped, std::string& error) {
  sqlite3* db = db_.get();
  if (!inTransaction_) {
    if (!StepDone(db, sql_.begin.get(), error)) return false;
    inTransaction_ = true;
  }
  bool ok = true;
  if (deleteThrough > deletedThrough_) {
    BindInt(sql_.deleteThrough.get(), 1, deleteThrough);
    ok = StepDone(db, sql_.deleteThrough.get(), error);
  }
  if (ok && dropped) {
    const std::string count = std::to_string(*dropped);
    BindText(sql_.setMeta.get(), 1, "dropped");
    BindText(sql_.setMeta.get(), 2, count);
    ok = StepDone(db, sql_.setMeta.get(), error);
  }
  if (ok) ok = StepDone(db, sql_.commit.get(), error);
  if (ok) inTransaction_ = false;
  return ok;
}

OutboxBatch AnalyticsOutbox::Peek(std::size_t maxEvents) const {
  std::lock_guard lock(mutex_);
  OutboxBatch batch;
  const std::size_t count = std::min(maxEvents, waiting_.size());
  batch.events.assign(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
  batch.dropped = dropped_;
  return batch;
}

void AnalyticsOutbox::Delivered(const OutboxBatch& batch) {
  std::lock_guard lock(mutex_);
  // A batch is a prefix of the queue when it was taken, and since then the queue has only lost
  // events at its front (deliveries, the cap) and gained them at its back: everything still
  // waiting up to the batch's last seq is in the batch.
  if (!batch.events.empty()) {
    const std::int64_t last = batch.events.back()->seq;
    while (!waiting_.empty() && waiting_.front()->seq <= last) waiting_.pop_front();
    deleteThrough_ = std::max(deleteThrough_, last);
  }
  dropped_ -= std::min(dropped_, batch.dropped);
}

std::size_t AnalyticsOutbox::Waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

std::uint64_t AnalyticsOutbox::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace engine
