#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes of the store file, apart from where they are read and written (KeyValueStore).
// header is the file's first line, "<app name>-store 1".

using StoreValues = std::map<std::string, int32_t, std::less<>>;

// A store file is read no further than this: the game's few dozen keys take a few kilobytes, and
// a larger file is damage (or not ours) that must not be read into memory whole.
inline constexpr std::size_t MaxStoreBytes = std::size_t{4} << 20;

// nlohmann refuses to write strings that are not UTF-8, and the file must hold every key exactly:
// only UTF-8 keys are stored.
bool IsUtf8(std::string_view text);

std::string SerializeStore(std::string_view header, const StoreValues& values);

struct StoreParse {
  StoreValues values;
  std::string problem;  // empty when the file is whole
  // The keys that bad record lines still name (their key field reads as text), in file order,
  // so that an older copy of the file can stand in for exactly those entries. A line too garbled
  // to name its key is counted in unnamedBadLines instead.
  std::vector<std::string> damagedKeys;
  std::size_t unnamedBadLines = 0;
};
// Reads every record that checks out, wherever it sits; anything else makes the file damaged and
// names its first problem.
StoreParse ParseStore(std::string_view header, std::string_view text);

}  // namespace engine
