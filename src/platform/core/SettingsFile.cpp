/*
 * Loads settings from a JSON object, with the caller's defaults deciding which keys exist and
 * which types they take. Load starts from the defaults and overlays each file value that passes
 * TypeMismatch; a missing file is created from the defaults, and an unreadable or damaged one is
 * logged and left as it is. The getters then read the merged values_, giving an empty or zero
 * value for a key that is absent or of another type.
 */
#include "platform/core/SettingsFile.h"

#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/JsonDocument.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool IsWholeNumber(const Json& value) {
  // is_number_integer() holds for unsigned numbers too, so they are asked about first.
  if (value.is_number_unsigned()) {
    // An unsigned value above the signed maximum, such as 9223372036854775808, would not fit the
    // std::int64_t that GetInt returns.
    return value.get<Json::number_unsigned_t>() <=
           static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
  }
  return value.is_number_integer();
}

// Whether a value from the file may stand in for `fallback`, and the type in words when not.
std::optional<std::string> TypeMismatch(const Json& fallback, const Json& value) {
  if (fallback.is_string()) return value.is_string() ? std::nullopt : std::optional("a string");
  if (fallback.is_boolean())
    return value.is_boolean() ? std::nullopt : std::optional("true or false");
  // Floats are asked about before numbers in general, since is_number() holds for both. A default
  // of 0.5 accepts 1 from the file, but a default of 1 refuses 0.5.
  if (fallback.is_number_float())
    return value.is_number() ? std::nullopt : std::optional("a number");
  if (fallback.is_number()) {
    return IsWholeNumber(value) ? std::nullopt : std::optional("a whole number that 64 bits hold");
  }
  // A default that is null, an array or an object ends here whatever the file holds, so it cannot
  // be overridden.
  return "of the default's type";
}

std::string Pretty(const Json& value) {
  // Replaces bad UTF-8 rather than throwing: defaults come from code, but nothing here throws.
  return value.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<std::string> WriteAtomically(const std::filesystem::path& file,
                                           const std::string& text) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return error.message();
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, because buffered text may fail to reach the disk only when it is
    // flushed.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, error);
      return "cannot write " + temp.string();
    }
  }
  // The rename replaces the file in one step: a reader sees no file or the whole one.
  std::filesystem::rename(temp, file, error);
  if (!error) return std::nullopt;
  // Taken before the clean-up, which overwrites error with its own result.
  const std::string why = error.message();
  std::filesystem::remove(temp, error);
  return why;
}

std::optional<Json> ReadDocument(const std::filesystem::path& file, bool regular) {
  const std::string name = "settings file " + file.string();
  const auto text = regular ? ReadTextFile(file, SettingsFile::MaxBytes) : std::nullopt;
  if (!text) {
    Log::Error(name + " could not be read; using the defaults");
    return std::nullopt;
  }
  std::string problem;
  auto document = ParseJsonDocument(*text, {SettingsFile::MaxBytes, 2}, problem);
  if (!document) {
    Log::Error(name + " is damaged (" + problem + "); using the defaults");
    return std::nullopt;
  }
  if (!document->is_object()) {
    Log::Error(name + " is " + JsonKindOf(*document) + ", not an object; using the defaults");
    return std::nullopt;
  }
  return document;
}

}  // namespace

SettingsFile SettingsFile::Load(const std::filesystem::path& file, const Json& defaults) {
  SettingsFile settings;
  if (defaults.is_object()) settings.values_ = defaults;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // Not found includes a folder on the way that does not exist yet.
  if (status.type() == std::filesystem::file_type::not_found) {
    // A failed write is only logged: the caller still gets the defaults.
    if (auto problem = WriteAtomically(file, Pretty(settings.values_)))
      Log::Error("settings file " + file.string() + " could not be written: " + *problem);
    return settings;
  }
  // A folder in its place opens, but reads as nothing: it is unreadable, not damaged.
  const bool regular = !error && status.type() == std::filesystem::file_type::regular;
  const auto document = ReadDocument(file, regular);
  if (!document) return settings;
  // Walks the defaults, not the document, so unknown keys in the file are dropped and absent ones
  // keep their default. Defaults {"a": 1, "b": 2} with a file {"b": 5, "c": 9} give {"a": 1, "b":
  // 5}.
  for (auto& [key, fallback] : settings.values_.items()) {
    const auto found = document->find(key);
    if (found == document->end()) continue;
    if (auto expected = TypeMismatch(fallback, *found)) {
      Log::Error("settings file " + file.string() + ": \"" + key + "\" is " + JsonKindOf(*found) +
                 ", not " + *expected + "; using " + fallback.dump());
      continue;
    }
    // fallback refers into values_, so this replaces the default in place.
    fallback = *found;
  }
  return settings;
}

const Json* SettingsFile::Find(std::string_view key) const {
  // The pointer leads into values_, so it must not outlive this object.
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &*found;
}

std::string SettingsFile::GetText(std::string_view key) const {
  const Json* value = Find(key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

bool SettingsFile::GetBool(std::string_view key) const {
  const Json* value = Find(key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::int64_t SettingsFile::GetInt(std::string_view key) const {
  const Json* value = Find(key);
  // A number stored as a float gives 0 here, even 2.0.
  return value != nullptr && IsWholeNumber(*value) ? value->get<std::int64_t>() : 0;
}

double SettingsFile::GetReal(std::string_view key) const {
  const Json* value = Find(key);
  // Takes integers too: a file's 1 that replaced a default of 0.5 is still stored as an integer.
  return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

}  // namespace engine
