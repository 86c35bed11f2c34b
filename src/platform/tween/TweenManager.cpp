#include "platform/tween/internal/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/tween/internal/TweenState.h"

namespace engine {
namespace {

// Frame times are summed; thirty 1/60 s steps must complete a 0.5 s tween, not thirty-one.
constexpr double kTimeEpsilon = 1e-6;

// By lifeline, not by address: a freed target's address may be reused by a new object.
bool Targets(const TweenState& tween, const Object& object) {
  if (!tween.hasTarget) return false;
  std::weak_ptr<void> life = object.Lifeline();
  return !tween.target.owner_before(life) && !life.owner_before(tween.target);
}

void Begin(TweenState& tween) {
  tween.started = true;
  if (tween.track) tween.track->Begin(tween.relative);
}

float Fraction(const TweenState& tween) {
  float progress = static_cast<float>(std::clamp(tween.elapsed / tween.duration, 0.0, 1.0));
  if (tween.curve) return tween.curve->Evaluate(progress * tween.curve->lastKeyTime());
  return EvaluateEase(tween.ease, progress);
}

}  // namespace

TweenManager::TweenManager(Runtime& runtime) : runtime_(&runtime) {
  // The runtime owns this manager and drops its hooks first, so the hook never outlives it.
  runtime.AddFrameHook(FramePhase::Animation, [this] {
    const Runtime::TimeState& time = runtime_->timeState();
    Advance(static_cast<float>(time.delta), static_cast<float>(time.unscaledDelta));
  });
}

TweenManager::~TweenManager() {
  KillAll();
}

Tween TweenManager::Add(const Object* target, std::unique_ptr<TweenTrack> track, float duration) {
  auto tween = std::make_shared<TweenState>();
  tween->manager = this;
  tween->bornFrame = runtime_->timeState().frame;
  if (target) {
    tween->hasTarget = true;
    tween->target = target->Lifeline();
  }
  tween->track = std::move(track);
  tween->duration = std::max(0.0, static_cast<double>(duration));
  tweens_.push_back(tween);
  return Tween(tween);
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
  Busy busy(*this);
  const std::int64_t frame = runtime_->timeState().frame;
  // Tweens made by the callbacks below join the list after count and wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenState> tween = tweens_[i];
    if (tween->killed || tween->bornFrame >= frame) continue;
    Step(*tween, tween->ignoreTimeScale ? unscaledDelta : scaledDelta);
  }
}

void TweenManager::Step(TweenState& tween, double delta) {
  if (tween.TargetGone()) {
    tween.killed = true;
    return;
  }
  if (!tween.started) {
    tween.waited += delta;
    if (tween.waited + kTimeEpsilon < tween.delay) return;
    // What the frame had left after the delay counts towards the tween itself.
    delta = std::max(0.0, tween.waited - tween.delay);
    Begin(tween);
    if (tween.killed) return;
  }
  tween.elapsed += delta;
  if (tween.elapsed + kTimeEpsilon >= tween.duration) {
    Finish(tween);
    return;
  }
  if (tween.track) tween.track->Apply(Fraction(tween));
}

void TweenManager::Finish(TweenState& tween) {
  if (!tween.started) Begin(tween);
  // Ended before anything runs, so that a callback killing this tween again finds nothing to do.
  tween.killed = true;
  if (tween.track) tween.track->ApplyEnd();
  if (tween.onComplete) {
    std::function<void()> callback = std::move(tween.onComplete);
    callback();
  }
}

void TweenManager::Kill(TweenState& tween, bool complete) {
  Busy busy(*this);
  if (tween.killed) return;
  if (complete && !tween.TargetGone()) {
    Finish(tween);
  } else {
    tween.killed = true;
  }
}

int TweenManager::Kill(const Object& target, bool complete) {
  Busy busy(*this);
  int killed = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenState> tween = tweens_[i];
    if (tween->killed || !Targets(*tween, target)) continue;
    Kill(*tween, complete);
    ++killed;
  }
  return killed;
}

void TweenManager::KillAll() {
  Busy busy(*this);
  for (const auto& tween : tweens_) tween->killed = true;
}

bool TweenManager::IsTweening(const Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& tween) { return !tween->killed && Targets(*tween, target); });
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
    return !tween->killed && !tween->TargetGone();
  }));
}

void TweenManager::Compact() {
  // Ended tweens leave the list before they are destroyed: whatever their callbacks captured may
  // reach back into this manager from its destructor.
  std::vector<std::shared_ptr<TweenState>> ended;
  auto kept = tweens_.begin();
  for (auto& tween : tweens_) {
    if (tween->killed)
      ended.push_back(std::move(tween));
    else {
      if (&*kept != &tween) *kept = std::move(tween);
      ++kept;
    }
  }
  tweens_.erase(kept, tweens_.end());
}

}  // namespace engine
