#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StoreWriter;

// The durable key-value store of 32-bit integers behind the game's stored preferences.
//
// Changes are in memory at once; Flush() makes them durable: the whole store is written to a new
// file and flushed, the file it replaces is renamed to "prefs.store.prev" (the previous
// generation), the new one renamed into its place and the directory flushed. A crash at any moment
// leaves the old or the new contents: killed between the two renames, the store file is missing
// and Open reads the previous generation, which is then the old contents. The runtime flushes at
// the end of every frame in which something changed, on pause and on quit.
//
// The frame does not wait for the disk: FlushWhenDue hands a copy of the values to the store's
// writer thread (StoreWriter) and returns; what came of the write is reported by the next call,
// on the calling thread. Flush, pause, quit and the destructor wait for the last write.
class KeyValueStore {
 public:
  // Called on every Set (value) and Delete (nullopt); the simulator traces these.
  using WriteObserver = std::function<void(std::string_view key, std::optional<int32_t> value)>;
  // Called once the store file has been written anew (a Flush that wrote); the browser build
  // copies the data folder to IndexedDB then.
  using FileObserver = std::function<void()>;

  KeyValueStore();  // in memory only: Flush() succeeds and writes nothing
  // The store file in directory, its first line tagged with the app's name ("<app>-store 1"), so
  // that one app never takes another's file for its own. An app name is a plain file name:
  // letters, digits, '.', '-' and '_', not starting with '.'; any other is one error line and a
  // store in memory only.
  KeyValueStore(std::filesystem::path directory, std::string_view appName);
  ~KeyValueStore();  // waits for the last write handed over
  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;

  // Loads the store file from the directory (creating the directory if needed). A file that
  // cannot be read whole is moved aside next to it, one error line names both paths, and the
  // store starts from the entries that could be recovered: its intact records, and for each
  // damaged record that still names its key, that key's whole record in the previous generation.
  // Never throws.
  void Open();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True when Open found the file damaged and the store holds only what it could recover, so
  // first-run steps know that a missing key may have been lost rather than never written.
  bool RecoveredFromDamage() const { return recovered_; }
  // The keys whose records Open found damaged and could not take from the previous generation, in
  // key order. A damaged line too garbled to name its key is not here; RecoveredFromDamage still
  // tells of it.
  const std::vector<std::string>& LostKeys() const { return lost_; }

  bool Dirty() const { return dirty_; }
  // Writes when dirty. On failure stays dirty, keeps every value in memory and returns false.
  // The first failure of a run of failures is one error line; the rest are silent, and the
  // write that ends the run says so in an info line. A directory that Open could not create
  // starts such a run.
  // Flush waits for the write (and any still running) to end.
  bool Flush();
  // Flush for the frame loop, which does not wait: it reports the writes that ended since the
  // last call (failure lines, the file observer), then hands the values over to be written and
  // returns false only when it knows of a failure. After a failure the next attempt waits until
  // RetrySeconds of `now` (any steady clock in seconds) have passed, so a read-only disk costs
  // one write a minute, not one a frame.
  bool FlushWhenDue(double now);
  static constexpr double RetrySeconds = 60;
  // Waits for the writes handed over and reports them as FlushWhenDue does.
  void WaitForWrites();
  // Makes FlushWhenDue wait for its write, so that what it reports falls in the same frame every
  // run (the simulator's traces).
  void SetWaitsForWrites(bool waits) { waitsForWrites_ = waits; }

  const std::map<std::string, int32_t, std::less<>>& Values() const { return values_; }
  const std::filesystem::path& FilePath() const { return file_; }
  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }
  void SetFileObserver(FileObserver observer) { fileObserver_ = std::move(observer); }

 private:
  // `now` is the frame's time, when the frame loop hands over.
  void HandOver(std::optional<double> now);
  // Reports each write that ended: a failure stays dirty and, from the frame loop, waits to be
  // retried; one that found the disk full asks DiskRoom for room and, when some was made, is
  // handed over again at once. True when it handed over such a retry.
  bool ReportWrites();

  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::filesystem::path previous_;  // the previous generation, "prefs.store.prev"
  std::string header_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
  bool recovered_ = false;
  std::vector<std::string> lost_;
  // The store file on disk is a whole generation, to keep as the previous one at the next write;
  // a damaged (moved aside) or missing file is not, and the previous generation stays.
  bool fileIsWhole_ = false;
  bool failing_ = false;           // the last write (or the directory's creation) failed
  std::optional<double> retryAt_;  // when FlushWhenDue may try again
  WriteObserver observer_;
  FileObserver fileObserver_;
  std::unique_ptr<StoreWriter> writer_;  // made by the first write, again after each Open
  bool waitsForWrites_ = false;
  // The frame time of the last hand-over; none when Flush handed over, whose failure is retried
  // at once.
  std::optional<double> handedOverAt_;
};

// Where an app keeps its files: the given directory, else $XDG_DATA_HOME/<app>, else
// ~/.local/share/<app>, else ./<app>-data.
std::filesystem::path ResolveDataDirectory(std::string_view appName,
                                           std::optional<std::filesystem::path> overrideDir);

}  // namespace engine
