#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/Sqlite.h"

namespace engine {

// One recorded event. Immutable once recorded, so the uploader can hold it while the main thread
// goes on.
struct OutboxEvent {
  std::int64_t seq = 0;  // recording order
  std::string id;        // "<install id>-<seq>": the collector de-duplicates by it
  std::string service;   // "progression", "app", "revenue" or "attribution"
  std::string name;
  std::string body;  // JSON text
};

// "progression", "app", "revenue" or "attribution": the services an event may be for.
bool IsOutboxService(std::string_view service);

// The oldest waiting events, and how many events the cap dropped that no batch has reported yet.
struct OutboxBatch {
  std::vector<std::shared_ptr<const OutboxEvent>> events;
  std::uint64_t dropped = 0;
  bool empty() const { return events.empty() && dropped == 0; }
};

// The events waiting for the collector, kept in an SQLite file in the data directory.
//
// Durability: Record adds the event to the frame's transaction and Commit (the end of the frame)
// commits it, so an event is on file once the frame it was recorded in has ended. The journal is
// a write-ahead log with synchronous=NORMAL: a commit is a write() into the log, which survives
// the process being killed at any moment; only a power cut or an OS crash can take back the last
// commits (never tear the file). FULL would put an fsync, milliseconds on phone flash, into every
// frame that records anything. The uploader's thread checkpoints the log, so its fsyncs stay off
// the main thread too.
//
// Threads: only the main thread writes the file (Record, Commit). The uploader reads the waiting
// events from memory (Peek) and reports deliveries (Delivered) under one short lock; the rows it
// delivered are deleted by the next Commit. Ids are fixed when an event is recorded and never
// reassigned: a batch that is sent again carries the same ids.
//
// At most MaxEvents wait: beyond that the oldest go, and their number is reported with the next
// delivered batch. Opening reads only the newest MaxEvents rows, a page at a time; older rows,
// rows whose body is over MaxBodyBytes or not JSON within the project's limits (OutboxBody.h)
// are deleted and counted as dropped, and a file over MaxFileBytes is not read at all.
//
// Damage (SQLite's "malformed" or "not a database"), found on opening or at any later statement,
// and a file over MaxFileBytes cost one error line: the file and its log are moved aside
// ("analytics.db.damaged-<n>") and a new outbox is started. Damage found after opening carries
// the waiting events, under their ids, into the new file, whose counter goes on past the old
// one's, so no id ever names two events. A file that cannot be opened or written for any other
// reason (a folder that cannot be written) costs one error line, and the events are then kept
// in memory for the rest of the run. These lines are failure lines (Log::Failure): written with
// the log switched off too, since they say that events are lost or at risk.
//
// A full disk: the player's progress comes first. When the store, or the outbox itself, finds no
// room, the outbox gives way (GiveWay): its oldest half of the waiting events is dropped and
// counted, and its file, log and index are removed, which frees all the room it held. The rest
// wait in memory; once the store has written again they go into a new file under their ids (once
// a run: giving way again keeps them in memory for the rest of the run).
class AnalyticsOutbox {
 public:
  static constexpr std::size_t MaxEvents = 10'000;
  static constexpr std::size_t MaxBodyBytes = 16 * 1024;
  // The game's events are a few hundred bytes, so a full outbox is a few MB; a file over this
  // bound is not one the game grew (even 10,000 bodies of 6 KB stay under it), and reading it
  // would cost the game's memory.
  static constexpr std::uintmax_t MaxFileBytes = 64 * 1024 * 1024;
  static constexpr const char* FileName = "analytics.db";
  // The failure kinds of its lines: a file moved aside, and events kept only in memory. Each
  // recovers once a file is opened (or healed) and written.
  static constexpr std::string_view OutboxDamagedKind = "analytics outbox damaged",
                                    OutboxWriteKind = "analytics outbox write",
                                    OutboxRoomKind = "analytics outbox gave way";

  // The file is `directory`/analytics.db; none keeps the events in memory (tests, the simulator).
  // `maxEvents` is MaxEvents but in tests of the cap.
  explicit AnalyticsOutbox(std::optional<std::filesystem::path> directory,
                           std::size_t maxEvents = MaxEvents);
  ~AnalyticsOutbox();
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  // Main thread. An unknown service, an empty or long name or a body over MaxBodyBytes is refused
  // with an error line.
  bool Record(std::string_view service, std::string_view name, const nlohmann::json& body);
  // Makes this frame's events durable and applies the deliveries and drops since the last one.
  void Commit();
  // Frees the disk for the store (see above); false when there is no file to give up. Main
  // thread, like Record and Commit.
  bool GiveWay();
  bool onFile() const { return db_ != nullptr; }
  // The write-ahead log has grown past LogPagesBeforeCheckpoint since its last checkpoint: the
  // uploader should checkpoint now rather than at its next interval (events recorded faster than
  // a player makes them, in the soak, would grow it for the whole interval). Main thread.
  bool LogWantsCheckpoint() const { return logPages_ >= LogPagesBeforeCheckpoint; }
  static constexpr int LogPagesBeforeCheckpoint = 256;  // 1 MB of 4 KB pages
  const std::filesystem::path& file() const { return file_; }

