#include "frontends/desktop/internal/SdlInput.h"

#include <algorithm>
#include <cctype>

namespace desktop {

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // At least 1, because FromWindow divides by the window size.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
}

// With an 800x600 window and a 1600x1200 drawable, the point (10, 100) becomes (20, 1000):
// doubled, then y counted from the bottom.
engine::Vec2 SdlInput::FromWindow(float x, float y) const {
  float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

engine::Vec2 SdlInput::FromTouch(float x, float y) const {
  // Finger positions are fractions of the window, top down.
  return {x * static_cast<float>(drawableWidth_), (1 - y) * static_cast<float>(drawableHeight_)};
}

std::string SdlInput::KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

void SdlInput::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive on their own; the mouse copies SDL makes of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      mouseHeld_ = true;
      mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // A release counts as a click only if its press was seen here too.
      if (mouseHeld_) clicked_ = true;
      mouseHeld_ = false;
      mouse_ = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_FINGERDOWN:
      fingers_.push_back({event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y)});
      break;
    case SDL_FINGERMOTION:
      for (Finger& f : fingers_)
        if (f.id == event.tfinger.fingerId)
          f.position = FromTouch(event.tfinger.x, event.tfinger.y);
      break;
    case SDL_FINGERUP:
      std::erase_if(fingers_, [&](const Finger& f) { return f.id == event.tfinger.fingerId; });
      // A finger that came and went within one frame still taps.
      if (fingers_.empty()) {
        // Only the last finger to lift clicks, at the point where it lifted; with two down, the
        // first to go leaves just its removal.
        clicked_ = true;
        mouse_ = FromTouch(event.tfinger.x, event.tfinger.y);
      }
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) keys_.push_back(KeyName(event.key.keysym.sym));
      break;
    default:
      break;
  }
}

engine::RawInput SdlInput::Sample() {
  engine::RawInput raw;
  raw.pointerHeld = mouseHeld_ || !fingers_.empty();
  raw.pointerPosition = mouse_;
  for (const Finger& f : fingers_) raw.touches.push_back({static_cast<int>(f.id), f.position});
  raw.keysPressed = std::move(keys_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  keys_.clear();
  raw.clickedBetweenSamples = clicked_;
  clicked_ = false;
  return raw;
}

}  // namespace desktop
