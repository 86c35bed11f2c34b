// A remote-configuration document, fed any bytes as the configuration server's answer, then read
// as the game reads it.
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/net/RemoteConfigValues.h"
#include "services/FirebaseManager.h"
#include "services/SequenceDataJson.h"

namespace fuzz {
namespace {

// What the typed reads promise of each member of an accepted document.
void CheckMember(const nlohmann::json& value) {
  Require(value.is_number() || value.is_boolean() || value.is_string(),
          "an accepted document holds numbers, booleans and strings only");
  Require(engine::RemoteConfigText(value).has_value(), "every member reads as text");
  if (const std::optional<std::int64_t> whole = engine::RemoteConfigInt(value)) {
    const std::optional<double> real = engine::RemoteConfigReal(value);
    Require(real && *real == static_cast<double>(*whole), "a whole number reads as the same real");
  }
}

// Every registered key through every read, over the registered defaults, and the hard list the
// document carries as text through the root object's reader of it.
void ReadAsTheGame(engine::RemoteConfigValues::Map document) {
  engine::RemoteConfigValues values;
  values.SetDefaults(FirebaseManager::RegisteredDefaults());
  values.Activate(std::move(document));
  for (const auto& entry : FirebaseManager::RegisteredDefaults()) {
    (void)values.GetInt(entry.first);
    (void)values.GetBool(entry.first);
    (void)values.GetReal(entry.first);
    (void)values.GetText(entry.first);
  }
  const std::string list = values.GetText("hardLevelsSequenceData");
  if (!list.empty())
    (void)engine::JsonUtility::FromJson<SequenceData>(list, {"hardLevelsSequenceData"});
}

}  // namespace

int FuzzRemoteConfig(const std::uint8_t* data, std::size_t size) {
  engine::LogCapture quiet;  // the hard list's reader logs each refusal
  std::string problem;
  std::optional<engine::RemoteConfigValues::Map> document =
      engine::RemoteConfigValues::ParseDocument(Text(data, size), problem);
  if (!document) {
    Require(!problem.empty(), "a refused document says why");
    return 0;
  }
  for (const auto& entry : *document) CheckMember(entry.second);
  ReadAsTheGame(std::move(*document));
  return 0;
}

}  // namespace fuzz
