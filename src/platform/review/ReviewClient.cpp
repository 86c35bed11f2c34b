/*
 * Passes both calls to the review extension of whichever runtime is current at that moment, so a
 * request and its launch belong under the same runtime.
 */
#include "platform/review/ReviewClient.h"

#include "platform/core/Runtime.h"
#include "platform/review/SimulatedReview.h"

namespace engine {

ReviewOperation ReviewClient::RequestReviewFlow() {
  return Runtime::Current().Extension<SimulatedReview>().RequestReviewFlow();
}

ReviewOperation ReviewClient::LaunchReviewFlow(const ReviewInfo& info) {
  return Runtime::Current().Extension<SimulatedReview>().LaunchReviewFlow(info);
}

}  // namespace engine
