#include "platform/core/internal/StoreFormat.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/core/Crc32.h"
#include "platform/core/JsonDocument.h"

// The store file, one line each:
//   <app name>-store 1
//   {"k":"<key>","v":<value>,"crc":"<8 hex>"}      one per entry, in key order
//   {"end":<entry count>,"crc":"<8 hex>"}
// A record's crc is the CRC32 of its own line up to the `,"crc"` field; the trailer's crc covers
// the whole file up to the same point in its line, header and records included. Every record can
// be checked alone, so a damaged file still yields its intact entries.

namespace engine {
namespace {

constexpr std::string_view kTrailerStart = "{\"end\":";
// `,"crc":"` + 8 lowercase hex digits + `"}`
constexpr std::string_view kCrcOpen = ",\"crc\":\"";
constexpr std::string_view kCrcClose = "\"}";
constexpr size_t kCrcFieldSize = kCrcOpen.size() + 8 + kCrcClose.size();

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

void Note(StoreParse& result, std::string problem) {
  if (result.problem.empty()) result.problem = std::move(problem);
}

}  // namespace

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

std::string SerializeStore(std::string_view header, const StoreValues& values) {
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

namespace {

// A record or trailer line: one flat object. Anything else (nesting included, which a line whose
// checksum was forged could hold a million deep) is null, so the line counts as bad.
nlohmann::json ParseRecord(std::string_view line) {
  std::string problem;
  std::optional<nlohmann::json> parsed = ParseJsonDocument(line, {MaxStoreBytes, 1}, problem);
  return parsed ? std::move(*parsed) : nlohmann::json();
}

// A bad record line still names its entry when it parses as an object with a text "k": the
// damage hit the value or the checksum, and the key is worth looking up elsewhere.
void NoteDamagedRecord(StoreParse& result, std::string_view line) {
  const nlohmann::json record = ParseRecord(line);
  if (record.is_object() && record.contains("k") && record["k"].is_string()) {
    result.damagedKeys.push_back(record["k"].get<std::string>());
  } else {
    ++result.unnamedBadLines;
  }
}

}  // namespace

StoreParse ParseStore(std::string_view header, std::string_view text) {
  StoreParse result;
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
      ++result.unnamedBadLines;
      continue;
    }
    const std::string_view body = line.substr(0, line.size() - kCrcFieldSize);
    const std::optional<uint32_t> crc = ParseCrcField(line.substr(body.size()));
    if (body.starts_with(kTrailerStart)) {
      const std::string_view covered = text.substr(0, lineStart + body.size());
      const nlohmann::json trailer = ParseRecord(line);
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
      NoteDamagedRecord(result, line);
      continue;
    }
    const nlohmann::json record = ParseRecord(line);
    if (!record.is_object() || record.size() != 3 || !record.contains("k") ||
        !record["k"].is_string() || !record.contains("v")) {
      Note(result, bad);
      NoteDamagedRecord(result, line);
      continue;
    }
    // A whole number of int32's range only; JsonInt refuses the rest before any conversion.
    const std::optional<int> value = JsonInt(record["v"]);
    static_assert(sizeof(int) == sizeof(int32_t));
    if (!value) {
      Note(result, bad);
      NoteDamagedRecord(result, line);
      continue;
    }
    if (!result.values.emplace(record["k"].get<std::string>(), *value).second)
      Note(result, "repeated key in line " + std::to_string(lineNo));
    ++records;
  }
  if (!sawTrailer) Note(result, "no trailer");
  return result;
}

}  // namespace engine
