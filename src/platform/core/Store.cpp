#include "platform/core/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/DiskRoom.h"
#include "platform/core/Log.h"
#include "platform/core/internal/StoreFormat.h"
#include "platform/core/internal/StoreWriter.h"

// Where the store file lives and how it is replaced; its bytes are StoreFormat's.

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.store";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kPreviousSuffix = ".prev";
constexpr const char* kDamagedSuffix = ".damaged-";
constexpr std::string_view kHeaderEnd = "-store 1";

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// Missing is kept apart from Failed because a first run has no file, which Open does not treat as
// damage.
enum class ReadStatus { Ok, TooLarge, Missing, Failed };

// At most MaxStoreBytes of the file; TooLarge when there is more, with `out` holding the part
// read, whose whole records still count.
ReadStatus ReadBounded(const std::filesystem::path& path, std::string& out, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    error = ErrnoText(errno);
    return ReadStatus::Failed;
  }
  out.clear();
  char buffer[16384];
  for (;;) {
    // Tested before each read, so a file of exactly 4194304 bytes still ends as Ok, while one more
    // byte makes it TooLarge. The text can overshoot the limit by at most one buffer before the
    // cut.
    if (out.size() > MaxStoreBytes) {
      out.resize(MaxStoreBytes);
      ::close(fd);
      return ReadStatus::TooLarge;
    }
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ErrnoText(errno);
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadStatus::Ok;
}

// write() may take only part of the bytes, so the rest is offered again until none is left. A
// return of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The first free "<file>.damaged-<n>", so earlier damaged copies are kept.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += kDamagedSuffix + std::to_string(n);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
}

// The bytes of `path` parsed; a missing or unreadable file parses to nothing.
StoreParse ParseStoreFile(const std::filesystem::path& path, std::string_view header) {
  std::string text;
  std::string error;
  const ReadStatus status = ReadBounded(path, text, error);
  if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) return {};
  return ParseStore(header, text);
}

// For each damaged record that still names its key, when no intact record holds that key, the
// previous generation's whole record for it (that key alone: the rest of an older file may be
// out of date); keys it has no whole record for go to `lost`. Returns how many were taken.
size_t TakeFromPrevious(const std::filesystem::path& previous, std::string_view header,
                        const StoreParse& damaged, StoreValues& values,
                        std::vector<std::string>& lost) {
  if (damaged.damagedKeys.empty()) return 0;
  const StoreParse older = previous.empty() ? StoreParse{} : ParseStoreFile(previous, header);
  size_t taken = 0;
  for (const std::string& key : damaged.damagedKeys) {
    if (values.contains(key)) continue;
    const auto it = older.values.find(key);
    if (it == older.values.end()) {
      lost.push_back(key);
      continue;
    }
    values.emplace(key, it->second);
    ++taken;
  }
  std::sort(lost.begin(), lost.end());
  lost.erase(std::unique(lost.begin(), lost.end()), lost.end());
  return taken;
}

// ", lost \"a\", \"b\"" for the error line, or nothing.
std::string LostText(const std::vector<std::string>& lost) {
  std::string text;
  for (const std::string& key : lost)
    text += (text.empty() ? "; lost " : ", ") + nlohmann::json(key).dump();
  return text;
}

// Where a write goes, copied to the writer when it is made.
struct StoreTarget {
  std::filesystem::path directory;
  std::filesystem::path file;
  std::filesystem::path previous;
  std::string header;
  // The store file on disk is a whole generation (see KeyValueStore::fileIsWhole_).
  bool fileIsWhole = false;
};

