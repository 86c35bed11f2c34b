#include "flow/internal/ModeImageHandler.h"

#include <utility>

#include "flow/PrefsHandler.h"
#include "flow/internal/ThemeCrossFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void ModeImageHandler::Awake() {
  _image = gameObject().GetComponent<engine::Image>();
  if (!_image) engine::Log::Error("ModeImageHandler: no image on " + gameObject().name());
  _canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
}

void ModeImageHandler::OnEnable() {
  if (engine::Image* image = _image.get())
    image->sprite =
        PrefsHandler::GetBool(PrefsHandler::IsDarkMode) ? darkModeSprite : lightModeSprite;
  EventManager::onGameModeChange.Subscribe(this, &ModeImageHandler::ModeChanged);
}

void ModeImageHandler::OnDisable() {
  EventManager::onGameModeChange.Unsubscribe(this, &ModeImageHandler::ModeChanged);
}

void ModeImageHandler::ModeChanged(bool isDarkMode) {
  StartRoutine(SwitchSprite(isDarkMode ? darkModeSprite : lightModeSprite));
}

engine::Routine ModeImageHandler::SwitchSprite(std::string targetSprite) {
  // The callback owns the name until the fade reaches its middle; a reference to the parameter
  // would dangle, since this function returns before then.
  return ThemeCrossFade::Run(_canvasGroup, [this, sprite = std::move(targetSprite)] {
    if (engine::Image* image = _image.get()) image->sprite = sprite;
  });
}

}  // namespace Tavro::Pathlet
