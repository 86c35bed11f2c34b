/*
 * Turns a flat JSON document into a key-value map and answers typed reads from it. ParseDocument
 * checks only the shape and keeps each value as JSON; conversion waits until a getter asks for a
 * type. The getters share Read, which tries the activated map before the defaults with the
 * converter for the wanted type, so one stored value can be read as several types.
 */
#include "platform/net/RemoteConfigValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/JsonDocument.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The whole text, or nothing: from_chars stops at the first character it cannot take.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // For "45s" the parse itself succeeds with 45 but stops at the s, so stop != end rejects it; a
  // number out of range is reported in error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A key as an error line may quote it: keys come from outside and may be any size.
std::string KeyForMessage(std::string_view key) {
  constexpr std::size_t kLongest = 40;
  std::string shown(key.substr(0, kLongest));
  if (key.size() > kLongest) shown += "...";
  return "\"" + shown + "\"";
}

}  // namespace

std::optional<std::int64_t> RemoteConfigInt(const Json& value) {
  // Unsigned is tested first because is_number_integer() is also true for unsigned values, and one
  // above the signed maximum would otherwise be converted to a wrong number.
  if (value.is_number_unsigned()) {
    const auto v = value.get<Json::number_unsigned_t>();
    if (v > static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (value.is_number_integer()) return value.get<Json::number_integer_t>();
  if (value.is_string()) return ParseWhole<std::int64_t>(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<bool> RemoteConfigBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number_integer() || value.is_number_unsigned()) {
    // Going through RemoteConfigInt makes an unsigned value beyond the signed range none, which
    // equals neither 1 nor 0.
    const auto number = RemoteConfigInt(value);
    if (number == 1) return true;
    if (number == 0) return false;
    return std::nullopt;
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
  }
  return std::nullopt;
}

std::optional<double> RemoteConfigReal(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const auto parsed = ParseWhole<double>(value.get_ref<const std::string&>());
  // from_chars takes "inf" and "nan" as complete numbers, so ParseWhole lets them through and they
  // are turned away here.
  if (!parsed || !std::isfinite(*parsed)) return std::nullopt;
  return parsed;
}

std::optional<std::string> RemoteConfigText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

std::optional<RemoteConfigValues::Map> RemoteConfigValues::ParseDocument(std::string_view text,
                                                                         std::string& problem) {
  // Two levels: the object and its values. Anything deeper is refused as it is met.
  const JsonLimits limits{MaxRemoteConfigBytes, 2};
  std::string why;
  auto document = ParseJsonDocument(text, limits, why);
  if (!document) {
    problem = "the document is " + why;
    return std::nullopt;
  }
  if (!document->is_object()) {
    problem = "the document is " + JsonKindOf(*document) + ", not an object";
    return std::nullopt;
  }
  Map values;
  for (auto& [key, value] : document->items()) {
    // One unusable member refuses the whole document, so a caller gets all the members or none.
    if (!value.is_number() && !value.is_boolean() && !value.is_string()) {
      problem = "the member " + KeyForMessage(key) + " is " + JsonKindOf(value) +
                ", not a number, a boolean or a string";
      return std::nullopt;
    }
    values.emplace(key, std::move(value));
  }
  return values;
}

template <class T, class Convert>
T RemoteConfigValues::Read(std::string_view key, Convert convert, T none) const {
  for (const Map* source : {&activated_, &defaults_}) {
    const auto found = source->find(key);
    if (found == source->end()) continue;
    // This tests whether a conversion succeeded, not what it gave: an activated false or 0 still
    // wins over a default of true or 5. An activated "fast" read by GetInt gives none, and the
    // loop goes on to the default.
    if (auto value = convert(found->second)) return *value;
  }
  return none;
}

std::int64_t RemoteConfigValues::GetInt(std::string_view key) const {
  return Read<std::int64_t>(key, RemoteConfigInt, 0);
}

bool RemoteConfigValues::GetBool(std::string_view key) const {
  return Read<bool>(key, RemoteConfigBool, false);
}

double RemoteConfigValues::GetReal(std::string_view key) const {
  return Read<double>(key, RemoteConfigReal, 0.0);
}

std::string RemoteConfigValues::GetText(std::string_view key) const {
  return Read<std::string>(key, RemoteConfigText, std::string());
}

}  // namespace engine
