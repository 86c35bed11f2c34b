#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineHandle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tavro::Pathlet {

// The heads-up display of the gameplay scene. When it is made it ends the loading screen: at
// once on later launches, and after a short pause on an installation's first, which then opens
// the tutorial (the HUD stays hidden until the tutorial closes). It opens the result panels and the
// settings panel, replays the tutorial on demand and follows the colour theme.
class HudManager : public engine::Component {
 public:
  engine::WaitForSeconds delay{0.3f};  // the first launch's pause before the tutorial
  engine::Ref<engine::GameObject> hud;
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<engine::GameObject> settingMenu;
  engine::Ref<engine::GameObject> levelCompleteMenu;
  engine::Ref<engine::GameObject> levelFailMenu;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::Button> tutorialBtn;
  engine::Ref<engine::Text> levelNumber;
  std::shared_ptr<engine::AudioClip> clickAudio;
  engine::Color levelNumberColorForDarkMode = engine::Color::Hex(0xf2f6ff);
  engine::Color levelNumberColorForLightMode = engine::Color::Hex(0x1b2233);

  // Hides the loading screen and writes the level label (" Level 12").
  void PerformCloseLoading();
  // A completed level asks the ad facade for the interstitial that may be due, then gives the
  // screen to the level-complete panel until the scene is reloaded.
  void SetLevelComplete(bool isLevelCompleted);
  // The tutorial overlay takes the whole screen: the HUD and the top bar make way.
  void SetUiForTutorial(bool isTutorialActivating);
  // A failure while the failed panel still shows leaves it, and its timers, alone.
  void SetLevelFail();
  void GameModeChanged(bool isDarkMode);
  void SettingButtonClicked();
  void TutorialButtonClick();
  // Closes the settings panel if it is open; for bindings made in the scene, the code never calls
  // it.
  void ActivateAdsUi();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CloseLoading();
  void PlayClick() const;
};

}  // namespace Tavro::Pathlet
