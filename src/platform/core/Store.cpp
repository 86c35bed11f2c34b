#include "platform/core/Store.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

// The store file, one line each:
//   <app name>-store 1
//   {"k":"<key>","v":<value>,"crc":"<8 hex>"}      one per entry, in key order
//   {"end":<entry count>,"crc":"<8 hex>"}
// A record's crc is the CRC32 of its own line up to the `,"crc"` field; the trailer's crc covers
// the whole file up to the same point in its line, header and records included. Every record can
// be checked alone, so a damaged file still yields its intact entries.

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.store";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged-";
constexpr std::string_view kHeaderEnd = "-store 1";
constexpr std::string_view kTrailerStart = "{\"end\":";
// `,"crc":"` + 8 lowercase hex digits + `"}`
constexpr std::string_view kCrcOpen = ",\"crc\":\"";
constexpr std::string_view kCrcClose = "\"}";
constexpr size_t kCrcFieldSize = kCrcOpen.size() + 8 + kCrcClose.size();

uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32_z(0L, nullptr, 0);
  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  return static_cast<uint32_t>(crc);
}

std::string CrcField(uint32_t crc) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", crc);
  return std::string(kCrcOpen) + hex + std::string(kCrcClose);
}

// Only the exact lowercase spelling is accepted, so that a flipped bit can never go unnoticed.
std::optional<uint32_t> ParseCrcField(std::string_view field) {
  if (field.size() != kCrcFieldSize || !field.starts_with(kCrcOpen) || !field.ends_with(kCrcClose))
    return std::nullopt;
  uint32_t crc = 0;
  for (char c : field.substr(kCrcOpen.size(), 8)) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    crc = crc << 4 | digit;
  }
  return crc;
}

// nlohmann refuses to write strings that are not UTF-8, and the file must hold every key exactly.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      return false;
    }
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = cp << 6 | (next & 0x3F);
    }
    static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string Serialize(std::string_view header,
                      const std::map<std::string, int32_t, std::less<>>& values) {
  std::string out(header);
  out += '\n';
  for (const auto& [key, value] : values) {
    std::string body = "{\"k\":" + nlohmann::json(key).dump() + ",\"v\":" + std::to_string(value);
    out += body;
    out += CrcField(Crc32(body));
    out += '\n';
  }
  out += kTrailerStart;
  out += std::to_string(values.size());
  out += CrcField(Crc32(out));
  out += '\n';
  return out;
}

struct ParseResult {
  std::map<std::string, int32_t, std::less<>> values;
  std::string problem;  // empty when the file is whole
};

void Note(ParseResult& result, std::string problem) {
  if (result.problem.empty()) result.problem = std::move(problem);
}

// Reads every record that checks out, wherever it sits; anything else makes the file damaged.
ParseResult Parse(std::string_view header, std::string_view text) {
  ParseResult result;
  if (text.empty()) {
    Note(result, "empty file");
    return result;
  }
  bool sawTrailer = false;
  size_t records = 0;
  size_t start = 0;
  for (int lineNo = 1; start < text.size(); ++lineNo) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string_view::npos ? text.size() : newline;
    const std::string_view line = text.substr(start, end - start);
    const size_t lineStart = start;
    start = newline == std::string_view::npos ? text.size() : newline + 1;
    if (newline == std::string_view::npos)
      Note(result, "cut off in line " + std::to_string(lineNo));
    if (lineNo == 1) {
      if (line != header) Note(result, "bad header");
      continue;
    }
    if (sawTrailer) Note(result, "data after the trailer");
    const std::string bad = "bad line " + std::to_string(lineNo);
    if (line.size() < kCrcFieldSize) {
      Note(result, bad);
      continue;
    }
    const std::string_view body = line.substr(0, line.size() - kCrcFieldSize);
    const std::optional<uint32_t> crc = ParseCrcField(line.substr(body.size()));
    if (body.starts_with(kTrailerStart)) {
      const std::string_view covered = text.substr(0, lineStart + body.size());
      const nlohmann::json trailer = nlohmann::json::parse(line, nullptr, false);
      if (!crc || *crc != Crc32(covered) || !trailer.is_object() || trailer.size() != 2 ||
          !trailer.contains("end") || !trailer["end"].is_number_unsigned() ||
          trailer["end"].get<uint64_t>() != records) {
        Note(result, bad);
      }
      sawTrailer = true;
      continue;
    }
    if (!crc || *crc != Crc32(body)) {
      Note(result, bad);
      continue;
    }
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (!record.is_object() || record.size() != 3 || !record.contains("k") ||
        !record["k"].is_string() || !record.contains("v") || !record["v"].is_number_integer()) {
      Note(result, bad);
      continue;
    }
    const nlohmann::json& v = record["v"];
    // Read unsigned as unsigned: a huge one must not wrap into range.
    const bool inRange = v.is_number_unsigned()
                             ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                             : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                   v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!inRange) {
      Note(result, bad);
      continue;
    }
    const auto value = static_cast<int32_t>(v.get<int64_t>());
    if (!result.values.emplace(record["k"].get<std::string>(), value).second)
      Note(result, "repeated key in line " + std::to_string(lineNo));
    ++records;
  }
  if (!sawTrailer) Note(result, "no trailer");
  return result;
}

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

