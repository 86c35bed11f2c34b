#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The app's settings file (settings.json in the data directory): one flat JSON object that a
// player or a tester may edit by hand, such as the addresses of the outside services.
//
// It lives in core, beside the store, because it is a file of the data directory that only
// needs core's bounded readers, and every front end reads it before anything else starts; the
// network layer only consumes addresses from it.
//
// The app gives its defaults as a flat JSON object, whose members name every key and give each
// its default and its type: a string, a boolean, a whole number (64-bit) or a real number. The
// game's set, filled in by its set-up, is for example:
//   {"remoteConfigUrl": "", "collectorUrl": "", "apiLevel": 33, "showLogs": false}
// (an empty address: that service is not reached).
//
// Loading never fails and never throws; each problem is one error line naming the file:
// - a missing file is written with the defaults, pretty-printed, through a temporary file renamed
//   over it, so that a crash never leaves half a file (a failed write only costs the line);
// - a file that cannot be read, is over MaxBytes, is not JSON or is not an object gives the
//   defaults, and is left as it is for its owner to mend;
// - a member of the wrong type gives its key's default (a whole-number key takes only a whole
//   number that 64 bits hold; a real key takes any number);
// - keys the defaults do not name are ignored, and keys the file lacks take their defaults.
class SettingsFile {
 public:
  static constexpr std::string_view FileName = "settings.json";
  static constexpr std::size_t MaxBytes = 64 * 1024;

  static SettingsFile Load(const std::filesystem::path& file, const nlohmann::json& defaults);

  // Every key of the defaults, with the value read for it.
  const nlohmann::json& values() const { return values_; }
  // A key the defaults do not name, or of another type, reads as empty, false or 0.
  std::string GetText(std::string_view key) const;
  bool GetBool(std::string_view key) const;
  std::int64_t GetInt(std::string_view key) const;
  double GetReal(std::string_view key) const;

 private:
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
