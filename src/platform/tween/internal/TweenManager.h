#pragma once

#include <memory>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"
#include "platform/tween/internal/TweenTrack.h"

namespace engine {

class Object;
struct TweenState;

// Runs every live tween and tween-library delayed call of one runtime. Game code goes through
// Tweens; this is the runtime's side, an extension of the runtime made on the first tween: it
// advances at step 8 of the frame (after routines, before teardown) and ends every tween when the
// runtime ends.
//
// A tween made during frame N first advances in frame N + 1, so a 0.5 s tween made at any point
// of a 60 fps frame lands exactly 30 frames later. Callbacks and setters may make and kill tweens
// at any time: ended tweens are only dropped once no loop over them is running.
class TweenManager final : public RuntimeExtension {
 public:
  // The manager of runtime, made and hooked into its frame on first use.
  static TweenManager& Of(Runtime& runtime) { return runtime.Extension<TweenManager>(); }

  explicit TweenManager(Runtime& runtime);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Step 8 of the frame: scaled tweens advance by the scaled delta, unscaled ones by the real one.
  void Advance(float scaledDelta, float unscaledDelta);
  // Ends everything at once: no end values, no callbacks.
  void KillAll();
  void OnShutdown() override { KillAll(); }

  // target is none for a delayed call; a tween with a target stops by itself once it is torn down.
  Tween Add(const Object* target, std::unique_ptr<TweenTrack> track, float duration);
  // Every tween of target, in creation order; returns how many were still running.
  int Kill(const Object& target, bool complete);
  void Kill(TweenState& tween, bool complete);
  bool IsTweening(const Object& target) const;
  int activeCount() const;

 private:
  // Counts nested loops over the tweens; the outermost one drops the ended tweens as it leaves.
  class Busy {
   public:
    explicit Busy(TweenManager& manager) : manager_(&manager) { ++manager_->busy_; }
    ~Busy() {
      if (--manager_->busy_ == 0) manager_->Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager* manager_;
  };

  void Step(TweenState& tween, double delta);
  void Finish(TweenState& tween);
  void Compact();

  Runtime* runtime_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
  int busy_ = 0;
};

}  // namespace engine
