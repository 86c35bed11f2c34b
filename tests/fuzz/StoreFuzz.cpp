// The store file's reader, fed any bytes as the file the game finds in its data folder.
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Crc32.h"
#include "platform/core/internal/StoreFormat.h"

namespace fuzz {
namespace {

// The first line of the game's own store file: the app's name and the format's version.
constexpr std::string_view Header = "pathlet-store 1";
constexpr std::string_view TrailerStart = "{\"end\":";
constexpr std::size_t CrcFieldSize = 18;  // ,"crc":"<8 hex>"}

std::string CrcField(std::string_view covered) {
  const auto crc = static_cast<unsigned long>(engine::Crc32(covered));
  char field[CrcFieldSize + 1];
  std::snprintf(field, sizeof field, ",\"crc\":\"%08lx\"}", crc);
  return field;
}

// The input with the crc field of every line after the first written anew, as the writer would
// have: a record's over its own line, the trailer's over the file up to its field. Mutations of
// a record then reach the record's JSON and range checks instead of stopping at its crc.
std::string Resealed(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  for (bool first = true; start < text.size(); first = false) {
    const std::size_t newline = text.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::string_view line = text.substr(start, end - start);
    start = end;
    const bool broken = !line.ends_with('\n');
    if (!broken) line.remove_suffix(1);
    if (first || line.size() < CrcFieldSize) {
      out += line;
    } else {
      const std::string_view body = line.substr(0, line.size() - CrcFieldSize);
      out += body;
      out += CrcField(body.starts_with(TrailerStart) ? std::string_view(out) : body);
    }
    if (!broken) out += '\n';
  }
  return out;
}

// The game writes back whatever it read, so every entry read must be one the writer can write
// and the reader then reads again, unchanged, from a whole file.
void CheckRead(std::string_view text) {
  const engine::StoreParse parsed = engine::ParseStore(Header, text);
  for (const auto& entry : parsed.values)
    Require(engine::IsUtf8(entry.first), "every key read is one the writer can write");
  const engine::StoreParse again =
      engine::ParseStore(Header, engine::SerializeStore(Header, parsed.values));
  Require(again.problem.empty(), "a file the writer wrote is whole");
  Require(again.values == parsed.values, "every entry read survives a write and a read");
}

}  // namespace

int FuzzStore(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Text(data, size);
  CheckRead(text);
  CheckRead(Resealed(text));
  return 0;
}

}  // namespace fuzz