  // Any thread.
  // Copies the write-ahead log back into the file (the uploader's thread, so that its fsync never
  // lands in a frame); never while the main thread moves or removes the files.
  void Checkpoint();
  OutboxBatch Peek(std::size_t maxEvents) const;
  // The collector took `batch` (a 2xx answer): its events and its dropped count are done.
  void Delivered(const OutboxBatch& batch);
  std::size_t Waiting() const;
  std::uint64_t Dropped() const;

 private:
  struct Statements {
    SqliteStatement begin, commit, insert, deleteThrough, setMeta;
  };

  bool Open(const std::filesystem::path& directory, std::string& error);
  bool OpenFile(std::string& error);
  bool StartAfresh(const std::string& why, std::string& error);
  void ForgetFile();
  bool PrepareSchema(std::string& error);
  bool CheckTables(std::string& error);
  bool LoadMeta(std::string& error);
  // OutboxLoad.cpp: the newest rows a page at a time, the rest deleted and counted.
  bool LoadEvents(std::string& error);
  bool TrimOldest(std::string& error);
  bool LoadPage(std::int64_t& after, std::vector<std::int64_t>& refused, bool& more,
                std::string& error);
  bool DeleteRows(const std::vector<std::int64_t>& seqs, std::string& error);
  std::optional<std::int64_t> Insert(std::string_view service, std::string_view name,
                                     std::string_view body);
  std::optional<std::int64_t> TryInsert(std::string_view service, std::string_view name,
                                        std::string_view body, std::string& error);
  bool WriteCommit(std::int64_t deleteThrough, std::optional<std::uint64_t> dropped);
  bool TryWriteCommit(std::int64_t deleteThrough, std::optional<std::uint64_t> dropped,
                      std::string& error);
  // OutboxHeal.cpp: after damage at a statement, the waiting events in a new file.
  bool Heal(const std::string& error);
  // A new file at file_ holding the waiting events; false with the file given up.
  bool Rebuild(std::string& error);
  bool CopyInto(std::string& error);
  // OutboxRoom.cpp: after giving way, the waiting events back on file once the store has written.
  void TakeRoomAgain();
  // The failure was the disk's lack of room: the outbox gives way, and the caller goes on in
  // memory. False for any other failure.
  bool GaveWayForRoom();
  // Closes and removes the files; the text tells what could not be removed.
  std::string GiveUpFiles();
  void FallBackToMemory(std::string_view what, const std::string& error);
  std::string NewId(std::int64_t seq) const;

  std::filesystem::path file_;
  std::size_t maxEvents_;
  SqliteDb db_;
  Statements sql_;
  bool inTransaction_ = false;
  std::string installId_;
  std::int64_t nextSeq_ = 1;     // in memory; the file's own counter while on file
  std::int64_t highestSeq_ = 0;  // the highest the file has handed out, delivered rows too
  // Damage seen on opening that the connection's error code may no longer show (tables the
  // outbox did not make, a row whose blob handle has been closed since).
  bool damageFound_ = false;
  bool healed_ = false;  // one new file a run: damage again means the disk itself
  // Gave way for the store and waits for it to write (DiskRoom::Written past gaveWayAt_).
  bool awaitingRoom_ = false;
  std::uint64_t gaveWayAt_ = 0;
  bool tookRoomAgain_ = false;  // once a run
  int logPages_ = 0;            // in the log after the last commit (SQLite's WAL hook)
  // Held while the files are moved or removed, and by Checkpoint.
  std::mutex filesMutex_;
  std::vector<std::shared_ptr<const OutboxEvent>> pending_;  // this frame's, main thread only
  std::int64_t deletedThrough_ = 0;                          // applied to the file
  std::uint64_t droppedOnFile_ = 0;                          // main thread only

  // Shared with the uploader.
  mutable std::mutex mutex_;
  std::deque<std::shared_ptr<const OutboxEvent>> waiting_;  // by seq
  std::int64_t deleteThrough_ = 0;                          // rows up to here are done with
  std::uint64_t dropped_ = 0;
};

}  // namespace engine
