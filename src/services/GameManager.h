#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "services/Sequence.h"
#include "services/SequenceData.h"

// The root object of the start scene: application-wide start-up settings, and the tuning values
// the remote configuration may overwrite. It survives every scene load. The starting values are
// the ones the remote configuration registers as its defaults, so readers see the same numbers
// whether or not a fetch has arrived.
class GameManager : public engine::Component {
 public:
  // The live root object; a later one takes over. Not owned.
  static inline GameManager* instance = nullptr;

  std::int64_t adTimer = 30;               // seconds between interstitials; also the idle delay
  std::int64_t firstAdTime = 60;           // seconds before an installation's first interstitial
  std::int64_t adTimerAfter25Levels = 30;  // seconds between interstitials from level 26 on
  std::int64_t rateUsLevel = 5;            // shown level number that offers the rate-us prompt
  bool isToShowSingleBanner = false;
  bool isToShowCollapsableBanner = false;
  std::int64_t autoCompleteRange = 80;  // percent of a segment after which tracing completes it
  double failFilledRange = 0.5;         // fetched and kept; nothing reads it
  bool isToShowHardLevel = false;
  std::string hardLevelsSequenceData;  // {"hardLevelsSequenceData": [...]} or empty
  std::shared_ptr<Sequence> levelSequence;

  // Parses hardLevelsSequenceData into levelSequence. Text that yields no list (empty, malformed,
  // without the list) leaves levelSequence as it was.
  void SetHardLevelSequence();
  // Last step of a successful remote fetch.
  void DataFetchingComplete();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<SequenceData> _dataFetched;
};
