#include "platform/adnetworks/internal/TestAdParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// A whole number of frames ends the countdown on its frame despite the clock's rounding.
constexpr double Slack = 1e-6;

}  // namespace

float DeviceScale(const Runtime& runtime) {
  return std::max(1.f, runtime.screenState().dpi / 160.f);
}

void DensityBox::Update() {
  const Runtime::ScreenState& screen = runtime().screenState();
  const Vec3 now{static_cast<float>(screen.width), static_cast<float>(screen.height), screen.dpi};
  if (!(now == fittedTo_)) Fit();
}

void DensityBox::Fit() {
  const Runtime::ScreenState& screen = runtime().screenState();
  fittedTo_ = {static_cast<float>(screen.width), static_cast<float>(screen.height), screen.dpi};
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float canvasScale = canvas ? canvas->scaleFactor() : 1.f;
  const float unit = DeviceScale(runtime()) / (canvasScale > 0 ? canvasScale : 1.f);
  rect->sizeDelta = {fullWidth ? 0.f : sizeDp.x * unit, sizeDp.y * unit};
  rect->anchoredPosition = {offsetDp.x * unit, offsetDp.y * unit};
  if (formatWidthDp <= 0) formatWidthDp = sizeDp.x;
  const float shrink = fullWidth || sizeDp.x >= formatWidthDp ? 1.f : sizeDp.x / formatWidthDp;
  if (Text* text = label.get()) text->fontSize = labelDp * shrink * unit;
}

void AdCountdown::Begin(bool rewarded) {
  rewarded_ = rewarded;
  running_ = true;
  endsAt_ = runtime().timeState().unscaledTime + Seconds;
  Show(Seconds);
}

void AdCountdown::Update() {
  if (!running_) return;
  const double left = endsAt_ - runtime().timeState().unscaledTime;
  if (left > Slack) {
    Show(left);
    return;
  }
  running_ = false;
  if (Text* text = line.get())
    text->text = rewarded_ ? "Reward earned" : "You can close the ad now";
  if (onEnded) onEnded();
}

void AdCountdown::Show(double left) {
  const int seconds = static_cast<int>(std::ceil(left - Slack));
  if (Text* text = line.get())
    text->text =
        std::string(rewarded_ ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
}

}  // namespace engine
