#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The durable key-value store of 32-bit integers behind the game's stored preferences.
//
// Changes are in memory at once; Flush() makes them durable: the whole store is written to a new
// file, flushed, renamed over the old one and the directory flushed, so a crash at any moment
// leaves either the old or the new contents on disk. The runtime flushes at the end of every frame
// in which something changed, on pause and on quit.
class KeyValueStore {
 public:
  // Called on every Set (value) and Delete (nullopt); the simulator traces these.
  using WriteObserver = std::function<void(std::string_view key, std::optional<int32_t> value)>;

  KeyValueStore() = default;  // in memory only: Flush() succeeds and writes nothing
  // The store file in directory, its first line tagged with the app's name ("<app>-store 1"), so
  // that one app never takes another's file for its own. An app name is a plain file name:
  // letters, digits, '.', '-' and '_', not starting with '.'; any other is one error line and a
  // store in memory only.
  KeyValueStore(std::filesystem::path directory, std::string_view appName);

  // Loads the store file from the directory (creating the directory if needed). A file that
  // cannot be read whole is moved aside next to it, one error line names both paths, and the
  // store starts from the entries that could be recovered. Never throws.
  void Open();

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  bool Dirty() const { return dirty_; }
  // Writes when dirty. On failure logs one error line, stays dirty and returns false.
  bool Flush();

  const std::map<std::string, int32_t, std::less<>>& Values() const { return values_; }
  const std::filesystem::path& FilePath() const { return file_; }
  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

 private:
  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::string header_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
  WriteObserver observer_;
};

// Where an app keeps its files: the given directory, else $XDG_DATA_HOME/<app>, else
// ~/.local/share/<app>, else ./<app>-data.
std::filesystem::path ResolveDataDirectory(std::string_view appName,
                                           std::optional<std::filesystem::path> overrideDir);

}  // namespace engine
