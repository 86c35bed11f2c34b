#include "platform/adnetworks/internal/FullScreenStage.h"

#include <utility>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/internal/TestAdViews.h"
#include "platform/core/Runtime.h"

namespace engine {
namespace {

AdView ViewOf(AdFormat format) {
  if (format == AdFormat::Rewarded) return AdView::Rewarded;
  if (format == AdFormat::AppOpen) return AdView::AppOpen;
  return AdView::Interstitial;
}

std::string FormatLine(const FullScreenStage::Play& play) {
  const char* format = play.format == AdFormat::Rewarded  ? "Rewarded"
                       : play.format == AdFormat::AppOpen ? "App open"
                                                          : "Interstitial";
  return std::string(format) + " · " + play.network + " network";
}

}  // namespace

void FullScreenStage::Claim() {
  phase_ = Phase::Claimed;
}

void FullScreenStage::Present(Play play) {
  play_ = std::move(play);
  phase_ = Phase::Shown;
  earned_ = false;
  ++presented_;
  const AdView view = ViewOf(play_.format);
  views_.Show(view, true);
  views_.BeginFullScreen(view, FormatLine(play_), play_.format == AdFormat::Rewarded);
  runtime_.SetCovered(true);
}

std::optional<std::string> FullScreenStage::NotClosable() const {
  if (phase_ == Phase::Closing) return "the test ad on the screen is already closing";
  if (phase_ != Phase::Shown) return "no full-screen test ad is on the screen";
  return std::nullopt;
}

std::optional<std::string> FullScreenStage::Watch() {
  if (auto problem = NotClosable()) return problem;
  Earn();
  return Close();
}

std::optional<std::string> FullScreenStage::Close() {
  if (auto problem = NotClosable()) return problem;
  phase_ = Phase::Closing;
  answers_.OnMainThread(0, [this, presented = presented_] {
    if (presented != presented_ || phase_ != Phase::Closing) return;
    views_.Show(ViewOf(play_.format), false);
    phase_ = Phase::Idle;
    runtime_.SetCovered(false);
  });
  if (play_.onClosed) play_.onClosed();
  return std::nullopt;
}

void FullScreenStage::CountdownEnded() {
  if (phase_ == Phase::Shown) Earn();
}

void FullScreenStage::Earn() {
  if (play_.format != AdFormat::Rewarded || earned_) return;
  earned_ = true;
  if (play_.onEarned) play_.onEarned();
}

void FullScreenStage::Reset() {
  play_ = {};
  phase_ = Phase::Idle;
}

}  // namespace engine
