#pragma once

namespace engine {

class Runtime;

// Runs every live tween and tween-library delayed call of one runtime.
class TweenManager {
 public:
  explicit TweenManager(Runtime& runtime) : runtime_(&runtime) {}
  // Step 8 of the frame: scaled tweens advance by the scaled delta, unscaled ones by the real one.
  void Advance(float scaledDelta, float unscaledDelta);
  void KillAll();

 private:
  Runtime* runtime_;
};

}  // namespace engine
