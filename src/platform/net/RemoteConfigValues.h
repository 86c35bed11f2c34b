#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A remote-configuration document is one flat JSON object from key to value, each value a JSON
// number, boolean or string, in at most this many bytes.
inline constexpr std::size_t MaxRemoteConfigBytes = 64 * 1024;

// The typed reads of one value, each none when the value does not convert. No conversion can
// overflow or lose its meaning quietly:
// - integer (64-bit): a JSON whole number written without fraction or exponent (45), or a string
//   of such digits with an optional leading '-' and nothing else ("45"); out of range is none
//   (1e300, "99999999999999999999"), and so are 4.5, "4.5", " 45" and "45s".
// - boolean: true or false, "true" or "false", the whole numbers 1 and 0, or "1" and "0".
// - real: any JSON number, or a string holding just a decimal number ("0.75", "-1e3"); a string
//   whose value a double cannot hold ("1e400"), "nan", "inf" and " 1" are none.
// - text: a string as it is; a number or a boolean as its JSON text (45 -> "45", true -> "true").
std::optional<std::int64_t> RemoteConfigInt(const nlohmann::json& value);
std::optional<bool> RemoteConfigBool(const nlohmann::json& value);
std::optional<double> RemoteConfigReal(const nlohmann::json& value);
std::optional<std::string> RemoteConfigText(const nlohmann::json& value);

// The values a game reads: registered defaults and, over them, the last document activated.
// A read takes the activated value when the key has one that converts, else the registered
// default when that converts, else zero, false, 0.0 or the empty text. So a key the document
// leaves out, or sends in a form the read cannot take, keeps its default.
class RemoteConfigValues {
 public:
  using Map = std::map<std::string, nlohmann::json, std::less<>>;

  // The members of a document, or none with `problem` in words: over MaxRemoteConfigBytes, not
  // JSON, not an object, or a member that is null, an array or an object.
  static std::optional<Map> ParseDocument(std::string_view text, std::string& problem);

  void SetDefaults(Map defaults) { defaults_ = std::move(defaults); }
  // Replaces the activated values as a whole: keys of an earlier document do not linger.
  void Activate(Map values) { activated_ = std::move(values); }
  bool HasActivated(std::string_view key) const { return activated_.contains(key); }

  std::int64_t GetInt(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  double GetReal(std::string_view key) const;
  std::string GetText(std::string_view key) const;

 private:
  template <class T, class Convert>
  T Read(std::string_view key, Convert convert, T none) const;

  Map defaults_;
  Map activated_;
};

}  // namespace engine
