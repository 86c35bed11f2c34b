/*
 * Runs the panel from its opening to the scene reload. Opening it chooses between prompt and ad,
 * then starts a chain of two delayed calls that ends in revealing the next button. Pressing that
 * button takes the ad down, updates the level number kept for ads and reloads the active scene.
 */
#include "flow/LevelComplete.h"

#include "ads/AdsCaller.h"
#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/SceneManager.h"
#include "services/GameManager.h"
#include "shell/RatingCaller.h"

namespace Tavro::Pathlet {

LevelComplete::LevelComplete() {
  // The delayed calls below go by these names, so the strings must match those passed to Invoke.
  RegisterMethod("EnableNextButton", [this] { EnableNextButton(); });
  RegisterMethod("ShowButton", [this] { ShowButton(); });
}

void LevelComplete::OnEnable() {
  if (engine::Button* next = nextBtn.get())
    next->AddListener(this, &LevelComplete::NextButtonClick);
  const std::int64_t shown = engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber);
  // Without a GameManager no level counts as the rate-us level, and the rectangle is asked for.
  const GameManager* tuning = GameManager::instance;
  // The rate-us prompt takes the rectangle's place at its level.
  const bool rateUsLevel = tuning && shown == tuning->rateUsLevel;
  using Kelro::Brambleton::_Scripts::Components::RatingCaller;
  // At the rate-us level without a RatingCaller, neither the prompt nor the rectangle is asked
  // for.
  if (!rateUsLevel)
    ShowRectBanner();
  else if (RatingCaller::Instance)
    RatingCaller::Instance->ShowRateUsPanel();
  Invoke("EnableNextButton", EnableDelay);
}

void LevelComplete::OnDisable() {
  if (engine::Button* next = nextBtn.get())
    next->RemoveListener(this, &LevelComplete::NextButtonClick);
}

void LevelComplete::EnableNextButton() {
  Invoke("ShowButton", ShowDelay);
}

void LevelComplete::ShowButton() {
  if (engine::Button* next = nextBtn.get()) next->gameObject().SetActive(true);
}

void LevelComplete::ShowRectBanner() {
  if (AdsCaller::Instance) AdsCaller::Instance->ShowRectBanner();
}

void LevelComplete::NextButtonClick() {
  if (AdsCaller::Instance) AdsCaller::Instance->DestroyRectBanner();
  engine::PlayerPrefs::SetInt(PrefsHandler::CurrentLevelNumberForAd,
                              engine::PlayerPrefs::GetInt(PrefsHandler::CurrentLevelNumber));
  ReloadScene();
  gameObject().SetActive(false);
}

void LevelComplete::RestartButtonClick() {
  ReloadScene();
}

void LevelComplete::ReloadScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::activeSceneName());
}

}  // namespace Tavro::Pathlet
