#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace desktop {

// Mouse, touch and keys from SDL events, reported in drawable pixels with the origin at the
// bottom left. Feed it every event; the runtime samples it once a frame.
class SdlInput final : public engine::InputSource {
 public:
  // Window size in points and drawable size in pixels: they differ on high-density screens.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void HandleEvent(const SDL_Event& event);
  engine::RawInput Sample() override;

  // "escape", "space", "left", "r": SDL's key name in lower case.
  static std::string KeyName(SDL_Keycode key);

 private:
  engine::Vec2 FromWindow(float x, float y) const;
  engine::Vec2 FromTouch(float x, float y) const;

  int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
  bool mouseHeld_ = false;
  bool clicked_ = false;  // down and up since the last sample
  engine::Vec2 mouse_;
  struct Finger {
    SDL_FingerID id;
    engine::Vec2 position;
  };
  std::vector<Finger> fingers_;  // in the order they went down
  std::vector<std::string> keys_;
};

}  // namespace desktop