enum class ReadStatus { Ok, Missing, Failed };

ReadStatus ReadWhole(const std::filesystem::path& path, std::string& out, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    error = ErrnoText(errno);
    return ReadStatus::Failed;
  }
  out.clear();
  char buffer[16384];
  for (;;) {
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
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
  }
}

bool IsAppName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path directory, std::string_view appName) {
  if (!IsAppName(appName)) {
    Log::Error("store: '" + std::string(appName) +
               "' is not an app name to tag the store file with; the store stays in memory");
    return;
  }
  directory_ = std::move(directory);
  file_ = directory_ / kFileName;
  header_ = std::string(appName) + std::string(kHeaderEnd);
}

void KeyValueStore::Open() {
  values_.clear();
  dirty_ = false;
  if (directory_.empty()) return;
  try {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
      Log::Error("store: cannot create " + directory_.string() + ": " + ec.message());
      return;
    }
    // Left by a write that never reached its rename; the main file is still the truth.
    std::filesystem::path temp = file_;
    temp += kTempSuffix;
    if (std::filesystem::remove(temp, ec))
      Log::Info("store: removed unfinished write " + temp.string());

    std::string text;
    std::string readError;
    ParseResult parsed;
    switch (ReadWhole(file_, text, readError)) {
      case ReadStatus::Missing:
        return;
      case ReadStatus::Failed:
        parsed.problem = "unreadable: " + readError;
        break;
      case ReadStatus::Ok:
        parsed = Parse(header_, text);
        break;
    }
    values_ = std::move(parsed.values);
    if (parsed.problem.empty()) return;

    // Keep the damaged bytes for a human to look at, and write a whole file on the next Flush.
    dirty_ = true;
    const std::filesystem::path aside = FreeDamagedName(file_);
    const std::string recovered = "recovered " + std::to_string(values_.size()) + " entries";
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
      Log::Error("store: " + file_.string() + " is damaged (" + parsed.problem +
                 ") and could not be moved to " + aside.string() + ": " + ErrnoText(errno) + "; " +
                 recovered);
      return;
    }
    Log::Error("store: " + file_.string() + " is damaged (" + parsed.problem + "); moved it to " +
               aside.string() + ", " + recovered);
  } catch (const std::exception& e) {
    Log::Error("store: cannot open " + file_.string() + ": " + e.what());
  } catch (...) {
    Log::Error("store: cannot open " + file_.string());
  }
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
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
  const auto removed = std::exchange(values_, {});
  dirty_ = true;
  if (observer_)
    for (const auto& [key, value] : removed) observer_(key, std::nullopt);
}

bool KeyValueStore::Flush() {
  if (!dirty_) return true;
  if (directory_.empty()) {
    dirty_ = false;
    return true;
  }
  std::string bytes;
  try {
    bytes = Serialize(header_, values_);
  } catch (const std::exception& e) {
    Log::Error("store: cannot write " + file_.string() + ": " + e.what());
    return false;
  }
  std::filesystem::path temp = file_;
  temp += kTempSuffix;
  const auto fail = [&](const std::string& what, int err) {
    Log::Error("store: cannot write " + file_.string() + ": " + what + ": " + ErrnoText(err));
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
  // rename() replaces the file in one step: readers see the old or the new file, never a mix.
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("rename " + temp.string(), err);
  }
  // Until the directory is flushed the rename itself may not survive a power cut.
  const int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return fail("open " + directory_.string(), errno);
  if (::fsync(dirFd) != 0) {
    const int err = errno;
    ::close(dirFd);
    return fail("fsync " + directory_.string(), err);
  }
  ::close(dirFd);
  dirty_ = false;
  return true;
}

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
