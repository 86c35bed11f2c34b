#include "services/GameManager.h"

#include <cstddef>
#include <utility>

#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/sdk/Vibration.h"
#include "services/SequenceDataJson.h"

void GameManager::Awake() {
  instance = this;
  Tavro::Pathlet::PrefsHandler::DefaultValuesInitialize();
  engine::Vibration::Init();
  engine::Application::SetTargetFrameRate(60);
  engine::DontDestroyOnLoad(gameObject());
  // The tracer follows one finger.
  engine::Input::SetMultiTouchEnabled(false);
}

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameManager::SetHardLevelSequence() {
  if (!levelSequence) {
    engine::Log::Error("GameManager: no levelSequence to receive the hard-level list");
    return;
  }
  // The list is required: an object without it is an error, not an empty list.
  std::optional<SequenceData> record = engine::JsonUtility::FromJson<SequenceData>(
      hardLevelsSequenceData, {"hardLevelsSequenceData"});
  if (!record) return;
  _dataFetched = std::move(record);
  const auto& entries = _dataFetched->hardLevelsSequenceData;
  levelSequence->InitializeSequence(static_cast<std::int32_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) levelSequence->sequenceArray[i] = entries[i];
}

void GameManager::DataFetchingComplete() {
  engine::Log::Info("Data Fetched Successfully");
  // The first successful fetch of an installation puts the dark theme on once, unless the
  // player already chose a theme (offline launches before it); no signal is raised, components
  // read the flag at their next scene load.
  using Tavro::Pathlet::PrefsHandler;
  if (!PrefsHandler::GetBool(PrefsHandler::IsModeInitialized)) {
    PrefsHandler::SetBool(PrefsHandler::IsModeInitialized, true);
    if (!PrefsHandler::GetBool(PrefsHandler::IsModeChosen))
      PrefsHandler::SetBool(PrefsHandler::IsDarkMode, true);
  }
}
