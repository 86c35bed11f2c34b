#pragma once

#include "platform/review/ReviewInfo.h"
#include "platform/review/ReviewOperation.h"

namespace engine {

// The game's way to the platform's in-app review: ask for a review flow, then launch it with
// what the request handed over. Each call returns at once; the caller polls the handle. The
// client holds nothing: it speaks to the review service of the current runtime. Main thread
// only.
class ReviewClient {
 public:
  ReviewOperation RequestReviewFlow();
  ReviewOperation LaunchReviewFlow(const ReviewInfo& info);
};

}  // namespace engine
