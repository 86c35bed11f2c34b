// Damage found after the outbox was opened: the file goes aside and the events waiting in memory,
// this frame's too, go into a new file under the ids they already have.
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/internal/OutboxFiles.h"
#include "platform/core/Log.h"

namespace engine {

bool AnalyticsOutbox::Heal(const std::string& error) {
  if (healed_) return false;
  healed_ = true;
  std::string problem;
  std::optional<std::filesystem::path> aside;
  {
    std::lock_guard files(filesMutex_);
    ForgetFile();
    aside = MoveOutboxAside(file_, problem);
  }
  if (!aside) return false;  // the caller's line says the file cannot be written
  Log::Failure(OutboxDamagedKind, "analytics: " + file_.string() + " is damaged (" + error +
                                      "); moved it to " + aside->string() +
                                      ", a new outbox is started with the waiting events");
  if (Rebuild(problem)) {
    Log::Recovered(OutboxDamagedKind);
    return true;
  }
  ForgetFile();
  return false;
}

// One transaction: the install id, the drop count, the events with their own seqs, and a counter
// that goes on past every seq the old file handed out.
bool AnalyticsOutbox::CopyInto(std::string& error) {
  sqlite3* db = db_.get();
  SqliteStatement insert =
      PrepareSql(db, "INSERT INTO events(seq, service, name, body) VALUES(?1, ?2, ?3, ?4)", error);
  SqliteStatement counter = PrepareSql(
      db, "INSERT OR REPLACE INTO sqlite_sequence(rowid, name, seq) VALUES(1, 'events', ?1)",
      error);
  if (!insert || !counter || !ExecSql(db, "BEGIN", error)) return false;
  std::lock_guard lock(mutex_);
  const std::string dropped = std::to_string(dropped_);
  BindText(sql_.setMeta.get(), 1, "install");
  BindText(sql_.setMeta.get(), 2, installId_);
  if (!StepDone(db, sql_.setMeta.get(), error)) return false;
  BindText(sql_.setMeta.get(), 1, "dropped");
  BindText(sql_.setMeta.get(), 2, dropped);
  if (!StepDone(db, sql_.setMeta.get(), error)) return false;
  auto copy = [&](const OutboxEvent& event) {
    BindInt(insert.get(), 1, event.seq);
    BindText(insert.get(), 2, event.service);
    BindText(insert.get(), 3, event.name);
    BindText(insert.get(), 4, event.body);
    return StepDone(db, insert.get(), error);
  };
  for (const auto& event : waiting_)
    if (!copy(*event)) return false;
  for (const auto& event : pending_)
    if (!copy(*event)) return false;
  BindInt(counter.get(), 1, highestSeq_);
  if (!StepDone(db, counter.get(), error) || !ExecSql(db, "COMMIT", error)) return false;
  droppedOnFile_ = dropped_;
  deletedThrough_ = deleteThrough_;
  return true;
}

}  // namespace engine
