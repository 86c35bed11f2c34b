/*
 * Colours the text on its own object for the theme. Activation and theme events share ModeChanged,
 * which assigns the colour directly, with no fade.
 */
#include "flow/TextColorHandler.h"

#include "flow/PrefsHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "puzzle/EventManager.h"

namespace Tavro::Pathlet {

void TextColorHandler::Awake() {
  _text = gameObject().GetComponent<engine::Text>();
  if (!_text) engine::Log::Error("TextColorHandler: no text on " + gameObject().name());
}

void TextColorHandler::OnEnable() {
  // The stored flag is read on each activation because theme events are not received while this is
  // disabled.
  ModeChanged(PrefsHandler::GetBool(PrefsHandler::IsDarkMode));
  EventManager::onGameModeChange.Subscribe(this, &TextColorHandler::ModeChanged);
}

void TextColorHandler::OnDisable() {
  EventManager::onGameModeChange.Unsubscribe(this, &TextColorHandler::ModeChanged);
}

void TextColorHandler::ModeChanged(bool isDarkMode) {
  if (engine::Text* text = _text.get()) text->color = isDarkMode ? darkModeColor : lightModeColor;
}

}  // namespace Tavro::Pathlet