// The whole store to a new file renamed over the old one, the old one kept as the previous
// generation when it is whole; false with `problem` in words. Runs on the writer's thread, which
// alone owns `target` once writing has begun.
bool WriteStoreFile(StoreTarget& target, const StoreValues& values, StoreWriter::Outcome& outcome) {
  std::string bytes;
  try {
    bytes = SerializeStore(target.header, values);
  } catch (const std::exception& e) {
    outcome.problem = e.what();
    return false;
  }
  std::filesystem::path temp = target.file;
  temp += kTempSuffix;
  const auto fail = [&](const std::string& what, int err) {
    outcome.problem = what + ": " + ErrnoText(err);
    outcome.noSpace = err == ENOSPC || err == EDQUOT;
    return false;
  };

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open " + temp.string(), errno);
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return fail("write " + temp.string(), err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("close " + temp.string(), err);
  }
  // The file being replaced becomes the previous generation (a damaged or missing one does not,
  // nor whatever else took its name, and the previous generation stays). Stopped before the next
  // rename, the directory holds no store file and Open reads this one: the old contents still.
  struct stat current {};
  const bool rotate =
      target.fileIsWhole && ::lstat(target.file.c_str(), &current) == 0 && S_ISREG(current.st_mode);
  if (rotate && ::rename(target.file.c_str(), target.previous.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("rename " + target.file.string(), err);
  }
  // rename() replaces the file in one step: readers see the old or the new file, never a mix.
  if (::rename(temp.c_str(), target.file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("rename " + temp.string(), err);
  }
  // Until the directory is flushed the rename itself may not survive a power cut.
  const int dirFd = ::open(target.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return fail("open " + target.directory.string(), errno);
  if (::fsync(dirFd) != 0) {
    const int err = errno;
    ::close(dirFd);
    return fail("fsync " + target.directory.string(), err);
  }
  ::close(dirFd);
  target.fileIsWhole = true;
  return true;
}

// The name becomes part of a path and of the file's first line, so separators and newlines must
// not get in; refusing a leading dot also rules out "..".
bool IsAppName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

// The kinds of the store's failure lines: written whatever the log switch says, since the
// player's progress depends on them, once a kind until it next succeeds.
constexpr const char* StoreWriteFailure = "store write";
constexpr const char* StoreDamagedFailure = "store damaged";
constexpr const char* StoreOpenFailure = "store open";

}  // namespace

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

KeyValueStore::KeyValueStore(std::filesystem::path directory, std::string_view appName) {
  if (!IsAppName(appName)) {
    Log::Failure(StoreWriteFailure, "store: '" + std::string(appName) +
                                        "' is not an app name to tag the store file with; the "
                                        "store stays in memory");
    return;
  }
  directory_ = std::move(directory);
  file_ = directory_ / kFileName;
  previous_ = file_;
  previous_ += kPreviousSuffix;
  header_ = std::string(appName) + std::string(kHeaderEnd);
}

void KeyValueStore::Open() {
  // The file is read as the last write left it, and the next writer starts from what Open finds.
  WaitForWrites();
  writer_.reset();
  // Each store reports its own file's failures.
  for (const char* kind : {StoreWriteFailure, StoreDamagedFailure, StoreOpenFailure})
    Log::Recovered(kind);
  values_.clear();
  lost_.clear();
  dirty_ = false;
  recovered_ = false;
  fileIsWhole_ = false;
  if (directory_.empty()) return;
  try {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
      Log::Failure(StoreWriteFailure, "store: cannot create " + directory_.string() + ": " +
                                          ec.message() + "; the values stay in memory");
      failing_ = true;
      return;
    }
    // Left by a write that never reached its rename; the main file is still the truth.
    std::filesystem::path temp = file_;
    temp += kTempSuffix;
    if (std::filesystem::remove(temp, ec))
      Log::Info("store: removed unfinished write " + temp.string());

    std::string text;
    std::string readError;
    StoreParse parsed;
    std::filesystem::path source = file_;
    ReadStatus status = ReadBounded(file_, text, readError);
    if (status == ReadStatus::Missing) {
      // A write stopped between its two renames: the previous generation holds the old contents.
      status = ReadBounded(previous_, text, readError);
      if (status == ReadStatus::Missing) return;
      source = previous_;
      Log::Info("store: " + file_.string() + " is missing; reading " + previous_.string());
    }
    switch (status) {
      case ReadStatus::Missing:
        return;
      case ReadStatus::TooLarge:
        parsed = ParseStore(header_, text);
        parsed.problem = "larger than " + std::to_string(MaxStoreBytes >> 20) + " MiB";
        break;
      case ReadStatus::Failed:
        parsed.problem = "unreadable: " + readError;
        break;
      case ReadStatus::Ok:
        parsed = ParseStore(header_, text);
        break;
    }
    values_ = std::move(parsed.values);
    if (parsed.problem.empty()) {
      fileIsWhole_ = source == file_;
      return;
    }

    // Keep the damaged bytes for a human to look at, and write a whole file on the next Flush.
    dirty_ = true;
    recovered_ = true;
    // A damaged previous generation read in the store file's place has nothing older behind it.
    const std::filesystem::path older = source == file_ ? previous_ : std::filesystem::path();
    const size_t taken = TakeFromPrevious(older, header_, parsed, values_, lost_);
    const std::filesystem::path aside = FreeDamagedName(source);
    const std::string recovered =
        "recovered " + std::to_string(values_.size()) + " entries" +
        (taken > 0 ? " (" + std::to_string(taken) + " from " + previous_.string() + ")" : "") +
        LostText(lost_);
    if (::rename(source.c_str(), aside.c_str()) != 0) {
      Log::Failure(StoreDamagedFailure, "store: " + source.string() + " is damaged (" +
                                            parsed.problem + ") and could not be moved to " +
                                            aside.string() + ": " + ErrnoText(errno) + "; " +
                                            recovered);
      return;
    }
    Log::Failure(StoreDamagedFailure, "store: " + source.string() + " is damaged (" +
                                          parsed.problem + "); moved it to " + aside.string() +
                                          ", " + recovered);
  } catch (const std::exception& e) {
    Log::Failure(StoreOpenFailure, "store: cannot open " + file_.string() + ": " + e.what());
  } catch (...) {
    Log::Failure(StoreOpenFailure, "store: cannot open " + file_.string());
  }
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
  // SerializeStore throws on such a key, which would fail the write for every other entry too.
  if (!IsUtf8(key)) {
    Log::Error("store: key is not UTF-8 text, not stored");
    return;
  }
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
    dirty_ = true;
  } else if (it->second != value) {
    it->second = value;
    dirty_ = true;
  }
  // Runs even when the value is unchanged, a case that does not mark the store dirty.
  if (observer_) observer_(key, value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
  if (observer_) observer_(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
  if (values_.empty()) return;
  // Emptied before the observer runs, so a callback that reads the store finds it empty, and one
  // that writes to it does not disturb the loop below.
  const auto removed = std::exchange(values_, {});
  dirty_ = true;
  if (observer_)
    for (const auto& [key, value] : removed) observer_(key, std::nullopt);
}

bool KeyValueStore::Flush() {
  if (directory_.empty()) {
    dirty_ = false;
    return true;
  }
  if (dirty_) HandOver(std::nullopt);
  WaitForWrites();
  return !dirty_;
}

bool KeyValueStore::FlushWhenDue(double now) {
  ReportWrites();
  if (!dirty_) return true;
  if (retryAt_ && now < *retryAt_) return false;
  if (directory_.empty()) {
    dirty_ = false;
    return true;
  }
  HandOver(now);
  // The browser has written already and tells of it in this frame, as it always has.
  if (waitsForWrites_ || StoreWriter::WritesAtOnce()) WaitForWrites();
  return !failing_ && !dirty_;
}

void KeyValueStore::WaitForWrites() {
  if (!writer_) return;
  // A write that found the disk full may be handed over again once room is made: wait for it too.
  do writer_->Wait();
  while (ReportWrites());
}

void KeyValueStore::HandOver(std::optional<double> now) {
  if (!writer_) {
    StoreTarget target{directory_, file_, previous_, header_, fileIsWhole_};
    writer_ = std::make_unique<StoreWriter>(
        [target](const StoreValues& values, StoreWriter::Outcome& outcome) mutable {
          return WriteStoreFile(target, values, outcome);
        });
  }
  // Until the write is known to have failed, these values count as on their way to the disk.
  dirty_ = false;
  handedOverAt_ = now;
  writer_->Submit(values_);
}

bool KeyValueStore::ReportWrites() {
  if (!writer_) return false;
  bool retrying = false;
  for (const StoreWriter::Outcome& outcome : writer_->TakeOutcomes()) {
    if (outcome.written) {
      if (failing_) Log::Info("store: " + file_.string() + " written again");
      Log::Recovered(StoreWriteFailure);
      failing_ = false;
      retryAt_.reset();
      fileIsWhole_ = true;
      DiskRoom::NoteWritten();
      if (fileObserver_) fileObserver_();
      continue;
    }
    dirty_ = true;
    // The progress matters more than anything else on the disk: what can give way does, and
    // the write is tried again in this frame.
    const bool roomMade = outcome.noSpace && !retrying && DiskRoom::MakeRoom();
    if (roomMade) {
      retrying = true;
      continue;
    }
    if (!failing_)
      Log::Failure(StoreWriteFailure,
                   "store: cannot write " + file_.string() + ": " + outcome.problem +
                       (outcome.noSpace ? "; nothing else on the disk can give way, the folder "
                                          "is too small for the store"
                                        : "") +
                       "; the values stay in memory and the write is tried again later");
    failing_ = true;
    // Retried a minute after the frame that tried; a Flush of its own is not held back.
    if (handedOverAt_) retryAt_ = *handedOverAt_ + RetrySeconds;
  }
  // Only the newest values are worth writing, so one retry serves every failed write.
  if (retrying && dirty_) HandOver(handedOverAt_);
  return retrying;
}

// An environment variable set to an empty string counts as unset. With XDG_DATA_HOME=/data and the
// app name demo the result is /data/demo. The path is only put together here, not created.
std::filesystem::path ResolveDataDirectory(std::string_view appName,
                                           std::optional<std::filesystem::path> overrideDir) {
  if (overrideDir) return *overrideDir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && *xdg != '\0') return std::filesystem::path(xdg) / appName;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / appName;
  return std::filesystem::path(".") / (std::string(appName) + "-data");
}

}  // namespace engine
