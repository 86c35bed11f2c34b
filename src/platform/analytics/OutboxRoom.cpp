// Giving way on a full disk: the oldest events go, the files go, and the rest wait in memory until
// the store has written; then they go into a new file once.
#include <sqlite3.h>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/internal/OutboxFiles.h"
#include "platform/core/DiskRoom.h"
#include "platform/core/Log.h"

namespace engine {

bool AnalyticsOutbox::GiveWay() {
  if (!db_) return false;
  std::size_t dropped = 0;
  std::size_t waiting = 0;
  {
    std::lock_guard lock(mutex_);
    waiting = waiting_.size() + pending_.size();
    // The oldest half: what is left may still fit once the store has its room back.
    for (std::size_t n = (waiting_.size() + 1) / 2; n > 0; --n) {
      deleteThrough_ = std::max(deleteThrough_, waiting_.front()->seq);
      waiting_.pop_front();
      ++dropped_;
      ++dropped;
    }
  }
  const std::string given = GiveUpFiles();
  std::string what = "removed " + file_.string() + given;
  if (dropped > 0)
    what += " and dropped the oldest " + std::to_string(dropped) + " of " +
            std::to_string(waiting) + " waiting events (counted as dropped)";
  if (tookRoomAgain_) {
    Log::Failure(OutboxRoomKind, "analytics: the disk is full again; " + what +
                                     "; the rest are kept in memory for this run");
    awaitingRoom_ = false;
  } else {
    Log::Failure(OutboxRoomKind,
                 "analytics: the disk is full; " + what +
                     " so that the game's progress can be stored; the rest wait in memory");
  }
  return true;
}

bool AnalyticsOutbox::GaveWayForRoom() {
  if (!db_ || !IsNoRoomCode(db_.get())) return false;
  return GiveWay();
}

// Removes the file, its log and its index; the events stay in memory under their ids, and the
// next seqs go on past every seq handed out, so that the new file's counter can take them over.
std::string AnalyticsOutbox::GiveUpFiles() {
  std::string problem;
  {
    std::lock_guard files(filesMutex_);
    ForgetFile();
    // A log left behind would be replayed into the new file: without all three gone, no new one.
    awaitingRoom_ = RemoveOutboxFiles(file_, problem);
  }
  nextSeq_ = std::max(nextSeq_, highestSeq_ + 1);
  deletedThrough_ = deleteThrough_;
  gaveWayAt_ = DiskRoom::Written();
  return problem.empty() ? "" : " (" + problem + ")";
}

void AnalyticsOutbox::TakeRoomAgain() {
  if (!awaitingRoom_ || DiskRoom::Written() == gaveWayAt_) return;
  awaitingRoom_ = false;
  tookRoomAgain_ = true;
  std::string error;
  if (Rebuild(error)) {
    Log::Recovered(OutboxRoomKind);
    Log::Info("analytics: " + file_.string() + " made again with the " + std::to_string(Waiting()) +
              " waiting events");
    return;
  }
  const bool noRoom = db_ && IsNoRoomCode(db_.get());
  {
    std::lock_guard files(filesMutex_);
    ForgetFile();
    std::string ignored;
    RemoveOutboxFiles(file_, ignored);
  }
  Log::Failure(OutboxWriteKind, "analytics: cannot make " + file_.string() + " again: " + error +
                                    (noRoom ? " (the disk is full)" : "") +
                                    "; events are kept in memory for this run");
}

bool AnalyticsOutbox::Rebuild(std::string& error) {
  db_ = OpenSqlite(file_, true, error);
  if (db_ == nullptr) return false;
  sqlite3_busy_timeout(db_.get(), 10);
  return PrepareSchema(error) && CopyInto(error);
}

void AnalyticsOutbox::Checkpoint() {
  std::lock_guard files(filesMutex_);
  std::string error;
  // A connection each time: the outbox may have moved or removed the file since the last one,
  // and a missing file is not made by it.
  if (!file_.empty()) CheckpointWal(file_, error);
}

}  // namespace engine
