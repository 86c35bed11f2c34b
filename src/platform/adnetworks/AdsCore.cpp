#include "platform/adnetworks/internal/AdsCore.h"

#include <atomic>
#include <memory>
#include <utility>

#include "platform/adnetworks/AdAnswers.h"
#include "platform/adnetworks/internal/AdTrace.h"

namespace engine {

AdsCore::AdsCore(Runtime& r, AdAnswers& a) : runtime(r), answers(a), views(r), stage(r, a, views) {}

void AdsCore::Report(std::string_view network, double delay, std::function<bool()> onMain,
                     std::function<void()> answer) {
  // Written by the step, read by the answer: the hand-over of the answer to its thread comes
  // after the step and orders the two.
  auto stands = std::make_shared<std::atomic<bool>>(false);
  answers.OnMainThread(delay, [stands, onMain = std::move(onMain)] { *stands = onMain(); });
  answers.OnNetworkThread(network, delay, [stands, answer = std::move(answer)] {
    if (*stands) answer();
  });
}

void AdsCore::ReportReward(std::string_view network, const std::string& unit,
                           std::function<void()> raise) {
  Report(
      network, 0,
      [network = std::string(network), unit] {
        TraceAd(network, "reward", unit, AdFormat::Rewarded, {{"reward", "coins"}, {"amount", 1}});
        return true;
      },
      std::move(raise));
}

}  // namespace engine
