#include "flow/ImageColorHandler.h"

#include "flow/PrefsHandler.h"
#include "flow/internal/ThemeCrossFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void ImageColorHandler::Awake() {
  _image = gameObject().GetComponent<engine::Image>();
  if (!_image) engine::Log::Error("ImageColorHandler: no image on " + gameObject().name());
  _canvasGroup = &gameObject().AddComponent<engine::CanvasGroup>();
}

void ImageColorHandler::OnEnable() {
  if (engine::Image* image = _image.get())
    image->color = PrefsHandler::GetBool(PrefsHandler::IsDarkMode) ? darkModeColor : lightModeColor;
  EventManager::onGameModeChange.Subscribe(this, &ImageColorHandler::ModeChanged);
}

void ImageColorHandler::OnDisable() {
  EventManager::onGameModeChange.Unsubscribe(this, &ImageColorHandler::ModeChanged);
}

void ImageColorHandler::ModeChanged(bool isDarkMode) {
  StartRoutine(SwitchSprite(isDarkMode ? darkModeColor : lightModeColor));
}

engine::Routine ImageColorHandler::SwitchSprite(engine::Color targetColor) {
  return ThemeCrossFade::Run(_canvasGroup, [this, targetColor] {
    // The image is looked up again here because this can run frames after the change was
    // announced.
    if (engine::Image* image = _image.get()) image->color = targetColor;
  });
}

}  // namespace Tavro::Pathlet
